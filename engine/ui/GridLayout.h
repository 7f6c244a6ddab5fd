#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in rows of equal cells, left to right and then down.
class GridLayout : public Cloneable<GridLayout, LayoutGroup> {
public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{0, 0};
    // Cells a row; 0 fits as many as the width allows.
    int columns = 0;

    void Bind(Binder& b) override;
    void Rebuild() override;
    int Columns() const;
};

}  // namespace engine
