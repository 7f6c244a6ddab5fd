/*
 * Maps child indices to cells when placing, and bands of space back to index ranges when the
 * canvas culls a long list. Both directions use the same columns, padding and step. Rebuild ends
 * by recording the inputs it worked from, and comparing that record with the current ones tells
 * whether the placement, and so the culling, still holds.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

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
    // One spacing is added because n cells have n - 1 gaps: width 620 with cells of 200 and
    // spacing 10 gives 630 / 210 = 3. The result is at least 1, so callers can divide by it.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((width + spacing.x) / step))) : 1;
}

GridLayout::Cells GridLayout::CellsCrossing(float fromTop, float toTop, int count) const {
    const int perRow = Columns();
    const int rows = (std::max(count, 0) + perRow - 1) / perRow;
    const float step = cellSize.y + spacing.y;
    if (rows == 0 || !(toTop > fromTop)) return {};
    if (!(step > 0)) return {0, count};
    // Row r covers padding.top + r * step up to that plus the cell's height. The quotients are
    // brought within the rows before they become integers (what is not a number, before them all).
    auto row = [&](double q) { return q >= -1 ? (q <= double(rows) ? int(q) : rows) : -1; };
    // With cell height 100, spacing 10, no padding, 3 columns and 30 cells, a band from 250 to 400
    // gives firstRow 2 and endRow 4, so cells 6 to 11.
    const int firstRow = std::max(0, row(std::floor((double(fromTop) - padding.top - cellSize.y) / step)) + 1);
    const int endRow = std::min(rows, row(std::ceil((double(toTop) - padding.top) / step)));
    if (firstRow >= endRow) return {};
    return {firstRow * perRow, std::min(count, endRow * perRow)};
}

// A new setting that affects placement must be added here, or changing it would not trigger a
// rebuild.
GridLayout::Placement GridLayout::Current() const {
    const Object& self = GetObject();
    return {padding,
            cellSize,
            spacing,
            columns,
            fitContent,
            self.rect.Size(),
            self.rect.AnchorMin(),
            self.rect.AnchorMax(),
            self.ChildrenVersion(),
            Canvas::Of(GetEngine()).LayoutSettingsVersion()};
}

bool GridLayout::UpToDate() const { return placed_ && *placed_ == Current(); }

GridLayout::Cells GridLayout::CellsWithin(const CanvasBox& box, int count) const {
    const float scale = GetObject().transform.LossyScale().y;
    if (!(scale > 0)) return {0, count};
    // Canvas y points up while the band is measured downwards, so the box's upper edge gives the
    // smaller distance.
    const float top = Canvas::WorldBox(GetObject()).max.y;
    return CellsCrossing((top - box.max.y) / scale, (top - box.min.y) / scale, count);
}

void GridLayout::Rebuild() {
    int perRow = Columns();
    int index = 0;
    const std::vector<Object*> children = LaidOutChildren();
    const Object& self = GetObject();
    // Counts the leading children whose sibling index equals their cell index; if the second child
    // is left out of the layout, the count stops at 1.
    placedInOrder_ = 0;
    while (placedInOrder_ < int(children.size()) && self.Child(placedInOrder_) == children[std::size_t(placedInOrder_)])
        ++placedInOrder_;
    for (Object* child : children) {
        int col = index % perRow, row = index / perRow;
        Place(*child, {padding.left + float(col) * (cellSize.x + spacing.x), padding.top + float(row) * (cellSize.y + spacing.y)},
              cellSize);
        ++index;
    }
    int rows = (index + perRow - 1) / perRow;
    FitHeight(padding.top + padding.bottom + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y);
    // Recorded last, so a height that FitHeight changes is part of the record and does not make
    // the grid stale at once.
    placed_ = Current();
}

}  // namespace engine
