/*
 * Keeps the playing time of a single animation and poses a skeleton from it. SetData must come
 * before SetAnimation, which looks names up in that data; Update then moves the clock and Apply
 * writes the pose. The track points into the shared data, which data_ keeps alive.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace engine {

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    if (data == data_) return;
    data_ = std::move(data);
    // The entry points into the former data's animations, which may be freed once data_ lets go of
    // them.
    track_ = {};
}

AnimationState::TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (track != 0) {
        Log::Warning("Skeleton animations play on track 0 only; \"" + name + "\" was set on track " + std::to_string(track));
        return nullptr;
    }
    const Animation* animation = data_ ? data_->FindAnimation(name) : nullptr;
    if (!animation) {
        Log::Warning("No animation \"" + name + "\" in " + (data_ ? data_->AssetPath() : std::string("an empty skeleton")));
        return nullptr;
    }
    track_ = {animation, loop, 0};
    return &track_;
}

void AnimationState::ClearTrack(int track) {
    if (track == 0) track_ = {};
}

const AnimationState::TrackEntry* AnimationState::Current(int track) const {
    return track == 0 && track_.animation ? &track_ : nullptr;
}

void AnimationState::Update(float seconds) {
    // A negative step is ignored, so time never runs backwards.
    if (!track_.animation || seconds <= 0) return;
    float duration = track_.animation->duration;
    track_.time += seconds;
    if (!track_.loop) {
        track_.time = std::min(track_.time, duration);
    } else if (duration <= 0) {
        // fmod by zero would give NaN, so a looping animation without length stays at its start.
        track_.time = 0;
    } else if (track_.time >= duration) {
        // With duration 2, a time of 2.2 wraps to 0.2; fmod also copes with a step longer than
        // several loops.
        track_.time = std::fmod(track_.time, duration);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetToSetupPose();
    if (track_.animation) track_.animation->Apply(skeleton, track_.time);
}

}  // namespace engine
