/*
 * Spreads pieces over a list by counting candidates between placements, then fills up whatever is
 * left without spacing.
 */
#include "content/obstacle_scatter.h"

namespace berrova::scatter {

int DrawGap(engine::Random& rand) {
    const int gap = rand.Next(3, 10);
    // Folding 7 into 4 means two of the seven raw values lead to a gap of 4.
    return gap == 7 ? 4 : gap;
}

void Place(engine::Random& rand, const Rules& rules, const Kind& kind) {
    const int start = rand.Next(3, rules.startMax);
    const int gap = DrawGap(rand);
    int counter = 0;

    for (int pass = 0; pass < rules.spacedPasses && kind.remaining(); ++pass) {
        for (int i = pass == 0 ? start : 0; i < kind.size() && kind.remaining(); ++i) {
            if (!kind.isCandidate(i, Pass::Spaced)) continue;
            // With a gap of 3, four candidates are counted and the fifth takes the piece.
            if (counter > gap) {
                if (kind.place(i, Pass::Spaced)) counter = 0;
            } else {
                ++counter;
            }
        }
    }
    for (Pass pass : {Pass::Sector, Pass::Free}) {
        for (int i = 0; i < kind.size() && kind.remaining(); ++i) {
            if (kind.isCandidate(i, pass)) kind.place(i, pass);
        }
    }
}

}  // namespace berrova::scatter
