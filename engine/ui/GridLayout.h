#pragma once

#include <cstdint>
#include <optional>

#include "engine/gfx/Renderer.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in rows of equal cells, left to right and then down. Each child is given its cell's
// place and size; the grid places its children again only when they, its settings or its own
// rectangle changed, so that a long list costs nothing in a frame that changes none of them.
class GridLayout : public Cloneable<GridLayout, LayoutGroup> {
public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{0, 0};
    // Cells a row; 0 fits as many as the width allows.
    int columns = 0;

    // Positions among the children the grid lays out, from first up to but not including end.
    struct Cells {
        int first = 0;
        int end = 0;
        bool operator==(const Cells&) const = default;
    };

    void Bind(Binder& b) override;
    void Rebuild() override;
    bool UpToDate() const override;
    int Columns() const;
    // The cells, of count laid out, whose rows a band across the grid overlaps: the band runs from
    // fromTop to toTop below the grid's top edge, in the grid's own units. Found from the cell size
    // alone, so a long grid is not walked to find the few cells in a scroll view's viewport.
    Cells CellsCrossing(float fromTop, float toTop, int count) const;
    // The same for the rows a box of the canvas crosses (the grid taken unrotated).
    Cells CellsWithin(const CanvasBox& box, int count) const;
    // While the grid is up to date: how many of its object's first children it placed, each in
    // the cell of its own index (all it lays out, unless a child it leaves out comes before some
    // of them); 0 otherwise.
    int PlacedInOrder() const { return UpToDate() ? placedInOrder_ : 0; }

private:
    // What the last rebuild placed the children from.
    struct Placement {
        Padding padding;
        Vec2 cellSize, spacing;
        int columns = 0;
        bool fitContent = false;
        Vec2 size, anchorMin, anchorMax;
        std::uint64_t children = 0, layoutSettings = 0;
        bool operator==(const Placement&) const = default;
    };
    Placement Current() const;

    std::optional<Placement> placed_;
    int placedInOrder_ = 0;
};

}  // namespace engine
