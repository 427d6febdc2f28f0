// GameMaster: jail balls: placing them on the opening field, their goal and setting them free.
#include <algorithm>
#include <numeric>

#include "content/jails.h"
#include "content/obstacle_placement.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/hud_flights.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"
#include "tutorial/lessons.h"

namespace berrova {

// Takes the first colour that still has jails to make, or repeats the last colour once all are
// used up. With counts {0, 2, 1} the first two jails get colour 1, the third colour 2, and further
// ones colour 2 again.
void GameMaster::MakeJailBall(Ball* ball, int jailHp) {
    int colour = jails.lastJailColour;
    for (int c = 0; c < static_cast<int>(jails.jailGoalCounts.size()); ++c) {
        if (jails.jailGoalCounts[static_cast<size_t>(c)] > 0) {
            colour = c;
            break;
        }
    }
    jails.lastJailColour = colour;
    ball->InitUFO(colour, 1, GetUfoIndex());
    ball->InitJailBall(jailHp);
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball, ball->hp);
    jails.leftJailCountAll = std::max(jails.leftJailCountAll - 1, 0);
    int& perColour = jails.jailGoalCounts[static_cast<size_t>(colour)];
    // Held at 0 because a repeated colour has no count left to take from.
    perColour = std::max(perColour - 1, 0);
}

void GameMaster::PlaceJails(int count, int jailHp) {
    int left = count;
    jails.lastJailColour = 0;
    const bool isLesson = StageNum() == lessons::kJailStage;
    if (isLesson && left > 0) {
        if (Ball* ball = FindBallBySpawnNumber(obstacles::jails::kLessonBall); IsEligibleForObstacle(ball)) {
            // The lesson's jail is always green.
            constexpr auto green = static_cast<size_t>(obstacles::jails::kLessonColour);
            // MakeJailBall picks its colour from the counts, so they are swapped for a single
            // green one during the call and then restored, less one green. Counts {2, 1, 0, 0, 0}
            // become {0, 1, 0, 0, 0} for the call and {2, 0, 0, 0, 0} afterwards.
            const std::array<int, 5> kept = jails.jailGoalCounts;
            jails.jailGoalCounts = {};
            jails.jailGoalCounts[green] = 1;
            MakeJailBall(ball, jailHp);
            jails.jailGoalCounts = kept;
            jails.jailGoalCounts[green] = std::max(jails.jailGoalCounts[green] - 1, 0);
            --left;
        }
    }
    // Both callbacks share left by reference, so placing stops at the requested number, with the
    // lesson's jail already taken off.
    const scatter::Kind kind = placement::FieldKind(
        ballList, [&] { return left > 0; },
        [&](const Ball& ball) { return IsInConvertibleSectorJail(ball.ballNum); },
        [&](Ball& ball, scatter::Pass) {
            MakeJailBall(&ball, jailHp);
            --left;
            return true;
        });
    scatter::Place(rand, {}, isLesson ? placement::SparingSpawnNumbers(ballList, kind, obstacles::jails::kLessonFreeFirst,
                                                                    obstacles::jails::kLessonFreeLast) : kind);
}

void GameMaster::ResetJailTargetCount() {
    const DBManager* db = DBManager::getInstance();
    const int stage = StageNum();
    // Two separate tallies: leftJailCount is the goal, lowered as jails are freed, while
    // jailGoalCounts and leftJailCountAll track the jails still to be made and are lowered by
    // MakeJailBall.
    jails.leftJailCount = db != nullptr ? db->GetJailGoalCount(stage, missionStep) : 0;
    const auto perColour = db != nullptr ? db->GetJailCounts(stage, missionStep) : DBManager::Ints<5>{};
    for (size_t c = 0; c < jails.jailGoalCounts.size(); ++c) jails.jailGoalCounts[c] = perColour[c];
    jails.leftJailCountAll = std::accumulate(perColour.begin(), perColour.end(), 0);
    Hud().InitJailCountSlots(jails.leftJailCount);
    Hud().ChangeJailGoalCount(jails.leftJailCount, false);
}

void GameMaster::ChangeJailGoalCount(int value) { ChangeCountGoal(GoalType::Jail, value); }

void GameMaster::CheckCompleteJailGoal() { CheckCountGoal(GoalType::Jail); }

void GameMaster::FreeJailBall(Ball* ball) {
    if (!IsLive(ball) || ball->ballType != BallType::UFO || ball->lockCount <= 0) return;
    // The jail flies to its goal slot and a fruit of its colour takes its place.
    KillBall(ball);
    ShowReleaseEffect_2(Hud(), ball, nullptr, true, false, BombType::End, 0, false);
    Ball* fruit = CreateTypeBall(ball->ufoType);
    if (fruit != nullptr) {
        fruit->SetLocalPosition(ball->LocalPosition());
        // The fruit must be listed before CheckCompleteAll below, since the clear-star test scans
        // ballList for colours still on the field.
        ballList.push_back(fruit);
    }
    ReportChange({.change = PieceChangeKind::Free, .ball = ball->ballNum, .piece = PieceKind::Jail,
                  .as = fruit != nullptr ? fruit->ballNum : 0});
    // Counts even when no fruit could be created; the jail is gone either way.
    ChangeJailGoalCount(1);
    ResetUFOHpUI(ball->ufoIndex);
    // Its body goes with it, so the fruit in its place is not pushed away.
    ball->DisableBody();
    DestroyBall(ball);
    // Comes last, so the tests see the lowered count and the field with the jail already replaced.
    CheckCompleteAll();
}

}  // namespace berrova
