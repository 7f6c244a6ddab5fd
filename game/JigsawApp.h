#pragma once

#include "game/JigsawTools/SingletonJigsaw.h"

namespace game {

// The application shell: makes every run begin in the loading scene, sets the frame rate, starts
// the music and saves the player record when the application goes away.
class JigsawApp : public engine::Cloneable<JigsawApp, SingletonJigsaw<JigsawApp>> {
public:
    static constexpr const char* kLoadScene = "Load";
    // Build indices of the two interactive scenes.
    static constexpr int kMainMenuScene = 1;
    static constexpr int kGameScene = 2;

    // The start hook, run once after the first scene of the process has loaded.
    static void Initialize();

    void OnCreate() override;
    void OnStart() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};

}  // namespace game
