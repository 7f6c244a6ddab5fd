#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file access and the app's persistent data folder. Failures are logged and reported by the
// return value; nothing here throws.
class Files {
public:
    // Creates the folder and any missing parents; true if it exists afterwards.
    static bool CreateFolder(const std::string& path);
    // Replaces the file in one step: the bytes go to a temporary file in the same folder, are
    // flushed to the disk and then renamed over the target, so a crash leaves the old file or the
    // new one, never a part of either.
    static bool WriteAll(const std::string& path, std::span<const std::uint8_t> bytes);
    static bool WriteAll(const std::string& path, std::string_view text);
    // The whole file, or nothing when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    static bool Exists(const std::string& path);
    static std::string Join(std::string_view folder, std::string_view name);

    // Where the game keeps its store and saved photos: the folder set by SetDataPath, else
    // $XDG_DATA_HOME/jigsaw or $HOME/.local/share/jigsaw on Linux, else the platform's app folder.
    // The folder is created on first use.
    static std::string DataPath();
    // Overrides the data folder (the app's --data-dir, the tests' temporary folders); an empty
    // path returns to the default.
    static void SetDataPath(std::string path);
};

}  // namespace engine
