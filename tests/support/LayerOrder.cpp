/*
 * Checks that the folders of a source tree include only what lies below them. The constructor
 * turns the order into a number per folder, and Violations compares the numbers of the including
 * file and its target for each quoted include. Problems are gathered as lines of text, in whatever
 * order the directory iterators give, and Joined makes one message of them.
 */
#include "LayerOrder.h"

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

// Layers are separated by spaces, lowest first, and folders sharing one by commas. In "a b,c d", b
// and c get the same number, one above a's, and d's is one higher. Afterwards top_ is above them
// all, which lets files at the tree's root include any listed folder.
LayerOrder::LayerOrder(const std::string& layers, std::vector<std::pair<std::string, std::string>> above)
    : above_(std::move(above)) {
    std::istringstream words(layers);
    std::string layer;
    while (words >> layer) {
        std::istringstream folders(layer);
        std::string folder;
        while (std::getline(folders, folder, ',')) levels_[folder] = top_;
        ++top_;
    }
}

std::vector<std::string> LayerOrder::Violations(const fs::path& root) const {
    // The root must come without a trailing slash, as filename() would then be empty.
    const std::string tree = root.filename().string();
    // The layer of a path inside the tree ("Logic/GamePlay.h") and its name: the tree's own name for
    // a file at its root, nothing for a folder with no place in the order.
    auto layerOf = [&](const std::string& inside) -> std::optional<std::pair<int, std::string>> {
        auto slash = inside.find('/');
        if (slash == std::string::npos) return std::pair{top_, tree};
        auto level = levels_.find(inside.substr(0, slash));
        if (level == levels_.end()) return std::nullopt;
        return std::pair{level->second, level->first};
    };

    std::vector<std::string> found;
    for (const auto& folder : fs::directory_iterator(root)) {
        std::string name = folder.path().filename().string();
        if (folder.is_directory() && !levels_.contains(name))
            found.push_back(tree + "/" + name + " has no place in the layer order");
    }
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& file : fs::recursive_directory_iterator(root)) {
        std::string ext = file.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        auto layer = layerOf(fs::relative(file.path(), root).generic_string());
        // The first loop has already reported the unlisted folder itself.
        if (!layer) continue;
        std::ifstream in(file.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string target = m[1];
            std::string where = fs::relative(file.path(), root.parent_path()).generic_string() + ":" +
                                std::to_string(number) + " includes " + target;
            bool aboveTree = false;
            for (const auto& [prefix, what] : above_) {
                if (!target.starts_with(prefix)) continue;
                found.push_back(where + ", " + what);
                aboveTree = true;
            }
            // Includes that start neither with a prefix from above_ nor with the tree's name are
            // not judged.
            if (aboveTree || !target.starts_with(tree + "/")) continue;
            auto other = layerOf(target.substr(tree.size() + 1));
            if (other && other->second == layer->second) continue;
            // Equal numbers count too: with "a b,c d", b may include a, but neither c nor d.
            if (!other || other->first >= layer->first) found.push_back(where + ", which is not below " + layer->second);
        }
    }
    return found;
}

std::string LayerOrder::Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}
