#pragma once

#include "game/JigsawTools/Scenes.h"
#include "game/JigsawTools/SingletonJigsaw.h"

namespace game {

// The application shell: makes every run begin in the loading scene, sets the frame rate, starts
// the music and saves the player record when the application goes away and whenever a scene is
// left. A save that fails (at any save point, a panel's too) is told to the player once per run,
// with the open scene's toast.
class JigsawApp : public engine::Cloneable<JigsawApp, SingletonJigsaw<JigsawApp>> {
public:
    static constexpr const char* kLoadScene = Scenes::kLoad;
    static constexpr int kMainMenuScene = Scenes::kMainMenu;
    static constexpr int kGameScene = Scenes::kGame;
    static constexpr const char* kUnsavedMessage = "Progress can't be saved";

    // The start hook, run once after the first scene of the process has loaded.
    static void Initialize();

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // The last save did not reach the store: what the player did since then would be lost.
    bool ProgressUnsaved() const { return unsaved_; }
private:
    void Save();
    void OnSaved(bool saved);
    void OnSceneLeft();

    bool unsaved_ = false;
    bool toastDue_ = false;
    bool toastShown_ = false;
};

}  // namespace game
