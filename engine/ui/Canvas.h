#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Vec.h"
#include "engine/gfx/Renderer.h"

namespace engine {

class CanvasGroup;
class Graphic;
class HitSwitch;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectClip;
class ScrollView;

// The UI parts of one object, as the widgets enrolled them when they were created.
struct UiNode {
    Graphic* graphic = nullptr;
    Mask* mask = nullptr;
    CanvasGroup* group = nullptr;
    HitSwitch* hitSwitch = nullptr;
    ScrollView* scroll = nullptr;
    LayoutElement* layoutElement = nullptr;
    RectClip* rectClip = nullptr;
    bool Empty() const {
        return !graphic && !mask && !group && !hitSwitch && !scroll && !layoutElement && !rectClip;
    }
};

// The scene as the UI sees it: paints every widget in hierarchy order (the open scene, then the
// objects kept across scenes on top), finds the topmost widget under a point for the pointer, and
// lays out the layout groups that are not up to date once per frame after the updates and tweens.
// Of a scroll view's content laid out by a grid, it visits only the rows in the viewport (or under
// the point), so a long list costs what its visible part does.
class Canvas : public Service {
public:
    explicit Canvas(Engine& engine);
    ~Canvas() override;

    static Canvas& Of(Engine& engine) { return engine.GetService<Canvas>(); }

    UiNode& NodeOf(const Object& object) { return nodes_[&object]; }
    const UiNode* FindNode(const Object& object) const;
    // Drops a destroyed widget from its object's node.
    void Forget(const Object& object, const void* component);
    void AddLayout(LayoutGroup* layout) { layouts_.push_back(layout); }
    void RemoveLayout(LayoutGroup* layout) { std::erase(layouts_, layout); }
    // Changes whenever a layout element comes, goes or changes its settings.
    std::uint64_t LayoutSettingsVersion() const { return layoutSettingsVersion_; }
    void LayoutSettingsChanged() { ++layoutSettingsVersion_; }

    void Paint(Renderer& renderer);
    // The last-drawn active object under the point whose graphic is a raycast target, skipping
    // objects with hits off and whatever a mask, a clip or a scroll viewport cuts away. Null when none.
    Object* Raycast(Vec2 canvasPoint) const;
    void RunLayouts();

    // The axis-aligned box around an object's rectangle on the canvas.
    static CanvasBox WorldBox(const Object& object);
    static bool Contains(const Object& object, Vec2 canvasPoint);

private:
    // scrollContent: the content of the scroll viewport just entered, whose items are culled.
    void PaintObject(Renderer& renderer, Object& object, float alpha, bool underMask, const Object* scrollContent);
    void RaycastObject(Object& object, Vec2 point, Object*& hit, Object* scrollContent) const;
    // The items of a scroll view's content that may lie within a box, in sibling order: of those a
    // grid placed in order, only the ones in the rows the box crosses; every other child.
    template <class Visit>
    static void ForEachItemWithin(Object& content, const CanvasBox& box, Visit visit);

    Engine& engine_;
    int layoutHook_ = 0;
    std::unordered_map<const Object*, UiNode> nodes_;
    std::vector<LayoutGroup*> layouts_;
    std::uint64_t layoutSettingsVersion_ = 0;
};

}  // namespace engine
