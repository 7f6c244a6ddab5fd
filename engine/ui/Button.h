#pragma once

#include "engine/core/Binder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/core/Signal.h"

namespace engine {

class Graphic;

// A click target. Its graphic (the one on its own object unless targetGraphic names another) is
// tinted darker while pressed and greyed out while not interactable; a button that is not
// interactable takes presses but never clicks. The tint changes with the button's state, so a
// button costs nothing in a frame.
class Button : public Cloneable<Button>,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    Signal<> onClick;

    void AddListener(Callback<> fn) { onClick.AddListener(std::move(fn)); }
    // A click from the keyboard: what a pointer click does, and nothing when not interactable.
    void Click();
    bool Pressed() const { return held_ && inside_; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    void Bind(Binder& b) override;
    void OnEnable() override { RefreshTint(); }
    void OnDisable() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

private:
    Graphic* Target() const;
    void RefreshTint();

    bool interactable_ = true;
    bool held_ = false;
    bool inside_ = false;
};

}  // namespace engine
