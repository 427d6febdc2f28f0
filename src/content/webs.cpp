// GameMaster: spider webs: placing them on the opening field, where each pins its ball, and their
// goal. A web is a cover: its hits are jelly's (jelly.cpp), and its last one sets the ball free.
#include "content/obstacle_placement.h"
#include "content/webs.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "tutorial/lessons.h"

namespace berrova {

void GameMaster::PlaceWebs(std::array<int32_t, 2> counts) {
    if (StageNum() == lessons::kWebStage && placement::AnyLeft(counts)) {
        if (Ball* ball = FindBallBySpawnNumber(obstacles::webs::kLessonBall); IsEligibleForObstacle(ball)) {
            Spin(*ball, 1);
            if (counts[0] > 0) {
                --counts[0];
            } else {
                --counts[1];
            }
        }
    }
    if (!placement::AnyLeft(counts)) return;
    const scatter::Kind kind = placement::FieldKind(
        ballList, [&] { return placement::AnyLeft(counts); },
        [&](const Ball& ball) { return IsInConvertibleSectorSpiderWeb(ball.ballNum); },
        [&](Ball& ball, scatter::Pass) {
            const size_t strength = counts[0] > 0 ? 0 : 1;
            Spin(ball, static_cast<int>(strength) + 1);
            --counts[strength];
            return true;
        });
    scatter::Place(rand, {}, kind);
}

void GameMaster::Spin(Ball& ball, int strength) {
    ball.AddWeb(strength);
    webs.webList.push_back(&ball);
    ReportChange({.change = PieceChangeKind::Pin, .ball = ball.ballNum, .piece = PieceKind::Web});
}

void GameMaster::ResetWebTargetCount() { LoadCountGoal(GoalType::SpiderWeb); }

void GameMaster::ChangeWebGoalCount(int value) { ChangeCountGoal(GoalType::SpiderWeb, value); }

void GameMaster::CheckCompleteWebGoal() { CheckCountGoal(GoalType::SpiderWeb); }

}  // namespace berrova
