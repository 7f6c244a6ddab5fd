#include "server/PathGuard.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <system_error>

namespace jigsaw::content {

namespace fs = std::filesystem;

namespace {

bool ContainsEncoded(std::string_view raw, std::string_view code) {
    for (std::size_t i = 0; i + code.size() <= raw.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < code.size() && match; ++k) {
            match = std::tolower(static_cast<unsigned char>(raw[i + k])) == code[k];
        }
        if (match) {
            return true;
        }
    }
    return false;
}

}  // namespace

PathGuard::PathGuard(const fs::path& root) {
    std::error_code error;
    root_ = fs::canonical(root, error);
    if (error || !fs::is_directory(root_)) {
        throw std::runtime_error("not a folder: " + root.string());
    }
}

bool PathGuard::Contains(const fs::path& canonical) const {
    // Compared by components, so /srv/pack-old is not taken to be inside /srv/pack.
    auto inside = canonical.begin();
    for (auto part = root_.begin(); part != root_.end(); ++part, ++inside) {
        if (inside == canonical.end() || *inside != *part) {
            return false;
        }
    }
    return true;
}

PathGuard::Result PathGuard::Resolve(std::string_view rawTarget, std::string_view decodedPath) const {
    const Result refused{Verdict::Refused, {}};
    const Result missing{Verdict::Missing, {}};
    const std::string_view rawPath = rawTarget.substr(0, rawTarget.find('?'));
    // An encoded separator or NUL has no business in a file name; refusing them outright means
    // the decoded path can be split on '/' without second-guessing what the client meant.
    if (rawPath.empty() || rawPath.front() != '/' || ContainsEncoded(rawPath, "%2f") || ContainsEncoded(rawPath, "%5c") ||
        ContainsEncoded(rawPath, "%00")) {
        return refused;
    }
    if (decodedPath.empty() || decodedPath.front() != '/' || decodedPath.find('\0') != std::string_view::npos ||
        decodedPath.find('\\') != std::string_view::npos) {
        return refused;
    }
    if (decodedPath == "/") {
        return missing;
    }
    fs::path relative;
    std::size_t start = 1;
    while (start <= decodedPath.size()) {
        const std::size_t end = std::min(decodedPath.find('/', start), decodedPath.size());
        const std::string_view part = decodedPath.substr(start, end - start);
        if (part.empty() && end == decodedPath.size()) {
            return missing;  // A trailing slash names a folder, and folders are not listed.
        }
        // Empty parts come from '//' (as in '//etc/passwd'); dot parts would climb or alias.
        if (part.empty() || part == "." || part == "..") {
            return refused;
        }
        relative /= std::string(part);
        start = end + 1;
    }
    if (relative.is_absolute() || relative.has_root_name()) {
        return refused;
    }

    const fs::path candidate = root_ / relative;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(candidate, error);
    if (error || !fs::exists(status)) {
        return missing;
    }
    // Resolves every symlink on the way; the real file must still be inside the folder.
    const fs::path real = fs::canonical(candidate, error);
    if (error) {
        return missing;
    }
    if (!Contains(real)) {
        return refused;
    }
    if (!fs::is_regular_file(real, error)) {
        return missing;
    }
    return {Verdict::Serve, real};
}

}  // namespace jigsaw::content
