#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A folder of files kept by key (an address, say) and bounded in bytes: the files used least
// recently go first. Reads and writes run on the worker pool and never block a frame.
//   std::optional<std::vector<std::uint8_t>> bytes = co_await cache.Read(url);
//   cache.Write(url, std::move(body));
// A file's name is a digest of its key, never the key itself, so no key can reach outside the
// folder; each file starts with its whole key and its length, so that neither a digest shared by
// two keys nor a file cut short is ever taken for another's bytes.
class DiskCache {
public:
    DiskCache(std::string folder, std::uintmax_t budgetBytes);

    // Waits for the worker's read: the bytes stored under the key, or nothing. A hit counts as a use.
    // Only a regular file no larger than the budget is read; anything else at the key's path (a
    // directory, a link, a FIFO, a huge file) is logged and counts as nothing stored.
    class ReadRequest {
    public:
        ReadRequest(const DiskCache& cache, std::string key);
        void Arm();
        bool Ready() const;
        std::optional<std::vector<std::uint8_t>> Result() const;

    private:
        struct State;
        std::string path_, key_;
        std::uintmax_t budget_;
        std::shared_ptr<State> state_;
    };
    ReadRequest Read(const std::string& key) const { return {*this, key}; }

    // Stores the bytes on a worker (counted as a job in flight of the main-thread queue), then
    // removes the least recently used files until the folder fits its budget.
    void Write(const std::string& key, std::vector<std::uint8_t> bytes) const;
    // Forgets what is stored under the key, on this thread: for bytes that turned out unusable.
    void Remove(const std::string& key) const;

    std::string PathFor(const std::string& key) const;
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::uintmax_t budget_;
};

}  // namespace engine
