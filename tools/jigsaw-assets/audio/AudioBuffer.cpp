/*
 * Keeps mono or stereo samples interleaved in one array, into which sounds are mixed by adding.
 * Peak scaling and edge fades then change the whole mix in place, so they belong after the last
 * Add.
 */
#include "audio/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace assetgen {

AudioBuffer::AudioBuffer(int channels, std::size_t frames, bool looping)
    : channels_(channels), frames_(frames), looping_(looping) {
    if (channels < 1 || channels > 2) throw std::invalid_argument("audio buffers are mono or stereo");
    // Add takes a remainder by the frame count, so it must not be zero.
    if (frames == 0) throw std::invalid_argument("audio buffer needs at least one frame");
    samples_.assign(frames * channels, 0.0f);
}

void AudioBuffer::Add(std::ptrdiff_t frame, int channel, float value) {
    auto count = static_cast<std::ptrdiff_t>(frames_);
    if (frame < 0 || frame >= count) {
        if (!looping_) return;
        // A looping buffer wraps sound past either end: with 100 frames, 250 lands on 50. The
        // remainder keeps its sign, so -1 stays -1 and needs the extra 100 to reach 99.
        frame %= count;
        if (frame < 0) frame += count;
    }
    samples_[static_cast<std::size_t>(frame) * channels_ + channel] += value;
}

float AudioBuffer::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

void AudioBuffer::NormalizePeak(float decibels) {
    float peak = Peak();
    // Silence has no peak to scale from and would divide by zero.
    if (peak <= 0) return;
    // Decibels become an amplitude first: -6 gives about 0.5, so a peak of 0.25 is doubled.
    float gain = std::pow(10.0f, decibels / 20.0f) / peak;
    for (float& s : samples_) s *= gain;
}

void AudioBuffer::FadeEdges(float inSeconds, float outSeconds) {
    auto ramp = [this](std::size_t length, auto frameOf) {
        length = std::min(length, frames_);
        for (std::size_t i = 0; i < length; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(length);
            // Half a cosine wave rises smoothly from 0 towards 1, reaching 0.5 halfway.
            float gain = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
            for (int c = 0; c < channels_; ++c) At(frameOf(i), c) *= gain;
        }
    };
    ramp(static_cast<std::size_t>(inSeconds * kSampleRate), [](std::size_t i) { return i; });
    // Counting back from the last frame makes the same ramp end in silence. Where the two fades
    // overlap, their gains multiply.
    ramp(static_cast<std::size_t>(outSeconds * kSampleRate), [this](std::size_t i) { return frames_ - 1 - i; });
}

}  // namespace assetgen
