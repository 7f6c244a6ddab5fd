#pragma once

#include "audio/AudioBuffer.h"
#include "core/Generator.h"

namespace assetgen {

// The calm background loop: sixteen bars in C major with a soft pad, a picked accompaniment, a
// bell-like melody and a light bass. The piece is rendered into a looping buffer a whole
// number of bars long, so everything still ringing at the end continues in the first bar and
// the game can loop the file without a seam.
class MusicComposer : public Generator {
public:
    static constexpr int kBeatsPerMinute = 84;  // 31500 samples a beat: bars land on whole samples
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBars = 16;
    static constexpr float kPeakDecibels = -3.0f;

    static constexpr std::size_t FramesPerBeat() { return AudioBuffer::kSampleRate * 60 / kBeatsPerMinute; }
    static constexpr std::size_t LoopFrames() { return FramesPerBeat() * kBeatsPerBar * kBars; }

    std::string Name() const override { return "music"; }
    std::vector<GeneratedFile> Generate() const override;

    // Stereo, LoopFrames() long.
    AudioBuffer Compose() const;
};

}  // namespace assetgen
