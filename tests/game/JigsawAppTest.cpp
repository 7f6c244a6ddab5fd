#include <gtest/gtest.h>
#include <sqlite3.h>

#include "GameFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/io/Database.h"
#include "engine/io/SaveStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/Data/JigsawData.h"
#include "game/GameSetup.h"
#include "game/JigsawApp.h"
#include "game/Logic/GameManager.h"
#include "game/Panel/LoadPanel.h"

using game::JigsawData;

class JigsawAppTest : public GameTest {
protected:
    void SetUp() override { game::GameSetup::Register(*engine); }
    const std::string& Scene() { return engine->Scenes().ActiveSceneName(); }
};

TEST_F(JigsawAppTest, EveryRunBeginsInTheLoadingScene) {
    for (int start : {1, 2}) {
        SCOPED_TRACE(start);
        std::vector<std::string> opened;
        engine->AddFrameHook(engine::FramePhase::Render, [&] { opened.push_back(Scene()); });
        engine->Scenes().Load(start);
        Frames(1);
        // The start hook ran right after the first scene loaded and switched at once.
        EXPECT_EQ(opened, (std::vector<std::string>{"Load"}));
        EXPECT_NE(game::JigsawApp::Instance(), nullptr);
        EXPECT_EQ(engine->TargetFrameRate(), 60);
        // Back to a fresh process for the second start scene.
        Restart();
        game::GameSetup::Register(*engine);
    }
}

TEST_F(JigsawAppTest, LoadingBarFillsForTwentySecondsThenTheMenuAndTheBannerOpen) {
    engine->Scenes().Load(0);
    Frames(2);  // the scene opens at the end of the first frame; the panel starts in the second
    auto* panel = engine->FindObject<game::LoadPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->bar, nullptr);
    // The pictures of the first board's template are being decoded on the worker threads meanwhile,
    // and only those: each template's take about 28 MiB.
    std::size_t boardPictures = engine::Sprite::AssetsIn("Levels").size() +
                                engine::Sprite::AssetsIn(game::GameManager::TemplateAddress(
                                                             game::GameManager::TemplateFor(game::JigsawData::Instance().LevelId)))
                                    .size();
    EXPECT_GT(boardPictures, 20u);
    EXPECT_GE(std::size_t(engine->Queue().InFlight()), boardPictures);
    EXPECT_LT(std::size_t(engine->Queue().InFlight()), 2 * boardPictures);
    double started = engine->GetTime().Now();
    Seconds(10);
    EXPECT_NEAR(panel->bar->fillAmount, 0.5f, 0.01f);
    Seconds(10.05);
    EXPECT_EQ(Scene(), "Load");
    EXPECT_GT(panel->bar->fillAmount, 0.99f);
    EXPECT_LT(panel->bar->fillAmount, 1.0f);
    EXPECT_EQ(activity->Count("OpenMinAd"), 0);
    while (Scene() == "Load" && engine->GetTime().Now() - started < 21) Frames(1);
    EXPECT_EQ(engine->Scenes().ActiveSceneIndex(), 1);
    EXPECT_NEAR(engine->GetTime().Now() - started, 20.1, 1e-3);
    EXPECT_EQ(activity->Count("OpenMinAd"), 1);
    // The shell and its music survived the change of scene.
    EXPECT_NE(engine->FindByPath("JigsawApp"), nullptr);
    EXPECT_NE(engine->FindByPath("MusicMgr"), nullptr);
}

TEST_F(JigsawAppTest, SavePointsAreQuitPauseFocusLostAndLeavingAScene) {
    engine->Scenes().Load(0);
    Frames(2);
    struct Case {
        const char* what;
        std::function<void()> send;
        bool saves;
    } cases[] = {
        {"resume", [this] { engine->SendApplicationPause(false); }, false},
        {"focus gained", [this] { engine->SendApplicationFocus(true); }, false},
        {"pause", [this] { engine->SendApplicationPause(true); }, true},
        {"focus lost", [this] { engine->SendApplicationFocus(false); }, true},
        {"scene left", [this] {
             engine->Scenes().Load(1);
             Frames(1);
         }, true},
        {"quit", [this] { engine->SendApplicationQuit(); }, true},
    };
    int coins = 500;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        JigsawData::Instance().CoinCount = ++coins;
        c.send();
        auto stored = engine::SaveStore::Load<JigsawData>(JigsawData::kSaveKey);
        EXPECT_EQ(stored.Loaded() && stored.value->CoinCount == coins, c.saves);
    }
}

namespace {
// Makes the store refuse every write of a record, as a full disk would, from a second connection.
void RefuseWrites(const std::string& file, bool refuse) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const char* sql = refuse ? "CREATE TRIGGER full_insert BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                               "CREATE TRIGGER full_update BEFORE UPDATE ON records BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                             : "DROP TRIGGER full_insert; DROP TRIGGER full_update;";
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
}  // namespace

TEST_F(JigsawAppTest, AFailedSaveIsToldOnceAndLeavesTheProgressUnsavedUntilASaveSucceeds) {
    engine->Scenes().Load(0);
    Frames(2);
    auto* shell = engine->FindObject<game::JigsawApp>();
    ASSERT_NE(shell, nullptr);
    const std::string store = engine->GetService<engine::Database>().FilePath();
    RefuseWrites(store, true);
    engine::LogCapture log;
    engine->SendApplicationPause(true);
    EXPECT_TRUE(shell->ProgressUnsaved());
    EXPECT_TRUE(log.Contains("could not be saved"));
    // The loading scene has no toast: the message waits for the menu's.
    Frames(2);
    engine->Scenes().Load(1);
    Frames(2);
    ASSERT_TRUE(engine->FindByPath("UI/TipPanel")->ActiveInHierarchy());
    EXPECT_EQ(engine->FindByPath("UI/TipPanel/Text")->GetComponent<engine::Text>()->text, "Progress can't be saved");
    Seconds(2);
    EXPECT_FALSE(engine->FindByPath("UI/TipPanel")->ActiveInHierarchy());
    // Once per run: later failures are logged, not shown again.
    engine->SendApplicationFocus(false);
    engine->Scenes().Load(1);
    Frames(3);
    EXPECT_FALSE(engine->FindByPath("UI/TipPanel")->ActiveInHierarchy());
    EXPECT_TRUE(shell->ProgressUnsaved());

    RefuseWrites(store, false);
    JigsawData::Instance().CoinCount = 777;
    engine->SendApplicationQuit();
    EXPECT_FALSE(shell->ProgressUnsaved());
    auto stored = engine::SaveStore::Load<JigsawData>(JigsawData::kSaveKey);
    ASSERT_TRUE(stored.Loaded());
    EXPECT_EQ(stored.value->CoinCount, 777);
}
