#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "IoFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/io/Database.h"
#include "engine/io/Files.h"
#include "engine/io/SaveStore.h"

using engine::SaveStore;

namespace {
struct Stamp {
    int RoleID = 0;
    bool Unlocked = false;
    bool operator==(const Stamp&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Stamp, RoleID, Unlocked)

struct Record {
    int LevelId = 0;
    int CoinCount = 100;
    std::string Note;
    std::vector<Stamp> RoleDatas;
    bool operator==(const Record&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, LevelId, CoinCount, Note, RoleDatas)

Record Played() {
    Record r;
    r.LevelId = 17;
    r.CoinCount = -3;
    r.Note = "caf\xC3\xA9 \"quoted\"\n";
    for (int i = 0; i < 200; ++i) r.RoleDatas.push_back({i, i % 7 == 0});
    return r;
}

using SaveStoreTest = IoTest;
}  // namespace

TEST_F(SaveStoreTest, FirstRunFindsNothingAndCreatesTheStoreInTheDataFolder) {
    engine::LogCapture log;
    EXPECT_FALSE(SaveStore::Exists("JigsawData"));
    auto loaded = SaveStore::Load<Record>("JigsawData");
    EXPECT_TRUE(loaded.Missing());
    EXPECT_FALSE(loaded.value);
    EXPECT_TRUE(engine::Files::Exists(DatabasePath()));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SaveStoreTest, SavedRecordComesBackAfterARestart) {
    // Keys reach SQLite only as bound values, so quotes and SQL in them are just characters.
    for (std::string key : {"JigsawData", "it's; DROP TABLE records; --", ""}) {
        SCOPED_TRACE(key);
        Record first = Played();
        ASSERT_TRUE(SaveStore::Save(key, Record{}));
        ASSERT_TRUE(SaveStore::Save(key, first));
        Restart();
        ASSERT_TRUE(SaveStore::Exists(key));
        auto loaded = SaveStore::Load<Record>(key);
        ASSERT_TRUE(loaded.Loaded()) << loaded.error;
        EXPECT_EQ(*loaded.value, first);
    }
    auto stored = nlohmann::json::parse(*SaveStore::LoadText("JigsawData").value);
    EXPECT_EQ(stored["LevelId"], 17);
    EXPECT_EQ(stored["RoleDatas"][7]["Unlocked"], true);
}

TEST_F(SaveStoreTest, DamagedValueIsKeptAsideReportedOnceAndNotOverwritten) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"cut short", R"({"LevelId": 3, "CoinCount": 1)"},
        {"wrong type", R"({"LevelId": "three", "CoinCount": 1, "Note": "", "RoleDatas": []})"},
        {"member missing", R"({"LevelId": 3, "Note": "", "RoleDatas": []})"},
        {"not an object", "[1, 2, 3]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string key = std::string("Damaged/") + c.name;
        ASSERT_TRUE(SaveStore::SaveText(key, c.text));
        {
            engine::LogCapture log;
            auto loaded = SaveStore::Load<Record>(key);
            EXPECT_TRUE(loaded.Damaged());
            EXPECT_FALSE(loaded.value);
            EXPECT_FALSE(loaded.error.empty());
            auto lines = log.Lines();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
            EXPECT_NE(lines[0].text.find("\"" + key + "\""), std::string::npos) << lines[0].text;
            EXPECT_NE(lines[0].text.find("table damaged of " + DatabasePath()), std::string::npos) << lines[0].text;
        }
        // A second look, and one after a restart, keep the one copy and stay quiet.
        EXPECT_TRUE(SaveStore::Load<Record>(key).Damaged());
        Restart();
        engine::LogCapture log;
        EXPECT_TRUE(SaveStore::Load<Record>(key).Damaged());
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        EXPECT_EQ(*SaveStore::LoadText(key).value, c.text);
        auto kept = engine->GetService<engine::Database>().DamagedTexts(key);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].text, c.text);
        EXPECT_EQ(kept[0].foundAt.size(), 20u) << kept[0].foundAt;  // 2026-01-02T03:04:05Z
    }
}

TEST_F(SaveStoreTest, SavingOverTextThatIsNotJsonKeepsTheTextFirst) {
    ASSERT_TRUE(SaveStore::SaveText("JigsawData", "\x01garbage"));
    Restart();
    engine::LogCapture log;
    ASSERT_TRUE(SaveStore::Save("JigsawData", Played()));
    EXPECT_TRUE(log.Contains("\"JigsawData\" is damaged"));
    auto kept = engine->GetService<engine::Database>().DamagedTexts("JigsawData");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text, "\x01garbage");
    EXPECT_EQ(*SaveStore::Load<Record>("JigsawData").value, Played());
}

TEST_F(SaveStoreTest, StoreFileThatIsNotADatabaseIsMovedAsideAndANewOneStarts) {
    const std::string junk(3000, 'x');
    ASSERT_TRUE(engine::Files::WriteAll(DatabasePath(), junk));
    engine::LogCapture log;
    EXPECT_FALSE(SaveStore::Exists("JigsawData"));
    ASSERT_TRUE(SaveStore::Save("JigsawData", Played()));
    std::vector<std::string> aside;
    for (auto& entry : std::filesystem::directory_iterator(data.Path()))
        if (entry.path().filename().string().starts_with("jigsaw.db.damaged-")) aside.push_back(entry.path().string());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::Files::ReadText(aside[0]), junk);
    EXPECT_TRUE(log.Contains("kept it as " + aside[0]));
    Restart();
    EXPECT_EQ(*SaveStore::Load<Record>("JigsawData").value, Played());
}
