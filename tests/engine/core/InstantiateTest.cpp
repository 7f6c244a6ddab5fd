/*
 * Checks how object trees are copied. Panel holds pointers to objects and to another component,
 * and the tests look at where those pointers lead in a copy: targets inside the copied tree are
 * swapped for their counterparts, targets outside it stay as they are. Trees are built live with
 * CreateObject or inert with CreateTemplate, then copied whole by Instantiate or child by child by
 * InstantiateChildren. KeepSelf moves its root to another scene from OnCreate, while such a copy
 * is still being made.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Binder.h"

using engine::Object;

namespace {
// A component with references inside and outside its own tree.
class Panel : public engine::Cloneable<Panel> {
public:
    void Bind(engine::Binder& b) override {
        b("closeBtn", closeBtn);
        b("outside", outside);
        b("items", items);
        b("label", label);
        b("count", count);
    }
    // On an original this runs inside AddComponent, before the test sets closeBtn, so the field
    // stays null there. A match with Close in a copy can therefore come only from the copy's own
    // OnCreate.
    void OnCreate() override { createdWithCloseBtn = closeBtn; }

    Object* closeBtn = nullptr;
    Object* outside = nullptr;
    std::vector<Object*> items;
    Panel* label = nullptr;
    int count = 0;
    Object* createdWithCloseBtn = nullptr;
};
}  // namespace

using InstantiateTest = EngineTest;

TEST_F(InstantiateTest, DeepCopyRemapsReferencesIntoTheCopy) {
    Object* outside = engine->CreateObject("Outside");
    Object* original = engine->CreateObject("Panel");
    original->SetActive(false);
    Object* btn = engine->CreateObject("Close", original);
    Object* item0 = engine->CreateObject("Item0", original);
    Object* labelObject = engine->CreateObject("Label", item0);
    auto* labelPanel = labelObject->AddComponent<Panel>();
    auto* panel = original->AddComponent<Panel>();
    panel->closeBtn = btn;
    panel->outside = outside;
    // The reverse of the child order (Close, then Item0), so the checks by index below also show
    // that the list keeps its own order.
    panel->items = {item0, btn};
    panel->label = labelPanel;
    panel->count = 7;
    original->transform.SetLocalPosition({5, 6, 7});

    Object* parent = engine->CreateObject("Parent");
    Object* copy = engine::Instantiate(*original, parent);
    auto* copied = copy->GetComponent<Panel>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->transform.LocalPosition(), (engine::Vec3{5, 6, 7}));
    EXPECT_EQ(copied->closeBtn, copy->Find("Close"));
    EXPECT_EQ(copied->createdWithCloseBtn, copy->Find("Close"));  // remapped before OnCreate
    EXPECT_EQ(copied->outside, outside);                          // outside the tree: kept
    ASSERT_EQ(copied->items.size(), 2u);
    EXPECT_EQ(copied->items[0], copy->Find("Item0"));
    EXPECT_EQ(copied->items[1], copy->Find("Close"));
    // The target is a component two levels down, not an object, so the remap has to cover nested
    // objects and what is attached to them.
    EXPECT_EQ(copied->label, copy->Find("Item0/Label")->GetComponent<Panel>());
    EXPECT_NE(copied->label, labelPanel);
    EXPECT_EQ(copied->count, 7);

    // A second copy points into itself, not into the first.
    Object* copy2 = engine::Instantiate(*original, parent);
    EXPECT_EQ(copy2->GetComponent<Panel>()->closeBtn, copy2->Find("Close"));
    EXPECT_EQ(parent->ChildCount(), 2);
}

TEST_F(InstantiateTest, TemplatesStayInertUntilCopied) {
    auto tmpl = engine->CreateTemplate("Piece");
    auto* panel = tmpl->AddComponent<Panel>();
    EXPECT_FALSE(panel->IsCreated());
    EXPECT_EQ(engine->LiveComponents().size(), 0u);
    Object* copy = engine::Instantiate(*tmpl);
    EXPECT_TRUE(copy->GetComponent<Panel>()->IsCreated());
    EXPECT_TRUE(copy->GetComponent<Panel>()->IsActiveAndEnabled());
    // Only the copy's panel counts as live; the one on the template still does not.
    EXPECT_EQ(engine->LiveComponents().size(), 1u);
}

namespace {
// Keeps its own root across scenes as soon as it is created, like the game's services.
class KeepSelf : public engine::Cloneable<KeepSelf> {
public:
    void OnCreate() override { engine::KeepAcrossScenes(GetObject()); }
};
}  // namespace

TEST_F(InstantiateTest, ChildrenOfAHolderBecomeSeparateRootsWithReferencesBetweenThem) {
    auto holder = engine->CreateTemplate("Scene");
    Object* service = engine->CreateObject("Service", holder.get());
    service->AddComponent<KeepSelf>();
    auto* panel = engine->CreateObject("UI", holder.get())->AddComponent<Panel>();
    panel->outside = service;
    // The roots come back in child order: Service first, UI second.
    auto roots = engine->InstantiateChildren(*holder);
    ASSERT_EQ(roots.size(), 2u);
    // The service kept only its own root; the other root stays in the open scene.
    EXPECT_EQ(roots[0]->GetScene(), &engine->KeptObjects());
    EXPECT_EQ(roots[1]->GetScene(), &engine->ActiveScene());
    // The pointer crosses from one new root to the other. A remap done separately for each child
    // would treat Service as outside and leave the pointer on the template's object.
    EXPECT_EQ(roots[1]->GetComponent<Panel>()->outside, roots[0]);
    EXPECT_EQ(holder->ChildCount(), 2);
}
