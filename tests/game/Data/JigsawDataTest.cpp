#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/io/SaveStore.h"
#include "game/Data/JigsawData.h"

using game::JigsawData;

class JigsawDataTest : public GameTest {
protected:
    // Ends this run and starts another on the same data folder.
    void Restart() {
        app.reset();
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::Engine::Options{.workerThreads = 2, .seed = 99});
        app = std::make_unique<engine::App>(*engine, engine::App::Options{.headless = true});
    }
};

TEST_F(JigsawDataTest, FirstStartHasTheInitialRecordAndCatalogue) {
    JigsawData& d = JigsawData::Instance();
    EXPECT_EQ(d.CoinCount, 100);
    EXPECT_EQ(d.LevelId, 0);
    EXPECT_EQ(d.MaxLevelId, 1);
    for (int prop : {d.TipProp, d.StepProp, d.HintProp, d.RandomProp}) EXPECT_EQ(prop, 1);
    EXPECT_EQ(d.SginDataTime, engine::DateTime::MinValue());
    EXPECT_EQ(d.GameInfo, game::JigsawADInfo{});
    struct List {
        std::vector<game::RoleData>* list;
        std::size_t size;
        int kind;
    } lists[] = {{&d.RoleDatas, 200, 0}, {&d.AdRoleDatas, 100, 1}, {&d.SpecialDatas, 30, 2}};
    for (auto& l : lists) {
        ASSERT_EQ(l.list->size(), l.size);
        for (std::size_t n = 0; n < l.size; ++n) {
            EXPECT_EQ((*l.list)[n].RoleID, int(n));
            EXPECT_EQ((*l.list)[n].PhotoType, l.kind);
            EXPECT_FALSE((*l.list)[n].Unlocked);
        }
    }
    ASSERT_EQ(d.RoleInfoDatas.size(), 2u);
    EXPECT_EQ(d.RoleInfoDatas[1].RoleID, 1);
    EXPECT_EQ(d.RoleInfoDatas[1].CurPart, 0);
    EXPECT_EQ(&JigsawData::Instance(), &d);
    // Nothing is written before a save point.
    EXPECT_FALSE(engine::SaveStore::Exists(JigsawData::kSaveKey));
}

TEST_F(JigsawDataTest, KillingWithoutASavePointLeavesTheStoreEmpty) {
    JigsawData::Instance().CoinCount = 5000;
    Restart();
    EXPECT_FALSE(engine::SaveStore::Exists(JigsawData::kSaveKey));
    EXPECT_EQ(JigsawData::Instance().CoinCount, 100);
}

TEST_F(JigsawDataTest, SavedRecordComesBackFieldByField) {
    JigsawData& d = JigsawData::Instance();
    d.LevelId = 37;
    d.CoinCount = 1234;
    d.PigCoin = 290;
    d.isRandomPhoto = true;
    d.RoleID3 = 88;
    d.SginDataTime = engine::DateTime::FromCivil(2026, 12, 28);
    d.GameInfo = {.JigsawAd = 1, .JigsawTimer = 45, .JigsawPercent = 30};
    d.RoleDatas[17].Unlocked = true;
    d.RoleDatas[17].Index = 12;
    d.SpecialDatas[29].Unfavorite = true;
    d.RoleInfoDatas[0].CurPart = 4;
    JigsawData saved = d;
    d.SaveData();
    Restart();
    EXPECT_EQ(JigsawData::Instance(), saved);
}

TEST_F(JigsawDataTest, DamagedRecordIsKeptAsideAndTheGameStartsAfresh) {
    ASSERT_TRUE(engine::SaveStore::SaveText(JigsawData::kSaveKey, R"({"LevelId": 3, "CoinCount": "lots"})"));
    engine::LogCapture log;
    JigsawData& d = JigsawData::Instance();
    EXPECT_EQ(d.CoinCount, 100);
    EXPECT_EQ(d.RoleDatas.size(), 200u);
    EXPECT_TRUE(log.Contains("player record could not be read"));
    // The damaged text stays where it was until the next save point replaces it.
    EXPECT_EQ(*engine::SaveStore::LoadText(JigsawData::kSaveKey).value, R"({"LevelId": 3, "CoinCount": "lots"})");
}

TEST_F(JigsawDataTest, OlderRecordsMissingMembersKeepTheNewRecordValues) {
    ASSERT_TRUE(engine::SaveStore::SaveText(JigsawData::kSaveKey, R"({"LevelId": 9, "Extra": [1, 2]})"));
    JigsawData& d = JigsawData::Instance();
    EXPECT_EQ(d.LevelId, 9);
    EXPECT_EQ(d.CoinCount, 100);
    EXPECT_EQ(d.AdRoleDatas.size(), 100u);
}
