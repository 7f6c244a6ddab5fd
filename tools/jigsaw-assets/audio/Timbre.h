#pragma once

#include "audio/Envelope.h"

#include <vector>

namespace assetgen {

// The recipe of an additive voice: which partials sound, how loud, and how fast each fades.
// Upper partials that die sooner than the fundamental are what make a pluck or a bell sound
// mellow rather than buzzy.
struct Timbre {
    struct Partial {
        float ratio;       // multiple of the note's frequency; non-integers for bells
        float amplitude;
        float extraDecay;  // additional exponential decay rate, per second
    };

    std::vector<Partial> partials;
    Envelope envelope;
    float vibratoRate = 0;   // Hz
    float vibratoCents = 0;  // depth
    float vibratoDelay = 0;  // seconds before vibrato fades in
    float detuneCents = 0;   // when non-zero, each channel gets its own copy detuned +-, for width
};

}  // namespace assetgen
