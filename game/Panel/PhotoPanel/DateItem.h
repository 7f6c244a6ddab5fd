#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}

namespace game {

// One date tile of the album: it opens the character whose number the layout gives it, and its
// label names that character.
class DateItem : public engine::Cloneable<DateItem> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void OnEnable() override;
    void DateClick();

    engine::Button* btn = nullptr;
    int idIndex = 0;
    engine::Text* label = nullptr;
};

}  // namespace game
