#pragma once

#include <filesystem>
#include <string_view>

namespace jigsaw::content {

// Maps a request path to a file inside the served folder, and refuses anything that could
// reach outside it: dot-dot segments (plain or percent-encoded), encoded slashes or
// backslashes, NUL bytes, absolute paths smuggled in with a double slash, and symlinks whose
// target lies outside the folder.
class PathGuard {
public:
    // Throws std::runtime_error when root is not an existing folder.
    explicit PathGuard(const std::filesystem::path& root);

    enum class Verdict { Serve, Missing, Refused };
    struct Result {
        Verdict verdict;
        std::filesystem::path file;  // Set for Serve only.
    };

    // rawTarget is the request target as sent (still percent-encoded, query included);
    // decodedPath is the same path after percent-decoding.
    Result Resolve(std::string_view rawTarget, std::string_view decodedPath) const;

    const std::filesystem::path& Root() const { return root_; }

private:
    bool Contains(const std::filesystem::path& canonical) const;

    std::filesystem::path root_;
};

}  // namespace jigsaw::content
