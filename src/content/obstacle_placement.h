#pragma once
// What the obstacle families share to place their pieces on the opening field: the spaced scan of
// obstacle_scatter.h walked over the field's ball list. Every placement uses eligible balls only
// (live colour balls with no cover, GameMaster::IsEligibleForObstacle), so each ball carries at
// most one obstacle.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "content/obstacle_scatter.h"
#include "play/game_master.h"

namespace berrova::placement {

template <size_t N>
bool AnyLeft(const std::array<int32_t, N>& counts) {
    return std::any_of(counts.begin(), counts.end(), [](int32_t n) { return n > 0; });
}

// Walks `list` by index: eligible balls are candidates, in the spaced and sector passes only
// those `inSector` accepts; `place` puts one piece on a candidate.
scatter::Kind FieldKind(const GameMaster::BallList& list, std::function<bool()> remaining,
                        std::function<bool(const Ball&)> inSector,
                        std::function<bool(Ball&, scatter::Pass)> place);

// Pieces of three kinds, each with its own sectors, spread with `rules`: a candidate takes the
// first kind with pieces left whose sectors hold it (in the free pass the first kind with pieces
// left); `put` makes it a piece of kind k (0, 1 or 2).
void PlaceKindsBySector(GameMaster& gm, std::array<int32_t, 3> counts,
                        const std::array<const GameMaster::SectorFlags*, 3>& sectors, const scatter::Rules& rules,
                        const std::function<void(Ball&, size_t kind)>& put);

// The same kind, with balls of spawn numbers first...last no longer candidates (a lesson keeps
// those balls free of further pieces).
scatter::Kind SparingSpawnNumbers(const GameMaster::BallList& list, scatter::Kind kind, int first, int last);

}  // namespace berrova::placement
