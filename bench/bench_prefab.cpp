/*
 * Times two costs of one template separately: loading it from disk and copying the loaded object
 * tree. Both benchmarks first build a BoardFile, which registers the component types, writes the
 * template as JSON into a temporary folder and points the asset root there until it is destroyed.
 * The field names given to the binder match the keys in that JSON, so the two must be changed
 * together.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/platform/AssetPaths.h"

namespace {
// A board-sized prefab: 100 pieces and 100 slots, each piece pointing at its slot, and a host
// listing every piece, as the game's level templates are laid out.
class BenchPiece : public engine::Cloneable<BenchPiece> {
public:
    void Bind(engine::Binder& b) override {
        // The JSON holds this reference as a path such as "Slots/Slot7", counted from the board's
        // root, while the member is a pointer to the object found there.
        b("slot", slot);
        b("id", id);
        b("home", home);
    }
    engine::Object* slot = nullptr;
    int id = 0;
    engine::Vec3 home;
};

class BenchBoard : public engine::Cloneable<BenchBoard> {
public:
    void Bind(engine::Binder& b) override { b("pieces", pieces); }
    std::vector<engine::Object*> pieces;
};

class BoardFile {
public:
    // The process id in the folder name keeps two runs on one machine from writing to, or
    // removing, each other's files.
    BoardFile() : folder_(std::filesystem::temp_directory_path() / ("jigsaw-bench-" + std::to_string(::getpid()))) {
        engine::ComponentRegistry::Register<BenchPiece>();
        engine::ComponentRegistry::Register<BenchBoard>();
        nlohmann::json pieces = nlohmann::json::array(), slots = nlohmann::json::array(), list = nlohmann::json::array();
        for (int i = 0; i < 100; ++i) {
            std::string n = std::to_string(i);
            // Slots lie ten to a row, 100 apart: i = 37 gives x = 37 % 10 * 100 = 700 and y = 37 /
            // 10 * 100 = 300.
            slots.push_back({{"name", "Slot" + n}, {"transform", {{"position", {i % 10 * 100, i / 10 * 100}}}}});
            pieces.push_back({{"name", "Piece" + n},
                              {"rect", {{"size", {100, 100}}}},
                              {"components",
                               {{{"type", "BenchPiece"},
                                 {"fields", {{"slot", "Slots/Slot" + n}, {"id", i}, {"home", {i, i, 0}}}}}}}});
            list.push_back("Pieces/Piece" + n);
        }
        nlohmann::json board = {{"name", "Board"},
                                {"components", {{{"type", "BenchBoard"}, {"fields", {{"pieces", list}}}}}},
                                {"children", {{{"name", "Slots"}, {"children", slots}}, {{"name", "Pieces"}, {"children", pieces}}}}};
        std::filesystem::create_directories(folder_);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a load can read it.
        std::ofstream(folder_ / "Board.prefab.json") << board.dump(2);
        // The old root has to be read before it is replaced, because the destructor puts it back.
        previous_ = engine::AssetPaths::Root();
        engine::AssetPaths::SetRoot(folder_);
    }
    ~BoardFile() {
        engine::AssetPaths::SetRoot(previous_);
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_, previous_;
};

// Reading, parsing and building the 201-object template, as a level start does once.
void BM_PrefabLoadBoard(benchmark::State& state) {
    // Declared before the engine and so destroyed after it: the folder and the asset root outlast
    // everything the engine holds.
    BoardFile file;
    engine::Engine engine;
    for (auto _ : state) {
        engine::Prefab prefab = engine::PrefabLoader::Load(engine, "Board");
        benchmark::DoNotOptimize(prefab.root.get());
    }
}
BENCHMARK(BM_PrefabLoadBoard)->Unit(benchmark::kMillisecond);

// Copying the loaded template into the scene, references remapped.
void BM_PrefabInstantiateBoard(benchmark::State& state) {
    BoardFile file;
    engine::Engine engine;
    engine::Prefab prefab = engine::PrefabLoader::Load(engine, "Board");
    for (auto _ : state) {
        engine::Object* copy = engine.Instantiate(*prefab.root);
        benchmark::DoNotOptimize(copy);
        // Removal and the frame after it stay outside the timing, and keep copies from piling up
        // in the scene across iterations.
        state.PauseTiming();
        copy->Destroy();
        engine.Frame(1.0f / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrefabInstantiateBoard)->Unit(benchmark::kMillisecond);
}  // namespace
