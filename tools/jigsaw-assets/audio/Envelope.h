#pragma once

namespace assetgen {

// Amplitude over a note's life: a smooth attack from silence, an exponential fall towards the
// sustain level, and a release that reaches exactly zero with zero slope, so no note starts or
// ends on a click.
class Envelope {
public:
    // decay is the time, after the attack peak, to fall 60 dB towards sustain; 0 means none.
    Envelope(float attack, float decay, float sustain, float release);

    // Level at time t after the note starts, for a note held for `held` seconds.
    float Level(float t, float held) const;
    float Release() const { return release_; }

private:
    float attack_;
    float decayRate_;
    float sustain_;
    float release_;
};

}  // namespace assetgen
