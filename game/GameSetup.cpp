/*
 * Fills an engine with what the game needs to run and with what the automation driver can ask
 * about it. Register begins with the component types, goes on to the scenes, whose prefabs are
 * made of such components, and ends with the start hook and the driver entries. Those entries are
 * functions kept for later, not values taken now: each looks up the live game objects when it is
 * called. RegisterComponents takes no engine and can also be called by itself.
 */
#include "game/GameSetup.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/PrefabScene.h"
#include "engine/core/Engine.h"
#include "engine/driver/DriverExtensions.h"
#include "game/Data/GameState.h"
#include "game/Data/JigsawData.h"
#include "game/Effects/Celebration.h"
#include "game/Effects/PropButtonLook.h"
#include "game/JigsawApp.h"
#include "game/JigsawTools/JigsawAdMgr.h"
#include "game/JigsawTools/JigsawTextureLoader.h"
#include "game/JigsawTools/MusicMgr.h"
#include "game/JigsawTools/RoleResourceMgr.h"
#include "game/Keyboard/PanelFocus.h"
#include "game/Logic/Black.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GameManager.h"
#include "game/Logic/GamePlay.h"
#include "game/Logic/SwapHint.h"
#include "game/Logic/TipGuide.h"
#include "game/Panel/ChangePanel.h"
#include "game/Panel/CheckInPanel/CheckIn.h"
#include "game/Panel/CheckInPanel/CheckInPanel.h"
#include "game/Panel/DatePanel.h"
#include "game/Panel/DynamicRolePanel/DynamicRolePanel.h"
#include "game/Panel/DynamicRolePanel/RoleAnimCtrl.h"
#include "game/Panel/DynamicRolePanel/SelectPartManager.h"
#include "game/Panel/ExitPanel.h"
#include "game/Panel/GamePanelManager.h"
#include "game/Panel/GetPropPanel.h"
#include "game/Panel/JigsawMarkPanel.h"
#include "game/Panel/LevelResultPanel.h"
#include "game/Panel/LoadPanel.h"
#include "game/Panel/LosePanel.h"
#include "game/Panel/MainPanel.h"
#include "game/Panel/Main_UISystem.h"
#include "game/Panel/PausePanel.h"
#include "game/Panel/PhotoPanel/AlbumItem.h"
#include "game/Panel/PhotoPanel/DateItem.h"
#include "game/Panel/PhotoPanel/PhotoPanel.h"
#include "game/Panel/PhotoPanel/ShowPhotoPanel.h"
#include "game/Panel/PhotoPeek.h"
#include "game/Panel/PigBankPanel.h"
#include "game/Panel/ReStartPanel.h"
#include "game/Panel/SelectWomanPanel.h"
#include "game/Panel/SetPanel.h"
#include "game/Panel/ShopPropPanel.h"
#include "game/Panel/ShowRolePanel.h"
#include "game/Panel/TipPanel.h"
#include "game/Panel/UIPanel.h"
#include "game/Panel/WinPanel.h"

namespace game {

void GameSetup::RegisterComponents() {
    engine::RegisterEngineComponents();
    // A game component that a prefab file names has to be in one of these lists. The grouping is
    // only for the reader, since each list goes to the same registration call.
    engine::RegisterComponents<JigsawApp, MusicMgr, JigsawAdMgr, JigsawTextureLoader, RoleResourceMgr>();
    engine::RegisterComponents<GameManager, GamePlay, Black, DrawPiece, SwapHint, TipGuide>();
    engine::RegisterComponents<UIPanel, LoadPanel, MainPanel, Main_UISystem, GamePanelManager, PanelFocus, PropButtonLook>();
    engine::RegisterComponents<TipPanel, WinPanel, LosePanel, PausePanel, ReStartPanel, LevelResultPanel, GetPropPanel,
                               JigsawMarkPanel, PhotoPeek, Celebration>();
    engine::RegisterComponents<CheckInPanel, CheckIn, PigBankPanel, ShopPropPanel, SetPanel, ExitPanel>();
    engine::RegisterComponents<SelectWomanPanel, ChangePanel, RoleAnimCtrl, SelectPartManager, DynamicRolePanel,
                               ShowRolePanel, DatePanel>();
    engine::RegisterComponents<PhotoPanel, AlbumItem, DateItem, ShowPhotoPanel>();
}

void GameSetup::Register(engine::Engine& engine) {
    RegisterComponents();
    // Keep these three calls in this order. It is the build order of the scenes, and JigsawApp
    // refers to the main menu and the game scene by number, while it knows the loading scene by
    // name.
    engine::RegisterPrefabScene(engine, JigsawApp::kLoadScene, "Scenes/Load");
    engine::RegisterPrefabScene(engine, "Main", "Scenes/Main");
    engine::RegisterPrefabScene(engine, "Game", "Scenes/Game");
    // The hook loads the loading scene only if another scene is the active one, so a process that
    // opens in "Main" or "Game" is sent there too, and one that opens in "Load" does not load it
    // twice.
    engine.Scenes().SetStartHook(&JigsawApp::Initialize);

    // Entries are appended with no check for an earlier one of the same name, so calling Register
    // twice on one engine would add each of them again.
    auto& driver = engine.GetService<engine::DriverExtensions>();
    // The whole object is turned into JSON on each call, which relies on JigsawData having a
    // conversion to nlohmann::json.
    driver.providers.push_back({"JigsawData", [] { return nlohmann::json(JigsawData::Instance()); }});
    driver.providers.push_back({"JigsawDynamicData", [] {
                                    // The current state is looked up inside the function, so a
                                    // query reports the counters of that moment and no reference
                                    // to an older GameState is held.
                                    const RunCounters& run = GameState::Current().counters;
                                    return nlohmann::json{{"StepCount", run.StepCount},
                                                          {"AdSwitch", run.AdSwitch},
                                                          {"InterAdCountdown", run.InterAdCountdown},
                                                          {"AdPercent", run.AdPercent}};
                                }});
    // The pieces left on the board: where each rests and where it belongs, so that a script can
    // play the level.
    driver.providers.push_back({"board", [] {
                                    // Made an array explicitly because a default json value is
                                    // null; a script then gets an empty list when there is no
                                    // board or no piece is left.
                                    nlohmann::json pieces = nlohmann::json::array();
                                    // Outside a level there may be no GameManager, or one without
                                    // a board. Both cases end as a null pointer here and are
                                    // handled by the one test below.
                                    const GamePlay* board = GameManager::Ins ? GameManager::Ins->gamePlay : nullptr;
                                    if (board)
                                        for (const DrawPiece* p : board->drawPieces)
                                            pieces.push_back({{"piece", p->GetObject().Path()},
                                                              {"slot", p->dragId},
                                                              {"home", p->winId}});
                                    return pieces;
                                }});
    // The cast also accepts classes derived from UIPanel, so a new panel built on it is recognised
    // without an entry of its own.
    driver.panelTypes.push_back({"UIPanel", [](const engine::Component& c) {
                                     return dynamic_cast<const UIPanel*>(&c) != nullptr;
                                 }});
}

}  // namespace game
