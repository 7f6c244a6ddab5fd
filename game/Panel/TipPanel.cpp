#include "game/Panel/TipPanel.h"

#include "engine/core/Binder.h"
#include "engine/ui/Text.h"

namespace game {

void TipPanel::Bind(engine::Binder& b) { b("tipText", tipText); }

void TipPanel::Show(const std::any& arg) {
    UIPanel::Show(arg);
    if (tipText) tipText->text = ArgText(arg);
    Invoke(&UIPanel::Hide, kShowSeconds);
}

}  // namespace game
