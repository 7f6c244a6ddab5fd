/*
 * Builds tweens whose getter and setter hold the widget by reference, so the widget has to outlive
 * each use of them.
 */
#include "engine/ui/ImageTweens.h"

#include "engine/ui/Image.h"

namespace engine {

Tween& FadeTo(Graphic& g, float alpha, float duration) {
    return Tween::Float(
        g, [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, alpha, duration);
}

Tween& FillTo(Image& image, float fill, float duration) {
    return Tween::Float(
        image, [&image] { return image.fillAmount; },
        [&image](float f) { image.fillAmount = f; }, fill, duration);
}

}  // namespace engine
