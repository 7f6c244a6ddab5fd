/*
 * Adds a room to a buffer in place, one channel at a time. Each channel gets fresh delay lines, so
 * nothing carries over between channels or calls. Every dry sample feeds four combs in parallel,
 * whose sum passes through two allpasses in turn before it is mixed back.
 */
#include "audio/Reverb.h"

#include <array>
#include <cstddef>

namespace assetgen {

namespace {

// Delay lengths in samples at 44.1 kHz; mutually prime so the echoes do not pile up.
constexpr std::array<int, 4> kCombDelays = {1116, 1277, 1422, 1557};
constexpr std::array<int, 2> kAllpassDelays = {556, 341};
// Lengthens every delay of the second channel, for example 1116 to 1139 samples, so the two sides
// echo differently.
constexpr int kStereoSpread = 23;

class DampedComb {
public:
    explicit DampedComb(int delay) : line_(static_cast<std::size_t>(delay), 0.0f) {}

    // Reads the sample written one full line ago, then stores the input plus a low-passed share of
    // that echo. Higher damping dulls each repeat more. Feedback must stay below 1, or the echoes
    // would not die away.
    float Process(float input, float feedback, float damping) {
        float out = line_[index_];
        filtered_ = out * (1 - damping) + filtered_ * damping;
        line_[index_] = input + filtered_ * feedback;
        if (++index_ == line_.size()) index_ = 0;
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t index_ = 0;
    float filtered_ = 0;
};

class Allpass {
public:
    explicit Allpass(int delay) : line_(static_cast<std::size_t>(delay), 0.0f) {}

    // Feeding back and subtracting the same half share smears echoes in time while leaving the
    // level of each frequency unchanged.
    float Process(float input) {
        float delayed = line_[index_];
        float out = delayed - input * 0.5f;
        line_[index_] = input + delayed * 0.5f;
        if (++index_ == line_.size()) index_ = 0;
        return out;
    }

private:
    std::vector<float> line_;
    std::size_t index_ = 0;
};

}  // namespace

Reverb::Reverb(float roomSize, float damping, float wet) : roomSize_(roomSize), damping_(damping), wet_(wet) {}

void Reverb::Process(AudioBuffer& buffer) const { Run(buffer, 1); }

void Reverb::ProcessLoop(AudioBuffer& buffer) const { Run(buffer, 2); }

void Reverb::Run(AudioBuffer& buffer, int passes) const {
    for (int c = 0; c < buffer.Channels(); ++c) {
        int spread = c * kStereoSpread;
        std::vector<DampedComb> combs;
        for (int d : kCombDelays) combs.emplace_back(d + spread);
        std::vector<Allpass> allpasses;
        for (int d : kAllpassDelays) allpasses.emplace_back(d + spread);

        // The room listens to the dry signal, so keep a copy of it while writing the output.
        std::vector<float> dry(buffer.Frames());
        for (std::size_t i = 0; i < buffer.Frames(); ++i) dry[i] = buffer.At(i, c);

        // The delay lines outlive a pass, so the second starts with the tail of the first still
        // ringing. Only the last pass writes to the buffer.
        for (int pass = 0; pass < passes; ++pass) {
            bool output = pass == passes - 1;
            for (std::size_t i = 0; i < buffer.Frames(); ++i) {
                // A quarter each, because the four comb outputs are summed.
                float input = dry[i] * 0.25f;
                float room = 0;
                for (auto& comb : combs) room += comb.Process(input, roomSize_, damping_);
                for (auto& allpass : allpasses) room = allpass.Process(room);
                if (output) buffer.At(i, c) = dry[i] + room * wet_;
            }
        }
    }
}

}  // namespace assetgen
