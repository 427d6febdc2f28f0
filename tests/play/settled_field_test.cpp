// Settled full fields of shipped stages: the opening balls nest into staggered piles instead of
// standing in the seven spawn columns, and each bomb's area takes its share of such a pile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "play/ball.h"
#include "play/bomb.h"
#include "play/play_fixture.h"
#include "play/spawn_grid.h"

namespace berrova::testing {
namespace {

using BombType = DataMaster::BombType;

// A ball this close to a spawn column's x stands in that column.
constexpr float kOnColumn = 0.06f;
constexpr float kTopEdge = 3.55f;

// Ordinary stages with full fields (45 to 56 balls), some with walls and obstacles.
constexpr int kStages[] = {3, 7, 10, 40, 100, 250, 500, 777, 1200, 1900};
constexpr uint64_t kSeeds[] = {1, 2, 3, 4};

// Distance from x to the nearest of the seven spawn columns.
float NearestColumnGap(float x) {
    float best = 10.0f;
    for (int c = 0; c < SpawnGrid::columns; ++c) best = std::min(best, std::abs(x - SpawnGrid::ColumnX(c)));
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

double Mean(const std::vector<int>& values) {
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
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

    Ball* NearestFreeBall(engine::Vec2 to) const {
        std::vector<Ball*> balls = FreeColourBalls();
        if (balls.empty()) return nullptr;
        return *std::min_element(balls.begin(), balls.end(), [&](const Ball* a, const Ball* b) {
            return (a->LocalPosition() - to).LengthSquared() < (b->LocalPosition() - to).LengthSquared();
        });
    }

    // Turns `ball` into a bomb of `size` where it lies and returns the balls its area takes
    // (bombs never are), as a held bomb shows them.
    std::vector<const Ball*> AreaOf(Ball* ball, BombType size) {
        ball->InitBomb(size);
        Steps(2);
        gm->SetBombArea(ball);
        Steps(3);
        std::vector<const Ball*> taken;
        for (const Ball* listed : gm->GetBombModel(size)->GetBombAreaBalls()) {
            if (listed != ball && listed->ballType != BallType::Bomb) taken.push_back(listed);
        }
        gm->DisableBombArea(ball);
        return taken;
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
                // A ball is numbered one past the spawn place it was dealt at.
                if (std::abs(x - SpawnGrid::Place(ball->ballNum - 1).x) > kOnColumn) ++off;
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

TEST_F(SettledFieldTest, BombAreasTakeTheirShareOfASettledFullField) {
    struct Size {
        BombType size;
        double meanLow, meanHigh;  // the mean count over all fields
        int low, high;             // every single count
        std::vector<int> counts;
    };
    std::vector<Size> sizes = {{BombType::BombS, 7.0, 9.0, 5, 11, {}},
                               {BombType::BombM, 10.0, 16.0, 8, 20, {}},
                               {BombType::BombL, 19.0, 24.0, 16, 27, {}}};
    std::vector<int> rowCounts;
    int wholeFields = 0;
    // Two places inside the pile: its middle and low on the left.
    const engine::Vec2 places[] = {{0.0f, -0.6f}, {-1.0f, -1.8f}};
    for (int stage : kStages) {
        for (uint64_t seed : kSeeds) {
            SCOPED_TRACE("stage " + std::to_string(stage) + " seed " + std::to_string(seed));
            StartSettled(stage, seed);
            for (engine::Vec2 place : places) {
                for (Size& s : sizes) {
                    Ball* ball = NearestFreeBall(place);
                    ASSERT_NE(ball, nullptr);
                    const engine::Vec2 at = ball->LocalPosition();
                    const std::vector<const Ball*> taken = AreaOf(ball, s.size);
                    s.counts.push_back(static_cast<int>(taken.size()));
                    if (s.size == BombType::BombM) {
                        // The cross's row: the balls level with the bomb.
                        int row = 0;
                        for (const Ball* t : taken) row += std::abs(t->LocalPosition().y - at.y) < 0.5f ? 1 : 0;
                        rowCounts.push_back(row);
                    }
                    ball->InitBall(BallType::Green, ball->ballNum);  // back to a plain ball for the next size
                }
            }
            // The whole-field bomb takes every other piece on the field.
            Ball* ball = NearestFreeBall(places[0]);
            ASSERT_NE(ball, nullptr);
            int others = 0;
            for (const Ball* live : LiveBalls()) others += live != ball && live->ballType != BallType::Bomb ? 1 : 0;
            EXPECT_EQ(static_cast<int>(AreaOf(ball, BombType::BombXL).size()), others);
            ++wholeFields;
        }
    }
    for (const Size& s : sizes) {
        SCOPED_TRACE("bomb size " + std::to_string(ToInt(s.size)));
        const double mean = Mean(s.counts);
        RecordProperty("meanTaken" + std::to_string(ToInt(s.size)), std::to_string(mean));
        EXPECT_GE(mean, s.meanLow);
        EXPECT_LE(mean, s.meanHigh);
        for (int count : s.counts) {
            EXPECT_GE(count, s.low);
            EXPECT_LE(count, s.high);
        }
    }
    // One row of a field seven balls wide: at most six besides the bomb, give or take a ball
    // that lies a little high or low.
    EXPECT_LE(Mean(rowCounts), 7.0);
    EXPECT_GE(Mean(rowCounts), 4.0);
    EXPECT_EQ(wholeFields, static_cast<int>(std::size(kStages) * std::size(kSeeds)));
}

}  // namespace
}  // namespace berrova::testing
