#pragma once
// The 7 x 7 spawn grid, in field world units: spawn place n (1-based) is in column (n - 1) mod 7,
// and each new place sits a little higher than the one before, so a row is dealt as a gentle
// slope. Play deals each ball a little to one side of its place (GameMaster::SetBallCreatePos).
#include "engine/vec2.h"

namespace berrova {

struct SpawnGrid {
    static constexpr int columns = 7;
    static constexpr float columnStep = 0.78f;
    static constexpr float leftX = -2.35f;
    static constexpr float baseY = 4.0f;
    static constexpr float rise = 0.125f * 0.67f;

    static constexpr float ColumnX(int column) { return static_cast<float>(column) * columnStep + leftX; }

    static constexpr engine::Vec2 Place(int n) {
        return {ColumnX((n - 1) % columns), static_cast<float>(n - 1) * rise + baseY};
    }
};

}  // namespace berrova
