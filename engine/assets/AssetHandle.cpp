/*
 * Holds the outcome of one load and runs its continuations, either from Finish or at once when
 * they are added late.
 */
#include "engine/assets/AssetHandle.h"

#include "engine/assets/PrefabLoader.h"
#include "engine/core/Object.h"

namespace engine {

Object* AssetHandle::Result() const { return prefab_ ? prefab_->root.get() : nullptr; }

void AssetHandle::Completed(Continuation fn) {
    if (released_ || !fn.Live()) return;
    if (IsDone()) {
        fn(*this);
        return;
    }
    continuations_.push_back(std::move(fn));
}

void AssetHandle::Release() {
    released_ = true;
    prefab_.reset();
    continuations_.clear();
}

void AssetHandle::Finish(std::shared_ptr<const Prefab> prefab, std::string error) {
    // A handle released before its load ends keeps the status Running.
    if (released_) return;
    status_ = prefab ? Status::Succeeded : Status::Failed;
    prefab_ = std::move(prefab);
    error_ = std::move(error);
    // A continuation may add another or release this handle.
    auto due = std::move(continuations_);
    // The status is already set, so a continuation added by one of these runs immediately, ahead
    // of those still due.
    continuations_.clear();
    for (auto& fn : due) {
        if (released_) break;
        fn(*this);
    }
}

}  // namespace engine
