#pragma once
// Picture drawn at a scene object's transform. Read by the renderer; game code sets it.
#include "engine/picture_id.h"
#include "engine/vec2.h"

namespace berrova::engine {

struct Sprite {
    PictureId picture;            // empty draws nothing
    int sortingOrder = 0;         // higher draws on top; ties keep tree order
    Color tint = Color::White();  // multiplied with the picture and the object's alpha
    bool flipX = false;
    bool flipY = false;
    bool enabled = true;          // a disabled sprite is not drawn, the object still updates
    Vec2 size{};                  // drawn size in the object's local units; zero = the picture's own size
    Vec2 pivot{0.5f, 0.5f};       // point of the picture placed at the object's position (0..1, from bottom left)
    // The widest the picture may be drawn, in local units: a wider one (a long language's
    // lettering) is drawn smaller to fit, keeping its shape. Zero = no limit.
    float maxWidth = 0.0f;
};

}  // namespace berrova::engine
