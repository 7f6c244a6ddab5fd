/*
 * Turns the stored level number into one of five board templates, copies that template under the
 * manager and then passes the player's props on to the board. OnStart does the opening: it drops
 * the other templates, loads its own, keeps the copy's GamePlay in gamePlay and fires
 * boardOpened_. Until then gamePlay is null, so the tip, hint and random props do nothing, while
 * gained steps go to the stored count.
 */
#include "game/Logic/GameManager.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/IntMath.h"
#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "game/Data/JigsawData.h"
#include "game/Data/JigsawDynamicData.h"
#include "game/Logic/GamePlay.h"

namespace game {

void GameManager::OnCreate() { Ins = this; }

void GameManager::OnDestroy() {
    // A manager created later may already have put itself in Ins, and that one must stay
    // reachable.
    if (Ins == this) Ins = nullptr;
}

// Level 4 gives 4 + 1 = 5 and so template 0. The inner reduction comes before the addition, so the
// largest int cannot overflow on the + 1.
int GameManager::TemplateFor(int levelId) {
    // Never negative and never overflowing, so that any stored level has a board.
    return engine::Modulo(engine::Modulo(levelId, kTemplateCount) + 1, kTemplateCount);
}

std::string GameManager::TemplateAddress(int templateIndex) { return "Levels/" + std::to_string(templateIndex); }

void GameManager::PreloadTemplate(int templateIndex) {
    engine::Sprite::PreloadAssets(engine::Sprite::AssetsIn(TemplateAddress(templateIndex)));
}

void GameManager::KeepOnlyTemplate(int templateIndex) {
    auto& resources = engine::Engine::Current().GetService<engine::Resources>();
    for (int i = 0; i < kTemplateCount; ++i) {
        if (i == templateIndex) continue;
        resources.Forget(TemplateAddress(i));
        engine::Sprite::ForgetAssetsIn(TemplateAddress(i));
    }
}

void GameManager::PrepareTemplateFor(int levelId) {
    KeepOnlyTemplate(TemplateFor(levelId));
    PreloadTemplate(TemplateFor(levelId));
}

void GameManager::OnBoardWon() { PreloadTemplate(TemplateFor(JigsawData::Instance().LevelId + 1)); }

void GameManager::OnStart() {
    int templateIndex = TemplateFor(JigsawData::Instance().LevelId);
    KeepOnlyTemplate(templateIndex);
    std::string address = TemplateAddress(templateIndex);
    engine::Object* board = engine::Resources::Load<engine::Object>(address);
    if (!board) {
        engine::Log::Error("No board template " + address);
        return;
    }
    engine::Object* copy = engine::Instantiate(*board, &GetObject());
    copy->SetAsFirstSibling();
    gamePlay = copy->GetComponent<GamePlay>();
    if (!gamePlay) return;
    // The next template is decoded before anyone else hears of the win.
    gamePlay->Rules().won.AddListener({this, &GameManager::OnBoardWon});
    // gamePlay is set by now, so a listener that calls WhenBoardOpens or AddSteps in turn reaches
    // the board directly.
    boardOpened_.Invoke(*gamePlay);
}

void GameManager::WhenBoardOpens(engine::Callback<GamePlay&> callback) {
    if (gamePlay)
        callback(*gamePlay);
    else
        boardOpened_.AddListener(std::move(callback));
}

// With a board its rules take the steps; before that the gain joins the stored count, in an
// addition that stops at the limit of int instead of wrapping.
void GameManager::AddSteps(int steps) {
    if (gamePlay)
        gamePlay->Rules().AddSteps(steps);
    else
        JigsawDynamicData::StepCount = engine::SaturatingAdd(JigsawDynamicData::StepCount, steps);
}

void GameManager::OnTipPropClick() {
    if (gamePlay) gamePlay->OnTipProp();
}

void GameManager::OnStepPropClick() { AddSteps(kStepPropSteps); }

void GameManager::OnHintPropClick() {
    if (gamePlay) gamePlay->OnHintProp();
}

void GameManager::OnRandomPosPropClick() {
    if (gamePlay) gamePlay->OnRandomProp();
}

}  // namespace game
