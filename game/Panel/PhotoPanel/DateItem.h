#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

// One date tile of the album: it opens the character whose number the layout gives it.
class DateItem : public engine::Cloneable<DateItem> {
public:
    void Bind(engine::Binder& b) override;
    void OnCreate() override;
    void DateClick();

    engine::Button* btn = nullptr;
    int idIndex = 0;
};

}  // namespace game
