#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

// A look at the target picture: while the player holds this object's button down, the board's
// whole photo shows over the board, faded in, and fades out on release. It costs nothing and
// changes nothing on the board.
class PhotoPeek : public engine::Cloneable<PhotoPeek> {
public:
    static constexpr float kFadeSeconds = 0.15f;

    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnUpdate() override;

    bool Showing() const { return shown_ > 0; }

    engine::Image* photo = nullptr;

private:
    engine::Button* button_ = nullptr;
    float shown_ = 0;
};

}  // namespace game
