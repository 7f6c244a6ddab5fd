/*
 * Loads prefabs by normalized address, sharing one read among the requests that overlap. A worker
 * reads the source, then the follow-up builds the prefab, remembers it and finishes the waiting
 * handles. Both maps hold weak references, so neither a prefab nor a handle is kept alive by the
 * loader.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/assets/PrefabError.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/core/Log.h"

namespace engine {

struct AssetLoader::State {
    Engine& engine;
    std::map<std::string, std::weak_ptr<const Prefab>> loaded;
    std::map<std::string, std::vector<std::weak_ptr<AssetHandle>>> running;
};

namespace {
struct ReadResult {
    PrefabSource source;
    std::string error;
};
}  // namespace

AssetLoader::AssetLoader(Engine& engine) : state_(std::make_shared<State>(State{engine, {}, {}})) {}

AssetLoader::~AssetLoader() = default;

std::shared_ptr<AssetHandle> AssetLoader::LoadAsync(const std::string& address) {
    return Engine::Current().GetService<AssetLoader>().Load(address);
}

std::shared_ptr<AssetHandle> AssetLoader::Load(const std::string& address) {
    auto handle = std::make_shared<AssetHandle>(address);
    std::string key = PrefabLoader::Normalize(address);
    Engine& engine = state_->engine;
    MainThreadQueue& queue = engine.Queue();

    if (auto prefab = state_->loaded[key].lock()) {
        // An address already loaded is also finished through the queue, so the caller gets a
        // handle that is still Running. The capture holds the prefab until then.
        queue.BeginJob();
        queue.PostCompletion([weak = std::weak_ptr<AssetHandle>(handle), prefab] {
            if (auto h = weak.lock()) h->Finish(prefab, {});
        });
        return handle;
    }
    auto& waiting = state_->running[key];
    waiting.push_back(handle);
    // Only the first request for a key starts a read. If three arrive before it ends, the second
    // and third just join the list and are finished with the first.
    if (waiting.size() > 1) return handle;

    // The loader may be destroyed during the read; the follow-up then finds no state and drops the
    // result.
    std::weak_ptr<State> weakState = state_;
    engine.Workers().RunThen<std::shared_ptr<ReadResult>>(
        queue,
        [key] {
            auto result = std::make_shared<ReadResult>();
            try {
                result->source = PrefabLoader::Read(key);
            } catch (const PrefabError& e) {
                result->error = e.what();
            } catch (const std::exception& e) {
                result->error = key + ": " + e.what();
            }
            return result;
        },
        [weakState, key](std::shared_ptr<ReadResult> read) {
            auto state = weakState.lock();
            if (!state) return;
            std::shared_ptr<const Prefab> prefab;
            // Null when the read threw what it does not catch; the worker pool has logged that.
            std::string error = read ? read->error : key + ": the read failed";
            if (error.empty()) {
                try {
                    prefab = std::make_shared<const Prefab>(PrefabLoader::Build(state->engine, read->source));
                } catch (const PrefabError& e) {
                    error = e.what();
                }
            }
            if (prefab) {
                // Remembered before the waiters finish, so a continuation that loads the same
                // address finds it here.
                state->loaded[key] = prefab;
            } else {
                Log::Error("Cannot load prefab " + error);
            }
            auto waiters = std::move(state->running[key]);
            // The key is cleared before the waiters run, so that after a failure a continuation
            // can ask again and start a new read instead of joining a finished list.
            state->running.erase(key);
            for (auto& weak : waiters)
                if (auto h = weak.lock()) h->Finish(prefab, error);
        });
    return handle;
}

}  // namespace engine
