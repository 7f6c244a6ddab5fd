#pragma once

#include <filesystem>
#include <string_view>

namespace jigsaw::content {

// Writes a whole file under a temporary name in the same folder, then renames it into place,
// so a reader (or a build cut short) never sees a half-written file.
class AtomicFile {
public:
    // Throws std::runtime_error on failure, leaving no temporary file behind.
    static void Write(const std::filesystem::path& path, std::string_view contents);
};

}  // namespace jigsaw::content
