/*
 * Drives the scatter placement with seeded generators over a plain list of entries instead of a
 * play field. Field holds the entries and hands Place a Kind whose callbacks read and change that
 * same Field, so each accepted piece closes its entry, lowers the wanted count and is logged with
 * its pass. The tests then read the log to check spacing, sector limits, the fallback pass,
 * running out of entries and a refused placement.
 */
#include "content/obstacle_scatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace berrova::scatter {
namespace {

// A list of entries: each may take one piece; `inSector` marks the entries in
// the kind's allowed sectors.
struct Field {
    // Both flag lists are indexed by entry and must have the same length, since isCandidate reads
    // them with one index.
    std::vector<bool> eligible;
    std::vector<bool> inSector;
    // Indices in the order the pieces were placed; passOf runs parallel to it, so element n of
    // both describes one piece.
    std::vector<int> placedAt;
    std::vector<Pass> passOf;
    int toPlace = 0;

    // The callbacks capture this Field by pointer, so it must outlive the Kind and stay where it
    // is while Place runs.
    Kind AsKind() {
        Kind kind;
        kind.remaining = [this] { return toPlace > 0; };
        kind.size = [this] { return static_cast<int>(eligible.size()); };
        kind.isCandidate = [this](int i, Pass pass) {
            // The Free pass ignores sectors, but a closed entry stays closed in every pass.
            return eligible[static_cast<size_t>(i)] && (pass == Pass::Free || inSector[static_cast<size_t>(i)]);
        };
        kind.place = [this](int i, Pass pass) {
            eligible[static_cast<size_t>(i)] = false;  // one piece per entry
            placedAt.push_back(i);
            passOf.push_back(pass);
            --toPlace;
            return true;
        };
        return kind;
    }
};

Field MakeField(int size, int toPlace) {
    Field f;
    f.eligible.assign(static_cast<size_t>(size), true);
    f.inSector.assign(static_cast<size_t>(size), true);
    f.toPlace = toPlace;
    return f;
}

TEST(ObstacleScatterTest, FirstPassIsSpacedByTheGapFromTheStart) {
    for (uint64_t seed = 0; seed < 20; ++seed) {
        // A second generator with the same seed replays the draws Place makes, start first and gap
        // second; swapping these two lines would predict other positions. With start 10 and gap 4
        // the first piece is due at 15 and the second at 21.
        engine::Random draws(seed);
        const int start = draws.Next(3, 22);
        const int gap = DrawGap(draws);

        Field f = MakeField(49, 3);
        engine::Random rand(seed);
        Place(rand, {}, f.AsKind());
        ASSERT_EQ(f.placedAt.size(), 3u);
        // The counter must pass the gap: gap + 1 entries are counted, the next one
        // is used, and from then on every (gap + 2)th entry.
        EXPECT_EQ(f.placedAt[0], start + gap + 1) << seed;
        // A second piece at a lower index has no plain distance to compare, so such a seed is
        // passed over.
        if (f.placedAt[1] > f.placedAt[0]) {
            EXPECT_EQ(f.placedAt[1] - f.placedAt[0], gap + 2) << seed;
        }
    }
}

TEST(ObstacleScatterTest, GapIsNeverSevenAndFourComesTwiceAsOften) {
    engine::Random rand(5);
    std::array<int, 10> seen{};
    for (int i = 0; i < 7000; ++i) ++seen[static_cast<size_t>(DrawGap(rand))];
    EXPECT_EQ(seen[7], 0);
    EXPECT_EQ(seen[0] + seen[1] + seen[2], 0);
    for (int g : {3, 5, 6, 8, 9}) {
        // Seven equal shares of 7000 draws, two of them for 4, give about 2000 against 1000, so a
        // bar of one and a half times leaves room for chance.
        EXPECT_GT(seen[4], seen[static_cast<size_t>(g)] * 3 / 2) << g;
    }
}

TEST(ObstacleScatterTest, PiecesLandOnCandidatesOnlyOnePerEntry) {
    Field f = MakeField(49, 20);
    // This closes 17 of 49 entries. Of those from 20 up, 19 stay open, so the 20th piece has to
    // come from the Free pass.
    for (size_t i = 0; i < f.eligible.size(); i += 3) f.eligible[i] = false;  // covered already
    for (size_t i = 0; i < f.inSector.size(); ++i) f.inSector[i] = i >= 20;
    // Copied first because placing a piece clears its flag.
    const std::vector<bool> eligibleBefore = f.eligible;
    engine::Random rand(11);
    Place(rand, {}, f.AsKind());

    EXPECT_EQ(f.placedAt.size(), 20u);
    std::vector<int> sorted = f.placedAt;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "an entry took two pieces";
    for (size_t n = 0; n < f.placedAt.size(); ++n) {
        const auto i = static_cast<size_t>(f.placedAt[n]);
        EXPECT_TRUE(eligibleBefore[i]) << i;
        if (f.passOf[n] != Pass::Free) {
            EXPECT_TRUE(f.inSector[i]) << i;
        }
    }
}

TEST(ObstacleScatterTest, ForbiddenSectorsFallBackToTheFirstCandidatesInOrder) {
    Field f = MakeField(30, 4);
    // With no sector allowed, only the Free pass can place anything. It takes open entries in
    // order without a gap, so closing 0 and 2 leaves 1, 3, 4 and 5.
    f.inSector.assign(f.inSector.size(), false);
    f.eligible[0] = false;
    f.eligible[2] = false;
    engine::Random rand(3);
    Place(rand, {}, f.AsKind());
    EXPECT_EQ(f.placedAt, (std::vector<int>{1, 3, 4, 5}));
    for (Pass pass : f.passOf) EXPECT_EQ(pass, Pass::Free);
}

TEST(ObstacleScatterTest, MoreWantedThanCandidatesFillsEveryCandidateAndStops) {
    Field f = MakeField(10, 25);
    engine::Random rand(8);
    Place(rand, {}, f.AsKind());
    EXPECT_EQ(f.placedAt.size(), 10u);
    // 25 wanted less 10 placed: Place has to end even though remaining still answers true.
    EXPECT_EQ(f.toPlace, 15);
}

TEST(ObstacleScatterTest, RefusedPlacementKeepsTheCounterForTheNextCandidate) {
    // The kind refuses its first chosen entry (a piece whose own sector rule
    // says no): the very next candidate is used instead of counting the gap again.
    Field f = MakeField(80, 1);
    Kind kind = f.AsKind();
    // The original callback is copied before it is replaced; calling kind.place from inside the
    // new one would call itself.
    const auto place = kind.place;
    int refused = -1;
    kind.place = [&](int i, Pass pass) {
        if (refused < 0) {
            refused = i;
            // Refusing before the original runs leaves the entry open and the wanted count at 1.
            return false;
        }
        return place(i, pass);
    };
    engine::Random rand(4);
    Place(rand, {}, kind);
    ASSERT_EQ(f.placedAt.size(), 1u);
    EXPECT_EQ(f.placedAt[0], refused + 1);
}

}  // namespace
}  // namespace berrova::scatter
