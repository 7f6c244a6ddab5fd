#include "engine/io/DiskCache.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/io/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kSuffix = ".cache";

// FNV-1a, 64 bits: stable across runs and builds, which std::hash is not.
std::uint64_t Digest(const std::string& key) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : key) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The key, a newline, the length of the bytes in decimal, a newline, then the bytes.
std::vector<std::uint8_t> Frame(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    std::string head = key + '\n' + std::to_string(bytes.size()) + '\n';
    std::vector<std::uint8_t> file(head.begin(), head.end());
    file.insert(file.end(), bytes.begin(), bytes.end());
    return file;
}

// How a stored file starts: the key's line, then the line with the length of the bytes.
struct Header {
    std::size_t size = 0;
    std::uint64_t length = 0;
};
constexpr std::size_t kMaxLengthDigits = 12;

std::optional<Header> ParseHeader(const std::string& key, const std::vector<std::uint8_t>& head) {
    std::string keyLine = key + '\n';
    if (head.size() < keyLine.size() || !std::equal(keyLine.begin(), keyLine.end(), head.begin())) return std::nullopt;
    auto lengthStart = head.begin() + std::ptrdiff_t(keyLine.size());
    auto lengthEnd = std::find(lengthStart, head.end(), std::uint8_t('\n'));
    if (lengthEnd == head.end()) return std::nullopt;
    std::string length(lengthStart, lengthEnd);
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (length.empty() || length.size() > kMaxLengthDigits || !std::all_of(length.begin(), length.end(), digit))
        return std::nullopt;
    return Header{std::size_t(lengthEnd + 1 - head.begin()), std::stoull(length)};
}

// The bytes the file at path holds for key. Only a regular file no larger than the budget is read,
// and its header before anything else, so that neither a special file nor a huge one stalls or
// floods the worker; what is skipped for that is logged. A missing file, one cut short or one
// holding another key's bytes is a plain miss.
std::optional<std::vector<std::uint8_t>> ReadStored(const std::string& path, const std::string& key,
                                                    std::uintmax_t budget) {
    Files::RegularFile file = Files::RegularFile::Open(path);
    if (!file) {
        if (!file.Error().empty()) Log::Warning("Cache file " + path + " skipped: " + file.Error());
        return std::nullopt;
    }
    if (file.Size() > budget) {
        Log::Warning("Cache file " + path + " skipped: " + std::to_string(file.Size()) +
                     " bytes, more than the cache's budget of " + std::to_string(budget));
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> head = file.Read(key.size() + 1 + kMaxLengthDigits + 1);
    std::optional<Header> header = head ? ParseHeader(key, *head) : std::nullopt;
    if (!header || header->size + header->length != file.Size()) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(header->length));
    bytes.assign(head->begin() + std::ptrdiff_t(header->size), head->end());
    std::optional<std::vector<std::uint8_t>> rest = file.Read(static_cast<std::size_t>(header->length - bytes.size()));
    if (!rest) {
        Log::Warning("Cache file " + path + " skipped: it could not be read");
        return std::nullopt;
    }
    bytes.insert(bytes.end(), rest->begin(), rest->end());
    if (bytes.size() != header->length) return std::nullopt;
    file.Touch();
    return bytes;
}

// Oldest use first until the folder fits. Errors are ignored: another worker may have removed a
// file meanwhile, and a cache that cannot shrink only costs disk space.
void Trim(const std::string& folder, std::uintmax_t budget) {
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        std::uintmax_t size;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        if (e.path().extension() != kSuffix) continue;
        std::uintmax_t size = e.file_size(ec);
        if (ec) continue;
        entries.push_back({e.path(), e.last_write_time(ec), size});
        total += size;
    }
    if (total <= budget) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& e : entries) {
        if (total <= budget) break;
        if (fs::remove(e.path, ec)) total -= e.size;
    }
}

std::atomic<std::uint64_t> nextTemporary{0};
}  // namespace

struct DiskCache::ReadRequest::State {
    std::atomic<bool> done{false};
    std::optional<std::vector<std::uint8_t>> bytes;
};

DiskCache::DiskCache(std::string folder, std::uintmax_t budgetBytes)
    : folder_(std::move(folder)), budget_(budgetBytes) {}

std::string DiskCache::PathFor(const std::string& key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Digest(key)));
    return (fs::path(folder_) / (std::string(name) + kSuffix)).string();
}

DiskCache::ReadRequest::ReadRequest(const DiskCache& cache, std::string key)
    : path_(cache.PathFor(key)), key_(std::move(key)), budget_(cache.budget_), state_(std::make_shared<State>()) {}

void DiskCache::ReadRequest::Arm() {
    Engine& engine = Engine::Current();
    // The waiting routine may die first; the shared state outlives it.
    engine.Workers().RunThen<std::optional<std::vector<std::uint8_t>>>(
        engine.Queue(),
        [path = path_, key = key_, budget = budget_] { return ReadStored(path, key, budget); },
        [state = state_](std::optional<std::vector<std::uint8_t>> bytes) {
            state->bytes = std::move(bytes);
            state->done = true;
        });
}

bool DiskCache::ReadRequest::Ready() const { return state_->done; }

std::optional<std::vector<std::uint8_t>> DiskCache::ReadRequest::Result() const { return state_->bytes; }

void DiskCache::Write(const std::string& key, std::vector<std::uint8_t> bytes) const {
    Engine& engine = Engine::Current();
    // Into a file of its own first, renamed over the target at the end, so that a reader never
    // sees half a file and two writers of one key never mix.
    engine.Workers().RunThen<bool>(
        engine.Queue(),
        [folder = folder_, budget = budget_, path = PathFor(key), key, bytes = std::move(bytes)] {
            std::error_code ec;
            fs::create_directories(folder, ec);
            std::string temporary = path + "." + std::to_string(nextTemporary.fetch_add(1)) + ".part";
            std::vector<std::uint8_t> file = Frame(key, bytes);
            {
                std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
                if (!out) {
                    out.close();
                    fs::remove(temporary, ec);
                    return false;
                }
            }
            fs::rename(temporary, path, ec);
            bool stored = !ec;
            if (!stored) fs::remove(temporary, ec);
            Trim(folder, budget);
            return stored;
        },
        [](bool) {});
}

void DiskCache::Remove(const std::string& key) const {
    std::error_code ec;
    fs::remove(PathFor(key), ec);
}

}  // namespace engine
