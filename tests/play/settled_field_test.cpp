// Settled full fields of shipped stages: the opening balls nest into staggered piles instead of
// standing in the seven spawn columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "play/ball.h"
#include "play/play_fixture.h"

namespace berrova::testing {
namespace {

constexpr float kSpawnLeftX = -2.35f;
constexpr float kSpawnColumnStep = 0.78f;
// A ball this close to a spawn column's x stands in that column.
constexpr float kOnColumn = 0.06f;
constexpr float kTopEdge = 3.55f;

// Ordinary stages with full fields (45 to 56 balls), some with walls and obstacles.
constexpr int kStages[] = {3, 5, 10, 40, 100, 250, 500, 777, 1200, 1900};
constexpr uint64_t kSeeds[] = {1, 2, 3, 4};

float ColumnX(int column) { return kSpawnLeftX + kSpawnColumnStep * static_cast<float>(column); }

// Distance from x to the nearest of the seven spawn columns.
float NearestColumnGap(float x) {
    float best = 10.0f;
    for (int c = 0; c < 7; ++c) best = std::min(best, std::abs(x - ColumnX(c)));
    return best;
}

// A ball resting straight on top of another one, as in a square grid, rather than in the gap
// between two below it.
bool SitsStraightOnAnother(const Ball& ball, const std::vector<Ball*>& balls) {
    for (const Ball* other : balls) {
        const engine::Vec2 d = ball.LocalPosition() - other->LocalPosition();
        if (other != &ball && d.y > 0.6f && d.y < 0.9f && std::abs(d.x) < 0.2f) return true;
    }
    return false;
}

class SettledFieldTest : public PlayTest {
protected:
    SettledFieldTest() { LoadShippedStages(); }

    void StartSettled(int stage, uint64_t seed) {
        StartStage(stage, seed);
        Settle(8.0);
    }

    // The colour balls free to roll (webs hold theirs where the layout put them).
    std::vector<Ball*> FreeColourBalls() const {
        std::vector<Ball*> balls;
        for (Ball* ball : LiveBalls()) {
            if (ball->IsColorBall() && !ball->isDead && !ball->isCoverWeb) balls.push_back(ball);
        }
        return balls;
    }
};

TEST_F(SettledFieldTest, OpeningsSettleIntoStaggeredPilesOffTheSpawnColumns) {
    int total = 0;
    int offOwnColumn = 0;
    int onAnyColumn = 0;
    int stacked = 0;
    for (int stage : kStages) {
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " seed " + std::to_string(seed));
            StartSettled(stage, seed);
            const std::vector<Ball*> balls = FreeColourBalls();
            ASSERT_GT(balls.size(), 30u);
            int off = 0;
            for (const Ball* ball : balls) {
                if (SitsStraightOnAnother(*ball, balls)) ++stacked;
                const float x = ball->LocalPosition().x;
                // Opening ball n was dealt in column (n - 2) mod 7.
                if (std::abs(x - ColumnX((ball->ballNum - 2) % 7)) > kOnColumn) ++off;
                if (NearestColumnGap(x) <= kOnColumn) ++onAnyColumn;
                EXPECT_LE(ball->LocalPosition().y + 0.4f, kTopEdge) << "the pile stands over the field's top";
            }
            // Even the most orderly opening has a fair share of its balls out of their columns.
            EXPECT_GE(off * 100, static_cast<int>(balls.size()) * 30) << off << " of " << balls.size() << " off their column";
            offOwnColumn += off;
            total += static_cast<int>(balls.size());
        }
    }
    const double offShare = static_cast<double>(offOwnColumn) / total;
    const double onShare = static_cast<double>(onAnyColumn) / total;
    const double stackedShare = static_cast<double>(stacked) / total;
    RecordProperty("offOwnSpawnColumnPercent", std::to_string(100.0 * offShare));
    RecordProperty("onAnySpawnColumnPercent", std::to_string(100.0 * onShare));
    RecordProperty("straightOnAnotherPercent", std::to_string(100.0 * stackedShare));
    // With every row of seven wedged between the walls these were 22 %, 78 % and 70 %: the
    // balls stood in their columns, each on the one below. A row of seven lying loose still
    // puts its balls near the columns, and a few stacks stay jammed, so the bounds leave room.
    EXPECT_GE(offShare, 0.6) << "balls off their own spawn column after settling";
    EXPECT_LE(onShare, 0.4) << "balls within " << kOnColumn << " of some spawn column after settling";
    EXPECT_LE(stackedShare, 0.55) << "balls resting straight on the ball below";
}

}  // namespace
}  // namespace berrova::testing
