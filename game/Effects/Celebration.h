#pragma once

#include "engine/core/Component.h"

namespace game {

// Confetti: a burst of coloured paper from this object's centre that flutters down and fades,
// each bit removed when it has fallen. Drawn where this object lies in its panel.
class Celebration : public engine::Cloneable<Celebration> {
public:
    static constexpr int kPieces = 70;
    static constexpr float kBurstSeconds = 0.45f;
    static constexpr float kFallSeconds = 1.4f;

    void Play();
    // Bits still flying.
    int Flying() const;
};

}  // namespace game
