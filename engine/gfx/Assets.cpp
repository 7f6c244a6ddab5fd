/*
 * Keeps one root folder for the whole process and joins relative paths onto it; a path built
 * before SetRoot keeps the old root.
 */
#include "engine/gfx/Assets.h"

namespace engine {

namespace {
std::string& RootValue() {
    static std::string root = JIGSAW_ASSET_ROOT;
    return root;
}
}  // namespace

const std::string& Assets::Root() { return RootValue(); }

void Assets::SetRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    RootValue() = std::move(root);
}

// Leading slashes are dropped, so "/UI/a.png" and "UI/a.png" name the same file.
std::string Assets::Path(std::string_view relative) {
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    return RootValue() + "/" + std::string(relative);
}

}  // namespace engine
