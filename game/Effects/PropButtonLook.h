#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace game {

// How a prop button shows its count: with props left, the bright icon and the count badge; with
// none, a greyed icon and a "+" badge, so it reads as empty. The button still takes presses, which
// tell the player to get more.
class PropButtonLook : public engine::Cloneable<PropButtonLook> {
public:
    static constexpr float kEmptyGrey = 0.55f;

    void Bind(engine::Binder& b) override;
    void SetCount(int count);

    engine::Image* icon = nullptr;
    engine::Object* countBadge = nullptr;
    engine::Object* plusBadge = nullptr;
};

}  // namespace game
