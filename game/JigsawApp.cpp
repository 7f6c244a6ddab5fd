#include "game/JigsawApp.h"

#include <string>

#include "engine/core/Log.h"
#include "game/Data/GameState.h"
#include "game/Data/JigsawData.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/Panel/TipPanel.h"

namespace game {

void JigsawApp::Initialize() {
    auto& scenes = engine::Engine::Current().Scenes();
    if (scenes.ActiveSceneName() != kLoadScene) scenes.Load(kLoadScene);
}

void JigsawApp::OnCreate() {
    SingletonJigsaw::OnCreate();
    GetEngine().SetTargetFrameRate(60);
    GetEngine().Scenes().AddLeaveListener({this, &JigsawApp::OnSceneLeft});
    GameState::Current().recordSaved.AddListener({this, &JigsawApp::OnSaved});
}

void JigsawApp::OnStart() { MusicMgr::Instance()->PlayMusic(SoundName(Sounds::BGM), true); }

void JigsawApp::OnUpdate() {
    if (!toastDue_) return;
    // The save may have failed between two scenes, before the next one had a toast.
    if (auto* toast = GetEngine().FindObject<TipPanel>(true)) {
        toast->Show(std::string(kUnsavedMessage));
        toastDue_ = false;
        toastShown_ = true;
    }
}

void JigsawApp::Save() { GameState::Current().SaveRecord(); }

void JigsawApp::OnSaved(bool saved) {
    unsaved_ = !saved;
    if (saved) return;
    engine::Log::Error("The player record could not be saved: progress since the last save is not kept");
    if (!toastShown_) toastDue_ = true;
}

// Whatever the scene settled (a level's result above all) reaches the store before the next
// scene opens, so that a crash or a kill later loses nothing of it.
void JigsawApp::OnSceneLeft() { Save(); }

void JigsawApp::OnApplicationQuit() { Save(); }

void JigsawApp::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void JigsawApp::OnApplicationFocus(bool focused) {
    if (!focused) Save();
}

}  // namespace game
