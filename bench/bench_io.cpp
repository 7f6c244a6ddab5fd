#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/io/Files.h"
#include "engine/io/Http.h"
#include "engine/io/SaveStore.h"

namespace {

// One loopback server for the whole run, serving photo-sized bodies.
class Server {
public:
    static Server& Get() {
        static Server server;
        return server;
    }
    std::string Url(std::size_t size) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/body/" + std::to_string(size);
    }

private:
    Server() {
        std::mt19937 rng(3);
        bytes_.resize(4 << 20);
        for (char& c : bytes_) c = static_cast<char>(rng() & 0xff);
        server_.Get(R"(/body/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::size_t size = std::min<std::size_t>(std::stoul(req.matches[1].str()), bytes_.size());
            res.set_content(bytes_.data(), size, "image/jpeg");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        server_.stop();
        thread_.join();
    }

    std::string bytes_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A temporary data folder for one benchmark, on the same disk as the system's temporary folder.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "jigsaw-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
        engine::Files::SetDataPath(path_);
    }
    ~DataFolder() {
        engine::Files::SetDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::string path_;
};

}  // namespace

// A download through engine::Http, until its bytes are in the callback on the main thread. The
// result is delivered by the next frame; frames here run back to back.
static void BM_HttpEngineDownload(benchmark::State& state) {
    const std::string url = Server::Get().Url(static_cast<std::size_t>(state.range(0)));
    engine::Engine e({.workerThreads = 1, .seed = 1});
    for (auto _ : state) {
        std::optional<engine::HttpResult> result;
        engine::Http::Get(url, {engine::Owner::Unowned(), [&](engine::HttpResult r) { result = std::move(r); }});
        // The main thread runs frames and gives its core up between them, as the app loop does.
        while (!result) {
            e.Frame(1.0f / 60);
            std::this_thread::yield();
        }
        if (!result->Ok() || result->body.size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("download failed");
        benchmark::DoNotOptimize(result->body.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HttpEngineDownload)->Arg(300 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// The same download with a plain libcurl easy handle on the calling thread, as the baseline: the
// handle reused, and its buffer reserved once and kept, so that no allocation is counted.
static void BM_HttpPlainCurl(benchmark::State& state) {
    const std::string url = Server::Get().Url(static_cast<std::size_t>(state.range(0)));
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
    std::vector<std::uint8_t> body;
    body.reserve(static_cast<std::size_t>(state.range(0)));
    auto write = +[](char* data, std::size_t size, std::size_t count, void* user) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(user);
        out.insert(out.end(), data, data + size * count);
        return size * count;
    };
    curl_easy_setopt(easy.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        long status = 0;
        if (curl_easy_perform(easy.get()) != CURLE_OK ||
            curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200 ||
            body.size() != static_cast<std::size_t>(state.range(0)))
            state.SkipWithError("download failed");
        benchmark::DoNotOptimize(body.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HttpPlainCurl)->Arg(300 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

namespace {
struct Entry {
    int RoleID = 0;
    int Index = 0;
    int PhotoType = 0;
    bool Unlocked = false;
    bool Unfavorite = false;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Entry, RoleID, Index, PhotoType, Unlocked, Unfavorite)

struct BigRecord {
    int LevelId = 0;
    int CoinCount = 100;
    std::vector<Entry> RoleDatas;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BigRecord, LevelId, CoinCount, RoleDatas)
}  // namespace

// A 60 KB record with one more entry flipped each time, so that the stored bytes always change
// (SQLite writes nothing for a value equal to the stored one).
class ChangingRecord {
public:
    ChangingRecord() {
        while (nlohmann::json(record_).dump().size() < 60'000)
            record_.RoleDatas.push_back({static_cast<int>(record_.RoleDatas.size()), 0, 0, false, false});
    }
    const BigRecord& Next() {
        ++record_.LevelId;
        record_.RoleDatas[std::size_t(record_.LevelId) % record_.RoleDatas.size()].Unlocked ^= true;
        return record_;
    }

private:
    BigRecord record_;
};

// The JSON half of a save alone, to tell it apart from the commit.
static void BM_SaveStoreJson60KB(benchmark::State& state) {
    BigRecord record;
    while (nlohmann::json(record).dump().size() < 60'000)
        record.RoleDatas.push_back({static_cast<int>(record.RoleDatas.size()), 0, 0, false, false});
    for (auto _ : state) {
        ++record.LevelId;
        std::string text = nlohmann::json(record).dump();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_SaveStoreJson60KB)->Unit(benchmark::kMicrosecond);

// One durable save of a 60 KB record; median and p99 of the single saves are reported in ms.
static void BM_SaveStoreSave60KB(benchmark::State& state) {
    DataFolder folder;
    engine::Engine e({.workerThreads = 1, .seed = 1});
    ChangingRecord record;
    std::vector<double> ms;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const BigRecord& next = record.Next();
        auto start = std::chrono::steady_clock::now();
        if (!engine::SaveStore::Save("JigsawData", next)) state.SkipWithError("save failed");
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        bytes = nlohmann::json(next).dump().size();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["record_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveStoreSave60KB)->Unit(benchmark::kMillisecond)->Iterations(500);

// The baseline of a save: the same record turned into the same JSON text, then one upsert in a
// transaction on a bare SQLite database set up as the save store's (WAL, synchronous=FULL).
static void BM_SqliteUpsert60KB(benchmark::State& state) {
    DataFolder folder;
    const std::string path = engine::Files::DataPath() + "/bare.db";
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) {
        sqlite3_close(raw);
        state.SkipWithError("cannot open the database");
        return;
    }
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    auto exec = [&](const char* sql) { return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") ||
        !exec("CREATE TABLE records(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")) {
        state.SkipWithError("cannot set the database up");
        return;
    }
    sqlite3_stmt* rawUpsert = nullptr;
    sqlite3_prepare_v2(db.get(),
                       "INSERT INTO records(key, value) VALUES('JigsawData', ?1) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &rawUpsert, nullptr);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> upsert(rawUpsert, &sqlite3_finalize);
    ChangingRecord record;
    for (auto _ : state) {
        std::string text = nlohmann::json(record.Next()).dump();
        sqlite3_bind_text(upsert.get(), 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        bool ok = exec("BEGIN IMMEDIATE") && sqlite3_step(upsert.get()) == SQLITE_DONE && exec("COMMIT");
        sqlite3_reset(upsert.get());
        if (!ok) state.SkipWithError("upsert failed");
    }
}
BENCHMARK(BM_SqliteUpsert60KB)->Unit(benchmark::kMillisecond)->Iterations(500);
