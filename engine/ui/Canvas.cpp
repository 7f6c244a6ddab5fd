/*
 * Walks the object tree to paint widgets and to find the one under a point, and rebuilds stale
 * layouts late in the frame. Painting and raycasting take the tree in the same order, parents
 * before children and the active scene before the kept objects, so the last object hit is also the
 * one drawn on top. Both look up an object's widgets in nodes_, which widgets fill as they are
 * created and clear through Forget. State such as opacity goes down the recursion by value, so
 * siblings do not affect each other.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HitSwitch.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"

namespace engine {

Canvas::Canvas(Engine& engine) : engine_(engine) {
    // The painter and the layout hook both capture this, so the destructor has to take both back.
    engine_.GetService<Renderer>().SetPainter([this](Renderer& r) { Paint(r); });
    engine_.GetService<EventSystem>();
    layoutHook_ = engine_.AddFrameHook(FramePhase::Late, [this] { RunLayouts(); });
}

Canvas::~Canvas() {
    engine_.RemoveFrameHook(layoutHook_);
    if (auto* renderer = engine_.FindService<Renderer>()) renderer->SetPainter(nullptr);
}

const UiNode* Canvas::FindNode(const Object& object) const {
    auto it = nodes_.find(&object);
    return it == nodes_.end() ? nullptr : &it->second;
}

// Clears a slot only if it still holds this component: when a second widget of the same kind has
// since taken the slot, destroying the first leaves the second enrolled. The comparison is between
// void pointers, so callers pass this from the class the slot is typed as.
void Canvas::Forget(const Object& object, const void* component) {
    auto it = nodes_.find(&object);
    if (it == nodes_.end()) return;
    UiNode& n = it->second;
    if (n.graphic == component) n.graphic = nullptr;
    if (n.mask == component) n.mask = nullptr;
    if (n.group == component) n.group = nullptr;
    if (n.hitSwitch == component) n.hitSwitch = nullptr;
    if (n.scroll == component) n.scroll = nullptr;
    if (n.layoutElement == component) n.layoutElement = nullptr;
    if (n.rectClip == component) n.rectClip = nullptr;
    if (n.Empty()) nodes_.erase(it);
}

CanvasBox Canvas::WorldBox(const Object& object) {
    Affine m = object.transform.WorldMatrix();
    Vec2 min = object.rect.LocalMin();
    Vec2 max = min + object.rect.Size();
    // Under rotation any corner can become the extreme one, so all four are transformed: a 100 by
    // 50 rectangle turned by 90 degrees gives a 50 by 100 box.
    Vec2 corners[4] = {m.Apply(min), m.Apply({max.x, min.y}), m.Apply(max), m.Apply({min.x, max.y})};
    CanvasBox box{corners[0], corners[0]};
    for (Vec2 c : corners) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

// Tests in the object's own space, so a rotated rectangle is hit by its true shape and not by its
// WorldBox. A point that cannot be mapped back counts as outside.
bool Canvas::Contains(const Object& object, Vec2 canvasPoint) {
    auto local = object.rect.WorldToLocal(canvasPoint);
    return local && object.rect.ContainsLocal(*local);
}

// With no grid, or one that is disabled or out of date, placed is 0 and the second loop visits
// each child. With 100 children, 98 of them placed and cells 12 to 20, it visits 12 to 19, then 98
// and 99. Rows are a coarse filter, so callers still test each item.
template <class Visit>
void Canvas::ForEachItemWithin(Object& content, const CanvasBox& box, Visit visit) {
    const auto* grid = content.GetComponent<GridLayout>();
    const int placed = grid && grid->IsActiveAndEnabled() ? grid->PlacedInOrder() : 0;
    const GridLayout::Cells cells = placed > 0 ? grid->CellsWithin(box, placed) : GridLayout::Cells{};
    for (int i = cells.first; i < cells.end; ++i) visit(*content.Child(i));
    for (int i = placed; i < content.ChildCount(); ++i) visit(*content.Child(i));
}

void Canvas::Paint(Renderer& renderer) {
    for (Scene* scene : {&engine_.ActiveScene(), &engine_.KeptObjects()})
        for (int i = 0; i < scene->RootCount(); ++i) PaintObject(renderer, *scene->Root(i), 1, false, nullptr);
}

void Canvas::PaintObject(Renderer& renderer, Object& object, float alpha, bool underMask, const Object* scrollContent) {
    if (!object.ActiveInHierarchy()) return;
    bool clipped = false;
    const Object* innerContent = nullptr;
    if (const UiNode* n = FindNode(object)) {
        if (n->group && n->group->IsActiveAndEnabled()) alpha *= std::clamp(n->group->alpha, 0.0f, 1.0f);
        // Group alpha is clamped to 0..1, so nothing below could become visible again and the
        // subtree is skipped. This comes before PushClip, so no PopClip is owed.
        if (alpha <= 0) return;
        // A widget turned with its back to the viewer is not drawn (the back of a turned card).
        Graphic* g = n->graphic && n->graphic->IsActiveAndEnabled() && !object.transform.FacesAway() ? n->graphic
                                                                                                      : nullptr;
        // An active mask takes the place of the object's own graphic. underMask is set even when
        // the mask lies outside the clip, or maskable graphics below would start drawing on their
        // own.
        if (n->mask && n->mask->IsActiveAndEnabled()) {
            if (WorldBox(object).Intersects(renderer.CurrentClip())) n->mask->Paint(renderer, *this, alpha);
            underMask = true;
        } else if (g && !(underMask && g->Maskable())) {
            // Whatever lies outside the current clip (a scroll viewport) is not drawn at all.
            if (WorldBox(object).Intersects(renderer.CurrentClip())) g->Paint(renderer, alpha);
        }
        if ((n->scroll && n->scroll->IsActiveAndEnabled()) || (n->rectClip && n->rectClip->IsActiveAndEnabled())) {
            // Pushed after the object's own graphic is painted, so this clip applies to what lies
            // below it.
            renderer.PushClip(WorldBox(object));
            clipped = true;
            // Handed to direct children only, since each object starts again from null. Content
            // nested deeper under the scroll view is painted by the plain walk, without row
            // culling.
            if (n->scroll && n->scroll->IsActiveAndEnabled()) innerContent = n->scroll->content;
        }
    }
    // A long list draws only the items in its viewport, without visiting the rest.
    if (&object == scrollContent) {
        // An item whose own box misses the view is dropped with its subtree, even if a child of it
        // sticks out into the view.
        const CanvasBox view = renderer.CurrentClip();
        ForEachItemWithin(object, view, [&](Object& item) {
            if (WorldBox(item).Intersects(view)) PaintObject(renderer, item, alpha, underMask, innerContent);
        });
    } else {
        for (int i = 0; i < object.ChildCount(); ++i) PaintObject(renderer, *object.Child(i), alpha, underMask, innerContent);
    }
    if (clipped) renderer.PopClip();
}


Object* Canvas::Raycast(Vec2 point) const {
    Object* hit = nullptr;
    for (Scene* scene : {&engine_.ActiveScene(), &engine_.KeptObjects()})
        for (int i = 0; i < scene->RootCount(); ++i) RaycastObject(*scene->Root(i), point, hit, nullptr);
    return hit;
}

void Canvas::RaycastObject(Object& object, Vec2 point, Object*& hit, Object* scrollContent) const {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    Object* innerContent = nullptr;
    if (const UiNode* n = FindNode(object)) {
        // Returns before the object's own graphic is tested, and leaves hit at whatever was found
        // earlier in the walk.
        if (n->hitSwitch && n->hitSwitch->IsActiveAndEnabled() && !n->hitSwitch->hits) return;
        Graphic* g = n->graphic;
        // Later matches overwrite earlier ones, which makes the last drawn win. Opacity and facing
        // are not consulted, so a fully faded widget still takes hits.
        if (g && g->IsActiveAndEnabled() && g->raycastTarget && Contains(object, point)) hit = &object;
        const bool scrolls = n->scroll && n->scroll->IsActiveAndEnabled();
        bool clips = (n->mask && n->mask->IsActiveAndEnabled()) || scrolls ||
                     (n->rectClip && n->rectClip->IsActiveAndEnabled());
        // Nothing below a clip that leaves the point out can be hit.
        if (clips && !Contains(object, point)) return;
        if (scrolls) innerContent = n->scroll->content;
    }
    // Of a long list, only the items where the point is, as for drawing.
    if (&object == scrollContent) {
        // The point is widened by half a unit each way because CellsCrossing returns no cells for
        // a band without height. The exact test is still made on each item with the point itself.
        ForEachItemWithin(object, {point - Vec2{0.5f, 0.5f}, point + Vec2{0.5f, 0.5f}},
                          [&](Object& item) { RaycastObject(item, point, hit, innerContent); });
    } else {
        for (int i = 0; i < object.ChildCount(); ++i) RaycastObject(*object.Child(i), point, hit, innerContent);
    }
}

// Rebuild must not add or remove layouts, as changing the vector would invalidate the iterators
// used here.
void Canvas::RunLayouts() {
    // Children enrol after their parents, so going backwards sizes inner groups before outer ones.
    for (auto it = layouts_.rbegin(); it != layouts_.rend(); ++it)
        if ((*it)->IsActiveAndEnabled() && !(*it)->UpToDate()) (*it)->Rebuild();
}

}  // namespace engine
