#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

class Black;

// Tells the tip prop's two markers apart: the one under the piece is the glowing ring and pulses,
// the one on the piece's home is a dashed outline, and an arrow runs from the first to the second.
// The markers are the board's own; this only dresses them while they show.
class TipGuide : public engine::Cloneable<TipGuide> {
public:
    static constexpr float kPulseSeconds = 0.8f;
    static constexpr float kPulseScale = 1.2f;
    // The arrow starts and ends this far from the markers' centres, clear of the rings.
    static constexpr float kArrowGap = 46;

    void Bind(engine::Binder& b) override;
    void OnUpdate() override;

    // Either marker may be missing; the arrow shows only between two.
    void Show(Black* piece, Black* home);
    void Hide();
    Black* PieceMarker() const { return piece_; }

    engine::Object* arrow = nullptr;
    std::shared_ptr<engine::Sprite> pieceMark;
    std::shared_ptr<engine::Sprite> homeMark;

private:
    Black* piece_ = nullptr;
    float pulse_ = 0;
};

}  // namespace game
