#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitSwitch.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollView.h"

namespace engine {

Canvas::Canvas(Engine& engine) : engine_(engine) {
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
    Vec2 corners[4] = {m.Apply(min), m.Apply({max.x, min.y}), m.Apply(max), m.Apply({min.x, max.y})};
    CanvasBox box{corners[0], corners[0]};
    for (Vec2 c : corners) {
        box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
        box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
    }
    return box;
}

bool Canvas::Contains(const Object& object, Vec2 canvasPoint) {
    auto local = object.rect.WorldToLocal(canvasPoint);
    return local && object.rect.ContainsLocal(*local);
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
        if (alpha <= 0) return;
        // A widget turned with its back to the viewer is not drawn (the back of a turned card).
        Graphic* g = n->graphic && n->graphic->IsActiveAndEnabled() && !object.transform.FacesAway() ? n->graphic
                                                                                                      : nullptr;
        if (n->mask && n->mask->IsActiveAndEnabled()) {
            if (WorldBox(object).Intersects(renderer.CurrentClip())) n->mask->Paint(renderer, *this, alpha);
            underMask = true;
        } else if (g && !(underMask && g->Maskable())) {
            // Whatever lies outside the current clip (a scroll viewport) is not drawn at all.
            if (WorldBox(object).Intersects(renderer.CurrentClip())) g->Paint(renderer, alpha);
        }
        if ((n->scroll && n->scroll->IsActiveAndEnabled()) || (n->rectClip && n->rectClip->IsActiveAndEnabled())) {
            renderer.PushClip(WorldBox(object));
            clipped = true;
            if (n->scroll && n->scroll->IsActiveAndEnabled()) innerContent = n->scroll->content;
        }
    }
    // A long list draws only the items in its viewport, without visiting the rest.
    const bool cullItems = &object == scrollContent;
    for (int i = 0; i < object.ChildCount(); ++i) {
        Object& child = *object.Child(i);
        if (cullItems && !WorldBox(child).Intersects(renderer.CurrentClip())) continue;
        PaintObject(renderer, child, alpha, underMask, innerContent);
    }
    if (clipped) renderer.PopClip();
}

Object* Canvas::Raycast(Vec2 point) const {
    Object* hit = nullptr;
    for (Scene* scene : {&engine_.ActiveScene(), &engine_.KeptObjects()})
        for (int i = 0; i < scene->RootCount(); ++i) RaycastObject(*scene->Root(i), point, false, hit);
    return hit;
}

void Canvas::RaycastObject(Object& object, Vec2 point, bool clippedAway, Object*& hit) const {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    if (const UiNode* n = FindNode(object)) {
        if (n->hitSwitch && n->hitSwitch->IsActiveAndEnabled() && !n->hitSwitch->hits) return;
        Graphic* g = n->graphic;
        if (!clippedAway && g && g->IsActiveAndEnabled() && g->raycastTarget && Contains(object, point)) hit = &object;
        bool clips = (n->mask && n->mask->IsActiveAndEnabled()) || (n->scroll && n->scroll->IsActiveAndEnabled()) ||
                     (n->rectClip && n->rectClip->IsActiveAndEnabled());
        if (clips && !Contains(object, point)) clippedAway = true;
    }
    for (int i = 0; i < object.ChildCount(); ++i) RaycastObject(*object.Child(i), point, clippedAway, hit);
}

void Canvas::RunLayouts() {
    // Children enrol after their parents, so going backwards sizes inner groups before outer ones.
    for (auto it = layouts_.rbegin(); it != layouts_.rend(); ++it)
        if ((*it)->IsActiveAndEnabled()) (*it)->Rebuild();
}

}  // namespace engine
