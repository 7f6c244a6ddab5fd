/*
 * Cuts a board into interlocking pieces. The constructor draws one random knob per inner edge,
 * first the horizontal edges and then the vertical ones, into two flat row-by-row arrays that no
 * method changes afterwards. Outline works out a piece's cell, looks up the knob of each of its
 * four sides and joins the four runs of points into one loop; a null knob means a straight side.
 * Neighbours look up the same stored knob, which is why their curves match.
 */
#include "boards/JigsawCut.h"

#include "boards/SeededRandom.h"

#include <algorithm>
#include <stdexcept>

namespace assetgen {

namespace {

// Control points of a cubic Bezier are this far along the tangents to draw a quarter circle.
constexpr float kCircleHandle = 0.5523f;
// A knob has six curves, so it comes to 1 + 6 * 32 = 193 points, and its edge to 195 with both
// corners.
constexpr int kStepsPerCurve = 32;

// Leaves out p0 because i starts at 1: the caller already has that point as its last one, so
// chained curves hold no duplicates.
void AppendCubic(std::vector<Vec2>& out, Vec2 p0, Vec2 c0, Vec2 c1, Vec2 p1) {
    for (int i = 1; i <= kStepsPerCurve; ++i) {
        float t = static_cast<float>(i) / kStepsPerCurve, u = 1 - t;
        out.push_back(p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) + p1 * (t * t * t));
    }
}

// Each field takes one draw, in this order, from the shared generator; adding, removing or moving
// a draw changes this knob and those after it.
JigsawCut::Knob RandomKnob(SeededRandom& random, float edgeLength, float unit) {
    JigsawCut::Knob k{};
    k.centre = edgeLength * (0.5f + 0.06f * random.Signed());
    // The ranges keep the shape well formed. For a unit of 100 the head's centre lies at least
    // 21.5 - 12 = 9.5 across, above the highest neck at 6.4, and the narrowest head (10.4) is
    // wider than the widest neck (7).
    k.height = unit * (0.215f + 0.025f * random.Unit());
    k.headRadius = unit * (0.104f + 0.016f * random.Unit());
    k.neckHalfWidth = unit * (0.058f + 0.012f * random.Unit());
    k.neckHeight = unit * (0.052f + 0.012f * random.Unit());
    k.shoulder = unit * (0.15f + 0.03f * random.Unit());
    k.lean = unit * 0.02f * random.Signed();
    k.side = random.Coin() ? 1.0f : -1.0f;
    return k;
}

// The knob's outline in its edge frame: x along the edge, y across it towards the tab.
std::vector<Vec2> KnobPoints(const JigsawCut::Knob& k) {
    float c = k.centre, r = k.headRadius, w = k.neckHalfWidth, hn = k.neckHeight;
    float headX = c + k.lean, headY = k.height - r;
    Vec2 leftFoot{c - k.shoulder, 0}, rightFoot{c + k.shoulder, 0};
    Vec2 leftNeck{c - w, hn}, rightNeck{c + w, hn};
    Vec2 leftHead{headX - r, headY}, top{headX, k.height}, rightHead{headX + r, headY};
    // Handles run along the edge at the feet and straight across it at the neck and the head's
    // sides, so consecutive curves meet without a kink.
    float flare = (k.shoulder - w) * 0.6f;
    float rise = (headY - hn) * 0.6f;
    float handle = r * kCircleHandle;

    std::vector<Vec2> out{leftFoot};
    // The foot flares into the neck, the neck swells into a round head and back down.
    AppendCubic(out, leftFoot, leftFoot + Vec2{flare, 0}, leftNeck - Vec2{0, hn * 0.8f}, leftNeck);
    AppendCubic(out, leftNeck, leftNeck + Vec2{0, rise}, leftHead - Vec2{0, rise}, leftHead);
    AppendCubic(out, leftHead, leftHead + Vec2{0, handle}, top - Vec2{handle, 0}, top);
    AppendCubic(out, top, top + Vec2{handle, 0}, rightHead + Vec2{0, handle}, rightHead);
    AppendCubic(out, rightHead, rightHead - Vec2{0, rise}, rightNeck + Vec2{0, rise}, rightNeck);
    AppendCubic(out, rightNeck, rightNeck - Vec2{0, hn * 0.8f}, rightFoot - Vec2{flare, 0}, rightFoot);
    return out;
}

}  // namespace

JigsawCut::JigsawCut(const BoardLayout& layout) : layout_(layout) {
    SeededRandom random(0x4A16'5A00ull + static_cast<std::uint64_t>(layout.TemplateNumber()) * 7919u);
    float unit = static_cast<float>(layout.KnobUnit());
    // A board of 3 rows and 4 columns gets 2 * 4 = 8 horizontal knobs here and 3 * 3 = 9 vertical
    // ones below. The lookups rely on this push order.
    for (int r = 0; r + 1 < layout.Rows(); ++r) {
        for (int c = 0; c < layout.Columns(); ++c) horizontal_.push_back(RandomKnob(random, layout.CellWidth(), unit));
    }
    for (int r = 0; r < layout.Rows(); ++r) {
        for (int c = 0; c + 1 < layout.Columns(); ++c) vertical_.push_back(RandomKnob(random, layout.CellHeight(), unit));
    }
    for (const auto* knobs : {&horizontal_, &vertical_}) {
        for (const Knob& k : *knobs) {
            if (k.height > MaxKnobHeight()) throw std::logic_error("a knob does not fit the piece margin");
        }
    }
}

float JigsawCut::MaxKnobHeight() const { return static_cast<float>(layout_.Margin()) - 2.0f; }

// Row 0 and row Rows() are the photo's border, hence null. With 4 columns, column 2 above row 2 is
// index (2 - 1) * 4 + 2 = 6. The column itself is not checked.
const JigsawCut::Knob* JigsawCut::HorizontalKnob(int column, int rowBelow) const {
    if (rowBelow <= 0 || rowBelow >= layout_.Rows()) return nullptr;
    return &horizontal_[static_cast<std::size_t>((rowBelow - 1) * layout_.Columns() + column)];
}

// A row holds one edge fewer than it has columns: with 4 columns, row 1 and columnRight 2 give 1 *
// 3 + 2 - 1 = 4.
const JigsawCut::Knob* JigsawCut::VerticalKnob(int columnRight, int row) const {
    if (columnRight <= 0 || columnRight >= layout_.Columns()) return nullptr;
    return &vertical_[static_cast<std::size_t>(row * (layout_.Columns() - 1) + columnRight - 1)];
}

std::vector<Vec2> JigsawCut::EdgePoints(Vec2 start, Vec2 end, const Knob* knob) const {
    if (knob == nullptr) return {start, end};
    Vec2 along = end - start;
    // Start and end must differ, since this divides by the distance between them.
    along = along * (1 / along.Length());
    // Across points to the second piece: down for a horizontal edge, right for a vertical one.
    Vec2 across{-along.y, along.x};
    // For an edge running right, the perpendicular (0, 1) already points down; for one running
    // down it is (-1, 0) and is flipped to point right.
    if (across.x < 0 || across.y < 0) across = across * -1;
    std::vector<Vec2> points{start};
    for (Vec2 p : KnobPoints(*knob)) points.push_back(start + along * p.x + across * (p.y * knob->side));
    points.push_back(end);
    return points;
}

std::vector<Vec2> JigsawCut::Outline(int piece) const {
    PixelBox cell = layout_.Cell(piece);
    int column = piece % layout_.Columns(), row = piece / layout_.Columns();
    auto x = [](int v) { return static_cast<float>(v); };
    Vec2 topLeft{x(cell.left), x(cell.top)}, topRight{x(cell.Right()), x(cell.top)};
    Vec2 bottomLeft{x(cell.left), x(cell.Bottom())}, bottomRight{x(cell.Right()), x(cell.Bottom())};

    // Edges are always built in their own direction (left to right, top to bottom) so that the
    // two pieces sharing one get bit-identical points; the piece walks some of them backwards.
    std::vector<Vec2> outline;
    auto append = [&outline](std::vector<Vec2> points, bool reversed) {
        if (reversed) std::reverse(points.begin(), points.end());
        // The last point of each run is the corner the next run starts with, so it is dropped; the
        // loop closes implicitly from the last point to the first.
        outline.insert(outline.end(), points.begin(), points.end() - 1);
    };
    append(EdgePoints(topLeft, topRight, HorizontalKnob(column, row)), false);
    append(EdgePoints(topRight, bottomRight, VerticalKnob(column + 1, row)), false);
    append(EdgePoints(bottomLeft, bottomRight, HorizontalKnob(column, row + 1)), true);
    append(EdgePoints(topLeft, bottomLeft, VerticalKnob(column, row)), true);
    return outline;
}

std::vector<Vec2> JigsawCut::LocalOutline(int piece) const {
    PixelBox box = layout_.PieceBox(piece);
    Vec2 origin{static_cast<float>(box.left), static_cast<float>(box.top)};
    std::vector<Vec2> points = Outline(piece);
    for (Vec2& p : points) p = p - origin;
    return points;
}

}  // namespace assetgen
