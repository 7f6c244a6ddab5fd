// A prefab file in the asset folder, loaded with the game's component types.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdlib.h>
#include <string>

#include "FuzzCheck.h"
#include "engine/assets/PrefabError.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/AssetPaths.h"
#include "game/GameSetup.h"

namespace {

struct World {
    World() {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        std::string pattern = (std::filesystem::temp_directory_path() / "jigsaw-fuzz-prefab-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        engine::AssetPaths::SetRoot(folder);
        game::GameSetup::RegisterComponents();
    }
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Put(const std::string& address, const void* data, std::size_t size) const {
        std::ofstream out(folder / engine::PrefabLoader::FileName(address), std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(data), std::streamsize(size));
    }

    std::filesystem::path folder;
    engine::Engine engine{engine::Engine::Options{.workerThreads = 1, .seed = 1}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    world.Put("Fuzz", data, size);
    engine::Prefab prefab;
    try {
        prefab = engine::PrefabLoader::Load(world.engine, "Fuzz");
    } catch (const engine::PrefabError&) {
        return 0;  // refused with a message: the loader's promise for a bad file
    }
    fuzz::Require(prefab.root != nullptr, "a loaded prefab has a root");
    if (prefab.multiRoot) return 0;

    // What was loaded writes out canonically, and that file loads and writes out the same again.
    std::string written = engine::PrefabLoader::Write(*prefab.root).dump(2);
    world.Put("Again", written.data(), written.size());
    engine::Prefab again;
    try {
        again = engine::PrefabLoader::Load(world.engine, "Again");
    } catch (const engine::PrefabError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fuzz::Require(false, "a written prefab loads");
    }
    fuzz::Require(engine::PrefabLoader::Write(*again.root).dump(2) == written, "a written prefab writes out the same");
    return 0;
}
