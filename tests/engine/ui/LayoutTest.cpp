#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayout.h"

using engine::Color;
using engine::Object;
using engine::Vec2;
using uitest::AddImage;

namespace {
// Canvas position of a child's rectangle's top-left corner.
Vec2 TopLeft(const Object& o) {
    Vec2 min = o.rect.LocalMin();
    return o.rect.LocalToWorld({min.x, min.y + o.rect.Size().y});
}
}  // namespace

using LayoutTest = EngineTest;

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeft) {
    Object* grid = engine->CreateObject("Grid");
    grid->rect.SetSize({1000, 800});
    grid->transform.SetLocalPosition({0, 0, 0});  // canvas x 40..1040, y 560..1360
    auto* layout = grid->AddComponent<engine::GridLayout>();
    layout->cellSize = {200, 100};
    layout->spacing = {20, 10};
    layout->padding = {30, 0, 40, 0};
    std::vector<Object*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(AddImage(*engine, "Cell" + std::to_string(i), {0, 0}, {1, 1}, Color::White(), grid));
    cells[2]->SetActive(false);  // inactive children take no cell
    Frames(1);
    EXPECT_EQ(layout->Columns(), 4) << "(1000 - 30 + 20) / 220";
    struct Case {
        int cell;
        Vec2 topLeft;
    } cases[] = {
        {0, {40 + 30, 1360 - 40}},
        {1, {40 + 30 + 220, 1360 - 40}},
        {3, {40 + 30 + 440, 1360 - 40}},
        {4, {40 + 30 + 660, 1360 - 40}},
        {5, {40 + 30, 1360 - 40 - 110}},
    };
    for (auto& c : cases) {
        Vec2 p = TopLeft(*cells[c.cell]);
        EXPECT_NEAR(p.x, c.topLeft.x, 1e-3) << c.cell;
        EXPECT_NEAR(p.y, c.topLeft.y, 1e-3) << c.cell;
        EXPECT_EQ(cells[c.cell]->rect.Size(), (Vec2{200, 100}));
    }
    layout->columns = 2;
    layout->fitContent = true;
    Frames(1);
    // The grid shrank about its centre; cells hang from its new top edge.
    EXPECT_NEAR(TopLeft(*cells[3]).y, TopLeft(*grid).y - 40 - 110, 1e-3);
    EXPECT_NEAR(TopLeft(*cells[3]).x, TopLeft(*grid).x + 30, 1e-3);
    EXPECT_NEAR(grid->rect.Size().y, 40 + 3 * 100 + 2 * 10, 1e-3) << "three rows of two";
}

TEST_F(LayoutTest, VerticalStacksChildrenWithTheirHeights) {
    Object* list = engine->CreateObject("List");
    list->rect.SetSize({400, 1000});
    auto* layout = list->AddComponent<engine::VerticalLayout>();
    layout->spacing = 10;
    layout->padding = {20, 20, 5, 5};
    layout->fitContent = true;
    Object* a = AddImage(*engine, "A", {0, 0}, {50, 100}, Color::White(), list);
    Object* b = AddImage(*engine, "B", {0, 0}, {50, 60}, Color::White(), list);
    Frames(1);
    EXPECT_EQ(a->rect.Size(), (Vec2{360, 100}));
    EXPECT_EQ(b->rect.Size(), (Vec2{360, 60}));
    EXPECT_NEAR(list->rect.Size().y, 5 + 100 + 10 + 60 + 5, 1e-3);
    Vec2 top = TopLeft(*list);
    EXPECT_NEAR(TopLeft(*a).y, top.y - 5, 1e-3);
    EXPECT_NEAR(TopLeft(*b).y, top.y - 5 - 100 - 10, 1e-3);
    EXPECT_NEAR(TopLeft(*b).x, top.x + 20, 1e-3);
}

TEST_F(LayoutTest, HorizontalRowsChildrenWithTheirWidths) {
    Object* row = engine->CreateObject("Row");
    row->rect.SetSize({1000, 300});
    auto* layout = row->AddComponent<engine::HorizontalLayout>();
    layout->spacing = 10;
    layout->padding = {20, 20, 5, 5};
    layout->fitContent = true;
    Object* a = AddImage(*engine, "A", {0, 0}, {100, 50}, Color::White(), row);
    AddImage(*engine, "Hidden", {0, 0}, {500, 50}, Color::White(), row)->SetActive(false);
    Object* b = AddImage(*engine, "B", {0, 0}, {60, 80}, Color::White(), row);
    Frames(1);
    EXPECT_EQ(a->rect.Size(), (Vec2{100, 290}));
    EXPECT_EQ(b->rect.Size(), (Vec2{60, 290}));
    EXPECT_NEAR(row->rect.Size().x, 20 + 100 + 10 + 60 + 20, 1e-3) << "the hidden child takes no room";
    Vec2 topLeft = TopLeft(*row);
    EXPECT_NEAR(TopLeft(*a).x, topLeft.x + 20, 1e-3);
    EXPECT_NEAR(TopLeft(*b).x, topLeft.x + 20 + 100 + 10, 1e-3);
    EXPECT_NEAR(TopLeft(*b).y, topLeft.y - 5, 1e-3);

    layout->expandHeight = false;
    b->rect.SetSize({60, 80});
    Frames(1);
    EXPECT_EQ(b->rect.Size(), (Vec2{60, 80})) << "keeps its own height";
    EXPECT_NEAR(TopLeft(*b).y, TopLeft(*row).y - 5, 1e-3);
}

TEST_F(LayoutTest, ACentredRowStaysInTheMiddleWhenAChildIsHidden) {
    Object* row = engine->CreateObject("Row");
    row->rect.SetSize({800, 100});
    auto* layout = row->AddComponent<engine::HorizontalLayout>();
    layout->spacing = 20;
    layout->center = true;
    Object* a = AddImage(*engine, "A", {0, 0}, {300, 100}, Color::White(), row);
    Object* b = AddImage(*engine, "B", {0, 0}, {300, 100}, Color::White(), row);
    Frames(1);
    const float left = TopLeft(*row).x;
    EXPECT_NEAR(TopLeft(*a).x, left + 90, 1e-3) << "(800 - 620) / 2 on either side";
    EXPECT_NEAR(TopLeft(*b).x, left + 410, 1e-3);
    a->SetActive(false);
    Frames(1);
    EXPECT_NEAR(TopLeft(*b).x, left + 250, 1e-3) << "alone in the middle";
}

// A panel shown during a frame draws at the end of that same frame, and a scene drawn in the frame
// it loads in: the group must not wait for the next layout pass.
TEST_F(LayoutTest, AGroupIsLaidOutAsSoonAsItIsShown) {
    Object* panel = engine->CreateObject("Panel");
    panel->SetActive(false);
    Object* row = engine->CreateObject("Row", panel);
    row->rect.SetSize({500, 100});
    row->AddComponent<engine::HorizontalLayout>()->spacing = 10;
    AddImage(*engine, "A", {0, 0}, {100, 100}, Color::White(), row);
    Object* b = AddImage(*engine, "B", {0, 0}, {100, 100}, Color::White(), row);
    Frames(1);
    panel->SetActive(true);
    EXPECT_NEAR(TopLeft(*b).x, TopLeft(*row).x + 110, 1e-3);
}

// Whatever the group, a child that ignores layout stays where it was put and takes no place; once
// it stops ignoring, it is laid out again.
TEST_F(LayoutTest, ChildrenThatIgnoreLayoutKeepTheirPlace) {
    struct Case {
        const char* group;
        std::function<engine::LayoutGroup*(Object&)> add;
    } cases[] = {
        {"grid", [](Object& o) { return o.AddComponent<engine::GridLayout>(); }},
        {"vertical", [](Object& o) { return o.AddComponent<engine::VerticalLayout>(); }},
        {"horizontal", [](Object& o) { return o.AddComponent<engine::HorizontalLayout>(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.group);
        Object* group = engine->CreateObject(std::string("Group ") + c.group);
        group->rect.SetSize({800, 800});
        c.add(*group)->padding = {10, 0, 30, 0};
        Object* title = AddImage(*engine, "Title", {250, 300}, {120, 40}, Color::White(), group);
        auto* element = title->AddComponent<engine::LayoutElement>();
        element->SetIgnoreLayout(true);
        Object* first = AddImage(*engine, "First", {0, 0}, {200, 200}, Color::White(), group);
        Frames(1);
        EXPECT_EQ(title->transform.LocalPosition(), (engine::Vec3{250, 300, 0}));
        EXPECT_EQ(title->rect.Size(), (Vec2{120, 40}));
        EXPECT_NEAR(TopLeft(*first).x, TopLeft(*group).x + 10, 1e-3);
        EXPECT_NEAR(TopLeft(*first).y, TopLeft(*group).y - 30, 1e-3);

        element->SetIgnoreLayout(false);
        Frames(1);
        EXPECT_NEAR(TopLeft(*title).x, TopLeft(*group).x + 10, 1e-3);
        EXPECT_NEAR(TopLeft(*title).y, TopLeft(*group).y - 30, 1e-3);
        group->Destroy();
        Frames(1);
    }
}


// The cells a band of the grid crosses, found from the cell size alone, are exactly those whose
// placed rectangles overlap the band: bands in the padding, in the spacing between rows, on the
// edges of rows, over the short last row and beyond the end.
TEST_F(LayoutTest, GridFindsTheCellsABandCrossesFromItsCellSize) {
    Object* grid = engine->CreateObject("Grid");
    grid->rect.SetSize({700, 800});
    auto* layout = grid->AddComponent<engine::GridLayout>();
    layout->cellSize = {200, 100};
    layout->spacing = {10, 20};
    layout->padding = {10, 0, 30, 0};
    layout->columns = 3;
    std::vector<Object*> cells;
    for (int i = 0; i < 10; ++i) cells.push_back(AddImage(*engine, "Cell" + std::to_string(i), {0, 0}, {1, 1}, Color::White(), grid));
    Frames(1);
    const float top = TopLeft(*grid).y;
    // The placed cells that overlap the band, by their own rectangles.
    auto overlapping = [&](float fromTop, float toTop) {
        engine::GridLayout::Cells found{0, 0};
        bool any = false;
        for (int i = 0; i < int(cells.size()); ++i) {
            const float cellTop = top - TopLeft(*cells[std::size_t(i)]).y;
            if (!(cellTop < toTop && cellTop + 100 > fromTop)) continue;
            if (!any) found.first = i;
            found.end = i + 1;
            any = true;
        }
        return found;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fromTop, toTop;
        engine::GridLayout::Cells cells;
    } cases[] = {
        {0, 30, {}},          // the padding above the first row
        {0, 31, {0, 3}},
        {130, 150, {}},       // the spacing between the first two rows
        {129, 151, {0, 6}},   // a pixel into each of them
        {260, 1000, {6, 10}}, // down to the short last row
        {-1e9f, 1e9f, {0, 10}},
        {391, 2000, {9, 10}},
        {490, 2000, {}},      // below the last row
        {200, 100, {}},       // a band upside down
        {nan, 100, {}},
        {0, nan, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromTop) + ".." + std::to_string(c.toTop));
        const engine::GridLayout::Cells got = layout->CellsCrossing(c.fromTop, c.toTop, 10);
        EXPECT_EQ(got, c.cells);
        if (c.fromTop < c.toTop) {
            EXPECT_EQ(got, overlapping(c.fromTop, c.toTop)) << "the placed cells disagree";
        }
    }
    EXPECT_EQ(layout->CellsCrossing(-1e9f, 1e9f, 0), (engine::GridLayout::Cells{}));
}

// A grid places its children again after anything that moves its cells (a destroyed child goes at
// the end of its frame): whatever changed, the cells stand where a fresh layout puts them.
TEST_F(LayoutTest, AGridKeepsUpWithEveryChangeThatMovesItsCells) {
    Object* grid = engine->CreateObject("Grid");
    grid->rect.SetSize({700, 800});
    auto* layout = grid->AddComponent<engine::GridLayout>();
    layout->cellSize = {200, 100};
    std::vector<Object*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(AddImage(*engine, "Cell" + std::to_string(i), {0, 0}, {1, 1}, Color::White(), grid));
    auto* element = cells[4]->AddComponent<engine::LayoutElement>();
    struct Case {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"a child hidden", [&] { cells[1]->SetActive(false); }},
        {"a child shown again", [&] { cells[1]->SetActive(true); }},
        {"a child moved among its siblings", [&] { cells[5]->SetAsFirstSibling(); }},
        {"a child added", [&] { cells.push_back(AddImage(*engine, "Late", {0, 0}, {1, 1}, Color::White(), grid)); }},
        {"a child destroyed", [&] { cells[2]->Destroy(); }},
        {"a child ignoring the layout", [&] { element->SetIgnoreLayout(true); }},
        {"a child laid out again", [&] { element->SetIgnoreLayout(false); }},
        {"the grid narrower", [&] { grid->rect.SetSize({450, 800}); }},
        {"the cells larger", [&] { layout->cellSize = {220, 120}; }},
        {"the spacing", [&] { layout->spacing = {5, 15}; }},
        {"the padding", [&] { layout->padding = {20, 0, 10, 0}; }},
        {"the columns", [&] { layout->columns = 1; }},
    };
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        Frames(2);
        std::vector<Vec2> framed;
        for (int i = 0; i < grid->ChildCount(); ++i) framed.push_back(TopLeft(*grid->Child(i)));
        layout->Rebuild();
        for (int i = 0; i < grid->ChildCount(); ++i) EXPECT_EQ(TopLeft(*grid->Child(i)), framed[std::size_t(i)]) << i;
    }
}
