/*
 * Turns relative asset names into paths under one root, which the whole process shares behind a
 * mutex. Resolve and Find both put a name through IsSafe before joining it to the root; Resolve
 * does not look at the disk, while Find returns a file it saw there. ExecutableFolder and
 * BesideExecutable help to locate a root, which takes effect only through SetRoot.
 */
#include "engine/platform/AssetPaths.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

#ifndef JIGSAW_ASSETS_DIR
#define JIGSAW_ASSETS_DIR "assets"
#endif
#ifndef JIGSAW_INSTALLED_ASSETS
#define JIGSAW_INSTALLED_ASSETS "../share/jigsaw"
#endif

namespace engine {

namespace {
std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

std::filesystem::path& RootPath() {
    static std::filesystem::path root = JIGSAW_ASSETS_DIR;
    return root;
}
}  // namespace

// Returns a copy, because a reference would be read after the lock is released.
std::filesystem::path AssetPaths::Root() {
    std::lock_guard lock(RootMutex());
    return RootPath();
}

void AssetPaths::SetRoot(std::filesystem::path root) {
    std::lock_guard lock(RootMutex());
    RootPath() = std::move(root);
}

bool AssetPaths::IsSafe(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
    std::filesystem::path p{std::string(relative)};
    // On Windows "C:Click" has a drive but is not absolute, so the root name is checked too.
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    // Windows-style separators would hide a ".." from the loop above on POSIX.
    return relative.find('\\') == std::string_view::npos;
}

std::optional<std::filesystem::path> AssetPaths::Resolve(std::string_view relative) {
    if (!IsSafe(relative)) {
        Log::Warning("Refused asset path \"" + std::string(relative) + "\"");
        return std::nullopt;
    }
    return Root() / std::filesystem::path(std::string(relative));
}

// The temporary Folders keeps no listing between calls, so files added since the last call are
// found.
std::optional<std::filesystem::path> AssetPaths::Find(std::string_view relative) { return Folders().Find(relative); }

std::optional<std::filesystem::path> AssetPaths::Folders::Find(std::string_view relative) {
    if (!IsSafe(relative)) return std::nullopt;
    std::filesystem::path file = Root() / std::filesystem::path(std::string(relative));
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
    std::filesystem::path folder = file.parent_path();
    // A folder is listed when a name in it first needs an extension. A missing folder stays in the
    // map as an empty list and is not read again.
    auto [it, added] = files_.try_emplace(folder);
    std::vector<std::string>& files = it->second;
    if (added) {
        for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
            if (entry->is_regular_file(ec)) files.push_back(entry->path().filename().string());
        std::sort(files.begin(), files.end());
    }
    // The first in name order of the files named like it plus an extension.
    std::string prefix = file.filename().string() + ".";
    // In sorted order the names with this prefix stand together, and lower_bound lands on the
    // first. For "Click" the prefix "Click." finds "Click.ogg" before "Click.wav" and does not
    // match "Click2.wav".
    auto first = std::lower_bound(files.begin(), files.end(), prefix);
    if (first == files.end() || !first->starts_with(prefix)) return std::nullopt;
    return folder / *first;
}

std::filesystem::path AssetPaths::ExecutableFolder() {
    std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    return base ? std::filesystem::path(base.get()) : std::filesystem::path();
}

std::filesystem::path AssetPaths::BesideExecutable(const std::filesystem::path& exeFolder) {
    if (exeFolder.empty()) return {};
    std::error_code ec;
    for (const char* relative : {JIGSAW_INSTALLED_ASSETS, "../assets", "assets"}) {
        // Folds "/opt/bin/../assets" into "/opt/assets" without touching the disk. An absolute
        // JIGSAW_INSTALLED_ASSETS would replace exeFolder in the join.
        std::filesystem::path candidate = (exeFolder / relative).lexically_normal();
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace engine
