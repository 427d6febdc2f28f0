/*
 * Checks how a scene tree becomes a flat list of draw items, without a window or real picture
 * files. Each test grows a tree under the fixture's root, sets sprites, images or texts on it, and
 * has Build turn it into items through the camera and a small table of picture sizes. The tests
 * then read the order, screen place, size, angle, colour and fill of those items. Items point back
 * at their scene objects, so the root has to outlive them.
 */
#include "app/draw_list.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/scene_object.h"

namespace berrova {
namespace {

using engine::SceneObject;
using engine::Space;
using engine::Vec2;

// A small tree on the reference screen (720 x 1280, 128 pixels per world unit).
class DrawListTest : public testing::Test {
protected:
    SceneObject root{"Root"};
    engine::Camera camera;
    // Widths and heights differ, so a mix-up of the two axes would show in the sizes.
    std::map<std::string, Vec2, std::less<>> pictures{{"ball", {128, 256}}, {"panel", {200, 100}}};

    // A name missing from the table gives nullopt, which stands for a picture that cannot be
    // found; such items are expected to be left out.
    std::vector<DrawItem> Build() {
        return BuildDrawList(root, camera, [this](engine::PictureId id) -> std::optional<Vec2> {
            const auto it = pictures.find(id.name());
            if (it == pictures.end()) return std::nullopt;
            return it->second;
        });
    }

    // The returned reference lets a test change the object further or hang children on it. Passing
    // a name outside the table makes the picture lookup fail.
    SceneObject& Sprite(SceneObject& parent, const std::string& name, int order, const char* picture = "ball") {
        SceneObject& object = parent.CreateChild(name);
        object.AddSprite().picture = picture;
        object.sprite()->sortingOrder = order;
        return object;
    }

    // An object with both an image and a text yields two items, so its name can appear twice.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
        std::vector<std::string> names;
        names.reserve(items.size());
        for (const DrawItem& item : items) names.push_back(item.object->name());
        return names;
    }
};

TEST_F(DrawListTest, SortsBySortingOrderThenTreeOrderWithTheUiLast) {
    // The canvas comes first in the tree and its panel has the lowest order, -50, so neither rule
    // explains its last place: only its UI space does.
    SceneObject& canvas = root.CreateChild("Canvas");
    canvas.SetSpace(Space::UI);
    Sprite(canvas, "ui-low", -50, "panel");
    SceneObject& a = Sprite(root, "a", 5);
    Sprite(a, "a-child", 5);
    Sprite(root, "b", 1);
    Sprite(root, "c", 5);
    Sprite(root, "d", 1);
    EXPECT_EQ(Names(Build()), (std::vector<std::string>{"b", "d", "a", "a-child", "c", "ui-low"}));
}

// Each object but the last has one reason to be skipped, so a broken check adds its name to the
// list. The child is itself active and is dropped for its parent's state.
TEST_F(DrawListTest, LeavesOutWhatCannotBeSeen) {
    SceneObject& hidden = Sprite(root, "inactive-parent", 0);
    hidden.SetActive(false);
    Sprite(hidden, "child-of-inactive", 0);
    Sprite(root, "disabled", 0).sprite()->enabled = false;
    Sprite(root, "transparent", 0).SetAlpha(0.0f);
    Sprite(root, "unknown-picture", 0, "nothing");
    Sprite(root, "no-picture", 0, "");
    Sprite(root, "flat", 0).SetLocalScale(Vec2{1.0f, 0.0f});
    Sprite(root, "visible", 0);
    EXPECT_EQ(Names(Build()), (std::vector<std::string>{"visible"}));
}

TEST_F(DrawListTest, PlacesWorldSpritesThroughTheCamera) {
    SceneObject& parent = root.CreateChild("parent");
    parent.SetLocalPosition({1.0f, 2.0f});
    parent.SetLocalScale(0.5f);
    SceneObject& ball = Sprite(parent, "ball", 0);
    ball.SetLocalPosition({2.0f, 0.0f});  // 1 world unit right of the parent after its scale
    ball.SetLocalRotation(30.0f);
    ball.sprite()->tint = {1.0f, 0.5f, 0.25f, 0.8f};
    parent.SetAlpha(0.5f);

    const auto items = Build();
    // Stops the test here, since indexing an empty list would be undefined.
    ASSERT_EQ(items.size(), 1u);
    const DrawItem& item = items[0];
    // World x is 1 + 2 * 0.5 = 2, so 256 pixels right of the centre at 360. Screen y grows
    // downwards, hence the subtraction below.
    EXPECT_FLOAT_EQ(item.position.x, 360.0f + 2.0f * 128.0f);
    EXPECT_FLOAT_EQ(item.position.y, 640.0f - 2.0f * 128.0f);
    // 128 x 256 picture units are 1 x 2 world units, halved by the parent.
    EXPECT_FLOAT_EQ(item.size.x, 64.0f);
    EXPECT_FLOAT_EQ(item.size.y, 128.0f);
    EXPECT_FLOAT_EQ(item.angleDegrees, -30.0f);  // anticlockwise in the world is clockwise-negative on screen
    EXPECT_FLOAT_EQ(item.color.g, 0.5f);
    // The tint's alpha times the parent's: 0.8 * 0.5.
    EXPECT_FLOAT_EQ(item.color.a, 0.4f);
    EXPECT_FALSE(item.ui);
}

TEST_F(DrawListTest, PivotsAndFlipsAreSeenFromTheScreen) {
    SceneObject& ball = Sprite(root, "ball", 0);
    ball.sprite()->pivot = {0.25f, 0.0f};  // bottom, left of centre
    ball.SetLocalScale(Vec2{-1.0f, 1.0f});
    ball.sprite()->size = {2.0f, 1.0f};
    const auto items = Build();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].flipX);
    EXPECT_FALSE(items[0].flipY);
    EXPECT_FLOAT_EQ(items[0].pivot.x, 0.75f);  // mirrored with the picture
    EXPECT_FLOAT_EQ(items[0].pivot.y, 1.0f);   // the bottom edge, counted from the top
    EXPECT_FLOAT_EQ(items[0].size.x, 256.0f);  // an explicit size in world units
    EXPECT_FLOAT_EQ(items[0].size.y, 128.0f);
}

TEST_F(DrawListTest, UiPartsUseReferenceUnitsAndTextsFollowTheirImage) {
    camera.SetScreenSize(360, 640);  // half the reference size
    SceneObject& canvas = root.CreateChild("Canvas");
    canvas.SetSpace(Space::UI);
    SceneObject& label = canvas.CreateChild("label");
    label.SetLocalPosition({0.0f, 560.0f});
    engine::Image& image = label.AddImage();
    image.picture = "panel";
    image.size = {200.0f, 100.0f};
    image.sortingOrder = 3;
    label.AddText().text = "Hello";
    // Created before "back" but ordered after it, so tree order alone would fail the test.
    SceneObject& front = canvas.CreateChild("front");
    engine::Image& frontImage = front.AddImage();
    frontImage.picture = "panel";
    frontImage.sortingOrder = 4;
    SceneObject& back = canvas.CreateChild("back");
    engine::Image& backImage = back.AddImage();
    backImage.picture = "panel";
    backImage.sortingOrder = 2;

    const auto items = Build();
    ASSERT_EQ(Names(items), (std::vector<std::string>{"back", "label", "label", "front"}));
    EXPECT_EQ(items[1].kind, DrawItem::Kind::Image);
    // The text sets no order of its own, yet comes straight after its image and before "front" at
    // order 4.
    EXPECT_EQ(items[2].kind, DrawItem::Kind::Text);
    EXPECT_FLOAT_EQ(items[1].position.x, 180.0f);
    // UI places count up from the screen's centre: 560 units at half a pixel each are 280 pixels
    // above row 320.
    EXPECT_FLOAT_EQ(items[1].position.y, 320.0f - 280.0f);
    EXPECT_FLOAT_EQ(items[1].size.x, 100.0f);
    EXPECT_FLOAT_EQ(items[2].pixelsPerUnit, 0.5f);
}

TEST_F(DrawListTest, EmptyFillsAreNotDrawn) {
    SceneObject& canvas = root.CreateChild("Canvas");
    canvas.SetSpace(Space::UI);
    engine::Image& empty = canvas.CreateChild("empty").AddImage();
    empty.picture = "panel";
    empty.SetFillAmount(0.0f);
    engine::Image& half = canvas.CreateChild("half").AddImage();
    half.picture = "panel";
    half.SetFillAmount(0.5f);
    const auto items = Build();
    ASSERT_EQ(Names(items), (std::vector<std::string>{"half"}));
    // A partial fill is kept and its amount passed on to the item.
    EXPECT_FLOAT_EQ(items[0].fillAmount, 0.5f);
}

}  // namespace
}  // namespace berrova
