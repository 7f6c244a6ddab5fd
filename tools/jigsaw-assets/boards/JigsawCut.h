#pragma once

#include "boards/BoardLayout.h"
#include "core/Vec2.h"

#include <vector>

namespace assetgen {

// The cut of one board: every inner edge between two cells gets a knob, a tab on one side and
// the matching blank on the other, with a little random variation of place and size; the edges
// along the photo's border stay straight. Both pieces of an edge are cut by the very same curve,
// so they fit without gap or overlap. The random choices are seeded by the template number.
class JigsawCut {
public:
    // A knob in the frame of its edge: along the edge in pixels from the edge's start, and across
    // it in pixels, positive towards the second piece (the one below or to the right).
    struct Knob {
        float centre;      // where the neck stands along the edge
        float height;      // how far the head reaches across
        float headRadius;
        float neckHalfWidth;
        float neckHeight;  // where the neck is narrowest
        float shoulder;    // half the width of the flare where the knob leaves the edge
        float lean;        // the head's sideways offset from the neck
        float side;        // +1: a tab of the first piece; -1: a tab of the second
    };

    explicit JigsawCut(const BoardLayout& layout);

    const BoardLayout& Layout() const { return layout_; }
    // The closed outline of a piece in photo pixels (y down), clockwise on screen.
    std::vector<Vec2> Outline(int piece) const;
    // The same, relative to the top-left of the piece's texture.
    std::vector<Vec2> LocalOutline(int piece) const;

    // The tallest a knob of this layout may be: its margin less room for the antialiased rim.
    float MaxKnobHeight() const;

private:
    // The points of one edge from start to end, with its knob when it has one.
    std::vector<Vec2> EdgePoints(Vec2 start, Vec2 end, const Knob* knob) const;
    const Knob* HorizontalKnob(int column, int rowBelow) const;
    const Knob* VerticalKnob(int columnRight, int row) const;

    BoardLayout layout_;
    std::vector<Knob> horizontal_;  // edge above row r+1, per (r, column)
    std::vector<Knob> vertical_;    // edge left of column c+1, per (row, c)
};

}  // namespace assetgen
