#pragma once
// What one frame draws, in drawing order, worked out from the scene tree without touching SDL:
// world-space sprites first (through the camera), then UI-space sprites, images and texts.
#include <functional>
#include <optional>
#include <vector>

#include "engine/picture_id.h"
#include "engine/vec2.h"
#include "engine/ui_widgets.h"

namespace berrova::engine {
class Camera;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

// World pictures are drawn at this many picture units per world unit when their sprite has no
// size of its own: at the 1280-pixel reference height (camera half-height 5) one picture unit
// is one pixel.
inline constexpr float kPictureUnitsPerWorldUnit = 128.0f;

struct DrawItem {
    enum class Kind { Sprite, Image, Text };
    Kind kind = Kind::Sprite;
    const engine::SceneObject* object = nullptr;
    engine::PictureId picture;    // sprites and images
    engine::Vec2 position;        // screen pixels of the pivot (viewport-relative, y down)
    engine::Vec2 size;            // screen pixels, always positive
    engine::Vec2 pivot{0.5f, 0.5f};  // from the top-left of the drawn rectangle, 0..1
    float angleDegrees = 0.0f;    // clockwise on screen, as SDL rotates
    bool flipX = false;
    bool flipY = false;
    engine::Color color;          // tint with the object's alpha folded into a
    // Images only: how much to draw.
    engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
    bool fillFromEnd = false;
    float fillAmount = 1.0f;
    // Texts only.
    float pixelsPerUnit = 1.0f;   // screen pixels per local unit of the text (font size scale)
    int sortingOrder = 0;
    bool ui = false;
    int treeOrder = 0;            // place in the depth-first walk: breaks sorting-order ties
};

// Natural size of a picture in picture units, or nothing when there is no such picture.
using PictureSizeLookup = std::function<std::optional<engine::Vec2>(engine::PictureId picture)>;

// Every visible part under root (root included) of objects active in the hierarchy: enabled
// sprites with a picture, enabled images, enabled non-empty texts. Fully transparent parts and
// pictures the lookup does not know are left out. World items come first, ordered by sorting
// order, ties in depth-first tree order; then the UI items, ordered the same way (a text takes
// its object's image sorting order, and draws after that image).
std::vector<DrawItem> BuildDrawList(const engine::SceneObject& root, const engine::Camera& camera,
                                    const PictureSizeLookup& pictureSize);
// The same into `items` (emptied first), which keeps its capacity: drawing a frame like the last
// one allocates nothing.
void BuildDrawList(const engine::SceneObject& root, const engine::Camera& camera, const PictureSizeLookup& pictureSize,
                   std::vector<DrawItem>& items);

}  // namespace berrova
