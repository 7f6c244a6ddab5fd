#include "boards/BoardLayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

struct Grid {
    int columns, rows;
};

// Index = template number. The shuffle cycles through all pieces, so the fewest swaps that solve
// a board is one less than its piece count: 19 for the largest, within the 20 steps a level gives.
constexpr Grid kGrids[BoardLayout::kTemplateCount] = {{4, 4}, {3, 3}, {3, 4}, {4, 4}, {4, 5}};

// Margin per knob unit: the tallest knob reaches 0.24 units, and the rest leaves a few pixels
// for the antialiased rim.
constexpr float kMarginShare = 0.26f;

}  // namespace

BoardLayout::BoardLayout(int templateNumber, int columns, int rows)
    : templateNumber_(templateNumber), columns_(columns), rows_(rows) {}

BoardLayout BoardLayout::ForTemplate(int templateNumber) {
    if (templateNumber < 0 || templateNumber >= kTemplateCount) throw std::out_of_range("no board template " + std::to_string(templateNumber));
    const Grid& grid = kGrids[templateNumber];
    return BoardLayout(templateNumber, grid.columns, grid.rows);
}

int BoardLayout::KnobUnit() const { return std::min(CellWidth(), CellHeight()); }

int BoardLayout::Margin() const { return static_cast<int>(std::ceil(KnobUnit() * kMarginShare)); }

PixelBox BoardLayout::Cell(int piece) const {
    int column = piece % columns_, row = piece / columns_;
    return {column * CellWidth(), row * CellHeight(), CellWidth(), CellHeight()};
}

PixelBox BoardLayout::PieceBox(int piece) const {
    PixelBox cell = Cell(piece);
    int m = Margin();
    return {cell.left - m, cell.top - m, cell.width + 2 * m, cell.height + 2 * m};
}

Vec2 BoardLayout::CentreOffset(int piece) const {
    PixelBox cell = Cell(piece);
    // Cell sizes divide the photo exactly, so both halves are whole or half pixels: exact in float.
    float half = kPhotoSize / 2.0f;
    return {cell.left + cell.width / 2.0f - half, half - (cell.top + cell.height / 2.0f)};
}

}  // namespace assetgen
