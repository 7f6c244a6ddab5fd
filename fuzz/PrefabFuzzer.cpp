// A prefab file in the asset folder, loaded with the game's component types.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FreshFolder.h"
#include "FuzzCheck.h"
#include "engine/assets/PrefabError.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/GameSetup.h"

namespace {

struct World {
    World() {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        game::GameSetup::RegisterComponents();
    }

    engine::Engine engine{engine::Engine::Options{.workerThreads = 1, .seed = 1}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    // A prefab may nest another by name, "Again" too: only this input's files are there to find.
    fuzz::FreshFolder folder("prefab");
    folder.Put(engine::PrefabLoader::FileName("Fuzz"), std::string_view(reinterpret_cast<const char*>(data), size));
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
    folder.Put(engine::PrefabLoader::FileName("Again"), written);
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
