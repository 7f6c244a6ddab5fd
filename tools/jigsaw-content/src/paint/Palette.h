#pragma once

#include "common/Color.h"
#include "common/Rng.h"

#include <vector>

namespace jigsaw::content {

// A set of colours that belong together, drawn around a random base hue with a random
// harmony (analogous, complementary or triadic), so each picture has its own mood.
class Palette {
public:
    static Palette Harmonious(Rng& rng, int count);

    // Wraps around, so any index is valid.
    Color operator[](int index) const;
    Color Any(Rng& rng) const;
    int Size() const { return static_cast<int>(colors_.size()); }
    float BaseHue() const { return baseHue_; }

private:
    std::vector<Color> colors_;
    float baseHue_ = 0.0f;
};

}  // namespace jigsaw::content
