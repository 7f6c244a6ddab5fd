/*
 * Turns pointer events and the interactable flag into a tint and clicks. The pointer handlers
 * record whether the button is held and the pointer inside, then RefreshTint writes the matching
 * colour to the target graphic. Pointer clicks and direct calls both pass through Click, which
 * checks the state before it invokes onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Bind(Binder& b) {
    b("interactable", interactable_);
    b("targetGraphic", targetGraphic);
    b("normalColor", normalColor);
    b("pressedColor", pressedColor);
    b("disabledColor", disabledColor);
}

Graphic* Button::Target() const { return targetGraphic ? targetGraphic : GetObject().GetComponent<Graphic>(); }

void Button::RefreshTint() {
    if (!IsActiveAndEnabled()) return;
    // Disabled wins over pressed. Dragging off a held button shows normalColor, and dragging back
    // shows pressedColor again.
    if (Graphic* g = Target()) g->stateTint = !interactable_ ? disabledColor : Pressed() ? pressedColor : normalColor;
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    RefreshTint();
}

void Button::OnDisable() {
    // Forgets a press in progress, so the button does not come back pressed when enabled again.
    held_ = inside_ = false;
    if (Graphic* g = Target()) g->stateTint = Color::White();
}

void Button::OnPointerDown(PointerEventData&) {
    held_ = true;
    inside_ = true;
    RefreshTint();
}

void Button::OnPointerUp(PointerEventData&) {
    held_ = false;
    RefreshTint();
}

void Button::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    RefreshTint();
}

void Button::OnPointerExit(PointerEventData&) {
    inside_ = false;
    RefreshTint();
}

void Button::Click() {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

}  // namespace engine
