/*
 * Pins down the scene tree: how transforms, active flags and alpha combine from parent to child,
 * who owns a child, and how searching, cloning, updating, clicking and scrolling work on top of
 * that. Children made with CreateChild belong to their parent, while objects on the test's stack
 * are only linked to one, and several tests depend on that difference. Most tests build a small
 * tree, change local values and compare the derived world values or the visiting order, often from
 * a table of cases. Two fixtures serve the widgets: one places buttons on a canvas and asks which
 * one a point hits, the other records the positions a scroll view reports.
 */
#include "engine/scene_object.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"

namespace berrova::engine {
namespace {

// Absolute tolerance for one component; rotations by sine and cosine do not give exact results.
constexpr float kEps = 1e-4f;

void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

struct LocalTransform {
    Vec2 position;
    Vec2 scale;
    float rotation;
};

// Sets all three local parts, so nothing from an earlier state is left in the object.
void Apply(SceneObject& o, const LocalTransform& t) {
    o.SetLocalPosition(t.position);
    o.SetLocalScale(t.scale);
    o.SetLocalRotation(t.rotation);
}

struct CompositionCase {
    const char* name;
    LocalTransform parent;
    LocalTransform child;
    Vec2 worldPosition;
    Vec2 worldScale;
    float worldRotation;
};

TEST(SceneObjectTransform, ComposesThroughParent) {
    // In "scale then rotation" the child's offset (1, 1) is first scaled by (2, 1) to (2, 1) and
    // then turned 90 degrees counter-clockwise to (-1, 2). In "parent rotation turns offset" (2,
    // 0) turns to (0, 2), the parent's (1, 1) makes it (1, 3), and the angles add up to 120.
    // Scales multiply component by component.
    const CompositionCase cases[] = {
        {"translation", {{10, 5}, {1, 1}, 0}, {{1, 2}, {1, 1}, 0}, {11, 7}, {1, 1}, 0},
        {"parent scale stretches offset", {{0, 0}, {2, 3}, 0}, {{1, 1}, {0.5f, 2}, 0}, {2, 3}, {1, 6}, 0},
        {"parent rotation turns offset", {{1, 1}, {1, 1}, 90}, {{2, 0}, {1, 1}, 30}, {1, 3}, {1, 1}, 120},
        {"scale then rotation", {{0, 0}, {2, 1}, 90}, {{1, 1}, {1, 1}, 0}, {-1, 2}, {2, 1}, 90},
        {"negative scale mirrors", {{0, 0}, {-1, 1}, 0}, {{3, 4}, {1, 1}, 0}, {-3, 4}, {-1, 1}, 0},
    };
    for (const auto& c : cases) {
        // The root keeps its default transform, so the world values come from the parent and child
        // of the case alone.
        SceneObject root("root");
        SceneObject& parent = root.CreateChild("parent");
        SceneObject& child = parent.CreateChild("child");
        Apply(parent, c.parent);
        Apply(child, c.child);
        ExpectNear(child.WorldPosition(), c.worldPosition, c.name);
        ExpectNear(child.WorldScale(), c.worldScale, c.name);
        EXPECT_NEAR(child.WorldRotation(), c.worldRotation, kEps) << c.name;
    }
}

TEST(SceneObjectTransform, ThreeLevelsAndPointConversion) {
    SceneObject a("a");
    a.SetLocalPosition({100, 0});
    a.SetLocalRotation(90);
    SceneObject& b = a.CreateChild("b");
    b.SetLocalPosition({10, 0});  // world (100, 10)
    b.SetLocalScale(2.0f);
    SceneObject& c = b.CreateChild("c");
    c.SetLocalPosition({0, 5});  // 10 along b's up axis, which points to world -x
    ExpectNear(c.WorldPosition(), {90, 10});
    // TransformPoint applies b's own scale and rotation as well as its ancestors', so a local
    // point lands exactly where a child with that local position sits. The inverse must lead back
    // to the same local point.
    ExpectNear(b.TransformPoint({0, 5}), c.WorldPosition());
    ExpectNear(b.InverseTransformPoint(c.WorldPosition()), {0, 5});
}

TEST(SceneObjectTransform, SetWorldPositionRoundTripsUnderAnyParent) {
    // A plain parent, one with uneven scale, one with a rotation, and one mirrored in x and turned
    // the other way. No scale component is zero, since the setter has to undo the parent's scale:
    // under the second parent the target (5, 5) needs the local position ((5 - 3) / 2, (5 + 2) /
    // 0.5) = (1, 14).
    const LocalTransform parents[] = {
        {{0, 0}, {1, 1}, 0},
        {{3, -2}, {2, 0.5f}, 0},
        {{-7, 4}, {1.5f, 1.5f}, 37},
        {{1, 1}, {-1, 2}, -120},
    };
    const Vec2 targets[] = {{0, 0}, {5, 5}, {-3.25f, 8}};
    for (const auto& p : parents) {
        SceneObject root("root");
        Apply(root, p);
        SceneObject& child = root.CreateChild("child");
        for (Vec2 target : targets) {
            child.SetWorldPosition(target);
            ExpectNear(child.WorldPosition(), target);
        }
    }
}

// A parent scale of zero in x squeezes all x offsets to one place, so no local x can reach the
// target and dividing by the scale would give infinity or NaN. The test asks only for finite
// values there, while y is still solved normally: 4 / 2 = 2.
TEST(SceneObjectTransform, ZeroScaleParentGivesFiniteLocals) {
    SceneObject root("root");
    root.SetLocalScale(Vec2{0, 2});
    SceneObject& child = root.CreateChild("child");
    child.SetWorldPosition({4, 4});
    child.SetWorldScale({1, 1});
    EXPECT_TRUE(std::isfinite(child.localPosition().x));
    EXPECT_TRUE(std::isfinite(child.localScale().x));
    EXPECT_FLOAT_EQ(child.localPosition().y, 2.0f);
}

TEST(SceneObjectHierarchy, ReparentKeepsWorldOrLocal) {
    SceneObject root("root");
    SceneObject& from = root.CreateChild("from");
    // The two parents differ in position, rotation and scale, so keeping the world transform means
    // recomputing each local part. The rotation, for example, goes from 0 under 45 degrees to 75
    // under -30, and the scale from (3, 3) to (1.5, 0.75) under (2, 4).
    from.SetLocalPosition({10, 0});
    from.SetLocalRotation(45);
    SceneObject& to = root.CreateChild("to");
    to.SetLocalPosition({-5, 5});
    to.SetLocalScale(Vec2{2, 4});
    to.SetLocalRotation(-30);

    SceneObject& kept = from.CreateChild("kept");
    kept.SetLocalPosition({1, 2});
    kept.SetLocalScale(3.0f);
    // Read before the move, because these values are derived from the old parent.
    const Vec2 world = kept.WorldPosition();
    const Vec2 worldScale = kept.WorldScale();
    const float worldRotation = kept.WorldRotation();
    kept.SetParent(&to, true);
    EXPECT_EQ(kept.parent(), &to);
    ExpectNear(kept.WorldPosition(), world);
    ExpectNear(kept.WorldScale(), worldScale);
    EXPECT_NEAR(kept.WorldRotation(), worldRotation, kEps);

    SceneObject& local = from.CreateChild("local");
    local.SetLocalPosition({1, 2});
    // Without the second argument the local values stay as they are, so the object's place in the
    // world changes with its parent.
    local.SetParent(&to);
    ExpectNear(local.localPosition(), {1, 2});
    EXPECT_EQ(from.childCount(), 0u);
    // kept arrived first and a reparented object joins at the end, which puts local at index 1.
    ASSERT_EQ(to.childCount(), 2u);
    EXPECT_EQ(to.child(1), &local);
}

TEST(SceneObjectHierarchy, OwnershipMovesWithReparenting) {
    // On the heap so that the test can destroy the old parent while the rest of the tree lives on.
    auto oldParent = std::make_unique<SceneObject>("old");
    SceneObject newParent("new");
    SceneObject& moved = oldParent->CreateChild("moved");
    moved.CreateChild("grandchild");
    moved.SetParent(&newParent);
    oldParent.reset();  // must not take the moved child with it
    ASSERT_EQ(newParent.Find("moved"), &moved);
    EXPECT_NE(moved.Find("grandchild"), nullptr);
    // moved was made by CreateChild, so detaching hands its ownership to the caller: from here on
    // this pointer, and no parent, keeps it alive.
    auto ownership = moved.DetachFromParent();
    EXPECT_EQ(ownership.get(), &moved);
    EXPECT_EQ(newParent.childCount(), 0u);
}

TEST(SceneObjectHierarchy, RefusedReparentingChangesNothing) {
    // Each of the three refusals below must log exactly one error, which the final count checks.
    LogCapture log;
    SceneObject root("root");
    SceneObject& a = root.CreateChild("a");
    SceneObject& b = a.CreateChild("b");

    // Accepting this would close a loop, a under b under a, and cut both off from the root.
    a.SetParent(&b);  // under its own child
    EXPECT_EQ(a.parent(), &root);
    a.SetParent(&a);
    EXPECT_EQ(a.parent(), &root);
    b.SetParent(nullptr);  // owned: would be lost
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(log.Count(spdlog::level::err), 3);
}

// Objects on the stack have their own lifetime, so a parent may only link to them. Whichever side
// dies first has to remove the link from the other; otherwise a dangling pointer stays behind, or
// a parent destroys an object it does not own.
TEST(SceneObjectHierarchy, LinkedObjectsOutliveOrLeaveTheirParent) {
    SceneObject free1("free1");
    {
        SceneObject parent("parent");
        free1.SetParent(&parent);
        EXPECT_EQ(parent.childCount(), 1u);
        EXPECT_EQ(free1.DetachFromParent(), nullptr);  // not owned: nothing to hand back
        EXPECT_EQ(parent.childCount(), 0u);
        // Linked again so that the parent reaches the end of its scope with a child still
        // attached.
        free1.SetParent(&parent);
    }
    EXPECT_EQ(free1.parent(), nullptr);  // the parent went away

    SceneObject parent("parent");
    {
        SceneObject temporary("temporary");
        temporary.SetParent(&parent);
        temporary.SetParent(nullptr);  // linked, not owned: may become a root
        EXPECT_EQ(parent.childCount(), 0u);
        // Linked again so that the child's own destructor has to take it out of the parent's list.
        temporary.SetParent(&parent);
    }
    EXPECT_EQ(parent.childCount(), 0u);  // the child went away
}

TEST(SceneObjectHierarchy, SiblingOrder) {
    SceneObject root("root");
    SceneObject& a = root.CreateChild("a");
    SceneObject& b = root.CreateChild("b");
    SceneObject& c = root.CreateChild("c");
    // Joins the child names in sibling order, so one string comparison checks the whole order.
    auto names = [&] {
        std::string s;
        for (const SceneObject* o : root.children()) s += o->name();
        return s;
    };
    EXPECT_EQ(names(), "abc");
    a.SetAsLastSibling();
    EXPECT_EQ(names(), "bca");
    // Index 0 moves c to the front and shifts the others back: "bca" becomes "cba".
    c.SetSiblingIndex(0);
    EXPECT_EQ(names(), "cba");
    // An index past the end means the last place. Taking c out of "cba" leaves "ba", and adding it
    // at the end gives "bac".
    c.SetSiblingIndex(99);
    EXPECT_EQ(names(), "bac");
    EXPECT_EQ(b.siblingIndex(), 0u);
    EXPECT_EQ(c.siblingIndex(), 2u);
}

TEST(SceneObjectHierarchy, FindByNameAndPath) {
    SceneObject root("root");
    SceneObject& a = root.CreateChild("a");
    SceneObject& b = a.CreateChild("b");
    SceneObject& c = b.CreateChild("c");
    root.CreateChild("b");  // a direct child with the same name as the nested one
    struct Case {
        const char* path;
        const SceneObject* expected;
    };
    // Each part of a path names a direct child of the object before it, so "a/c" fails although c
    // lies deeper under a. Empty parts are skipped, which makes "/a//b/" equal to "a/b", but an
    // empty path finds nothing rather than the root itself.
    const Case cases[] = {
        {"a", &a}, {"a/b/c", &c}, {"/a//b/", &b}, {"a/c", nullptr}, {"", nullptr}, {"missing/b", nullptr},
    };
    for (const auto& k : cases) EXPECT_EQ(root.FindPath(k.path), k.expected) << k.path;
    // Find looks at direct children only; c is three levels down and needs the search through
    // descendants.
    EXPECT_EQ(root.Find("c"), nullptr);
    EXPECT_EQ(root.FindInDescendants("c"), &c);
    EXPECT_EQ(root.FindInDescendants("b"), &b);  // depth-first: a's child comes first
}

// CreateChild hands on the space of the object it is called on, through more than one level, and a
// root made without one is in world space.
TEST(SceneObjectHierarchy, ChildrenTakeTheParentsSpace) {
    SceneObject canvas("canvas", Space::UI);
    EXPECT_EQ(canvas.CreateChild("panel").CreateChild("label").space(), Space::UI);
    SceneObject field("field");
    EXPECT_EQ(field.CreateChild("ball").space(), Space::World);
}

// An object counts as active only if its own flag and those of all its ancestors are set. The
// ancestors do not overwrite the flag itself, so activeSelf() still returns what was set on the
// leaf.
TEST(SceneObjectState, ActiveInHierarchyNeedsEveryAncestor) {
    struct Case {
        bool root, mid, leaf, expected;
    };
    const Case cases[] = {
        {true, true, true, true},   {false, true, true, false}, {true, false, true, false},
        {true, true, false, false}, {false, false, false, false},
    };
    for (const auto& c : cases) {
        SceneObject root("root");
        SceneObject& mid = root.CreateChild("mid");
        SceneObject& leaf = mid.CreateChild("leaf");
        root.SetActive(c.root);
        mid.SetActive(c.mid);
        leaf.SetActive(c.leaf);
        EXPECT_EQ(leaf.IsActiveInHierarchy(), c.expected) << c.root << c.mid << c.leaf;
        EXPECT_EQ(leaf.activeSelf(), c.leaf);
    }
}

TEST(SceneObjectState, AlphaMultipliesDownTheTree) {
    SceneObject popup("popup");
    SceneObject& frame = popup.CreateChild("frame");
    SceneObject& label = frame.CreateChild("label");
    popup.SetAlpha(0.5f);
    frame.SetAlpha(0.5f);
    label.SetAlpha(0.8f);
    // The product along the path from the root: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(label.WorldAlpha(), 0.2f);
    popup.SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(label.WorldAlpha(), 0.0f);
    // The object's own alpha is stored apart from the product, so it comes back once the popup is
    // visible again.
    EXPECT_FLOAT_EQ(label.alpha(), 0.8f);
}

TEST(SceneObjectParts, MadeOnDemandOnce) {
    SceneObject o("o");
    EXPECT_EQ(o.sprite(), nullptr);
    EXPECT_EQ(o.animator(), nullptr);
    Sprite& s = o.AddSprite();
    s.sortingOrder = 7;
    // A second call returns the existing part instead of a fresh one, so references stay valid and
    // the sorting order set above is kept.
    EXPECT_EQ(&o.AddSprite(), &s);
    EXPECT_EQ(o.sprite()->sortingOrder, 7);
    Button& b = o.AddButton();
    EXPECT_EQ(o.button(), &b);
    EXPECT_EQ(o.text(), nullptr);
}

TEST(SceneObjectClone, CopiesSubtreeAndRebindsParts) {
    // Passed to the animator by address, so it is declared first and outlives both the template
    // and its copy.
    AnimationLibrary library;
    AnimationClip clip;
    clip.name = "Grow";
    // Two keys as time and value: scale (1, 1) at 0 and (3, 3) at 1.
    clip.scale = {{0.0f, {1, 1}}, {1.0f, {3, 3}}};
    library.Add(clip);

    SceneObject original("template");
    original.SetLocalPosition({1, 2});
    original.AddSprite().picture = "ball";
    original.AddAnimator().SetLibrary(&library);
    SceneObject& view = original.CreateChild("view");
    SceneObject& content = view.CreateChild("content");
    // The scroll view points at another object of the same subtree. A plain copy of that pointer
    // would let the clone scroll the template's content, so Clone has to redirect it to the
    // clone's own child.
    view.AddScrollView().SetContent(&content);
    original.CreateChild("hidden").SetActive(false);

    auto copy = original.Clone();
    EXPECT_EQ(copy->parent(), nullptr);
    ExpectNear(copy->localPosition(), {1, 2});
    ASSERT_NE(copy->sprite(), nullptr);
    EXPECT_EQ(copy->sprite()->picture, "ball");
    EXPECT_NE(copy->sprite(), original.sprite());
    ASSERT_NE(copy->FindPath("hidden"), nullptr);
    EXPECT_FALSE(copy->FindPath("hidden")->activeSelf());
    EXPECT_EQ(copy->FindPath("view")->scrollView()->content(), copy->FindPath("view/content"));

    // Played at 1.0, the clip puts the last key, scale (3, 3), on the copy without an update. The
    // template must stay at (1, 1), which shows that the cloned animator drives its new owner.
    copy->animator()->Play("Grow", 1.0f);
    ExpectNear(copy->localScale(), {3, 3});
    ExpectNear(original.localScale(), {1, 1});
}

TEST(UpdateTree, VisitsActiveObjectsDepthFirstInChildOrder) {
    SceneObject root("root");
    SceneObject& a = root.CreateChild("a");
    SceneObject& a1 = a.CreateChild("a1");
    SceneObject& b = root.CreateChild("b");
    SceneObject& b1 = b.CreateChild("b1");
    SceneObject& c = root.CreateChild("c");
    c.SetActive(false);
    // c1 is active itself but sits under the inactive c, so the walk must not reach it.
    SceneObject& c1 = c.CreateChild("c1");

    std::string order;
    // The tweens have zero length, so each ends in the object's first update and its callback
    // writes the name. They are added in scrambled order, so the result can only come from the
    // walk through the tree.
    for (SceneObject* o : {&b1, &c1, &a1, &b, &c, &a, &root}) {
        o->TweenAlpha(0.5f, 0.0, Easing::Linear, [&order, o] { order += o->name() + " "; });
    }
    UpdateTree(root, 0.016, 0.016);
    EXPECT_EQ(order, "root a a1 b b1 ");
}

TEST(UpdateTree, CallbackThatHidesAnObjectStopsItsSubtree) {
    SceneObject root("root");
    SceneObject& panel = root.CreateChild("panel");
    SceneObject& child = panel.CreateChild("child");
    // The panel is updated before its child, and its zero-length tween ends at once. The callback
    // therefore hides the panel before the walk goes down, and the child's tween must not advance;
    // its scale would otherwise have left (1, 1).
    panel.TweenAlpha(0.0f, 0.0, Easing::Linear, [&panel] { panel.SetActive(false); });
    child.TweenScale({2, 2}, 1.0);
    UpdateTree(root, 0.5, 0.5);
    ExpectNear(child.localScale(), {1, 1});
}

// --- UI widgets ---

struct ButtonSpec {
    const char* name;
    Vec2 position;
    int sortingOrder;
    bool interactable;
    bool active;
};

// Builds buttons on one UI canvas and turns the hit object into its name. The buttons share one
// rectangle size and differ in position, order and flags, so a test reads as a small map of
// overlapping areas.
class ClickTargetTest : public ::testing::Test {
protected:
    SceneObject canvas{"canvas", Space::UI};

    SceneObject& AddButton(SceneObject& parent, const ButtonSpec& spec) {
        SceneObject& o = parent.CreateChild(spec.name);
        o.SetLocalPosition(spec.position);
        o.SetActive(spec.active);
        Button& b = o.AddButton();
        // Centred on the object: the rectangle reaches 50 units to the left and right and 30 up
        // and down.
        b.hitRect = {{}, {100, 60}};
        b.sortingOrder = spec.sortingOrder;
        b.interactable = spec.interactable;
        // The name is copied into the closure, because the spec passed in is usually a temporary
        // that is gone before the click.
        b.onClick = [this, name = std::string(spec.name)] { clicks += name + " "; };
        return o;
    }
    std::string Target(Vec2 point) {
        SceneObject* o = FindClickTarget(canvas, point);
        return o != nullptr ? o->name() : "none";
    }
    std::string clicks;
};

TEST_F(ClickTargetTest, TopmostButtonWins) {
    // At y = 0 the areas along x are -50 to 50 for low, -30 to 70 for later and -90 to 10 for
    // high. Among buttons covering a point the larger sorting order wins, then the later sibling.
    // hidden has the largest order of all but is inactive and so does not compete.
    AddButton(canvas, {"low", {0, 0}, 0, true, true});
    AddButton(canvas, {"later", {20, 0}, 0, true, true});
    AddButton(canvas, {"high", {-40, 0}, 5, true, true});
    AddButton(canvas, {"hidden", {0, 0}, 9, true, false});
    AddButton(canvas, {"far", {300, 300}, 0, true, true});
    struct Case {
        Vec2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0}, "high"},     // all three overlap: the highest sorting order
        {{60, 0}, "later"},   // low and later overlap at equal order: the later one
        {{-45, 0}, "high"},
        {{300, 320}, "far"},
        {{300, 340}, "none"},  // just outside the 60-high rectangle
        {{1000, 0}, "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(Target(c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(ClickTargetTest, BlockersAndDisabledButtonsStopClicksBelow) {
    AddButton(canvas, {"play", {0, 0}, 0, true, true});
    SceneObject& dim = canvas.CreateChild("dim");
    // An image without a button. It covers play and comes later among the siblings, so with
    // blocksClicks set it takes the point and no button is found; with the flag off the search
    // goes through it.
    Image& overlay = dim.AddImage();
    overlay.size = {720, 1280};
    overlay.blocksClicks = true;
    EXPECT_EQ(Target({0, 0}), "none");
    overlay.blocksClicks = false;
    EXPECT_EQ(Target({0, 0}), "play");

    // A disabled button still covers what lies below it, so the click is swallowed rather than
    // passed on to play. An inactive one does not.
    SceneObject& lock = AddButton(canvas, {"lock", {0, 0}, 0, false, true});
    EXPECT_EQ(Target({0, 0}), "none");
    lock.SetActive(false);
    EXPECT_EQ(Target({0, 0}), "play");
}

TEST_F(ClickTargetTest, HitRectFollowsParentTransformAndActivity) {
    SceneObject& popup = canvas.CreateChild("popup");
    popup.SetLocalPosition({200, 100});
    popup.SetLocalScale(2.0f);
    popup.SetLocalRotation(90);
    AddButton(popup, {"ok", {0, 0}, 0, true, true});  // 100 x 60 local: 120 wide, 200 high on screen
    // The popup's centre is at (200, 100), so the turned rectangle spans x 140 to 260 and y 0 to
    // 200. The four points lie 5 units inside or outside its right and top edges.
    EXPECT_EQ(Target({200, 195}), "ok");
    EXPECT_EQ(Target({255, 100}), "ok");
    EXPECT_EQ(Target({265, 100}), "none");
    EXPECT_EQ(Target({200, 205}), "none");
    popup.SetActive(false);
    EXPECT_EQ(Target({200, 100}), "none");
}

TEST_F(ClickTargetTest, ClickRunsOnlyWhenInteractable) {
    SceneObject& o = AddButton(canvas, {"go", {0, 0}, 0, true, true});
    EXPECT_TRUE(o.button()->Click());
    o.button()->interactable = false;
    EXPECT_FALSE(o.button()->Click());
    EXPECT_EQ(clicks, "go ");
    // A handler may replace itself while it runs.
    o.button()->interactable = true;
    // The assignment destroys the function stored in onClick while this body is still running, so
    // Click has to call a copy or a moved-out function and not the member itself.
    o.button()->onClick = [&] {
        clicks += "once ";
        o.button()->onClick = nullptr;
    };
    EXPECT_TRUE(o.button()->Click());
    // The button is interactable but its handler is now empty, and Click reports that as false as
    // well.
    EXPECT_FALSE(o.button()->Click());
    EXPECT_EQ(clicks, "go once ");
}

TEST(ImageFill, ClampedToZeroOne) {
    struct Case {
        float in, out;
    };
    // NaN fails all ordering comparisons and can slip through a simple clamp, so it has its own
    // case: for a fill it counts as empty.
    const Case cases[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}};
    Image image;
    for (const auto& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(image.fillAmount(), c.out) << c.in;
    }
}

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.SetViewportSize({720, 1000});
        view.SetContentSize({720, 3000});  // 2000 units to scroll
        view.SetContent(&content);
        view.onValueChanged = [this](float p) { changes.push_back(p); };
    }
    ScrollView view;
    SceneObject content{"content", Space::UI};
    std::vector<float> changes;
};

TEST_F(ScrollViewTest, DragMovesAndClampsPosition) {
    struct Case {
        float start;
        float dragY;
        float expected;
    };
    // Position 1 is the top and 0 the bottom, and a drag counts as a share of the 2000 scrollable
    // units: 500 / 2000 = 0.25, so 1 becomes 0.75. The content then sits at y = (1 - 0.75) * 2000
    // = 500. The sideways part of the drag, 37, has no effect.
    const Case cases[] = {
        {1.0f, 500.0f, 0.75f},    // finger up: towards the bottom of the content
        {0.5f, -500.0f, 0.75f},   // finger down: back towards the top
        {1.0f, -100.0f, 1.0f},    // already at the top
        {0.1f, 1000.0f, 0.0f},    // past the bottom
        {0.5f, 0.0f, 0.5f},
    };
    for (const auto& c : cases) {
        view.SetNormalizedPosition(c.start);
        view.Drag({37.0f, c.dragY});
        EXPECT_FLOAT_EQ(view.normalizedPosition(), c.expected) << c.start << " " << c.dragY;
        EXPECT_FLOAT_EQ(content.localPosition().y, (1.0f - c.expected) * 2000.0f);
    }
}

TEST_F(ScrollViewTest, SetterClampsAndReportsOnlyChanges) {
    view.SetNormalizedPosition(1.0f);  // unchanged: no report
    // Clamped to 1, where the view already is, so this is not reported either. The clamp has to
    // come before the comparison with the old position.
    view.SetNormalizedPosition(3.0f);
    view.SetNormalizedPosition(0.5f);
    view.SetNormalizedPosition(-2.0f);
    view.SetNormalizedPosition(NAN);  // counts as the top
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 0.0f, 1.0f}));
}

TEST_F(ScrollViewTest, NoScrollWhenDisabledOrContentFits) {
    view.scrollEnabled = false;
    view.Drag({0, 400});
    EXPECT_FLOAT_EQ(view.normalizedPosition(), 1.0f);
    view.scrollEnabled = true;
    // The content is now shorter than the viewport, 800 against 1000. The scrollable height must
    // be 0 rather than -200, and a drag must not divide by it.
    view.SetContentSize({720, 800});
    EXPECT_FLOAT_EQ(view.scrollableHeight(), 0.0f);
    view.Drag({0, 400});
    EXPECT_FLOAT_EQ(view.normalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(content.localPosition().y, 0.0f);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace berrova::engine
