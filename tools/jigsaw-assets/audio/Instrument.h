#pragma once

#include "audio/AudioBuffer.h"
#include "audio/Timbre.h"

namespace assetgen {

// Plays notes of one timbre into a buffer.
class Instrument {
public:
    struct Note {
        double start = 0;       // seconds into the buffer
        float duration = 0.1f;  // seconds until the release begins
        float frequency = 440;
        float velocity = 1;
        float pan = 0;          // -1 left .. 1 right; ignored for mono
        float glideTo = 0;      // frequency reached after glideTime; 0 for a steady pitch
        float glideTime = 0;
    };

    explicit Instrument(Timbre timbre);

    void Play(AudioBuffer& buffer, const Note& note) const;
    // Seconds a note sounds after its duration ends.
    float Release() const { return timbre_.envelope.Release(); }

    // Equal temperament, A4 = MIDI 69 = 440 Hz.
    static float MidiToHz(float midi);

private:
    Timbre timbre_;
};

}  // namespace assetgen
