#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/Engine.h"

// A fresh headless engine per test, on the virtual clock at 60 frames per second, with a data
// folder of its own so that no test touches the player's real store.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Shuts the engine down and starts a new one on the same data folder: a restart of the game.
    // Fixtures that set something up around the engine give it again.
    virtual void Restart();

    void Frames(int n) { app->RunFrames(n); }
    void Seconds(double s) { app->RunSeconds(s); }
    static constexpr float kFrame = 1.0f / 60.0f;

private:
    static std::filesystem::path MakeDataDir();

protected:

    std::filesystem::path dataDir = MakeDataDir();
    // Lifecycle probes write here; it outlives the engine so that teardown can be observed.
    std::vector<std::string> journal;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::App> app;
};
