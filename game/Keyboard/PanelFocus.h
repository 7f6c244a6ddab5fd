#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/KeyHandlers.h"

namespace engine {
class Button;
}

namespace game {

// Keyboard focus over the buttons of the topmost open panel (the scene's own buttons when no
// panel with buttons is open): Tab and Shift+Tab move it in reading order, rows from the top and
// each row from the left, round at the ends; Return presses the focused button. The ring is the
// image on this object, laid over the focused button; the object sits last in its scene, so the
// ring is drawn over everything and the keys come here first.
class PanelFocus : public engine::Cloneable<PanelFocus>, public engine::IKeyHandler {
public:
    // How far the ring stands out around the button.
    static constexpr float kRingMargin = 12;

    void OnStart() override;
    void OnUpdate() override;
    void OnKey(engine::KeyEventData& e) override;

    // The buttons Tab goes through now, in their order.
    std::vector<engine::Button*> Order() const;
    // The focused button while it is one of those; null otherwise.
    engine::Button* Focused() const;

private:
    void Move(int step);
    void PlaceRing();

    engine::WeakRef<engine::Button> focused_;
};

}  // namespace game
