/*
 * Builds tweens and advances them. The static helpers pack the reading and writing of a value into
 * a begin function and hand the tween to the TweenRunner service, which owns it and calls Step.
 * The first Step past the delay calls begin_ to capture the start value and get the apply
 * function; later steps feed it eased progress. Finish writes the end value and runs the
 * completion.
 */
#include "engine/async/Tween.h"

#include "engine/async/TweenRunner.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Ownership goes to the runner. The returned reference is for chaining setters straight away; the
// runner deletes the tween after it finishes.
Tween& Add(Owner target, float duration, std::function<Tween::Apply()> begin) {
    auto& engine = Engine::Current();
    auto tween = std::make_unique<Tween>(std::move(target), duration, std::move(begin));
    return engine.GetService<TweenRunner>().Add(std::move(tween));
}

// A tween of a Vec3 read and written through accessors of an object.
Tween& Vec3Tween(Object& target, float duration, std::function<Vec3()> get, std::function<void(Vec3)> set,
                 std::function<Vec3(Vec3 from)> to) {
    // Two stages: the outer function runs once when the tween starts and fixes both ends, the
    // inner one runs per step. Since the end is computed from the start, a helper can change one
    // axis and keep the others as they were at that moment.
    return Add(target, duration, [get, set, to]() -> Tween::Apply {
        Vec3 from = get();
        Vec3 end = to(from);
        // The last step sets the end itself instead of Lerp at 1, which could be off by rounding.
        return [from, end, set](float e, bool final) { set(final ? end : Lerp(from, end, e)); };
    });
}
}  // namespace

Tween::Tween(Owner target, float duration, std::function<Apply()> begin)
    : target_(std::move(target)), duration_(duration), begin_(std::move(begin)) {
    // The runner compares this with the current frame, so a new tween is not advanced in the frame
    // that made it.
    createdFrame_ = Engine::Current().GetTime().FrameCount();
}

Tween& Tween::Move(Object& t, Vec3 to, float duration) {
    // The accessors hold a plain reference to the object. That works because Step and Finish check
    // that the target is alive before they call begin_ or apply_.
    return Vec3Tween(t, duration, [&t] { return t.transform.Position(); }, [&t](Vec3 v) { t.transform.SetPosition(v); },
                     [to](Vec3) { return to; });
}
Tween& Tween::MoveX(Object& t, float x, float duration) {
    return Vec3Tween(t, duration, [&t] { return t.transform.Position(); }, [&t](Vec3 v) { t.transform.SetPosition(v); },
                     [x](Vec3 from) { return Vec3{x, from.y, from.z}; });
}
Tween& Tween::MoveY(Object& t, float y, float duration) {
    return Vec3Tween(t, duration, [&t] { return t.transform.Position(); }, [&t](Vec3 v) { t.transform.SetPosition(v); },
                     [y](Vec3 from) { return Vec3{from.x, y, from.z}; });
}
Tween& Tween::MoveLocal(Object& t, Vec3 to, float duration) {
    return Vec3Tween(t, duration, [&t] { return t.transform.LocalPosition(); },
                     [&t](Vec3 v) { t.transform.SetLocalPosition(v); }, [to](Vec3) { return to; });
}
Tween& Tween::MoveLocalX(Object& t, float x, float duration) {
    return Vec3Tween(t, duration, [&t] { return t.transform.LocalPosition(); },
                     [&t](Vec3 v) { t.transform.SetLocalPosition(v); }, [x](Vec3 from) { return Vec3{x, from.y, from.z}; });
}
Tween& Tween::MoveLocalY(Object& t, float y, float duration) {
    return Vec3Tween(t, duration, [&t] { return t.transform.LocalPosition(); },
                     [&t](Vec3 v) { t.transform.SetLocalPosition(v); }, [y](Vec3 from) { return Vec3{from.x, y, from.z}; });
}
Tween& Tween::Scale(Object& t, Vec3 to, float duration) {
    return Vec3Tween(t, duration, [&t] { return t.transform.LocalScale(); }, [&t](Vec3 v) { t.transform.SetLocalScale(v); },
                     [to](Vec3) { return to; });
}
Tween& Tween::RotateLocal(Object& t, Vec3 to, float duration) {
    return Vec3Tween(t, duration, [&t] { return t.transform.LocalRotation(); },
                     [&t](Vec3 v) { t.transform.SetLocalRotation(v); }, [to](Vec3) { return to; });
}

Tween& Tween::Float(Owner target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
    return Add(std::move(target), duration, [get, set, to]() -> Apply {
        float from = get();
        return [from, to, set](float e, bool final) { set(final ? to : Lerp(from, to, e)); };
    });
}

Tween& Tween::DelayedCall(float delay, Callback<> fn) {
    // With a duration of 0 the tween finishes on the first step at or past the delay, and applying
    // it does nothing. The callback's owner is read here, before the callback is moved away below;
    // as the target, it lets Kill with its id cancel the call.
    Tween& t = Add(fn.GetOwner(), 0, [] { return Apply([](float, bool) {}); });
    return t.SetDelay(delay).OnComplete(std::move(fn));
}

int Tween::Kill(std::uint64_t targetId, bool complete) {
    return Engine::Current().GetService<TweenRunner>().Kill(targetId, complete);
}
bool Tween::IsTweening(std::uint64_t targetId) {
    return Engine::Current().GetService<TweenRunner>().IsTweening(targetId);
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds < 0 ? 0 : seconds;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::BindTo(Owner owner) {
    boundTo_ = std::move(owner);
    return *this;
}
Tween& Tween::OnComplete(Callback<> fn) {
    onComplete_ = std::move(fn);
    return *this;
}

bool Tween::Step(float dt) {
    if (finished_) return true;
    // A dead owner marks the tween finished without touching the value or the completion.
    if (!OwnersAlive()) return finished_ = true;
    elapsed_ += dt;
    if (elapsed_ < delay_) return false;
    if (!apply_) apply_ = begin_();
    // Time past the delay counts towards the animation. With a delay of 0.5, a duration of 1 and
    // 0.75 elapsed, t is 0.25 and OutQuad gives 0.4375. A duration of 0 or less goes straight to
    // the end and avoids the division.
    float t = duration_ > 0 ? (elapsed_ - delay_) / duration_ : 1.0f;
    if (t < 1) {
        apply_(Evaluate(ease_, t), false);
        return false;
    }
    Finish();
    return true;
}

void Tween::Finish() {
    if (finished_) return;
    // Set before the callback runs, so a Kill made from the completion skips this tween and cannot
    // complete it twice.
    finished_ = true;
    if (!OwnersAlive()) return;
    // A tween completed by Kill during its delay has no apply function yet.
    if (!apply_) apply_ = begin_();
    apply_(1, true);
    onComplete_();
}

}  // namespace engine
