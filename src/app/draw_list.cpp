/*
 * Walks the scene tree depth first, turns the enabled sprites, images and texts it meets into
 * items measured in screen pixels, and sorts them into drawing order. Visit picks an object's
 * parts, the Add functions drop what would not show and copy the part's own data, Place converts
 * the geometry through the camera, and Push numbers the item by its place in the list. The
 * numbering has to happen during the walk, because the sort moves the items and needs the number
 * to break ties.
 */
#include "app/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/scene_object.h"

namespace berrova {
namespace {

struct Collector {
    const engine::Camera& camera;
    const PictureSizeLookup& pictureSize;
    std::vector<DrawItem>& items;

    // Fills the placement of an item whose local rectangle is `localSize` around the pivot.
    void Place(DrawItem& item, const engine::SceneObject& object, engine::Vec2 localSize, engine::Vec2 pivot,
               bool flipX, bool flipY) const {
        const bool ui = object.space() == engine::Space::UI;
        const engine::Vec2 scale = object.WorldScale();
        const float pixels = ui ? camera.PixelsPerUiUnit() : camera.PixelsPerWorldUnit();
        const engine::Vec2 position = object.WorldPosition();
        item.ui = ui;
        item.position = ui ? camera.UiToScreen(position) : camera.WorldToScreen(position);
        // A negative scale means mirroring, so the size takes only its magnitude and the flips
        // below take its sign.
        item.size = {std::fabs(localSize.x * scale.x) * pixels, std::fabs(localSize.y * scale.y) * pixels};
        // The inequality works as an exclusive or: a flipped sprite under a negative scale is
        // mirrored twice and comes out unflipped. The flips must be settled before the pivot,
        // which is mirrored with them: a pivot of (0.25, 0) becomes (0.25, 1) from the top left,
        // or (0.75, 1) with flipX.
        item.flipX = flipX != (scale.x < 0.0f);
        item.flipY = flipY != (scale.y < 0.0f);
        // Pivots count from the bottom left (y up); the screen counts from the top left.
        item.pivot = {item.flipX ? 1.0f - pivot.x : pivot.x, item.flipY ? pivot.y : 1.0f - pivot.y};
        item.angleDegrees = -object.WorldRotation();
        item.pixelsPerUnit = std::fabs(scale.y) * pixels;
    }

    void Visit(const engine::SceneObject& object) {
        // Returning here skips the children too, so an inactive object hides its whole subtree.
        if (!object.activeSelf()) return;
        const float alpha = object.WorldAlpha();
        if (const engine::Sprite* sprite = object.sprite(); sprite && sprite->enabled && !sprite->picture.empty()) {
            AddSprite(object, *sprite, alpha);
        }
        // A text whose object has no enabled image sorts at 0. An enabled image passes its order
        // on even when AddImage then leaves it out.
        int uiOrder = 0;
        if (const engine::Image* image = object.image(); image && image->enabled) {
            uiOrder = image->sortingOrder;
            AddImage(object, *image, alpha);
        }
        if (const engine::Text* text = object.text(); text && text->enabled && !text->text.empty()) {
            AddText(object, *text, alpha, uiOrder);
        }
        // Children come after their parent's own parts, so at equal sorting order a child draws
        // over its parent.
        for (const engine::SceneObject* child : object.children()) {
            if (child) Visit(*child);
        }
    }

    void AddSprite(const engine::SceneObject& object, const engine::Sprite& sprite, float alpha) {
        const auto natural = pictureSize(sprite.picture);
        if (!natural) return;
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.object = &object;
        item.picture = sprite.picture;
        item.color = sprite.tint;
        item.color.a *= alpha;
        if (item.color.a <= 0.0f) return;
        item.sortingOrder = sprite.sortingOrder;
        const bool ui = object.space() == engine::Space::UI;
        engine::Vec2 size = sprite.size;
        // Only a size of zero on both sides asks for the natural one: a picture 256 units wide
        // becomes 2 world units wide. With a single side zero the size stays, and Push drops the
        // item.
        if (size.x == 0.0f && size.y == 0.0f) size = ui ? *natural : *natural / kPictureUnitsPerWorldUnit;
        // Both sides shrink by one factor, keeping the proportions: 4 x 2 with a maxWidth of 3
        // becomes 3 x 1.5. The limit applies before the object's scale.
        if (sprite.maxWidth > 0.0f && size.x > sprite.maxWidth) size = size * (sprite.maxWidth / size.x);
        Place(item, object, size, sprite.pivot, sprite.flipX, sprite.flipY);
        Push(item);
    }

    void AddImage(const engine::SceneObject& object, const engine::Image& image, float alpha) {
        // The lookup only tells whether the picture exists; the size comes from the image itself.
        if (image.picture.empty() || !pictureSize(image.picture)) return;
        DrawItem item;
        item.kind = DrawItem::Kind::Image;
        item.object = &object;
        item.picture = image.picture;
        item.color = image.color;
        item.color.a *= alpha;
        if (item.color.a <= 0.0f || image.fillAmount() <= 0.0f) return;
        item.sortingOrder = image.sortingOrder;
        item.fillMethod = image.fillMethod;
        item.fillFromEnd = image.fillFromEnd;
        item.fillAmount = image.fillAmount();
        Place(item, object, image.size, {0.5f, 0.5f}, false, false);
        Push(item);
    }

    void AddText(const engine::SceneObject& object, const engine::Text& text, float alpha, int order) {
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.object = &object;
        item.color = text.color;
        item.color.a *= alpha;
        if (item.color.a <= 0.0f) return;
        item.sortingOrder = order;
        Place(item, object, text.size, {0.5f, 0.5f}, false, false);
        Push(item);
    }

    void Push(DrawItem& item) {
        // Texts pass whatever their size, while a sprite or image without area is dropped before
        // it takes a number.
        if (item.kind != DrawItem::Kind::Text && (item.size.x <= 0.0f || item.size.y <= 0.0f)) return;
        item.treeOrder = static_cast<int>(items.size());
        items.push_back(item);
    }
};

}  // namespace

void BuildDrawList(const engine::SceneObject& root, const engine::Camera& camera, const PictureSizeLookup& pictureSize,
                   std::vector<DrawItem>& items) {
    // Must come before the walk, as Push takes the tree order from the list's length.
    items.clear();
    Collector collector{camera, pictureSize, items};
    collector.Visit(root);
    // Equal keys keep tree order (and a text stays after its own image). Sorting on the tree
    // order as the last key rather than stably needs no scratch buffer.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.ui != b.ui) return !a.ui;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.treeOrder < b.treeOrder;
    });
}

std::vector<DrawItem> BuildDrawList(const engine::SceneObject& root, const engine::Camera& camera,
                                    const PictureSizeLookup& pictureSize) {
    std::vector<DrawItem> items;
    BuildDrawList(root, camera, pictureSize, items);
    return items;
}

}  // namespace berrova
