// The real jigsaw binary plays on its own against the real content server on loopback, and the
// player record it leaves behind is read back from its store.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "StoredRecord.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
struct Played {
    std::vector<std::string> levelLines;
    json summary;
    int exitCode = -1;
    std::string log;
};

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string log;
        ASSERT_EQ(RunToEnd(JIGSAW_CONTENT_EXE, {"build", "--out", (dir / "pack").string(), "--size", "96"}, log), 0) << log;
        Serve({});
    }

    // (Re)starts the content server on the pack, with the fault switches given.
    void Serve(std::vector<std::string> faults) {
        if (server) server->Signal(SIGTERM);
        std::vector<std::string> args{"serve", "--dir", (dir / "pack").string(), "--port", "0"};
        args.insert(args.end(), faults.begin(), faults.end());
        server = std::make_unique<ChildProcess>(JIGSAW_CONTENT_EXE, args, dir / "server.log");
        url = server->ReadLine(10'000).value_or("");
        ASSERT_TRUE(std::regex_match(url, std::regex(R"(http://127\.0\.0\.1:\d+)"))) << url;
    }

    std::vector<std::string> WithServer(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), {"--headless", "--seed", "7", "--content-url", url});
        return arguments;
    }

    void TearDown() override {
        if (server) server->Signal(SIGTERM);
    }

    Played Play(std::vector<std::string> arguments) {
        ChildProcess game(JIGSAW_EXE, WithServer(std::move(arguments)), dir / "game.log");
        Played p;
        std::string last;
        while (auto line = game.ReadLine(120'000)) {
            if (line->starts_with("level ")) p.levelLines.push_back(*line);
            last = *line;
        }
        p.exitCode = game.Wait(10'000);
        p.log = ReadBytes(dir / "game.log");
        p.summary = json::parse(last, nullptr, false);
        return p;
    }

    TempDir dir;
    std::unique_ptr<ChildProcess> server;
    std::string url;
};

// The characters are generated with the other assets; a build without them shows the character
// panel with its cards locked and its close button at once, and unlocks nothing.
bool BuiltWithCharacters() { return fs::exists(fs::path(JIGSAW_BUILD_DIR) / "assets/Roles/Role0.prefab.json"); }

const char* Catalogue(const std::string& kind) {
    if (kind == "normal") return "RoleDatas";
    if (kind == "advertisement") return "AdRoleDatas";
    return "SpecialDatas";
}
}  // namespace

TEST_F(AutoplayTest, SixLevelsThroughThePictureChangeAndTheRecordAfterQuit) {
    const fs::path data = dir / "data";
    const fs::path shots = dir / "shots";
    Played p = Play({"--autoplay", "6", "--data-dir", data.string(), "--screenshots", shots.string()});
    ASSERT_EQ(p.exitCode, 0) << p.log;
    ASSERT_TRUE(p.summary.is_object()) << p.log;
    ASSERT_EQ(p.summary["levelsPlayed"], 6) << p.summary.dump();
    ASSERT_EQ(p.levelLines.size(), 6u);
    // A new player's first menu offers the check-in: day 0 pays 20 coins before the first level;
    // the character guide of that menu and the gift of the first win each unlock a part.
    const std::string unlocked = BuiltWithCharacters() ? ", character 0 part 0 unlocked, character 0 part 1 unlocked" : "";
    EXPECT_TRUE(std::regex_match(p.levelLines[0],
                                 std::regex(R"(level 1: check-in day 0 taken, normal photo \d+, \d+ swaps, CoinCount 130, PigCoin 10, GiftStar 0)" +
                                            unlocked)))
        << p.levelLines[0];
    EXPECT_TRUE(std::regex_match(p.levelLines[1], std::regex(R"(level 2: normal photo \d+, .*)"))) << p.levelLines[1];

    // Each win pays 10 coins on the result and 10 into the piggy bank; the first five levels add
    // 12 gift stars, which open the gift and start again from 0; later levels add 3.
    const json& levels = p.summary["levels"];
    for (int i = 0; i < 6; ++i) {
        const json& l = levels[std::size_t(i)];
        SCOPED_TRACE(l.dump());
        EXPECT_EQ(l["level"], i + 1);
        EXPECT_EQ(l["CoinCount"], 130 + 10 * i);
        EXPECT_EQ(l["checkInDay"], i == 0 ? 0 : -1);
        EXPECT_EQ(l["PigCoin"], 10 + 10 * i);
        EXPECT_EQ(l["GiftStar"], i < 4 ? 0 : 3 * (i - 3));
        // A board of n pieces whose shuffle is one cycle is solved in n - 1 swaps, within the 20 steps.
        EXPECT_GE(l["swaps"].get<int>(), 8);
        EXPECT_LE(l["swaps"].get<int>(), 19);
        EXPECT_EQ(l["photoKind"] == "special", i == 4);
        // The game's own memory, read from the system: more than its code and assets, far less than a gigabyte.
        EXPECT_GT(l["residentKiB"].get<int>(), 20 * 1024);
        EXPECT_LT(l["residentKiB"].get<int>(), 1024 * 1024);
    }

    json record = StoredRecord(data);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["LevelId"], 6);
    EXPECT_EQ(record["MaxLevelId"], 7);
    EXPECT_EQ(record["CoinCount"], 180);
    EXPECT_EQ(record["SginNum"], 1);
    EXPECT_NE(record["SginDataTime"], "0001-01-01T00:00:00.0000000") << "the check-in stamps the day it was taken";
    EXPECT_EQ(record["PigCoin"], 60);
    EXPECT_EQ(record["GiftStar"], 6);
    EXPECT_EQ(record["IsView"], true);  // the rating prompt was shown at the second win
    // The guide and the gifts of the first four wins; later wins add 3 stars each.
    EXPECT_EQ(record["RoleInfoDatas"][0]["CurPart"], BuiltWithCharacters() ? 5 : 0);
    EXPECT_EQ(record["CurRoleID"], 0);
    for (const json& l : levels) {
        const json& won = record[Catalogue(l["photoKind"])][l["photo"].get<std::size_t>()];
        EXPECT_EQ(won["Unlocked"], true) << l.dump();
        EXPECT_EQ(won["Index"], l["level"]) << l.dump();
    }

    // The album after the last level: the six photos in catalogue order with their levels (the
    // autoplay checked the order and its reverse), the last of them liked and saved at its size.
    const json& album = p.summary["album"];
    ASSERT_TRUE(album.is_object()) << p.summary.dump();
    std::vector<std::string> tiles;
    for (const json& l : levels)
        tiles.push_back(l["photoKind"].get<std::string>() + "/" + std::to_string(l["photo"].get<int>()) + "/" +
                        std::to_string(l["level"].get<int>()));
    auto catalogueOrder = [](const std::string& a, const std::string& b) {
        auto key = [](const std::string& t) {
            int kind = t.starts_with("normal") ? 0 : t.starts_with("advertisement") ? 1 : 2;
            return std::pair(kind, std::stoi(t.substr(t.find('/') + 1)));
        };
        return key(a) < key(b);
    };
    std::sort(tiles.begin(), tiles.end(), catalogueOrder);
    EXPECT_EQ(album["tiles"], json(tiles));
    EXPECT_EQ(album["reversed"], true);
    EXPECT_EQ(album["liked"], tiles.back() + "/liked");
    EXPECT_EQ(album["savedSize"], json({96, 96}));
    EXPECT_TRUE(fs::exists(data / "Photos" / album["saved"].get<std::string>())) << album.dump();
    const std::string likedKind = tiles.back().substr(0, tiles.back().find('/'));
    const int likedPhoto = std::stoi(tiles.back().substr(likedKind.size() + 1));
    EXPECT_EQ(record[Catalogue(likedKind)][std::size_t(likedPhoto)]["Unfavorite"], true);

    // The pictures are numbered in the order they were taken: "003-level01-board.png".
    std::set<std::string> taken;
    for (const auto& entry : fs::directory_iterator(shots)) taken.insert(entry.path().filename().string().substr(4));
    EXPECT_EQ(p.summary["screenshots"], taken.size());
    for (const char* panel : {"level00-menu.png", "level00-check-in.png", "level01-picture-choice.png", "level01-board.png",
                              "level01-win.png", "level01-result.png", "level02-rating.png", "level05-picture-change.png",
                              "level06-result.png", "level06-album.png", "level06-album-reversed.png", "level06-viewer.png",
                              "level06-album-liked.png", "level06-album-dates.png"})
        EXPECT_TRUE(taken.contains(panel)) << panel;
}

TEST_F(AutoplayTest, TheGuideAndTheFirstGiftEachUnlockAPartOfTheFirstCharacter) {
    if (!BuiltWithCharacters()) GTEST_SKIP() << "this build has no character templates";
    const fs::path data = dir / "data";
    const fs::path shots = dir / "shots";
    Played p = Play({"--autoplay", "1", "--data-dir", data.string(), "--screenshots", shots.string()});
    ASSERT_EQ(p.exitCode, 0) << p.log;
    ASSERT_EQ(p.levelLines.size(), 1u);
    EXPECT_TRUE(p.levelLines[0].ends_with(", character 0 part 0 unlocked, character 0 part 1 unlocked")) << p.levelLines[0];
    const json& unlocks = p.summary["levels"][0]["unlocks"];
    EXPECT_EQ(unlocks, json::parse(R"([{"role":0,"part":0},{"role":0,"part":1}])")) << unlocks;

    json record = StoredRecord(data);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["IsGuide"], true);
    EXPECT_EQ(record["CurRoleID"], 0);
    EXPECT_EQ(record["RoleInfoDatas"][0]["CurPart"], 2);
    EXPECT_EQ(record["RoleInfoDatas"][0]["Unlocked"], true);
    EXPECT_EQ(record["RoleInfoDatas"][1]["CurPart"], 0);

    // The panel as it opens, with a card half-way round, with the part falling, and unlocked: four
    // different pictures, in the menu and again over the level result.
    for (const char* level : {"level00", "level01"}) {
        std::set<std::string> pictures;
        for (const char* moment : {"character", "card-turn", "part-falling", "unlocked"}) {
            std::string found;
            for (const auto& entry : fs::directory_iterator(shots)) {
                const std::string name = entry.path().filename().string();
                if (name.substr(4) == std::string(level) + "-" + moment + ".png") found = ReadBytes(entry.path());
            }
            EXPECT_FALSE(found.empty()) << level << " " << moment;
            pictures.insert(found);
        }
        EXPECT_EQ(pictures.size(), 4u) << level;
    }
}

// The record's level stops at 199 while the album numbers the last photo 200: the autoplay's album
// check takes each win's number from the photo it won.
TEST_F(AutoplayTest, TheLastLevelsAreCheckedByTheNumberTheAlbumShows) {
    const fs::path data = dir / "data";
    ASSERT_EQ(Play({"--autoplay", "1", "--data-dir", data.string()}).exitCode, 0);
    json record = StoredRecord(data);
    ASSERT_TRUE(record.is_object());
    record["LevelId"] = 198;
    record["MaxLevelId"] = 199;
    ASSERT_TRUE(StoreRecord(data, record));

    Played last = Play({"--autoplay", "2", "--data-dir", data.string()});
    ASSERT_EQ(last.exitCode, 0) << last.log;
    ASSERT_EQ(last.levelLines.size(), 2u);
    EXPECT_TRUE(last.levelLines[0].starts_with("level 199: ")) << last.levelLines[0];
    EXPECT_TRUE(last.levelLines[1].starts_with("level 200: ")) << last.levelLines[1];
    EXPECT_EQ(last.summary["LevelId"], 199);
}

// A second autoplay on the same data folder goes on from the record: its levels are numbered on
// from the first run's, and the album it checks holds the photo won before it, heart and all.
TEST_F(AutoplayTest, ASecondRunOnTheSameDataFolderGoesOnFromTheRecord) {
    const fs::path data = dir / "data";
    Played first = Play({"--autoplay", "1", "--data-dir", data.string()});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    Played second = Play({"--autoplay", "2", "--data-dir", data.string()});
    ASSERT_EQ(second.exitCode, 0) << second.log;
    ASSERT_EQ(second.levelLines.size(), 2u);
    EXPECT_TRUE(second.levelLines[0].starts_with("level 2: ")) << second.levelLines[0];
    EXPECT_TRUE(second.levelLines[1].starts_with("level 3: ")) << second.levelLines[1];
    EXPECT_EQ(second.summary["LevelId"], 3);

    const std::string firstLiked = first.summary["album"]["liked"];
    std::set<std::string> expected{firstLiked};
    for (const json& l : second.summary["levels"])
        expected.insert(l["photoKind"].get<std::string>() + "/" + std::to_string(l["photo"].get<int>()) + "/" +
                        std::to_string(l["level"].get<int>()));
    const json& tiles = second.summary["album"]["tiles"];
    EXPECT_EQ(std::set<std::string>(tiles.begin(), tiles.end()), expected) << tiles;

    // The photo liked in each run is liked in the record.
    json record = StoredRecord(data);
    ASSERT_TRUE(record.is_object());
    for (const json& liked : {first.summary["album"]["liked"], second.summary["album"]["liked"]}) {
        const std::string tile = liked;
        const std::string kind = tile.substr(0, tile.find('/'));
        const int photo = std::stoi(tile.substr(kind.size() + 1));
        EXPECT_EQ(record[Catalogue(kind)][std::size_t(photo)]["Unfavorite"], true) << tile;
    }
}

TEST_F(AutoplayTest, WithoutADataFolderItPlaysInAScratchOneAndRemovesIt) {
    const fs::path scratch = dir / "tmp";
    fs::create_directories(scratch);
    setenv("TMPDIR", scratch.c_str(), 1);
    Played p = Play({"--autoplay", "1"});
    unsetenv("TMPDIR");
    ASSERT_EQ(p.exitCode, 0) << p.log;
    EXPECT_EQ(p.levelLines.size(), 1u);
    EXPECT_EQ(p.summary["LevelId"], 1);
    EXPECT_TRUE(fs::is_empty(scratch));
}

// The level result reaches the store when the next board opens, so a run killed outright keeps
// every level won before the one in play.
TEST_F(AutoplayTest, AKilledRunKeepsTheLevelsItHadWon) {
    const fs::path data = dir / "data";
    ChildProcess game(JIGSAW_EXE, WithServer({"--autoplay", "4", "--data-dir", data.string()}), dir / "game.log");
    std::string line;
    while (auto next = game.ReadLine(120'000)) {
        line = *next;
        if (line.starts_with("level 2:")) break;
    }
    ASSERT_TRUE(line.starts_with("level 2:")) << ReadBytes(dir / "game.log");
    game.Signal(SIGKILL);
    game.Wait(10'000);
    json record = StoredRecord(data);
    ASSERT_TRUE(record.is_object()) << "nothing reached the store before the kill";
    // Level 1's result for sure; level 2's too if its next board was already opening. The
    // first menu's check-in paid 20 coins, each win 10 and 10 into the piggy bank.
    const int levels = record["LevelId"].get<int>();
    EXPECT_TRUE(levels == 1 || levels == 2) << record["LevelId"];
    EXPECT_EQ(record["CoinCount"], 120 + 10 * levels);
    EXPECT_EQ(record["PigCoin"], 10 * levels);
}

// make demo's Ctrl-C: the autoplay stops where it is, the record is saved as it stands, and the
// status says that a signal ended the run.
TEST_F(AutoplayTest, ASignalStopsTheAutoplayWhichSavesWhereItWas) {
    const fs::path data = dir / "data";
    ChildProcess game(JIGSAW_EXE, WithServer({"--autoplay", "50", "--data-dir", data.string()}), dir / "game.log");
    auto first = game.ReadLine(120'000);
    ASSERT_TRUE(first && first->starts_with("level 1:")) << ReadBytes(dir / "game.log");
    game.Signal(SIGINT);
    std::string last;
    while (auto next = game.ReadLine(60'000)) last = *next;
    EXPECT_EQ(game.Wait(10'000), 130) << ReadBytes(dir / "game.log");
    json summary = json::parse(last, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << last;
    EXPECT_LT(summary["levelsPlayed"].get<int>(), 50);
    json record = StoredRecord(data);
    ASSERT_TRUE(record.is_object());
    for (const char* member : {"LevelId", "CoinCount", "PigCoin", "GiftStar"}) EXPECT_EQ(record[member], summary[member]) << member;
}

// A server that fails every request: no level counts as played without its photo, and every log
// line about a failed download says which address failed.
TEST_F(AutoplayTest, ABoardWhosePhotoDidNotArriveStopsTheAutoplayNamingTheLevelAndTheAddress) {
    Serve({"--fail-every", "1"});
    Played p = Play({"--autoplay", "2"});
    EXPECT_EQ(p.exitCode, 1);
    EXPECT_TRUE(p.levelLines.empty());
    std::smatch found;
    ASSERT_TRUE(std::regex_search(p.log, found, std::regex(R"(autoplay stopped at level 1, .*the board's photo (\S+) did not arrive)")))
        << p.log;
    EXPECT_TRUE(std::regex_match(found[1].str(), std::regex(url + R"(/(photos|adphotos|changephotos)/\d+\.jpg)"))) << found[1];
    std::istringstream lines(p.log);
    int failures = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("could not be downloaded") == std::string::npos && line.find("Failed to download") == std::string::npos)
            continue;
        ++failures;
        EXPECT_NE(line.find(url + "/"), std::string::npos) << line;
    }
    // The ad configuration, the four offers and the board's photo.
    EXPECT_GE(failures, 6);
}
