#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

void GridLayout::Bind(Binder& b) {
    LayoutGroup::Bind(b);
    b("cellSize", cellSize);
    b("spacing", spacing);
    b("columns", columns);
}

int GridLayout::Columns() const {
    if (columns > 0) return columns;
    float width = GetObject().rect.Size().x - padding.left - padding.right;
    float step = cellSize.x + spacing.x;
    return step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x) / step))) : 1;
}

void GridLayout::Rebuild() {
    int perRow = Columns();
    int index = 0;
    for (Object* child : LaidOutChildren()) {
        int col = index % perRow, row = index / perRow;
        Place(*child, {padding.left + float(col) * (cellSize.x + spacing.x), padding.top + float(row) * (cellSize.y + spacing.y)},
              cellSize);
        ++index;
    }
    int rows = (index + perRow - 1) / perRow;
    FitHeight(padding.top + padding.bottom + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y);
}

}  // namespace engine
