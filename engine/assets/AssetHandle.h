#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

class Object;
struct Prefab;

// One asynchronous load started by AssetLoader::LoadAsync. It is Running until the load ends on
// the main thread, then Succeeded (Result() is the template) or Failed (Error() says why).
// Completion continuations run on the main thread, once, in the order they were added, unless their
// owner is gone by then; one added after the load ended runs at once. The template stays loaded
// while any handle to it is held and not released; Release drops this handle's hold, clears
// Result() and cancels its continuations.
class AssetHandle {
public:
    enum class Status { Running, Succeeded, Failed };
    using Continuation = Callback<AssetHandle&>;

    explicit AssetHandle(std::string address) : address_(std::move(address)) {}
    AssetHandle(const AssetHandle&) = delete;
    AssetHandle& operator=(const AssetHandle&) = delete;

    const std::string& Address() const { return address_; }
    Status GetStatus() const { return status_; }
    bool IsDone() const { return status_ != Status::Running; }
    // The loaded template, to copy with Instantiate; null unless succeeded and not released.
    Object* Result() const;
    const std::string& Error() const { return error_; }

    void Completed(Continuation fn);
    void Release();
    bool IsReleased() const { return released_; }

private:
    friend class AssetLoader;
    void Finish(std::shared_ptr<const Prefab> prefab, std::string error);

    std::string address_;
    Status status_ = Status::Running;
    std::shared_ptr<const Prefab> prefab_;
    std::string error_;
    std::vector<Continuation> continuations_;
    bool released_ = false;
};

}  // namespace engine
