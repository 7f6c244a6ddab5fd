#pragma once

#include "engine/async/Tween.h"

namespace engine {

class Graphic;
class Image;

// Tweens of a widget's opacity and of an image's fill, bound to the widget's life; both are
// tweens of the widget, so Tween::Kill(widget) stops them.
Tween& FadeTo(Graphic& graphic, float alpha, float duration);
Tween& FillTo(Image& image, float fill, float duration);

}  // namespace engine
