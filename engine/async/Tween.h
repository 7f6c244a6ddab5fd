#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/async/Ease.h"
#include "engine/core/Callback.h"
#include "engine/core/Owner.h"
#include "engine/core/Vec.h"

namespace engine {

class Object;

// An animation of one value of a target over a duration, after an optional delay. The start value
// is read when the delay is over; the last step sets the target value exactly and then runs the
// completion once. A tween dies, without completing, when its target is destroyed, or the owner
// it is bound to (the component that started it, say).
//   Tween::Scale(*star, Vec3::One(), 0.5f).SetDelay(i * 0.5f).SetEase(Ease::OutBack).BindTo(this);
class Tween {
public:
    // Eased progress 0..1; final is true on the last step.
    using Apply = std::function<void(float eased, bool final)>;

    static Tween& Move(Object& target, Vec3 to, float duration);
    static Tween& MoveX(Object& target, float x, float duration);
    static Tween& MoveY(Object& target, float y, float duration);
    static Tween& MoveLocal(Object& target, Vec3 to, float duration);
    static Tween& MoveLocalX(Object& target, float x, float duration);
    static Tween& MoveLocalY(Object& target, float y, float duration);
    static Tween& Scale(Object& target, Vec3 to, float duration);
    static Tween& Scale(Object& target, float to, float duration) { return Scale(target, Vec3{to, to, to}, duration); }
    static Tween& RotateLocal(Object& target, Vec3 eulerTo, float duration);
    // Any float of a target object or component (image opacity and fill use this).
    static Tween& Float(Owner target, std::function<float()> get, std::function<void(float)> set, float to,
                        float duration);
    // The callback after a delay; a tween of the callback's owner.
    static Tween& DelayedCall(float delay, Callback<> fn);
    // Stops every tween of the target with this id; returns how many.
    static int Kill(std::uint64_t targetId, bool complete = false);
    static int Kill(const Owner& target, bool complete = false) { return Kill(target.Id(), complete); }
    static bool IsTweening(std::uint64_t targetId);
    static bool IsTweening(const Owner& target) { return IsTweening(target.Id()); }

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // The tween also dies, without completing, when this owner is destroyed.
    Tween& BindTo(Owner owner);
    Tween& OnComplete(Callback<> fn);

    // Built by the static helpers through the engine's runner.
    Tween(Owner target, float duration, std::function<Apply()> begin);

private:
    friend class TweenRunner;

    // Advances by dt; true once finished (or its target is gone).
    bool Step(float dt);
    void Finish();
    bool OwnersAlive() const { return target_.Alive() && boundTo_.Alive(); }

    Owner target_;
    Owner boundTo_ = Owner::Unowned();
    float duration_;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    std::function<Apply()> begin_;
    Apply apply_;
    Callback<> onComplete_;
    bool finished_ = false;
    long createdFrame_ = 0;
};

}  // namespace engine
