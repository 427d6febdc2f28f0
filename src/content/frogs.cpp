// GameMaster: frogs: placing them on the opening field, their goal, and the spreading of frogs
// and ice after a chain (still to come).
#include "content/frogs.h"
#include "content/obstacle_placement.h"
#include "play/ball.h"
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

// Filled in when frogs and ice land.
void GameMaster::CheckDiffuceBlock() {}

}  // namespace berrova
