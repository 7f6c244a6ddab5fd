#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

// How a reward lands on screen: coins that fly to what they fill, a mark that pops in, a gain
// that floats up from its counter. Each effect is made of tweens of its own objects, so it dies
// with them and never holds up the panel that started it.
class RewardFx {
public:
    static constexpr int kCoins = 5;
    static constexpr int kCoinSpread = 100;
    static constexpr float kCoinFlySeconds = 0.8f;
    // A counter counts while the coins that fill it are in the air.
    static constexpr float kCountSeconds = kCoinFlySeconds;
    static constexpr float kPopSeconds = 0.35f;
    static constexpr float kFloatSeconds = 0.9f;
    static constexpr float kFloatRise = 110;
    static constexpr float kFloatWidth = 200;
    static constexpr float kFloatFontScale = 0.6f;

    // count copies of coin under parent, each placed at from moved by a whole number of units in
    // x and y drawn from [-spread, spread) (z unchanged), flying to `to` over the seconds and
    // removed when it arrives. Returns the copies.
    static std::vector<engine::Object*> FlyCoins(const engine::Object& coin, engine::Object& parent, engine::Vec3 from,
                                                 engine::Vec3 to, int count = kCoins, int spread = kCoinSpread,
                                                 float seconds = kCoinFlySeconds);
    // Grows the object from nothing to its full size with a slight overshoot.
    static void Pop(engine::Object& target);
    // A label in the counter's colour, smaller, rising from the counter's place moved by offset
    // and fading out; removed at the end.
    static engine::Object* FloatUp(const engine::Text& counter, const std::string& text, engine::Vec2 offset);
};

}  // namespace game
