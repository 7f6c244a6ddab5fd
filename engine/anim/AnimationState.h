#pragma once

#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton;

// Plays one animation of a skeleton on track 0, looping or held at its end. Other tracks are not
// mixed in: setting one logs a warning and changes nothing.
class AnimationState {
public:
    struct TrackEntry {
        const Animation* animation = nullptr;
        bool loop = false;
        float time = 0;  // seconds into the animation, already wrapped when looping
    };

    void SetData(std::shared_ptr<const SkeletonData> data);
    // Starts the named animation from its beginning; null (and a warning) when the skeleton has
    // no animation of that name or the track is not 0.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Stops the track: the setup pose shows.
    void ClearTrack(int track);
    const TrackEntry* Current(int track) const;

    void Update(float seconds);
    // Puts the skeleton in the setup pose, then poses it at the track's time.
    void Apply(Skeleton& skeleton) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    TrackEntry track_;
};

}  // namespace engine
