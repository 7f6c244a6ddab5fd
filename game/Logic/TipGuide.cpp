/*
 * Dresses the two tip markers, lays an arrow between them and makes the piece's marker swell and
 * shrink. Show sets it all up once, and OnUpdate then runs the pulse for as long as piece_ is set.
 * Turning the markers themselves on and off is left to the caller.
 */
#include "game/Logic/TipGuide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "game/Logic/Black.h"

namespace game {

namespace {
void DressMarker(Black* marker, const std::shared_ptr<engine::Sprite>& look) {
    if (!marker) return;
    if (auto* image = marker->GetObject().GetComponent<engine::Image>(); image && look) image->sprite = look;
    // The last pulse may have left this marker enlarged.
    marker->GetObject().transform.SetLocalScale(engine::Vec3::One());
}
}  // namespace

void TipGuide::Bind(engine::Binder& b) {
    b("arrow", arrow);
    b("pieceMark", pieceMark);
    b("homeMark", homeMark);
}

void TipGuide::Show(Black* piece, Black* home) {
    DressMarker(piece, pieceMark);
    DressMarker(home, homeMark);
    piece_ = piece;
    pulse_ = 0;
    if (!arrow) return;
    if (!piece || !home) {
        arrow->SetActive(false);
        return;
    }
    engine::Vec3 from = piece->GetObject().transform.Position();
    engine::Vec3 to = home->GetObject().transform.Position();
    engine::Vec2 d{to.x - from.x, to.y - from.y};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    arrow->transform.SetPosition({(from.x + to.x) / 2, (from.y + to.y) / 2, from.z});
    // The angle is in degrees from the x axis: a home straight above the piece gives 90.
    arrow->transform.SetLocalRotation({0, 0, std::atan2(d.y, d.x) * 180 / std::numbers::pi_v<float>});
    // Never shorter than its tail and head: markers side by side still get a whole arrow.
    engine::Vec2 size = arrow->rect.Size();
    // Markers 200 apart give 200 - 2 * 46 = 108. At 100 apart only 8 would remain, so an arrow 20
    // high takes 20 * 1.5 = 30.
    arrow->rect.SetSize({std::max(length - 2 * kArrowGap, size.y * 1.5f), size.y});
    arrow->SetActive(true);
}

void TipGuide::Hide() {
    // Without this the marker would keep whatever size the pulse had reached.
    if (piece_) piece_->GetObject().transform.SetLocalScale(engine::Vec3::One());
    piece_ = nullptr;
    if (arrow) arrow->SetActive(false);
}

void TipGuide::OnUpdate() {
    if (!piece_) return;
    // The marker can be turned off without a call to Hide; the arrow then goes with it.
    if (!piece_->GetObject().ActiveSelf()) {
        Hide();
        return;
    }
    pulse_ = std::fmod(pulse_ + GetTime().Delta(), kPulseSeconds);
    // Runs from 0 up to 1 at half the period and back: at 0.4 of 0.8 seconds the scale is 1.2.
    float swell = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * pulse_ / kPulseSeconds);
    float scale = 1 + (kPulseScale - 1) * swell;
    piece_->GetObject().transform.SetLocalScale({scale, scale, 1});
}

}  // namespace game
