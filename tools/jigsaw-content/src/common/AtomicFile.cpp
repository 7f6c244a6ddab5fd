/*
 * Puts the contents into a dot-prefixed sibling of the target and renames that over the target
 * only once the stream has closed without error, deleting the sibling on either failure.
 */
#include "common/AtomicFile.h"

#include <atomic>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <unistd.h>

namespace jigsaw::content {

void AtomicFile::Write(const std::filesystem::path& path, std::string_view contents) {
    // Unique per process and per call, so parallel writers and parallel builds never share a temp file.
    static std::atomic<unsigned long> counter{0};
    // Staying in the target's own folder keeps the rename within one file system, where it can
    // replace the target in a single step.
    const std::filesystem::path temp = path.parent_path() /
        ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // Closing flushes the buffer, so a full disk may show up only here; the check has to
        // follow.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw std::runtime_error("cannot write " + temp.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw std::runtime_error("cannot rename " + temp.string() + " to " + path.string() + ": " + error.message());
    }
}

}  // namespace jigsaw::content
