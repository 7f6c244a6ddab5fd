#pragma once

#include <vector>

#include "engine/core/Binder.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {

class Button;
class Object;

// A set of tabs that shows one page of a set at a time, as a bottom bar switches the pages of a
// menu: pressing tab i activates page i and deactivates the others, and shows mark i (the tab's
// highlight, if it has one) on that tab alone. Tabs, pages and marks are matched by position.
class TabGroup : public Cloneable<TabGroup> {
public:
    std::vector<Button*> tabs;
    std::vector<Object*> pages;
    std::vector<Object*> marks;
    // The page shown first; a press moves it.
    int selected = 0;
    // Told the new index whenever another page comes into view.
    Signal<int> onTabChanged;

    void Bind(Binder& b) override;
    void OnCreate() override;

    // Shows page index; an index outside the pages changes nothing.
    void Select(int index);
    int Selected() const { return selected; }

private:
    void Apply();
};

}  // namespace engine
