#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The layers of one source tree (engine/ or game/) as the build lists them, and the includes of
// its files that break them. A file includes its own folder and the folders of lower layers;
// folders of one layer do not include each other. The files at the tree's root sit above all of
// its folders, and what sits above the whole tree (the game, the app) is never included.
class LayerOrder {
public:
    // layers: the folders from the bottom up, "core async gfx,audio ui" (a comma joins the folders
    // of one layer); above: include prefixes of what sits above the tree, each with what it is
    // called in a report ("game/", "a header of the game").
    LayerOrder(const std::string& layers, std::vector<std::pair<std::string, std::string>> above);

    // One line per include that breaks the order, or per folder that has no layer, for the tree
    // at root (its last folder names the tree: ".../engine").
    [[nodiscard]] std::vector<std::string> Violations(const std::filesystem::path& root) const;

    static std::string Joined(const std::vector<std::string>& lines);

private:
    std::map<std::string, int> levels_;
    int top_ = 0;
    std::vector<std::pair<std::string, std::string>> above_;
};
