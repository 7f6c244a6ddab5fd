/*
 * Plays a looping demonstration in which a hand carries a copy of the front piece to the piece
 * lying on its home. OnStart decides whether it runs at all; after that each update first looks
 * for player input, then picks the pair anew, advances the clock and lets Pose place everything.
 * Pose works from the time alone, with no state of its own between frames. The real pieces are
 * read but never moved.
 */
#include "game/Logic/SwapHint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/io/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/JigsawData.h"
#include "game/Logic/DrawPiece.h"
#include "game/Logic/GameManager.h"
#include "game/Logic/GamePlay.h"

namespace game {

namespace {
// The part of a phase that has passed, held between 0 and 1 outside it: at t = 0.85 a phase from
// 0.6 lasting 1 second gives 0.25.
float Share(float t, float from, float seconds) { return std::clamp((t - from) / seconds, 0.0f, 1.0f); }
// Eases in and out: 0, 0.5 and 1 stay as they are, while 0.25 becomes about 0.16, so the motion
// starts and ends slowly.
float Smooth(float s) { return s * s * (3 - 2 * s); }
}  // namespace

void SwapHint::Bind(engine::Binder& b) {
    b("hand", hand);
    b("copy", copy);
    b("goal", goal);
}

void SwapHint::OnStart() {
    if (JigsawData::Instance().LevelId != 0 || engine::Prefs::Has(kShownKey)) {
        GetObject().SetActive(false);
        return;
    }
    // Remembered at the start and not at the end, so a lesson cut short counts as shown.
    engine::Prefs::SetInt(kShownKey, 1);
    if (goal) goal->text = kGoal;
    if (copy) copyFade_ = copy->GetObject().GetComponent<engine::CanvasGroup>();
    // No pair is picked yet, so this just makes the hand and the copy transparent before the first
    // update.
    Pose(0);
}

void SwapHint::OnUpdate() {
    if (GetEngine().GetService<engine::EventSystem>().PlayerActed()) {
        Stop();
        return;
    }
    // Without a pair the hand and the copy are hidden and the clock stands still, so the round
    // resumes where it was once a pair is there.
    const bool shown = PickPieces();
    if (hand) hand->GetObject().SetActive(shown);
    if (copy) copy->GetObject().SetActive(shown);
    if (!shown) return;
    // The remainder carries over: a round lasts 2.8 seconds, so 2.79 + 0.02 goes on at 0.01.
    t_ = std::fmod(t_ + GetTime().Delta(), kRoundSeconds);
    Pose(t_);
}

bool SwapHint::Showing() const { return GetObject().ActiveSelf(); }

void SwapHint::Stop() { GetObject().SetActive(false); }

bool SwapHint::PickPieces() {
    const GamePlay* board = GameManager::Ins ? GameManager::Ins->gamePlay : nullptr;
    DrawPiece* from = board && !board->drawPieces.empty() ? board->drawPieces.front() : nullptr;
    DrawPiece* to = from ? board->PieceAt(from->winPos) : nullptr;
    // Dressed every frame: the photo arrives after the board shows.
    if (to) Dress(*from);
    // Both are set or both are null, and choosing them every frame means no piece is held on to
    // after it leaves the board.
    from_ = to ? from : nullptr;
    to_ = to;
    return to_ != nullptr;
}

void SwapHint::Dress(const DrawPiece& piece) {
    if (!copy) return;
    // The copy wears the piece's shape and, child by child, its pictures (the photo, the rim).
    const engine::Object& source = piece.GetObject();
    engine::Object& target = copy->GetObject();
    if (auto* shape = source.GetComponent<engine::Image>()) copy->sprite = shape->sprite;
    target.rect.SetSize(source.rect.Size());
    target.rect.SetPivot(source.rect.Pivot());
    // Children are paired by index up to the shorter list; a pair in which either lacks an Image
    // is passed over.
    for (int i = 0; i < target.ChildCount() && i < source.ChildCount(); ++i) {
        const engine::Image* from = source.Child(i)->GetComponent<engine::Image>();
        engine::Image* to = target.Child(i)->GetComponent<engine::Image>();
        if (!from || !to) continue;
        to->sprite = from->sprite;
        to->GetObject().rect.SetSize(from->GetObject().rect.Size());
        to->GetObject().transform.SetLocalPosition(from->GetObject().transform.LocalPosition());
    }
}

// The hand appears until 0.35 s, presses until 0.6, carries until 1.6, releases until 1.85 and is
// gone at 2.2; the rest of the round is the pause. At 1.1 s the carry is half done, so the hand is
// midway between the two centres.
void SwapHint::Pose(float t) {
    const float pressed = kAppearSeconds + kPressSeconds;
    const float carried = pressed + kCarrySeconds;
    const float released = carried + kReleaseSeconds;
    // One ramp up minus a later ramp down: 0 before the press, 1 throughout the carry and 0 again
    // after the release.
    const float press = Share(t, kAppearSeconds, kPressSeconds) - Share(t, carried, kReleaseSeconds);
    const float seen = Share(t, 0, kAppearSeconds) - Share(t, released, kLeaveSeconds);
    if (hand) {
        hand->color.a = seen;
        float scale = 1 + (kPressScale - 1) * press;
        hand->GetObject().transform.SetLocalScale({scale, scale, 1});
    }
    if (copyFade_) copyFade_->alpha = kCopyAlpha * press;
    if (!from_ || !to_) return;
    engine::Vec2 a = from_->GetObject().rect.WorldCentre();
    engine::Vec2 b = to_->GetObject().rect.WorldCentre();
    engine::Vec2 at = a + (b - a) * Smooth(Share(t, pressed, kCarrySeconds));
    if (hand) hand->GetObject().transform.SetPosition({at.x, at.y, 0});
    if (copy) {
        // Lifted as a dragged piece is.
        engine::Object& lifted = copy->GetObject();
        engine::Vec3 rest = from_->GetObject().transform.Position();
        // Moves by the hand's offset from the piece's centre rather than to the hand itself, so a
        // pivot away from the centre does not make the copy jump. The depth stays that of the
        // piece.
        lifted.transform.SetPosition({rest.x + at.x - a.x, rest.y + at.y - a.y, rest.z});
        float scale = 1 + (DrawPiece::kLiftScale - 1) * press;
        lifted.transform.SetLocalScale({scale, scale, 1});
    }
}

}  // namespace game
