#pragma once

#include <string>

#include "PictureFixture.h"
#include "game/Data/JigsawData.h"

namespace game {
class Main_UISystem;
}

// The main menu of a player whose record the test sets up before the menu opens; today is a
// fixed day of the engine's clock, and the rewarded advertisements answer as the test says.
class MenuTest : public PictureTest {
protected:
    MenuTest();

    static game::JigsawData& Data() { return game::JigsawData::Instance(); }
    // The record as the save store has it.
    game::JigsawData Stored() const;
    engine::DateTime Today() const;
    engine::DateTime Yesterday() const;
    std::string TextOf(const std::string& path) const;
    void Tap(const std::string& path) { Run("tap " + path); }
    void Back() { Run("key back"); }
    // The native part answers every rewarded advertisement with "true" or "false".
    void AnswerAds(const char* answer);
    game::Main_UISystem& Hub() const;
};
