/*
 * Adapts the field's ball list to the index-based spaced scan, which itself knows nothing of
 * balls. FieldKind wraps a list and three callbacks into a scatter::Kind, PlaceKindsBySector
 * builds one such kind that deals out three sorts of piece in a single scan, and
 * SparingSpawnNumbers narrows the candidates of an existing kind.
 */
#include "content/obstacle_placement.h"

#include <utility>

#include "play/ball.h"

namespace berrova::placement {

// The returned kind refers to `list` without copying it, so the list has to outlive the kind. Its
// size is asked afresh on each step, which lets `place` append balls during the scan.
scatter::Kind FieldKind(const GameMaster::BallList& list, std::function<bool()> remaining,
                        std::function<bool(const Ball&)> inSector,
                        std::function<bool(Ball&, scatter::Pass)> place) {
    scatter::Kind kind;
    kind.remaining = std::move(remaining);
    kind.size = [&list] { return static_cast<int>(list.size()); };
    kind.isCandidate = [&list, inSector = std::move(inSector)](int i, scatter::Pass pass) {
        const Ball* ball = list[static_cast<size_t>(i)];
        if (!GameMaster::IsEligibleForObstacle(ball)) return false;
        return pass == scatter::Pass::Free || inSector(*ball);
    };
    kind.place = [&list, place = std::move(place)](int i, scatter::Pass pass) {
        return place(*list[static_cast<size_t>(i)], pass);
    };
    return kind;
}

void PlaceKindsBySector(GameMaster& gm, std::array<int32_t, 3> counts,
                        const std::array<const GameMaster::SectorFlags*, 3>& sectors, const scatter::Rules& rules,
                        const std::function<void(Ball&, size_t kind)>& put) {
    // Leaving here also keeps gm.rand untouched, since the scan draws its start and gap before it
    // checks what remains.
    if (!AnyLeft(counts)) return;
    // The lambdas hold `counts` by reference; that works because the scan finishes before this
    // function returns.
    const scatter::Kind kind = FieldKind(
        gm.ballList, [&] { return AnyLeft(counts); }, [](const Ball&) { return true; },
        [&](Ball& ball, scatter::Pass pass) {
            for (size_t k = 0; k < counts.size(); ++k) {
                if (counts[k] <= 0) continue;
                if (pass != scatter::Pass::Free && !gm.IsInConvertibleSector(ball.ballNum, *sectors[k])) continue;
                put(ball, k);
                --counts[k];
                return true;
            }
            // No kind with pieces left allows this ball's sector. Returning false keeps the
            // spacing counter, so the next candidate is tried at once.
            return false;
        });
    scatter::Place(gm.rand, rules, kind);
}

scatter::Kind SparingSpawnNumbers(const GameMaster::BallList& list, scatter::Kind kind, int first, int last) {
    // The old test is moved into the new lambda before the assignment replaces it, so `base` is
    // the former test and not a call to itself.
    kind.isCandidate = [&list, base = std::move(kind.isCandidate), first, last](int i, scatter::Pass pass) {
        const Ball* ball = list[static_cast<size_t>(i)];
        return base(i, pass) && !(ball->ballNum >= first && ball->ballNum <= last);
    };
    return kind;
}

}  // namespace berrova::placement
