#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The build's asset folder and the paths inside it. Assets are named by paths relative to this
// folder with "/" between the parts ("Scenes/Main.prefab.json", "Sounds/Click"); a name that is
// absolute or climbs out with ".." is refused, so a file or a server can never point outside it.
// The root defaults to the asset folder of the build tree; the app sets it from its flags before
// anything is loaded. Safe to read from worker threads.
class AssetPaths {
public:
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // The file for a relative asset name, or nothing (logged) when the name is refused.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    // Whether the name is relative and stays inside the asset folder.
    static bool IsSafe(std::string_view relative);
    // The file an asset name stands for: the name itself, or else the first file (in name order)
    // of its folder named like it plus an extension ("Sounds/Click" -> "Sounds/Click.wav").
    // Nothing when no such file exists or the name is refused.
    static std::optional<std::filesystem::path> Find(std::string_view relative);

    // Find for many names at once (those of one prefab): each folder is read once, as it is at
    // that moment, for the life of this object. A board template names dozens of pictures of one
    // folder without their extensions.
    class Folders {
    public:
        std::optional<std::filesystem::path> Find(std::string_view relative);

    private:
        std::map<std::filesystem::path, std::vector<std::string>> files_;  // regular files, in name order
    };

    // The folder of the running executable; empty where the platform cannot tell (Android).
    static std::filesystem::path ExecutableFolder();
    // The asset folder that came with an executable in exeFolder: the installed one (where the
    // install puts it, "../share/jigsaw" from the executable), else the build tree's ("../assets"),
    // else one beside it. Empty when none of them exists.
    static std::filesystem::path BesideExecutable(const std::filesystem::path& exeFolder);
};

}  // namespace engine
