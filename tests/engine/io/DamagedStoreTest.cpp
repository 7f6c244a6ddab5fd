/*
 * Tests how the store recovers when a page of its SQLite file goes bad. Each case writes a fresh
 * store, reads the file into memory, overwrites chosen bytes at offsets worked out from SQLite's
 * own page size and root pages, and writes it back. One load, save or preference read then has to
 * find the damage. After that the test checks the copy set aside, what was carried over, and that
 * a new save outlives a restart. Raw connections serve only to ask for the layout and to check
 * integrity at the end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "IoFixture.h"
#include "engine/core/LogCapture.h"
#include "engine/io/Database.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/io/SaveStore.h"

using engine::SaveStore;

// Its own namespace, since the suites are compiled several to a unit.
namespace damaged_store_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the tables of a store file lie, asked of SQLite itself.
struct Layout {
    std::size_t pageSize = 0;
    int recordsRoot = 0;
    int prefsRoot = 0;
};

// Opens without the create flag, so a missing file is not made anew. The handle is closed when the
// returned pointer goes out of scope.
std::unique_ptr<sqlite3, decltype(&sqlite3_close)> OpenRaw(const std::string& file) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    return {raw, &sqlite3_close};
}

// Gives the first column of the last row; NULL, no row or a failed query all give an empty string,
// on which the number parsing in ReadLayout throws.
std::string QueryText(sqlite3* db, const char* sql) {
    std::string out;
    sqlite3_exec(
        db, sql,
        [](void* result, int, char** values, char**) {
            *static_cast<std::string*>(result) = values[0] ? values[0] : "";
            return 0;
        },
        &out, nullptr);
    return out;
}

Layout ReadLayout(const std::string& file) {
    auto db = OpenRaw(file);
    Layout layout;
    layout.pageSize = std::stoul(QueryText(db.get(), "PRAGMA page_size"));
    layout.recordsRoot = std::stoi(QueryText(db.get(), "SELECT rootpage FROM sqlite_master WHERE name = 'records'"));
    layout.prefsRoot = std::stoi(QueryText(db.get(), "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'"));
    return layout;
}

// SQLite numbers pages from 1: with 4096-byte pages, page 3 starts at byte 8192.
std::size_t PageStart(const Layout& layout, int page) { return std::size_t(page - 1) * layout.pageSize; }

// 0xA5 is no valid b-tree page type, so SQLite rejects the page when it reads it. Page 1, with the
// file header and schema, stays intact.
void Scribble(Bytes& file, const Layout& layout, int page) {
    std::fill_n(file.begin() + std::ptrdiff_t(PageStart(layout, page)), layout.pageSize, std::uint8_t(0xA5));
}

// Reads SQLite's big-endian varint and moves `at` past it: seven bits a byte while the high bit is
// set, so 0x81 0x00 gives 128. A ninth byte counts with all eight bits.
std::uint64_t Varint(const Bytes& file, std::size_t& at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 9; ++i) {
        std::uint8_t byte = file[at++];
        if (i == 8) return (value << 8) | byte;
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) break;
    }
    return value;
}

// Points the first overflow page of the one record in the records table past the end of the file.
void BreakOverflowPointer(Bytes& file, const Layout& layout) {
    std::size_t page = PageStart(layout, layout.recordsRoot);
    ASSERT_EQ(file[page], 0x0d) << "the records table is one leaf page";
    // A leaf page's header is 8 bytes long; the two-byte, big-endian offset of the first cell
    // follows it.
    std::size_t cell = page + ((std::size_t(file[page + 8]) << 8) | file[page + 9]);
    std::size_t at = cell;
    std::uint64_t payload = Varint(file, at);
    Varint(file, at);  // rowid
    // How much of a payload a table leaf keeps on its own page (the file format's rule).
    const std::uint64_t usable = layout.pageSize, most = usable - 35, least = (usable - 12) * 32 / 255 - 23;
    ASSERT_GT(payload, most) << "the record must spill onto overflow pages";
    // With 4096-byte pages, least is 489 and most 4061; a payload of 10030 keeps 489 + 9541 % 4092
    // = 1846 bytes here.
    std::uint64_t local = least + (payload - least) % (usable - 4);
    if (local > most) local = least;
    // The four-byte number of the first overflow page follows the local part of the payload.
    std::fill_n(file.begin() + std::ptrdiff_t(at + local), 4, std::uint8_t(0x7f));
}

// Gives 10011 characters for any fill, more than a 4096-byte page holds, so the record spills onto
// overflow pages.
std::string BigRecord(char fill) { return std::string(R"({"Fill":")") + std::string(10000, fill) + R"("})"; }

class DamagedStoreTest : public IoTest {
protected:
    // A new store folder holding one big record and one preference, closed and checkpointed.
    void WriteStore() {
        Stop();
        // Clears the files an earlier case set aside too, or the count of one would fail.
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) std::filesystem::remove(entry);
        Restart();
        engine::Prefs::SetInt("MusicMuteKey", 1);
        ASSERT_TRUE(SaveStore::SaveText("JigsawData", BigRecord('a')));
        Restart();
    }
    void Stop() {
        app.reset();
        engine.reset();
    }
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            if (entry.path().filename().string().starts_with("jigsaw.db.damaged-") &&
                !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
                aside.push_back(entry.path().string());
        return aside;
    }
};

}  // namespace

// Damage that the opening cannot see shows on the first read or write of the page: the file is
// moved aside as at open, what is still readable is carried over, and saving works again.
TEST_F(DamagedStoreTest, DamageFoundInUseMovesTheFileAsideAndSavingWorksAgain) {
    enum class FoundBy { LoadingTheRecord, SavingTheRecord, ReadingAPreference };
    struct Case {
        const char* name;
        std::function<void(Bytes&, const Layout&)> damage;
        FoundBy foundBy;
        // True only where the damage leaves the records table alone.
        bool recordSurvives;
    };
    auto recordsPage = [](Bytes& file, const Layout& layout) { Scribble(file, layout, layout.recordsRoot); };
    const Case cases[] = {
        {"records page, loading", recordsPage, FoundBy::LoadingTheRecord, false},
        {"records page, saving", recordsPage, FoundBy::SavingTheRecord, false},
        {"overflow pointer, loading", BreakOverflowPointer, FoundBy::LoadingTheRecord, false},
        {"overflow pointer, saving", BreakOverflowPointer, FoundBy::SavingTheRecord, false},
        {"preferences page", [](Bytes& file, const Layout& layout) { Scribble(file, layout, layout.prefsRoot); },
         FoundBy::ReadingAPreference, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStore();
        Bytes file = *engine::Files::ReadAll(DatabasePath());
        c.damage(file, ReadLayout(DatabasePath()));
        // An ASSERT in a helper returns from that helper alone, so the test has to stop itself.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(engine::Files::WriteAll(DatabasePath(), file));

        engine::LogCapture log;
        switch (c.foundBy) {
        case FoundBy::LoadingTheRecord: {
            auto loaded = SaveStore::LoadText("JigsawData");
            EXPECT_TRUE(loaded.Damaged()) << "a lost record is no first run";
            break;
        }
        case FoundBy::SavingTheRecord: EXPECT_TRUE(SaveStore::SaveText("JigsawData", BigRecord('b'))); break;
        // The stored value is 1, so getting the default 7 shows the preference was lost.
        case FoundBy::ReadingAPreference: EXPECT_EQ(engine::Prefs::GetInt("MusicMuteKey", 7), 7); break;
        }
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(*engine::Files::ReadAll(aside[0]), file) << "the damaged file is kept as it was";
        EXPECT_TRUE(log.Contains("kept it as " + aside[0]));

        if (c.recordSurvives) {
            EXPECT_EQ(*SaveStore::LoadText("JigsawData").value, BigRecord('a'));
        }
        // A fill not used before, so the text loaded after the restart can only come from this
        // save.
        ASSERT_TRUE(SaveStore::SaveText("JigsawData", BigRecord('c')));
        Restart();
        EXPECT_EQ(*SaveStore::LoadText("JigsawData").value, BigRecord('c'));
        EXPECT_EQ(AsideFiles().size(), 1u) << "the new store is sound";
        Stop();
        EXPECT_EQ(QueryText(OpenRaw(DatabasePath()).get(), "PRAGMA integrity_check"), "ok");
    }
}

}  // namespace damaged_store_test
