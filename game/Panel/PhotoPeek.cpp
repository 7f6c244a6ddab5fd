/*
 * Fades a copy of the board's photo in while the button is pressed and out otherwise, moving
 * shown_ a little towards its target on each update.
 */
#include "game/Panel/PhotoPeek.h"

#include <algorithm>

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/Logic/GameManager.h"
#include "game/Logic/GamePlay.h"

namespace game {

void PhotoPeek::Bind(engine::Binder& b) { b("photo", photo); }

void PhotoPeek::OnCreate() { button_ = GetObject().GetComponent<engine::Button>(); }

void PhotoPeek::OnUpdate() {
    const GamePlay* board = GameManager::Ins ? GameManager::Ins->gamePlay : nullptr;
    const engine::Image* icon = board ? board->icon : nullptr;
    const float target = button_ && button_->Pressed() && icon ? 1.0f : 0.0f;
    if (!photo || shown_ == target) return;
    engine::Object& picture = photo->GetObject();
    // Past the return above, shown_ at 0 means the target is 1, which requires an icon, so the
    // pointer is valid here.
    if (shown_ == 0) {
        // Laid exactly over the board's own photo, whatever the board's layout.
        photo->sprite = icon->sprite;
        picture.transform.SetPosition(icon->GetObject().transform.Position());
        picture.rect.SetSize(icon->GetObject().rect.Size());
        picture.SetActive(true);
    }
    // A 0.03 s frame gives a step of 0.2, about five frames for a full fade; the clamping lands
    // exactly on 0 or 1, which the equality tests rely on.
    float step = GetTime().Delta() / kFadeSeconds;
    shown_ = target > shown_ ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
    photo->color.a = shown_;
    if (shown_ == 0) picture.SetActive(false);
}

}  // namespace game
