#pragma once

#include "engine/core/Binder.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/core/Signal.h"

namespace engine {

class Object;

// An on/off switch flipped by a click. Its graphic object (a check mark) is shown while on.
class Toggle : public Cloneable<Toggle>, public IPointerClickHandler {
public:
    bool interactable = true;
    Object* graphic = nullptr;
    Signal<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Tells the handlers when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Bind(Binder& b) override;
    void OnEnable() override { ShowGraphic(); }
    void OnPointerClick(PointerEventData& e) override;

private:
    void ShowGraphic();

    bool isOn_ = true;
};

}  // namespace engine
