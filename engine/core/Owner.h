#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// A fresh id for an object or a component. Ids count up for the whole process and are never
// given out twice, so an id that outlives its owner can never name a newcomer at the same address.
std::uint64_t NewOwnerId();

template <class T>
concept HasOwnerLife = requires(const T& t) {
    t.Id();
    t.LifeToken();
};

// The life of whoever asked for a callback: an object or a component, known by its id. It reads as
// gone once the owner is destroyed. Unowned() is for callers that are not part of the scene tree
// (the app's entry point, tests) and never expires.
class Owner {
public:
    template <HasOwnerLife T>
    Owner(const T& owner) : id_(owner.Id()), life_(owner.LifeToken()), bound_(true) {}  // NOLINT: implicit on purpose
    // A null pointer names an owner that is already gone.
    template <HasOwnerLife T>
    Owner(const T* owner) : id_(owner ? owner->Id() : 0), bound_(true) {  // NOLINT: lets `this` name the owner
        if (owner) life_ = owner->LifeToken();
    }

    static Owner Unowned() { return Owner(); }

    std::uint64_t Id() const { return id_; }
    bool Alive() const { return !bound_ || !life_.expired(); }

private:
    Owner() = default;

    std::uint64_t id_ = 0;
    std::weak_ptr<const void> life_;
    bool bound_ = false;
};

}  // namespace engine
