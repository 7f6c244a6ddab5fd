/*
 * Keeps one index, selected, and makes the active states of pages and marks follow it. Button
 * presses and outside callers both go through Select, which applies the change before telling
 * listeners; OnCreate applies the initial page without a signal.
 */
#include "engine/ui/TabGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace engine {

void TabGroup::Bind(Binder& b) {
    b("tabs", tabs);
    b("pages", pages);
    b("marks", marks);
    b("selected", selected);
}

void TabGroup::OnCreate() {
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i)
        if (tabs[i]) tabs[i]->AddListener({this, [this, i] { Select(i); }});
    // With no pages this still leaves 0, which is why Apply checks the upper bound again.
    if (selected < 0 || selected >= static_cast<int>(pages.size())) selected = 0;
    Apply();
}

void TabGroup::Select(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size()) || index == selected) return;
    selected = index;
    Apply();
    onTabChanged.Invoke(index);
}

void TabGroup::Apply() {
    // Hide first, so a page that is shown never overlaps one on its way out.
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        if (pages[i] && i != selected) pages[i]->SetActive(false);
    if (selected < static_cast<int>(pages.size()) && pages[selected]) pages[selected]->SetActive(true);
    for (int i = 0; i < static_cast<int>(marks.size()); ++i)
        if (marks[i]) marks[i]->SetActive(i == selected);
}

}  // namespace engine
