/*
 * Picks a base hue and one of three sets of hue offsets, then cycles through that set with random
 * jitter until count colours exist.
 */
#include "paint/Palette.h"

namespace jigsaw::content {

Palette Palette::Harmonious(Rng& rng, int count) {
    Palette palette;
    palette.baseHue_ = rng.Unit();
    const int scheme = rng.Int(0, 2);
    const float offsets[3][3] = {{0.0f, 0.08f, -0.08f}, {0.0f, 0.5f, 0.45f}, {0.0f, 0.333f, 0.667f}};
    for (int i = 0; i < count; ++i) {
        const float hue = palette.baseHue_ + offsets[scheme][i % 3] + rng.Range(-0.04f, 0.04f);
        const float saturation = rng.Range(0.45f, 0.95f);
        const float value = rng.Range(0.55f, 1.0f);
        palette.colors_.push_back(FromHsv(hue, saturation, value));
    }
    return palette;
}

Color Palette::operator[](int index) const {
    const int n = Size();
    // The second modulo lifts negative results: with six colours, index -1 gives 5. The palette
    // must not be empty, since n is the divisor.
    return colors_[static_cast<std::size_t>(((index % n) + n) % n)];
}

Color Palette::Any(Rng& rng) const { return (*this)[rng.Int(0, Size() - 1)]; }

}  // namespace jigsaw::content
