#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace jigsaw::content {

struct BuildOptions {
    std::filesystem::path outDir;
    // The user's own photos; procedural pictures when empty.
    std::optional<std::filesystem::path> fromDir;
    int size = 1024;
    std::string version;
    bool force = false;
    // Worker threads; 0 means one per available core.
    int jobs = 0;
};

// The pack the game downloads: three numbered picture folders plus the ad settings file.
struct PackFolder {
    const char* name;
    int count;
};

enum class BuildOutcome { Built, UpToDate };

// Writes a complete photo pack. A `.complete` marker holding the build parameters is written
// last; a later build with the same parameters finds it and does nothing, unless forced.
class PackBuilder {
public:
    PackBuilder(BuildOptions options, std::ostream& progress);

    // Throws std::runtime_error (bad input folder, unreadable photo, unwritable output).
    BuildOutcome Run();

    static const std::vector<PackFolder>& Folders();
    static int PictureCount();
    static constexpr const char* kMarkerName = ".complete";
    static constexpr const char* kSettingsName = "JigsawADInfo.json";
    // The settings file served next to the pictures, byte for byte.
    static std::string SettingsJson();

private:
    std::vector<std::filesystem::path> ListPhotos() const;
    std::string MarkerText(const std::vector<std::filesystem::path>& photos) const;
    bool IsComplete(const std::string& marker) const;
    int JobCount() const;
    // Runs work(i) for i in [0, count) on the worker threads; the first exception is rethrown.
    void Parallel(int count, const std::function<void(int)>& work) const;

    BuildOptions options_;
    std::ostream& progress_;
};

}  // namespace jigsaw::content
