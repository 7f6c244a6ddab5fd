/*
 * Covers the object tree and the geometry attached to it: sibling order, lookup by path, active
 * flags, transforms and rectangles. The tests build small hierarchies, change one parent, index,
 * flag or scale, and compare the result with values worked out by hand. Positions set on an object
 * are local, while Position, WorldCentre and WorldToLocal deal in canvas coordinates, so the
 * expected numbers combine the parents' offsets and scales.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

using ObjectTest = EngineTest;

namespace {
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST_F(ObjectTest, ChildrenKeepOrderAndSiblingIndexMovesThem) {
    Object* parent = engine->CreateObject("Board");
    Object* a = engine->CreateObject("A", parent);
    Object* b = engine->CreateObject("B", parent);
    Object* c = engine->CreateObject("C", parent);
    EXPECT_EQ(parent->Child(0), a);
    EXPECT_EQ(c->SiblingIndex(), 2);
    // The order goes from A, B, C to B, C, A; moving C to index 0 below then gives C, B, A.
    a->SetAsLastSibling();
    EXPECT_EQ(parent->Child(0), b);
    EXPECT_EQ(parent->Child(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(parent->Child(0), c);
    EXPECT_EQ(parent->Find("A"), a);
    EXPECT_EQ(parent->Find("Missing"), nullptr);
    Object* deep = engine->CreateObject("Deep", b);
    // Find takes a path relative to the object it is called on, while FindByPath starts with the
    // root's name, the form that Path returns.
    EXPECT_EQ(parent->Find("B/Deep"), deep);
    EXPECT_EQ(engine->FindByPath("Board/B/Deep"), deep);
    EXPECT_EQ(deep->Path(), "Board/B/Deep");
}

TEST_F(ObjectTest, ActiveInHierarchyFollowsTheParents) {
    Object* root = engine->CreateObject("Root");
    Object* mid = engine->CreateObject("Mid", root);
    Object* leaf = engine->CreateObject("Leaf", mid);
    root->SetActive(false);
    EXPECT_TRUE(leaf->ActiveSelf());
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    mid->SetActive(false);
    root->SetActive(true);
    // The root is on again, but mid is off by its own flag, and one inactive ancestor is enough.
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    mid->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPositionAndScale) {
    Object* a = engine->CreateObject("A");
    a->transform.SetLocalPosition({100, 50, 2});
    a->transform.SetLocalScale({2, 2, 1});
    Object* b = engine->CreateObject("B");
    b->transform.SetLocalPosition({-200, 300, 0});
    b->transform.SetLocalRotation({0, 0, 90});
    Object* piece = engine->CreateObject("Piece", a);
    piece->transform.SetLocalPosition({10, 20, 1});
    Vec3 world = piece->transform.Position();
    // An unparented object is measured from (540, 960). With a's scale of 2, x is 540 + 100 + 2 *
    // 10 = 660, y is 960 + 50 + 2 * 20 = 1050, and z is 2 + 1 = 3.
    ExpectNear(world, {540 + 100 + 20, 960 + 50 + 40, 3});
    piece->SetParent(b);
    ExpectNear(piece->transform.Position(), world);
    ExpectNear(piece->transform.LossyScale(), {2, 2, 1});
    // Passing false keeps the local values instead of the world ones, so the piece moves. The
    // expectation applies a's offset and scale to the local position read back.
    piece->SetParent(a, false);
    ExpectNear(piece->transform.Position(), {540 + 100 + 2 * piece->transform.LocalPosition().x,
                                             960 + 50 + 2 * piece->transform.LocalPosition().y, 2 + piece->transform.LocalPosition().z});
    // The piece is a child of a by now, so this would close a cycle.
    EXPECT_THROW(a->SetParent(piece), std::logic_error);
}

TEST_F(ObjectTest, WorldPositionSetterRoundTripsUnderRotationAndScale) {
    Object* parent = engine->CreateObject("P");
    parent->transform.SetLocalRotation({0, 0, 30});
    parent->transform.SetLocalScale({1.5f, 0.5f, 1});
    parent->transform.SetLocalPosition({12, -40, 0});
    Object* child = engine->CreateObject("C", parent);
    // The setter has to undo the parent's offset, rotation and uneven scale to find the local
    // position.
    child->transform.SetPosition({300, 700, 5});
    ExpectNear(child->transform.Position(), {300, 700, 5});
}

TEST_F(ObjectTest, RectAnchorsPivotAndPointConversion) {
    Object* panel = engine->CreateObject("Panel");
    panel->rect.SetSize({400, 200});
    panel->rect.SetPivot({0, 0});
    panel->rect.SetAnchors({0, 0}, {0, 0});
    panel->transform.SetLocalPosition({100, 100, 0});
    // Bottom-left anchored, bottom-left pivot: the corner sits 100 px in from the canvas corner.
    auto local = panel->rect.WorldToLocal({150, 120});
    ASSERT_TRUE(local);
    EXPECT_NEAR(local->x, 50, 1e-3f);
    EXPECT_NEAR(local->y, 20, 1e-3f);
    EXPECT_TRUE(panel->rect.ContainsLocal(*local));
    EXPECT_FALSE(panel->rect.ContainsLocal({-1, 0}));

    Object* fill = engine->CreateObject("Fill", panel);
    fill->rect.Fill();
    EXPECT_EQ(fill->rect.Size(), (Vec2{400, 200}));
    // Half of 400 by 200 added to the corner at (100, 100) gives (300, 200).
    Vec2 centre = fill->rect.WorldCentre();
    EXPECT_NEAR(centre.x, 300, 1e-3f);
    EXPECT_NEAR(centre.y, 200, 1e-3f);

    // A scale of 0 on x flattens the panel and cannot be inverted, so the conversion returns no
    // point.
    panel->transform.SetLocalScale({0, 1, 1});
    EXPECT_FALSE(panel->rect.WorldToLocal({150, 120}));
}
