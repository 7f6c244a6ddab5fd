#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class DrawPiece;

// The first board's lesson: a hand drags a copy of one piece onto the piece that lies on its home,
// round after round, under one line that says the goal, until the player presses anything. It
// shows on a player's first board, once: the preferences remember that it was shown, the player
// record knows nothing of it. It takes no pointer and no key, so the press that stops it plays on.
class SwapHint : public engine::Cloneable<SwapHint> {
public:
    static constexpr const char* kShownKey = "SwapHintShown";
    static constexpr const char* kGoal = "Swap pieces until the photo is whole";
    // One round: the hand comes, presses, carries the piece over, lets go, goes, and rests.
    static constexpr float kAppearSeconds = 0.35f;
    static constexpr float kPressSeconds = 0.25f;
    static constexpr float kCarrySeconds = 1.0f;
    static constexpr float kReleaseSeconds = 0.25f;
    static constexpr float kLeaveSeconds = 0.35f;
    static constexpr float kRestSeconds = 0.6f;
    static constexpr float kRoundSeconds =
        kAppearSeconds + kPressSeconds + kCarrySeconds + kReleaseSeconds + kLeaveSeconds + kRestSeconds;
    static constexpr float kPressScale = 0.85f;
    static constexpr float kCopyAlpha = 0.9f;

    void Bind(engine::Binder& b) override;
    void OnStart() override;
    void OnUpdate() override;

    bool Showing() const;
    // The pieces of the round under way: the one carried and the one it is carried onto.
    DrawPiece* From() const { return from_; }
    DrawPiece* To() const { return to_; }
    // Seconds into the round under way.
    float InRound() const { return t_; }

    engine::Image* hand = nullptr;
    // The copy of the carried piece: its shape cuts the children, which wear the piece's pictures.
    engine::Image* copy = nullptr;
    engine::Text* goal = nullptr;

private:
    void Stop();
    // The first piece still to place and the piece on its home; false when there is none.
    bool PickPieces();
    void Dress(const DrawPiece& piece);
    void Pose(float t);

    engine::CanvasGroup* copyFade_ = nullptr;
    DrawPiece* from_ = nullptr;
    DrawPiece* to_ = nullptr;
    float t_ = 0;
};

}  // namespace game
