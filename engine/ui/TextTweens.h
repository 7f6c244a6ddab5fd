#pragma once

#include "engine/async/Tween.h"

namespace engine {

class Text;

// Counts the whole number a text shows up or down to value over the duration; the last step
// writes value exactly. A text that shows no number starts at value. It is a tween of the text
// and replaces any tween of it still running, so a new count carries on from the number shown.
Tween& CountTo(Text& text, long long value, float duration);

}  // namespace engine
