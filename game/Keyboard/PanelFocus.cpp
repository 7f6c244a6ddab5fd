/*
 * Works out which buttons the keyboard can reach, moves a focus among them and lays the ring image
 * over the focused one. The list is not stored: Order rebuilds it from the scene at each call, so
 * opened panels and disabled buttons count at once. Between calls only the weak reference focused_
 * is kept, which Move sets and Focused checks against a fresh Order. PlaceRing runs after each
 * move and on each update, so the ring follows a button that moves.
 */
#include "game/Keyboard/PanelFocus.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Panel/UIPanel.h"

namespace game {

namespace {
std::vector<engine::Button*> UsableButtons(const engine::Object& root) {
    std::vector<engine::Button*> buttons = root.GetComponentsInChildren<engine::Button>();
    std::erase_if(buttons, [](engine::Button* b) { return !b->Interactable() || !b->IsActiveAndEnabled(); });
    return buttons;
}

engine::Vec2 Centre(const engine::CanvasBox& box) { return (box.min + box.max) * 0.5f; }

// Rows from the top of the screen, each from the left: a button joins the row of the one above it
// when its centre lies within that one's half height.
void SortInReadingOrder(std::vector<engine::Button*>& buttons) {
    // Centres are compared in world space, where a larger y is higher on the screen.
    auto centre = [](engine::Button* b) { return Centre(engine::Canvas::WorldBox(b->GetObject())); };
    std::stable_sort(buttons.begin(), buttons.end(), [&](auto* a, auto* b) { return centre(a).y > centre(b).y; });
    auto rowStart = buttons.begin();
    while (rowStart != buttons.end()) {
        engine::CanvasBox first = engine::Canvas::WorldBox((*rowStart)->GetObject());
        float halfHeight = (first.max.y - first.min.y) / 2;
        // Rows are measured from their first, highest button, not from neighbour to neighbour.
        // With that one at y 100 and 40 high, a button at 85 joins the row and one at 75 starts
        // the next. The first button is at distance 0 from itself, so each row takes at least one
        // and the loop advances.
        auto rowEnd = std::find_if(rowStart, buttons.end(),
                                   [&](auto* b) { return Centre(first).y - centre(b).y > halfHeight; });
        std::stable_sort(rowStart, rowEnd, [&](auto* a, auto* b) { return centre(a).x < centre(b).x; });
        rowStart = rowEnd;
    }
}
}  // namespace

void PanelFocus::OnStart() { PlaceRing(); }

void PanelFocus::OnUpdate() { PlaceRing(); }

std::vector<engine::Button*> PanelFocus::Order() const {
    engine::Scene* scene = GetObject().GetScene();
    if (!scene) return {};
    // The last open panel drawn is the one on top; a toast has no buttons and covers nothing.
    std::vector<engine::Button*> buttons;
    // Kept apart from buttons being empty: a panel with nothing usable must still stop the search
    // and the fallback to the scene's own buttons.
    bool found = false;
    for (int i = scene->RootCount() - 1; i >= 0 && !found; --i) {
        std::vector<UIPanel*> panels = scene->Root(i)->GetComponentsInChildren<UIPanel>();
        for (auto it = panels.rbegin(); it != panels.rend() && !found; ++it)
            if (!(*it)->GetObject().GetComponentsInChildren<engine::Button>().empty()) {
                // A panel whose buttons are all disabled for now still covers those beneath.
                found = true;
                buttons = UsableButtons((*it)->GetObject());
            }
    }
    if (!found)
        for (int i = 0; i < scene->RootCount(); ++i) {
            std::vector<engine::Button*> more = UsableButtons(*scene->Root(i));
            buttons.insert(buttons.end(), more.begin(), more.end());
        }
    SortInReadingOrder(buttons);
    return buttons;
}

// A button that still exists but is now covered by a panel or disabled counts as unfocused, so
// Return cannot press it.
engine::Button* PanelFocus::Focused() const {
    engine::Button* b = focused_.Get();
    if (!b) return nullptr;
    std::vector<engine::Button*> order = Order();
    return std::find(order.begin(), order.end(), b) != order.end() ? b : nullptr;
}

void PanelFocus::OnKey(engine::KeyEventData& e) {
    if (e.key == engine::Key::Tab && !e.ctrl && !e.alt) {
        Move(e.shift ? -1 : 1);
        // With no button to focus, Tab is left unused.
        e.used = Focused() != nullptr;
    } else if (e.key == engine::Key::Return) {
        if (engine::Button* b = Focused()) {
            e.used = true;
            b->Click();
        }
    }
}

void PanelFocus::Move(int step) {
    std::vector<engine::Button*> order = Order();
    if (order.empty()) {
        focused_ = nullptr;
    } else {
        // Adding n keeps the remainder from going negative: of 4 buttons, back from 0 gives (0 - 1
        // + 4) % 4 = 3, and on from 3 gives 0.
        auto n = static_cast<int>(order.size());
        auto at = std::find(order.begin(), order.end(), focused_.Get());
        // From nowhere, Tab starts at the first button and Shift+Tab at the last.
        int index = at == order.end() ? (step > 0 ? 0 : n - 1) : (static_cast<int>(at - order.begin()) + step + n) % n;
        focused_ = order[static_cast<std::size_t>(index)];
    }
    PlaceRing();
}

void PanelFocus::PlaceRing() {
    auto* ring = GetObject().GetComponent<engine::Image>();
    if (!ring) return;
    engine::Button* b = focused_.Get();
    bool shown = b && b->IsActiveAndEnabled() && b->Interactable();
    ring->SetEnabled(shown);
    if (!shown) return;
    engine::CanvasBox box = engine::Canvas::WorldBox(b->GetObject());
    engine::Vec2 c = Centre(box);
    GetObject().transform.SetPosition({c.x, c.y, 0});
    // The margin counts on both sides: a 100 by 40 button gets a 124 by 64 ring.
    GetObject().rect.SetSize(box.max - box.min + engine::Vec2{2 * kRingMargin, 2 * kRingMargin});
}

}  // namespace game
