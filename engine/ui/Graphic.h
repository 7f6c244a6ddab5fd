#pragma once

#include "engine/core/Binder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Renderer;

// Base of the widgets that draw on the canvas and can be hit by the pointer (Image, Text).
// Subclasses overriding OnCreate or OnDestroy must call these, which enrol the widget with the
// UI canvas.
class Graphic : public Component {
public:
    Color color = Color::White();
    // The pointer hits the widget's rectangle (the transparent parts of a picture included).
    bool raycastTarget = true;
    // Set by a button for its pressed and disabled looks; multiplies the colour.
    Color stateTint = Color::White();

    void Bind(Binder& b) override {
        b("color", color);
        b("raycastTarget", raycastTarget);
    }
    void OnCreate() override;
    void OnDestroy() override;

    // Draws with the opacity inherited from the groups above.
    virtual void Paint(Renderer& renderer, float inheritedAlpha) = 0;
    // Images under a mask are drawn through it; other graphics draw on their own.
    virtual bool Maskable() const { return false; }

    Color DrawColor(float inheritedAlpha) const {
        Color c = color * stateTint;
        c.a *= inheritedAlpha;
        return c;
    }
};

}  // namespace engine
