#pragma once
// Level design as code. A stage is designed in steps, one function per concern:
// difficulty, colours, ball count, limit, goals, mission steps and one placement
// step per obstacle family. Everything draws from the stage's own DesignRandom.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stage_data/stage_info.h"
#include "stage_generator/design_random.h"

namespace berrova::stagegen {

// What a stage asks for, before it is turned into goal columns.
enum class GoalPlan { Star, Score, StarScore, Special, StarSpecial, Combo, Over, ClearAll };

struct StageContext {
    int stage = 0;
    int difficulty = 0;   // 0 (first stage) .. 1000
    bool breather = false;
    bool timed = false;
    int colorCount = 0;
    std::array<bool, 5> colors{};  // which colours appear
    int ballCount = 0;
    int mapType = 0;
    int stepCount = 1;
    std::vector<GoalPlan> plans;   // one per mission step
};

// --- Difficulty: a slow rise with a ten-stage wave; stages 1, 11, 21 ... and 6, 16 ... are breathers.
int StageDifficulty(int stage);
bool IsBreatherStage(int stage);

// --- Colours: 3 to 5 of them, more as stages rise; lesson stages with a fixed
// opening hold exactly the colours of that opening.
void ChooseColors(StageContext& ctx, DesignRandom& rng);
bool HasFixedOpening(int stage);
int FixedOpeningBallCount(int stage);
// Weights of the colour mix; goal colours of hard stages come a little more often.
void ChooseColorWeights(const StageContext& ctx, StageInfo& record, DesignRandom& rng);

// --- Ball count (35-59) and field layout.
void ChooseBallCount(StageContext& ctx, DesignRandom& rng);

// --- Limit type for the whole stage, limit value per step.
bool IsTimedStage(int stage);
void ChooseLimit(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
// Turns a limit is worth when sizing goals (a chain every 2.5 seconds on a clock).
int TurnsWorth(const StageInfo& record);

// --- Goals.
void ChooseMissionPlans(StageContext& ctx, DesignRandom& rng);
void ApplyGoalPlan(const StageContext& ctx, GoalPlan plan, StageInfo& record, DesignRandom& rng);
// Balls one turn is expected to burst on a field of that many colours.
int BallsPerTurn(int colorCount);
// The score scale the lobby shows star marks on.
void ChooseScoreMax(StageInfo& record);

// --- Obstacle families. Each places its family on a step and says whether it did.
// None of them places anything yet: the families are added to the table one by one.
enum class Placement { None, Placed };
Placement PlaceRocks(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceBatsAndGhosts(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceJelly(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceBoss(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceUfos(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceWalls(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceFrogs(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceIce(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceWebs(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceJails(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceReapers(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceTimeBombs(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
Placement PlaceDrops(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);

// --- Design rules every generated record keeps beyond the table checks; one text per broken rule.
std::vector<std::string> DesignProblems(const StageInfo& record);

}  // namespace berrova::stagegen
