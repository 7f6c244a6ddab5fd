#include "engine/ui/TextTweens.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/ui/Text.h"

namespace engine {

namespace {
long long ShownNumber(const std::string& shown, long long fallback) {
    long long n = 0;
    auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), n);
    return error == std::errc{} && end == shown.data() + shown.size() ? n : fallback;
}
}  // namespace

Tween& CountTo(Text& text, long long value, float duration) {
    Tween::Kill(text);
    const long long from = ShownNumber(text.text, value);
    // The progress is tweened rather than the number, so that counts beyond a float's precision
    // still end on the exact value.
    return Tween::Float(
        text, [] { return 0.0f; },
        [&text, from, value](float progress) {
            const long double span = static_cast<long double>(value) - static_cast<long double>(from);
            text.text = std::to_string(progress >= 1 ? value : from + std::llround(span * progress));
        },
        1, duration);
}

}  // namespace engine
