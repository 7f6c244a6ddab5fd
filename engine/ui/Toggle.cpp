/*
 * Holds an on/off value and keeps the graphic's active state matched to it, updating the graphic
 * before handlers hear of a change.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"

namespace engine {

void Toggle::Bind(Binder& b) {
    b("interactable", interactable);
    b("isOn", isOn_);
    b("graphic", graphic);
}

void Toggle::SetIsOn(bool on) {
    // Setting the present value again notifies nobody.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic && graphic->ActiveSelf() != isOn_) graphic->SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (interactable && IsActiveAndEnabled()) SetIsOn(!isOn_);
}

}  // namespace engine
