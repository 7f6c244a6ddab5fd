#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/io/Database.h"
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

TEST_F(JigsawDataTest, UnreadableRecordIsKeptAsideAndTheGameStartsAfresh) {
    const std::string texts[] = {
        R"({"LevelId": 3, "CoinCount": 13)",
        R"([{"LevelId": 3}])",
        // Refused before anything walks it: the repair line once dumped the member whole, one call
        // a level, and ran off the end of the stack at every start.
        R"({"CoinCount": 13, "LevelId": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        JigsawData::ResetInstance();
        ASSERT_TRUE(engine::SaveStore::SaveText(JigsawData::kSaveKey, text));
        engine::LogCapture log;
        JigsawData& d = JigsawData::Instance();
        EXPECT_EQ(d, JigsawData::CreateNew());
        EXPECT_TRUE(log.Contains("player record could not be read"));
        // The damaged text stays where it was until the next save point replaces it, and a copy
        // is kept aside.
        EXPECT_EQ(*engine::SaveStore::LoadText(JigsawData::kSaveKey).value, text);
        auto kept = engine->GetService<engine::Database>().DamagedTexts(JigsawData::kSaveKey);
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.back().text, text);
    }
}

// A player at level 4 with 130 coins and a photo won keeps all of it when one member is bad: that
// member alone takes its new-record value.
TEST_F(JigsawDataTest, OneBadMemberCostsOnlyItself) {
    JigsawData played = JigsawData::CreateNew();
    played.LevelId = 3;
    played.CoinCount = 130;
    played.PigCoin = 40;
    played.IsGuide = true;
    played.SginDataTime = engine::DateTime::FromCivil(2026, 3, 1);
    played.GameInfo = {.JigsawAd = 1, .JigsawTimer = 45, .JigsawPercent = 30};
    played.RoleDatas[0].Unlocked = true;
    played.RoleDatas[0].Index = 2;
    played.AdRoleDatas[7].Unfavorite = true;
    const JigsawData fresh = JigsawData::CreateNew();

    struct Case {
        const char* pointer;  // the member, as a JSON pointer
        nlohmann::json bad;
        std::function<void(JigsawData&)> expect;  // what the bad member reads as
        const char* logged;
        // Stored in place of bad's text: a number too large for a double once made the whole
        // text unreadable.
        std::string text = {};
    } cases[] = {
        {"/IsGuide", 1, [](JigsawData& d) { d.IsGuide = false; }, "IsGuide holds 1, not a boolean"},
        {"/LevelId", "3", [](JigsawData& d) { d.LevelId = 0; }, "LevelId holds \"3\", not a 32-bit integer"},
        {"/CoinCount", 2147483648u, [&](JigsawData& d) { d.CoinCount = fresh.CoinCount; }, "CoinCount holds 2147483648"},
        {"/CoinCount", -2147483649ll, [&](JigsawData& d) { d.CoinCount = fresh.CoinCount; }, "CoinCount holds -2147483649"},
        {"/PigCoin", 2.9, [](JigsawData& d) { d.PigCoin = 0; }, "PigCoin holds 2.9"},
        {"/PigCoin", 1e30, [](JigsawData& d) { d.PigCoin = 0; }, "PigCoin holds 1e+30"},
        {"/isRandomPhoto", nullptr, [](JigsawData& d) { d.isRandomPhoto = false; }, "isRandomPhoto holds null"},
        {"/SginDataTime", "yesterday", [](JigsawData& d) { d.SginDataTime = engine::DateTime::MinValue(); },
         "SginDataTime holds \"yesterday\", not a date-time"},
        {"/GameInfo/JigsawTimer", 1e30, [](JigsawData& d) { d.GameInfo.JigsawTimer = 0; }, "GameInfo.JigsawTimer holds 1e+30"},
        {"/GameInfo", "on", [](JigsawData& d) { d.GameInfo = {}; }, "GameInfo holds \"on\", not an object"},
        {"/RoleDatas/0/Unlocked", "yes", [](JigsawData& d) { d.RoleDatas[0].Unlocked = false; },
         "RoleDatas[0].Unlocked holds \"yes\""},
        {"/RoleDatas/0/Index", 4294967295u, [](JigsawData& d) { d.RoleDatas[0].Index = 0; }, "RoleDatas[0].Index holds 4294967295"},
        {"/PigCoin", "?", [](JigsawData& d) { d.PigCoin = 0; },
         "PigCoin holds 1.7976931348623157e+308, not a 32-bit integer; it reads 0", "1e400"},
        {"/CoinCount", "?", [&](JigsawData& d) { d.CoinCount = fresh.CoinCount; },
         "CoinCount holds -1.7976931348623157e+308", "-1E+999"},
        {"/RoleDatas/0/Index", "?", [](JigsawData& d) { d.RoleDatas[0].Index = 0; },
         "RoleDatas[0].Index holds 1.7976931348623157e+308", "1" + std::string(400, '0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        JigsawData::ResetInstance();
        nlohmann::json stored = played;
        stored[nlohmann::json::json_pointer(c.pointer)] = c.bad;
        std::string text = stored.dump();
        if (!c.text.empty()) text.replace(text.find("\"?\""), 3, c.text);
        ASSERT_TRUE(engine::SaveStore::SaveText(JigsawData::kSaveKey, text));
        engine::LogCapture log;
        JigsawData expected = played;
        c.expect(expected);
        EXPECT_EQ(JigsawData::Instance(), expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(c.logged));
        // The text as stored is kept aside, and stays in place until the next save.
        auto kept = engine->GetService<engine::Database>().DamagedTexts(JigsawData::kSaveKey);
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.back().text, text);
        EXPECT_EQ(*engine::SaveStore::LoadText(JigsawData::kSaveKey).value, text);
    }
}

// A number that indexes a character, a part, a photo or an offer comes back within what it
// indexes; a number that counts something (a negative coin balance) stays as stored.
TEST_F(JigsawDataTest, NumbersThatIndexSomethingAreBroughtWithinWhatTheyIndex) {
    JigsawData played = JigsawData::CreateNew();
    played.LevelId = 8;
    played.PhotoType = 1;
    played.CurIconId = 7;
    played.isRandomPhoto = true;
    played.RoleID1 = 3;
    played.RoleID3 = 5;
    played.RoleInfoDatas[0].CurPart = 4;
    // One photo of each list is left to win, so that an offer drawn anew can only be that one.
    for (auto& photo : played.RoleDatas) photo.Unlocked = photo.RoleID != 17;
    for (auto& photo : played.AdRoleDatas) photo.Unlocked = photo.RoleID != 42;

    struct Case {
        const char* pointer;
        int bad;
        std::function<void(JigsawData&)> expect;
        const char* logged;  // null: nothing to repair
    } cases[] = {
        {"/CurRoleID", 7, [](JigsawData& d) { d.CurRoleID = 2; }, "CurRoleID holds 7, outside 0-2; it reads 2"},
        {"/CurRoleID", -1, [](JigsawData& d) { d.CurRoleID = 0; }, "CurRoleID holds -1, outside 0-2; it reads 0"},
        // The character being unlocked has a part left to unlock.
        {"/RoleInfoDatas/0/CurPart", 999, [](JigsawData& d) { d.RoleInfoDatas[0].CurPart = 9; },
         "RoleInfoDatas[0].CurPart holds 999, outside 0-9 for the character being unlocked; it reads 9"},
        {"/RoleInfoDatas/0/CurPart", 10, [](JigsawData& d) { d.RoleInfoDatas[0].CurPart = 9; },
         "RoleInfoDatas[0].CurPart holds 10, outside 0-9"},
        {"/RoleInfoDatas/1/CurPart", 999, [](JigsawData& d) { d.RoleInfoDatas[1].CurPart = 10; },
         "RoleInfoDatas[1].CurPart holds 999, outside 0-10; it reads 10"},
        {"/RoleInfoDatas/1/CurPart", -3, [](JigsawData& d) { d.RoleInfoDatas[1].CurPart = 0; },
         "RoleInfoDatas[1].CurPart holds -3, outside 0-10; it reads 0"},
        {"/CurIconId", 555, [](JigsawData& d) { d.CurIconId = 99; }, "CurIconId holds 555, outside 0-99; it reads 99"},
        {"/RoleID1", 200, [](JigsawData& d) { d.RoleID1 = 17; },
         "RoleID1 holds 200, not a number of RoleDatas (0-199); it reads 17, drawn anew"},
        {"/RoleID4", -5, [](JigsawData& d) { d.RoleID4 = 42; },
         "RoleID4 holds -5, not a number of AdRoleDatas (0-99); it reads 42, drawn anew"},
        {"/CoinCount", -50, [](JigsawData& d) { d.CoinCount = -50; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer) + " " + std::to_string(c.bad));
        JigsawData::ResetInstance();
        nlohmann::json stored = played;
        stored[nlohmann::json::json_pointer(c.pointer)] = c.bad;
        ASSERT_TRUE(engine::SaveStore::SaveText(JigsawData::kSaveKey, stored.dump()));
        engine::LogCapture log;
        JigsawData expected = played;
        c.expect(expected);
        EXPECT_EQ(JigsawData::Instance(), expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.logged ? 1 : 0);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

// An empty list once crashed every offer drawn from it; the lists come back whole, whatever the
// save held, with the flags of the entries it did hold.
TEST_F(JigsawDataTest, CatalogueListsAreRepairedToTheirFullLength) {
    nlohmann::json scrambled = nlohmann::json::array({
        {{"RoleID", 5}, {"Unlocked", true}, {"Index", 9}},
        {{"RoleID", 5}, {"Unlocked", false}},  // a second entry of number 5
        {{"RoleID", 250}},                     // outside the list
        {{"Unfavorite", true}},                // no number: taken to be at its own place, 3
        {{"RoleID", -1}},
        7,                                     // not an entry
        {{"RoleID", 0}, {"PhotoType", 2}},     // the kind follows the list
    });
    struct Case {
        const char* name;
        nlohmann::json list;
        std::function<void(JigsawData&)> expect;
        std::vector<const char*> logged;
    } cases[] = {
        {"RoleDatas", nlohmann::json::array(), [](JigsawData&) {}, {"RoleDatas had 0 entries: 0 dropped"}},
        {"AdRoleDatas", nlohmann::json::array(), [](JigsawData&) {}, {"AdRoleDatas had 0 entries: 0 dropped"}},
        {"SpecialDatas", nlohmann::json::array(), [](JigsawData&) {}, {"SpecialDatas had 0 entries: 0 dropped"}},
        {"RoleInfoDatas", nlohmann::json::array(), [](JigsawData&) {}, {"RoleInfoDatas had 0 entries"}},
        {"SpecialDatas", {{"RoleID", 3}}, [](JigsawData&) {}, {"SpecialDatas holds {\"RoleID\":3}, not a list"}},
        {"RoleDatas", scrambled,
         [](JigsawData& d) {
             d.RoleDatas[5].Unlocked = true;
             d.RoleDatas[5].Index = 9;
             d.RoleDatas[3].Unfavorite = true;
         },
         {"RoleDatas had 7 entries: 4 dropped (not an entry, numbered outside 0-199 or repeated), 197 added new",
          "RoleDatas[6].PhotoType holds 2, not its list's kind; it reads 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.list.dump()));
        JigsawData::ResetInstance();
        nlohmann::json stored = JigsawData::CreateNew();
        stored["LevelId"] = 6;
        stored[c.name] = c.list;
        ASSERT_TRUE(engine::SaveStore::SaveText(JigsawData::kSaveKey, stored.dump()));
        engine::LogCapture log;
        JigsawData expected = JigsawData::CreateNew();
        expected.LevelId = 6;
        c.expect(expected);
        EXPECT_EQ(JigsawData::Instance(), expected);
        for (const char* line : c.logged) EXPECT_TRUE(log.Contains(line)) << line;
    }
}

TEST_F(JigsawDataTest, OlderRecordsMissingMembersKeepTheNewRecordValues) {
    ASSERT_TRUE(engine::SaveStore::SaveText(JigsawData::kSaveKey, R"({"LevelId": 9, "Extra": [1, 2]})"));
    JigsawData& d = JigsawData::Instance();
    EXPECT_EQ(d.LevelId, 9);
    EXPECT_EQ(d.CoinCount, 100);
    EXPECT_EQ(d.AdRoleDatas.size(), 100u);
}
