#pragma once

#include "game/JigsawTools/SingletonJigsaw.h"

namespace game {

// The application shell: makes every run begin in the loading scene, sets the frame rate, starts
// the music and saves the player record when the application goes away.
class JigsawApp : public engine::Cloneable<JigsawApp, SingletonJigsaw<JigsawApp>> {
public:
    static constexpr const char* kLoadScene = "Load";

    // The start hook, run once after the first scene of the process has loaded.
    static void Initialize();

    void OnCreate() override;
    void OnStart() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
};

}  // namespace game
