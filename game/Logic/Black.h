#pragma once

#include "engine/core/Component.h"

namespace game {

// A slot of the board, or a tip marker lying on one; blackID is the slot's number.
class Black : public engine::Cloneable<Black> {
public:
    void Bind(engine::Binder& b) override;
    void InitData(int id) { blackID = id; }

    int blackID = 0;
};

}  // namespace game
