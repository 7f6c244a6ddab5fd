#pragma once

#include "audio/AudioBuffer.h"

#include <vector>

namespace assetgen {

// A small Schroeder-style room (parallel damped combs into series allpasses), different per
// channel for width. Gives dry synthesised voices a soft space around them.
class Reverb {
public:
    Reverb(float roomSize, float damping, float wet);

    // Adds the room to a one-shot buffer; leave silence at the end for the tail.
    void Process(AudioBuffer& buffer) const;
    // For a loop: runs the room over the loop once to fill it, then again for the output, so
    // the tail of the last bar rings into the first and the seam stays continuous.
    void ProcessLoop(AudioBuffer& buffer) const;

private:
    void Run(AudioBuffer& buffer, int passes) const;

    float roomSize_;
    float damping_;
    float wet_;
};

}  // namespace assetgen
