#pragma once

#include "audio/AudioBuffer.h"
#include "core/Generator.h"

namespace assetgen {

// The game's short feedback sounds, synthesised: each is mono, starts and ends on silence and
// peaks at -3 dBFS so the mixer can play them at one common volume.
class SoundEffects : public Generator {
public:
    static constexpr float kPeakDecibels = -3.0f;

    std::string Name() const override { return "sound effects"; }
    std::vector<GeneratedFile> Generate() const override;

    // A soft wooden tick for ordinary buttons.
    AudioBuffer Click() const;
    // A brighter double tick, so prop buttons feel special.
    AudioBuffer ClickProp() const;
    // Two quick high bell notes, the classic pick-up chime.
    AudioBuffer Coin() const;
    // A rising, glittering arpeggio when a prop takes effect.
    AudioBuffer Prop() const;
    // A swish of swept noise when two pieces swap.
    AudioBuffer Drag() const;
    // A dull low bonk when a move is refused.
    AudioBuffer NoDrag() const;
    // A short major fanfare for a solved puzzle.
    AudioBuffer Win() const;
    // A falling minor motif when time runs out.
    AudioBuffer Fail() const;

private:
    static void Finish(AudioBuffer& buffer);
};

}  // namespace assetgen
