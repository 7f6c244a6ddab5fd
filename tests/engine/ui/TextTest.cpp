/*
 * Checks a text label in three ways: by counting how often its lines are rendered, by measuring
 * its wrapped size and by finding its drawn pixels on the canvas. The labels get no position of
 * their own and so sit around the canvas centre (540, 960), on which the pixel ranges depend.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/gfx/Renderer.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::Object;
using engine::TextAlignment;
using engine::Vec2;

namespace {
class TextTest : public EngineTest {
protected:
    // The default size covers x 240 to 840 and y 810 to 1110.
    engine::Text* MakeText(const std::string& s, Vec2 size = {600, 300}) {
        Object* o = engine->CreateObject("Label");
        o->rect.SetSize(size);
        auto* t = o->AddComponent<engine::Text>();
        t->text = s;
        return t;
    }
    // Horizontal extent of the drawn (non-black) pixels in the row band of the label.
    std::pair<int, int> InkColumns(const engine::Texture& c) {
        // With no ink these values come back unchanged as {10000, -1}, so last < first tells the
        // caller that nothing was drawn.
        int first = 10000, last = -1;
        // These rows fit a label 300 high; a taller one would have ink outside the band.
        for (int y = 810; y < 1110; ++y)
            for (int x = 0; x < 1080; ++x)
                if (c.GetPixel(x, y).r > 128) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }
};
}  // namespace

TEST_F(TextTest, LinesAreRenderedAgainOnlyWhenTheyChange) {
    auto* t = MakeText("Level 1");
    auto& renderer = engine->GetService<engine::Renderer>();
    renderer.SetDrawEveryFrame(true);
    Frames(3);
    EXPECT_EQ(t->Renders(), 1);
    t->color = Color{1, 0, 0, 1};
    Frames(2);
    EXPECT_EQ(t->Renders(), 1) << "colour tints the same lines";
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"text", [&] { t->text = "Level 2"; }},
        {"size", [&] { t->fontSize = 50; }},
        {"bold", [&] { t->bold = true; }},
        {"alignment column", [&] { t->alignment = TextAlignment::MiddleRight; }},
        {"width", [&] { t->GetObject().rect.SetSize({500, 300}); }},
    };
    // The changes pile up on one label, and each may cost one render although two frames pass, so
    // the count goes from 1 to 6. The label ends up right-aligned, which the UpperRight step below
    // relies on.
    int expected = 1;
    for (auto& change : changes) {
        change.apply();
        Frames(2);
        EXPECT_EQ(t->Renders(), ++expected) << change.what;
    }
    t->alignment = TextAlignment::UpperRight;  // same column: same lines, placed higher
    Frames(2);
    EXPECT_EQ(t->Renders(), expected);
}

TEST_F(TextTest, WrapsToTheRectangleWidth) {
    auto* t = MakeText("one two three four five six seven eight nine ten", {300, 600});
    // Measured without running a frame, so the size has to reflect the current text and rectangle
    // when asked.
    Vec2 narrow = t->RenderedSize();
    t->GetObject().rect.SetSize({1000, 600});
    Vec2 wide = t->RenderedSize();
    EXPECT_LE(narrow.x, 300);
    EXPECT_GT(narrow.y, wide.y * 2) << "several lines when narrow";
    EXPECT_GT(wide.x, 300);
    t->bold = true;
    EXPECT_GE(t->RenderedSize().x, wide.x) << "bold is wider";
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
    auto* t = MakeText("Hi", {600, 300});
    auto& renderer = engine->GetService<engine::Renderer>();
    // The outer ranges reach 90 pixels in from the label's sides: left-aligned ink from 240 to 300
    // has its middle at 270, within 240 to 330.
    struct Case {
        TextAlignment alignment;
        float minCentre, maxCentre;  // where the middle of the ink may lie
    } cases[] = {
        {TextAlignment::MiddleLeft, 240, 330},
        {TextAlignment::MiddleCenter, 520, 560},
        {TextAlignment::MiddleRight, 750, 840},
    };
    for (auto& c : cases) {
        t->alignment = c.alignment;
        Frames(1);
        auto [first, last] = InkColumns(*renderer.ReadCanvas());
        ASSERT_GE(last, first) << "nothing drawn";
        float centre = (first + last) * 0.5f;
        EXPECT_GE(centre, c.minCentre) << int(c.alignment);
        EXPECT_LE(centre, c.maxCentre) << int(c.alignment);
        EXPECT_GE(first, 240);
        EXPECT_LE(last, 840);
    }
}
