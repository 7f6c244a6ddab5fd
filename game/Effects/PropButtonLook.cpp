/*
 * Switches a prop button between its stocked and empty looks from a single number; zero and
 * negative counts look the same, and a part that is not bound is skipped.
 */
#include "game/Effects/PropButtonLook.h"

#include "engine/core/Binder.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

void PropButtonLook::Bind(engine::Binder& b) {
    b("icon", icon);
    b("countBadge", countBadge);
    b("plusBadge", plusBadge);
}

void PropButtonLook::SetCount(int count) {
    bool empty = count <= 0;
    if (icon) icon->color = empty ? engine::Color{kEmptyGrey, kEmptyGrey, kEmptyGrey, 0.85f} : engine::Color::White();
    if (countBadge) countBadge->SetActive(!empty);
    if (plusBadge) plusBadge->SetActive(empty);
}

}  // namespace game
