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
    static constexpr float floorY = -3.85f;         // top face of the floor
    static constexpr float topEdgeY = 3.55f;        // lower edge of the top panel
    // Walls reach far above the screen so balls dealt from above always fall inside.
    static constexpr float wallTopY = 12.0f;
    static constexpr float wallThickness = 0.5f;

    // The 7 x 7 spawn grid: spawn place n (1-based) is in column (n - 1) mod 7, and each new
    // place sits a little higher than the one before, so a row is dealt as a gentle slope.
    // (Play deals each ball a little to one side of its column; see GameMaster::SetBallCreatePos.)
    static constexpr int spawnColumns = 7;
    static constexpr float spawnColumnStep = 0.78f;
    static constexpr float spawnLeftX = -2.35f;
    static constexpr float spawnBaseY = 4.0f;
    static constexpr float spawnRise = 0.125f * 0.67f;

    static constexpr engine::Vec2 SpawnPosition(int n) {
        return {static_cast<float>((n - 1) % spawnColumns) * spawnColumnStep + spawnLeftX,
                static_cast<float>(n - 1) * spawnRise + spawnBaseY};
    }

    static constexpr bool Contains(engine::Vec2 p, float radius) {
        return p.x - radius >= -innerHalfWidth - 0.01f && p.x + radius <= innerHalfWidth + 0.01f &&
               p.y - radius >= floorY - 0.01f && p.y + radius <= topEdgeY;
    }
};

}  // namespace berrova
