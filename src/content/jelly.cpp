// GameMaster: jelly covers: placing them (with the snow balls they share their passes with) on
// the opening field, their goal and the hit on a cover, which webs and frogs share.
#include <algorithm>

#include "content/jelly.h"
#include "content/obstacle_placement.h"
#include "play/ball.h"
#include "play/hud_flights.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

// Works in falling strictness: spaced passes while both kinds are left, then jelly in its sectors
// and anywhere, then snow in its sectors and anywhere. Jelly covers an existing ball, whereas snow
// adds a new ball at an existing one's position. Jelly whose colour matches no eligible ball stays
// unplaced.
void GameMaster::PlaceJellyAndSnow(std::array<int32_t, 10> jellyCounts, int snowCount) {
    int snowLeft = std::max(snowCount, 0);
    const auto snowAt = [&](const Ball& ball) {
        Ball* snow = CreateSnowBall();
        if (snow == nullptr) {
            // No ball could be had from the pool, so the rest of the snow is given up, which also
            // ends the loops that wait on snowLeft.
            snowLeft = 0;
            return;
        }
        snow->SetLocalPosition(ball.LocalPosition());
        --snowLeft;
    };
    // The first jelly entry with a count left whose colour is the ball's.
    const auto coverWithJelly = [&](Ball& ball) {
        for (int j = 0; j < static_cast<int>(jellyCounts.size()); ++j) {
            if (jellyCounts[static_cast<size_t>(j)] <= 0 || obstacles::jelly::ColourOfEntry(j) != ToInt(ball.BallKind())) {
                continue;
            }
            ball.AddCover(obstacles::jelly::LayersOfEntry(j));
            jelly.jellyList.push_back(&ball);
            --jellyCounts[static_cast<size_t>(j)];
            return true;
        }
        return false;
    };

    if (placement::AnyLeft(jellyCounts) && snowLeft > 0) {
        const int start = rand.Next(3, obstacles::jelly::kStartMax);
        const int gap = scatter::DrawGap(rand);
        int jellyCounter = 0;
        int snowCounter = 0;
        for (int pass = 0; pass < obstacles::jelly::kSpacedPasses && placement::AnyLeft(jellyCounts) && snowLeft > 0; ++pass) {
            // Loops by index and reads the size anew each time, because CreateSnowBall appends to
            // ballList and would invalidate iterators. The random start applies to the first pass;
            // later passes begin at 0.
            for (int i = pass == 0 ? start : 0; i < static_cast<int>(ballList.size()); ++i) {
                Ball* ball = ballList[static_cast<size_t>(i)];
                if (!IsEligibleForObstacle(ball)) continue;
                if (placement::AnyLeft(jellyCounts) && IsInConvertibleSectorJelly(ball->ballNum)) {
                    // The counter must exceed the gap: with a gap of 2, three balls are passed
                    // over and the fourth is tried. If no entry has its colour, the counter stays
                    // high, so the next candidate is tried at once, and this ball can still serve
                    // for snow.
                    if (jellyCounter > gap) {
                        if (coverWithJelly(*ball)) {
                            jellyCounter = 0;
                            // A ball just covered is not considered for snow in the same pass.
                            continue;
                        }
                    } else {
                        ++jellyCounter;
                    }
                }
                if (snowLeft > 0 && IsInConvertibleSectorSnowBall(ball->ballNum)) {
                    if (snowCounter > gap) {
                        snowAt(*ball);
                        snowCounter = 0;
                    } else {
                        ++snowCounter;
                    }
                }
            }
        }
    }
    // Spacing no longer counts here: the first round fills what it can inside the jelly sectors,
    // the second takes eligible balls anywhere.
    for (const bool isSectorPass : {true, false}) {
        for (int i = 0; i < static_cast<int>(ballList.size()) && placement::AnyLeft(jellyCounts); ++i) {
            Ball* ball = ballList[static_cast<size_t>(i)];
            if (!IsEligibleForObstacle(ball)) continue;
            if (isSectorPass && !IsInConvertibleSectorJelly(ball->ballNum)) continue;
            coverWithJelly(*ball);
        }
    }
    if (snowLeft > 0) {
        const int start = rand.Next(3, obstacles::jelly::kStartMax);
        for (int i = start; i < static_cast<int>(ballList.size()) && snowLeft > 0; ++i) {
            const Ball* ball = ballList[static_cast<size_t>(i)];
            if (IsEligibleForObstacle(ball) && IsInConvertibleSectorSnowBall(ball->ballNum)) snowAt(*ball);
        }
        // Starts from 0 and drops the sector rule, reaching balls the random start skipped.
        for (int i = 0; i < static_cast<int>(ballList.size()) && snowLeft > 0; ++i) {
            const Ball* ball = ballList[static_cast<size_t>(i)];
            if (IsEligibleForObstacle(ball)) snowAt(*ball);
        }
    }
}

void GameMaster::ResetJellyTargetCount() { LoadCountGoal(GoalType::Jelly); }

void GameMaster::ChangeJellyGoalCount(int value) { ChangeCountGoal(GoalType::Jelly, value); }

void GameMaster::CheckCompleteJellyGoal() { CheckCountGoal(GoalType::Jelly); }

// One hit takes one layer, with hp as the number of layers. From hp 2 it reports 1 left and no
// goal moves; from hp 1 it reports 0 left and the goals are updated. Balls without a cover return
// before any score is given.
void GameMaster::AttackJelly(Ball* ball, bool isPlaySE) {
    if (ball == nullptr || !ball->IsColorBall() || ball->hp <= 0) return;
    if (isPlaySE) Sound([](AudioManager& a) { a.PlayBlackJellySE(); });
    AddScore(DataMaster::jellyScore);
    const bool isLastLayer = ball->hp <= 1;
    ReportHit(*ball, 1, ball->hp - 1, isLastLayer);
    if (isLastLayer) {
        // The cover flies to its slot; the goal counts covered balls freed, not layers.
        ShowReleaseEffect_2(Hud(), ball, nullptr, true, false, BombType::End, 0, false);
        // List membership decides which goal is lowered: std::erase returns how many entries it
        // removed, so a jelly, frog or web goal moves only if the ball was listed there, and being
        // unlisted keeps it from counting twice.
        if (std::erase(jelly.jellyList, ball) > 0) ChangeJellyGoalCount(1);
        if (std::erase(frogs.frogList, ball) > 0) ChangeFrogGoalCount(1);
        if (std::erase(webs.webList, ball) > 0) ChangeWebGoalCount(1);
        CheckCompleteAll();
    }
    if (!ball->isCoverFrog && !ball->isCoverWeb) ball->PlayCoverOffEffect();
    // Read before Damage, like isLastLayer, so both describe the cover as it was when hit; the
    // web's release is then reported after the layer is taken off.
    const bool isWebGone = isLastLayer && ball->isCoverWeb;
    ball->Damage(1);
    if (isWebGone) ReportChange({.change = PieceChangeKind::Free, .ball = ball->ballNum, .piece = PieceKind::Web, .as = ball->ballNum});
}

}  // namespace berrova
