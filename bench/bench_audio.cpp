/*
 * Measures two small per-event costs: starting a click sound from a pool of sources, and
 * delivering named messages to an object. The sound benchmark writes its own WAV file into a
 * temporary asset folder, so it needs no installed assets. The message benchmark counts what
 * arrives and reports an error if the total differs from what was sent.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/AssetPaths.h"
#include "engine/platform/MessageRouter.h"
#include "engine/platform/MessageTarget.h"

namespace {

namespace fs = std::filesystem;

// A folder holding one 0.2 s mono tone as Sounds/Click.wav; removed with the object.
struct ClickFolder {
    // Keeps the current asset root before replacing it, so the destructor can put it back.
    ClickFolder() : previous(engine::AssetPaths::Root()) {
        root = fs::temp_directory_path() / ("jigsaw-bench-audio-" + std::to_string(::getpid()));
        fs::create_directories(root / "Sounds");
        // A fifth of a second: 22050 / 5 = 4410 frames, or 8820 bytes at two bytes a frame.
        const std::uint32_t rate = 22050, frames = rate / 5;
        std::string wav = "RIFF";
        // Appends the low bytes of v, least significant first, as WAV needs: 22050 is 0x5622, so
        // four bytes come out as 22 56 00 00.
        auto put = [&wav](std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        // The RIFF size leaves out its own eight leading bytes: 36 bytes of headers after it plus
        // 8820 of samples give 8856.
        put(36 + frames * 2, 4);
        wav += "WAVEfmt ";
        // In order: chunk length 16, PCM, one channel, sample rate, bytes a second, bytes a frame,
        // bits a sample.
        put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
        wav += "data";
        put(frames * 2, 4);
        for (std::uint32_t i = 0; i < frames; ++i)
            put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))), 2);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the root points to it.
        std::ofstream(root / "Sounds/Click.wav", std::ios::binary).write(wav.data(), static_cast<std::streamsize>(wav.size()));
        engine::AssetPaths::SetRoot(root);
    }
    ~ClickFolder() {
        engine::AssetPaths::SetRoot(previous);
        fs::remove_all(root);
    }
    fs::path root;
    fs::path previous;
};

class Counter : public engine::Cloneable<Counter>, public engine::MessageTarget {
public:
    bool OnMessage(const std::string& method, const std::string&) override {
        if (method != "Callback") return false;
        ++count;
        return true;
    }
    long count = 0;
};

}  // namespace

// A button's click sound: clip lookup through the cache, then Play on the next of nine sources,
// as the game's sound pool does.
static void BM_AudioPlayFromPool(benchmark::State& state) {
    // SDL reads this when its audio starts, so it has to be set before the engine exists; the
    // dummy driver needs no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Declared before the engine and so destroyed after it: the asset root stays valid for the
    // engine's whole life.
    ClickFolder folder;
    engine::Engine e({.workerThreads = 1, .seed = 1});
    engine::Object* manager = e.CreateObject("MusicMgr");
    std::vector<engine::AudioSource*> pool;
    for (int i = 0; i < 9; ++i) pool.push_back(manager->AddComponent<engine::AudioSource>());
    std::size_t next = 0;
    for (auto _ : state) {
        engine::AudioSource* source = pool[next];
        next = (next + 1) % pool.size();
        // Looked up inside the loop on purpose, as the lookup is part of the measured cost.
        source->clip = engine::AudioClip::LoadAsset("Sounds/Click");
        source->Play();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AudioPlayFromPool);

// Messages from the native side: 64 sent from this thread, then one frame delivers them by name.
static void BM_SendMessageDelivery(benchmark::State& state) {
    engine::Engine e({.workerThreads = 1, .seed = 1});
    engine::MessageRouter::Of(e);
    for (int i = 0; i < 50; ++i) e.CreateObject("Panel" + std::to_string(i));
    auto* counter = e.CreateObject("JigsawAdMgr")->AddComponent<Counter>();
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) engine::SendMessage("JigsawAdMgr", "Callback", "true");
        e.Frame(1.0f / 60);
    }
    // Each iteration must deliver its whole batch: 10 iterations have to leave the count at 640.
    if (counter->count != static_cast<long>(state.iterations()) * 64) state.SkipWithError("messages were lost");
    // Counts messages rather than frames, so the reported rate is per message.
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_SendMessageDelivery);
