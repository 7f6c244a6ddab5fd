/*
 * Show sets the message and notes the press counter; OnUpdate compares the counter with that note
 * each frame and starts the fade once it differs.
 */
#include "game/Panel/TipPanel.h"

#include "engine/async/Tween.h"
#include "engine/core/Binder.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace game {

void TipPanel::Bind(engine::Binder& b) {
    b("tipText", tipText);
    b("look", look);
}

void TipPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    if (tipText) tipText->text = ArgText(arg);
    if (look) {
        // A fade still running from the last message would pull the alpha down again after the
        // reset to 1.
        engine::Tween::Kill(*look);
        look->alpha = 1;
    }
    givingWay_ = false;
    pressesAtShow_ = GetEngine().GetService<engine::EventSystem>().Presses();
    Invoke(&UIPanel::Hide, kShowSeconds);
}

void TipPanel::OnUpdate() {
    if (!look || givingWay_ || GetEngine().GetService<engine::EventSystem>().Presses() == pressesAtShow_) return;
    // Set before the fade starts, so that later frames do not start it anew.
    givingWay_ = true;
    engine::CanvasGroup* group = look;
    engine::Tween::Float(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0, kGiveWaySeconds);
}

}  // namespace game
