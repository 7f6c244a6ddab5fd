/*
 * Renders a note by summing sine partials straight into the caller's buffer, on top of what is
 * already there. Play turns the note's times into frames, then works through short blocks: gains
 * are computed at the block edges and ramped between them, while pitch is held for the whole
 * block. A detuned stereo note runs the whole render twice, once per channel. Phases and gains are
 * local to a call, so notes share nothing but the buffer.
 */
#include "audio/Instrument.h"

#include "audio/SineTable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

// Envelopes, vibrato and glides change slowly, so they are evaluated once per block of samples
// and interpolated; only the oscillators run at the full rate.
constexpr int kControlBlock = 32;

}  // namespace

Instrument::Instrument(Timbre timbre) : timbre_(std::move(timbre)) {}

float Instrument::MidiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

void Instrument::Play(AudioBuffer& buffer, const Note& note) const {
    const double rate = AudioBuffer::kSampleRate;
    const auto startFrame = static_cast<std::ptrdiff_t>(std::llround(note.start * rate));
    // The envelope starts its release at duration, so the render runs on by the release time to
    // reach silence.
    const float length = note.duration + timbre_.envelope.Release();
    const auto frames = static_cast<std::ptrdiff_t>(std::ceil(length * rate));
    const bool stereo = buffer.Channels() == 2;
    // Equal-power pan keeps a centred note as loud as a panned one.
    const float angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
    // The factor of root two makes both gains 1 at the centre, where the angle is a quarter of pi.
    // Hard left gives about 1.414 and 0.
    const float gains[2] = {std::cos(angle) * std::numbers::sqrt2_v<float>, std::sin(angle) * std::numbers::sqrt2_v<float>};
    const int copies = stereo && timbre_.detuneCents != 0 ? 2 : 1;
    const float glideRatio = note.glideTo > 0 ? note.glideTo / note.frequency : 1;
    const std::size_t partialCount = timbre_.partials.size();

    // Gain of every partial at time t, envelope included.
    auto partialGains = [&](float t, std::vector<float>& out) {
        float level = timbre_.envelope.Level(t, note.duration) * note.velocity;
        for (std::size_t p = 0; p < partialCount; ++p) {
            const auto& partial = timbre_.partials[p];
            float fade = partial.extraDecay > 0 ? std::exp(-partial.extraDecay * t) : 1.0f;
            out[p] = partial.amplitude * fade * level;
        }
    };
    auto frequencyAt = [&](float t, double base) {
        double f = base;
        if (glideRatio != 1) {
            float g = note.glideTime > 0 ? std::min(t / note.glideTime, 1.0f) : 1.0f;
            // Interpolating the exponent moves the pitch evenly in musical steps: halfway through
            // a glide from 440 to 880 Hz it is about 622 Hz, not 660.
            f *= std::pow(glideRatio, g);
        }
        if (timbre_.vibratoCents > 0 && t > timbre_.vibratoDelay) {
            float fadeIn = std::min((t - timbre_.vibratoDelay) / 0.2f, 1.0f);
            float cents = timbre_.vibratoCents * fadeIn * SineTable::SinCycles(timbre_.vibratoRate * (t - timbre_.vibratoDelay));
            f *= std::exp2(cents / 1200.0);
        }
        return f;
    };

    std::vector<std::uint32_t> phases(partialCount);
    std::vector<std::uint32_t> steps(partialCount);
    std::vector<float> gainFrom(partialCount), gainTo(partialCount), gainStep(partialCount);
    for (int copy = 0; copy < copies; ++copy) {
        float detune = copies == 2 ? (copy == 0 ? -1.0f : 1.0f) * timbre_.detuneCents : 0.0f;
        double base = note.frequency * std::exp2(detune / 1200.0);
        // Both copies start at phase zero, so they begin aligned and drift apart only through
        // their detune.
        std::fill(phases.begin(), phases.end(), 0u);
        partialGains(0, gainFrom);
        for (std::ptrdiff_t block = 0; block < frames; block += kControlBlock) {
            std::ptrdiff_t count = std::min<std::ptrdiff_t>(kControlBlock, frames - block);
            float t0 = static_cast<float>(block / rate);
            float t1 = static_cast<float>((block + count) / rate);
            partialGains(t1, gainTo);
            // The pitch at the block's midpoint stands for all of its samples. Phases carry over
            // between blocks, so a change of step bends the wave without a jump.
            double f = frequencyAt(0.5f * (t0 + t1), base);
            for (std::size_t p = 0; p < partialCount; ++p) {
                double hz = f * timbre_.partials[p].ratio;
                // Partials above Nyquist would alias into harsh low tones; silence them.
                steps[p] = hz < rate / 2 ? static_cast<std::uint32_t>(hz / rate * 4294967296.0) : 0;
                // Clearing gainTo matters after the swap below: a partial that comes back under
                // the limit in a later block ramps up from zero.
                if (steps[p] == 0) gainFrom[p] = gainTo[p] = 0;
                gainStep[p] = (gainTo[p] - gainFrom[p]) / static_cast<float>(count);
            }
            for (std::ptrdiff_t i = 0; i < count; ++i) {
                float sample = 0;
                for (std::size_t p = 0; p < partialCount; ++p) {
                    sample += (gainFrom[p] + gainStep[p] * static_cast<float>(i)) * SineTable::Sin(phases[p]);
                    // Unsigned overflow is the wrap to the next cycle, as 2^32 stands for one full
                    // turn.
                    phases[p] += steps[p];
                }
                std::ptrdiff_t frame = startFrame + block + i;
                if (!stereo) {
                    buffer.Add(frame, 0, sample);
                } else if (copies == 2) {
                    // The flat copy goes to the left and the sharp one to the right, each with its
                    // own side's pan gain.
                    buffer.Add(frame, copy, sample * gains[copy]);
                } else {
                    buffer.Add(frame, 0, sample * gains[0]);
                    buffer.Add(frame, 1, sample * gains[1]);
                }
            }
            // This block's end gains become the next one's start, which keeps the ramps joined.
            // The old values left in gainTo are overwritten before use.
            std::swap(gainFrom, gainTo);
        }
    }
}

}  // namespace assetgen
