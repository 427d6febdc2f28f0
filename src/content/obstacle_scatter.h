#pragma once
// The spaced scan that spreads one obstacle kind over the opening field.
//
// A start index s and a gap are drawn; then up to `spacedPasses` passes walk the
// list (the first from s, the others from 0) and, on each candidate, place a
// piece when the spacing counter is past the gap (resetting it) or else count
// one. The counter carries over between passes. Pieces still left after the
// spaced passes go, in one pass each, first on every candidate in an allowed
// sector and then on every candidate regardless of sector.
//
// The routine knows nothing of balls: the caller answers by list index.
#include <functional>

#include "engine/random.h"

namespace berrova::scatter {

enum class Pass {
    Spaced,  // a spaced pass: the kind's own sector rules apply
    Sector,  // the unspaced pass over allowed sectors
    Free,    // the last pass, sectors ignored
};

struct Kind {
    // Pieces still to place.
    std::function<bool()> remaining;
    // The list's current length (placing may add pieces to the list).
    std::function<int()> size;
    // Whether the entry may take a piece in this pass at all: the counter only
    // moves on candidates.
    std::function<bool(int index, Pass pass)> isCandidate;
    // Places one piece on a candidate; false when it could not after all (the
    // counter is then kept as it is and the next candidate is tried).
    std::function<bool(int index, Pass pass)> place;
};

struct Rules {
    int startMax = 22;      // s is drawn in 3 ... startMax - 1
    int spacedPasses = 33;
};

// The gap value: 3 ... 9 with 7 read as 4.
int DrawGap(engine::Random& rand);

// Runs the scan. Draws s, then the gap, from `rand`.
void Place(engine::Random& rand, const Rules& rules, const Kind& kind);

}  // namespace berrova::scatter
