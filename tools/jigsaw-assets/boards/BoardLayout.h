#pragma once

#include "core/PixelBox.h"
#include "core/Vec2.h"

namespace assetgen {

// How one board template cuts the square photo: a grid of cells, each cell one piece. A piece's
// picture is its cell grown by a margin on every side that leaves room for the knobs reaching
// into the neighbours, so the shape texture maps one texture pixel to one canvas pixel.
class BoardLayout {
public:
    static constexpr int kTemplateCount = 5;
    // Photos are square; the grid need not be, so cells of 3x4 and 4x5 boards are taller than wide.
    static constexpr int kPhotoSize = 960;

    // Template 0 comes round every fifth level; 1 to 4 grow from 9 to 20 pieces.
    static BoardLayout ForTemplate(int templateNumber);

    int TemplateNumber() const { return templateNumber_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int PieceCount() const { return columns_ * rows_; }
    int CellWidth() const { return kPhotoSize / columns_; }
    int CellHeight() const { return kPhotoSize / rows_; }
    // The length knobs are sized by, so every piece of a board has knobs of one family.
    int KnobUnit() const;
    int Margin() const;

    // Pieces are numbered row by row from the top-left.
    PixelBox Cell(int piece) const;
    PixelBox PieceBox(int piece) const;
    // Centre of the piece's cell from the photo's centre in canvas units, y up as on the screen.
    Vec2 CentreOffset(int piece) const;

private:
    BoardLayout(int templateNumber, int columns, int rows);

    int templateNumber_;
    int columns_;
    int rows_;
};

}  // namespace assetgen
