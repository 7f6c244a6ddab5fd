#pragma once

#include <filesystem>
#include <vector>

#include "engine/io/Files.h"
#include "game/Panel/PhotoSaver.h"

// The files in the folder photos are saved to, none when the folder does not exist.
inline std::vector<std::filesystem::path> SavedPhotos() {
    std::vector<std::filesystem::path> files;
    auto folder = std::filesystem::path(engine::Files::DataPath()) / game::PhotoSaver::kFolder;
    if (std::filesystem::exists(folder))
        for (auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}
