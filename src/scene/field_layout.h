#pragma once
// Where the play field is, in world units (an ordinary ball is 0.775 across; the camera shows
// 5 units above and below the centre). Balls rest between the side walls, on the floor; the
// field's visible top edge is where the top panel begins.
#include "engine/vec2.h"

namespace berrova {

struct FieldLayout {
    // Inner faces of the side walls: the field is a little wider than seven ball bodies (0.8
    // each), so a row of seven lies side by side unsqueezed and the next row nests in its gaps.
    // Any narrower and every row of seven is wedged between the walls and the pile sets in
    // columns. It is as wide as the screen shows (5.625).
    static constexpr float innerHalfWidth = 2.81f;
    static constexpr float floorY = -3.85f;   // top face of the floor
    static constexpr float topEdgeY = 3.55f;  // lower edge of the top panel
    // Walls reach far above the screen so balls dealt from above always fall inside.
    static constexpr float wallTopY = 12.0f;
    static constexpr float wallThickness = 0.5f;
    // (Where new balls are dealt, above the field, is play's: play/spawn_grid.h.)

    static constexpr bool Contains(engine::Vec2 p, float radius) {
        return p.x - radius >= -innerHalfWidth - 0.01f && p.x + radius <= innerHalfWidth + 0.01f &&
               p.y - radius >= floorY - 0.01f && p.y + radius <= topEdgeY;
    }
};

}  // namespace berrova
