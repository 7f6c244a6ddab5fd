#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/PrefabError.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"

// The prefab files under a folder, by their paths relative to it, in name order.
inline std::vector<std::string> PrefabFilesUnder(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (entry.is_regular_file() && relative.ends_with(".prefab.json")) files.push_back(std::move(relative));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Fails the running test unless the prefab loads from the asset folder without an error: it
// parses, its references resolve, its nested prefabs and assets exist.
inline void ExpectPrefabLoads(engine::Engine& engine, const std::string& relative) {
    engine::LogCapture log;
    try {
        engine::Prefab prefab = engine::PrefabLoader::Load(engine, relative);
        EXPECT_NE(prefab.root, nullptr);
    } catch (const engine::PrefabError& e) {
        ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
