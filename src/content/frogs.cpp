// GameMaster: frogs: placing them on the opening field, their goal, and the spreading of frogs,
// ice and the water and ice bosses' attack after a chain.
#include <array>

#include "content/frogs.h"
#include "content/obstacle_hits.h"
#include "content/obstacle_placement.h"
#include "play/ball.h"
#include "play/hud_flights.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

void GameMaster::PlaceFrogs(std::array<int32_t, 3> counts) {
    static_assert(obstacles::frogs::kKinds == 3);
    placement::PlaceKindsBySector(
        *this, counts, {&frogs.convertibleSectorFrog1, &frogs.convertibleSectorFrog2, &frogs.convertibleSectorFrog3},
        obstacles::frogs::kPlacement, [this](Ball& ball, size_t kind) {
            // Frog kinds count from 1.
            ball.AddFrog(static_cast<int>(kind) + 1, false);
            frogs.frogList.push_back(&ball);
        });
}

void GameMaster::ResetFrogTargetCount() { LoadCountGoal(GoalType::Frog); }

void GameMaster::ChangeFrogGoalCount(int value) { ChangeCountGoal(GoalType::Frog, value); }

void GameMaster::CheckCompleteFrogGoal() { CheckCountGoal(GoalType::Frog); }

void GameMaster::CheckDiffuceBlock() {
    // Counters run only while frogs of their kind are about.
    if (frogs.frogList.empty()) frogs.frogCounter1 = frogs.frogCounter2 = 0;
    if (!ice.iceList.empty()) DiffuseIce();
    if (LiveBoss() != nullptr) DiffuseBlockFromBoss();
    if (!frogs.frogList.empty()) {
        AddAllFrogTurn();
        DiffuseFrog();
    }
}

void GameMaster::AddAllFrogTurn() {
    for (Ball* frog : frogs.frogList) {
        if (!IsLive(frog) || !frog->isCoverFrog) continue;
        frog->SetFrogTurn(frog->frogType == 2 ? frogs.frogCounter2 : frogs.frogCounter1);
    }
}

void GameMaster::DiffuseFrog() {
    if (isStageClear) return;
    namespace rules = obstacles::frogs;
    std::array<bool, rules::kKinds + 1> exists{};
    for (const Ball* frog : frogs.frogList) {
        if (IsLive(frog) && frog->isCoverFrog && frog->frogType >= 1 && frog->frogType <= rules::kKinds) {
            exists[static_cast<size_t>(frog->frogType)] = true;
        }
    }
    // Kind 1 spreads every third chain, kind 2 every second, kind 3 every chain.
    if (!exists[1]) {
        frogs.frogCounter1 = 0;
    } else if (frogs.frogCounter1 < 2) {
        ++frogs.frogCounter1;
    } else {
        frogs.frogCounter1 = 0;
        SpreadFrog(1);
    }
    if (!exists[2]) {
        frogs.frogCounter2 = 0;
    } else if (frogs.frogCounter2 <= 0) {
        ++frogs.frogCounter2;
    } else {
        frogs.frogCounter2 = 0;
        SpreadFrog(2);
    }
    if (exists[3]) SpreadFrog(3);
}

void GameMaster::SpreadFrog(int kind) {
    // From a frog of this kind if one has a free ball beside it; else from any covered ball, else
    // from any fruit.
    enum class Source { FrogOfKind, Covered, AnyFruit };
    const auto passes = [kind](Source source, const Ball& ball) {
        switch (source) {
            case Source::FrogOfKind: return ball.isCoverFrog && ball.frogType == kind;
            case Source::Covered: return ball.hp >= 1;
            case Source::AnyFruit: return true;
        }
        return false;
    };
    for (const Source source : {Source::FrogOfKind, Source::Covered, Source::AnyFruit}) {
        for (Ball* from : ballList) {
            if (!IsLive(from) || !from->IsColorBall() || !passes(source, *from)) continue;
            Ball* next = FirstSpreadTarget(from->WorldPosition(), obstacles::kHitReach);
            if (next == nullptr) continue;
            CoverWithFrog(next, kind, obstacles::frogs::SpreadTurnOfKind(kind), from);
            return;
        }
    }
}

void GameMaster::CoverWithFrog(Ball* ball, int kind, int turn, Ball* from) {
    ball->AddFrog(kind, true);
    ball->SetFrogTurn(turn);
    frogs.frogList.push_back(ball);
    ++frogs.leftFrogCount;
    Hud().ChangeFrogGoalCount(frogs.leftFrogCount, false);
    ReportChange({.change = PieceChangeKind::Spread, .ball = ball->ballNum, .piece = PieceKind::Frog,
                  .from = from != nullptr ? from->ballNum : 0});
    if (from != nullptr) ShowReleaseEffect_2(Hud(), from, ball, true, true, BombType::End, 0, false);
}

}  // namespace berrova
