/*
 * Drives a tab menu through injected pointer events and direct Select calls, then compares which
 * pages and marks are active. Build makes a template, keeps it in the fixture and returns the
 * group of a scene copy, so the pages and marks examined are those the copy refers to. Taps go to
 * canvas points worked out from the tab layout, so the two must change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "UiTestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/TabGroup.h"

using engine::Object;
using Kind = engine::InputEvent::Kind;
using uitest::AddImage;

namespace {

// A menu of three full-screen pages and a bar of three tabs along the bottom, each tab with a
// highlight, built as a template and copied into the scene as a prefab would be.
class TabGroupTest : public EngineTest {
protected:
    // The selection is stored before the copy is made, and the tests read the copy without running
    // a frame, so the stored page has to be showing by the time this returns.
    engine::TabGroup* Build(int selected) {
        auto menu = engine->CreateTemplate("Menu");
        auto* group = menu->AddComponent<engine::TabGroup>();
        group->selected = selected;
        for (int i = 0; i < 3; ++i) {
            group->pages.push_back(AddImage(*engine, "Page" + std::to_string(i), {0, 100}, {1080, 1700},
                                            engine::Color::White(), menu.get()));
            // Centres are offsets from the menu's centre at (540, 960): tab 2 is at x 360, y -860,
            // which is canvas point (900, 100), where TapTab(2) presses.
            Object* tab = AddImage(*engine, "Tab" + std::to_string(i), {-360.0f + 360 * i, -860}, {360, 200},
                                   engine::Color::White(), menu.get());
            group->tabs.push_back(tab->AddComponent<engine::Button>());
            group->marks.push_back(engine->CreateObject("Mark", tab));
        }
        template_ = std::move(menu);
        return engine->Instantiate(*template_)->GetComponent<engine::TabGroup>();
    }

    void TapTab(int i) {
        auto& events = engine->GetService<engine::EventSystem>();
        engine::Vec2 at{180.0f + 360 * i, 100};
        events.Inject(Kind::PointerDown, at);
        events.Inject(Kind::PointerUp, at);
        Frames(1);
    }

    // Which pages and marks are active, as "page,page,page|mark,mark,mark" with 1 for active.
    static std::string Shown(const engine::TabGroup& g) {
        std::string s;
        for (Object* p : g.pages) s += p->ActiveSelf() ? '1' : '0';
        s += '|';
        for (Object* m : g.marks) s += m->ActiveSelf() ? '1' : '0';
        return s;
    }

    std::unique_ptr<Object> template_;
};

}  // namespace

TEST_F(TabGroupTest, TheFirstPageShowsAtOnceAndATappedTabShowsItsPageAlone) {
    auto* group = Build(0);
    std::vector<int> told;
    // Added after Build, so the initial selection is not recorded and told holds only changes made
    // by taps.
    group->onTabChanged.AddListener({group, [&](int i) { told.push_back(i); }});
    EXPECT_EQ(Shown(*group), "100|100");

    TapTab(2);
    EXPECT_EQ(Shown(*group), "001|001");
    EXPECT_EQ(group->Selected(), 2);
    TapTab(1);
    EXPECT_EQ(Shown(*group), "010|010");
    TapTab(1);  // the page in view: nothing changes, nobody is told
    EXPECT_EQ(told, (std::vector<int>{2, 1}));
}

TEST_F(TabGroupTest, AStoredSelectionOutsideThePagesFallsBackToTheFirstAndBadIndicesAreIgnored) {
    struct Case {
        int stored;
        const char* shown;
    };
    // With three pages the valid indices are 0 to 2: 1 is kept, while 7 and -1 both show page 0.
    for (Case c : {Case{1, "010|010"}, Case{7, "100|100"}, Case{-1, "100|100"}}) {
        auto* group = Build(c.stored);
        EXPECT_EQ(Shown(*group), c.shown) << "stored " << c.stored;
        std::string before = Shown(*group);
        group->Select(3);
        group->Select(-2);
        EXPECT_EQ(Shown(*group), before);
        // The frame lets the destruction take effect before the next case builds its own menu in
        // the same place.
        group->GetObject().Destroy();
        Frames(1);
    }
}
