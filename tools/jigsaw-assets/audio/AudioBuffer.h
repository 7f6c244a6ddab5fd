#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

// Interleaved float samples in -1..1 that voices mix into. A looping buffer wraps whatever is
// written past its end back onto its start, so notes that ring over the loop point continue
// seamlessly into the first bar instead of being cut.
class AudioBuffer {
public:
    static constexpr int kSampleRate = 44100;

    AudioBuffer(int channels, std::size_t frames, bool looping = false);

    int Channels() const { return channels_; }
    std::size_t Frames() const { return frames_; }
    bool Looping() const { return looping_; }
    double Seconds() const { return static_cast<double>(frames_) / kSampleRate; }

    float At(std::size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }
    float& At(std::size_t frame, int channel) { return samples_[frame * channels_ + channel]; }
    // Mixes value in; frames outside the buffer wrap when looping and are dropped otherwise.
    void Add(std::ptrdiff_t frame, int channel, float value);

    float Peak() const;
    // Scales so the loudest sample sits at the given level, e.g. -3 dBFS.
    void NormalizePeak(float decibels);
    // Raised-cosine ramps from and to silence, so playback never starts or stops on a step.
    void FadeEdges(float inSeconds, float outSeconds);

private:
    int channels_;
    std::size_t frames_;
    bool looping_;
    std::vector<float> samples_;
};

}  // namespace assetgen
