#include "game/JigsawApp.h"

#include "game/Data/JigsawData.h"
#include "game/JigsawTools/MusicMgr.h"

namespace game {

void JigsawApp::Initialize() {
    auto& scenes = engine::Engine::Current().Scenes();
    if (scenes.ActiveSceneName() != kLoadScene) scenes.Load(kLoadScene);
}

void JigsawApp::OnCreate() {
    SingletonJigsaw::OnCreate();
    GetEngine().SetTargetFrameRate(60);
}

void JigsawApp::OnStart() { MusicMgr::Instance()->PlayMusic(SoundName(Sounds::BGM), true); }

void JigsawApp::OnApplicationQuit() { JigsawData::Instance().SaveData(); }

void JigsawApp::OnApplicationPause(bool paused) {
    if (paused) JigsawData::Instance().SaveData();
}

void JigsawApp::OnApplicationFocus(bool focused) {
    if (!focused) JigsawData::Instance().SaveData();
}

}  // namespace game
