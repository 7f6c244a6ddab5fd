#pragma once

#include <functional>
#include <memory>

#include "engine/async/Ease.h"
#include "engine/core/Vec.h"

namespace engine {

class Object;

// An animation of one value of a target over a duration, after an optional delay. The start value
// is read when the delay is over; the last step sets the target value exactly and then runs the
// completion once. A tween dies, without completing, when its target is destroyed.
//   Tween::Scale(*star, Vec3::One(), 0.5f).SetDelay(i * 0.5f).SetEase(Ease::OutBack);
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
    // Any float of a target that carries a life token (image opacity and fill use this).
    static Tween& Float(std::shared_ptr<const void> life, const void* targetId, std::function<float()> get,
                        std::function<void(float)> set, float to, float duration);
    // A call after a delay; bound to the owner's life when one is given.
    static Tween& DelayedCall(float delay, std::function<void()> fn, std::shared_ptr<const void> owner = nullptr);
    // Stops every tween of the target; returns how many.
    static int Kill(const void* targetId, bool complete = false);
    static int Kill(const Object& target, bool complete = false);
    static bool IsTweening(const void* targetId);

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> fn);

    // Built by the static helpers through the engine's runner.
    Tween(std::shared_ptr<const void> life, const void* targetId, float duration, std::function<Apply()> begin);

private:
    friend class TweenRunner;

    // Advances by dt; true once finished (or its target is gone).
    bool Step(float dt);
    void Finish();

    std::weak_ptr<const void> life_;
    bool bound_;
    const void* targetId_;
    float duration_;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    std::function<Apply()> begin_;
    Apply apply_;
    std::function<void()> onComplete_;
    bool finished_ = false;
    long createdFrame_ = 0;
};

}  // namespace engine
