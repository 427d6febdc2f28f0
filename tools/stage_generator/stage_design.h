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
// Obstacles: only the goals of the step's obstacle families.
enum class GoalPlan { Star, Score, StarScore, Special, StarSpecial, Combo, Over, ClearAll, Obstacles };

// The obstacle families a mission step may carry. The water and ice bosses are bosses of their
// own look; a step has at most one kind of boss.
enum class Family { Rocks, Bats, Ghosts, Jelly, Ufos, Boss, Webs, Jails, Reapers, Ice, TimeBombs, Snow, Frogs,
                    WaterBoss, IceBoss };
inline constexpr int kFamilyCount = 15;
inline constexpr bool IsBossFamily(Family f) { return f == Family::Boss || f == Family::WaterBoss || f == Family::IceBoss; }
struct FamilySet {
    std::array<bool, kFamilyCount> on{};
    bool Has(Family f) const { return on[static_cast<size_t>(f)]; }
    void Add(Family f) { on[static_cast<size_t>(f)] = true; }
    bool HasBoss() const { return Has(Family::Boss) || Has(Family::WaterBoss) || Has(Family::IceBoss); }
    int Count() const {
        int n = 0;
        for (bool b : on) n += b ? 1 : 0;
        return n;
    }
};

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
    std::vector<FamilySet> families;  // one per mission step
};

// --- Difficulty: a slow rise with a ten-stage wave; stages 1, 11, 21 ... and 6, 16 ... are breathers.
int StageDifficulty(int stage);
bool IsBreatherStage(int stage);
// The ten-stage wave's part of a stage's difficulty (-100 on a breather up to +180 on a peak).
int StageWave(int stage);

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
// The goals of a step's plan; a step that also carries obstacle families asks for less of them.
void ApplyGoalPlan(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng);
// Balls one turn is expected to burst on a field of that many colours.
int BallsPerTurn(int colorCount);
// The score scale the lobby shows star marks on.
void ChooseScoreMax(StageInfo& record);

// --- Obstacle families.
// Which families each step carries: every family first on the stage whose lesson teaches it
// (FirstStageOf), then more of them as the difficulty rises and fewer on breathers. A step whose
// families bring goals of their own may drop its colour and score goals (GoalPlan::Obstacles).
void ChooseFamilies(StageContext& ctx, DesignRandom& rng);
int FirstStageOf(Family family);
// Stages that teach something else, kept free of these families.
bool IsOtherLessonStage(int stage);
// Stages that teach: a lesson of a family or of something else, or a family's first stage.
bool IsTeachingStage(int stage);
// A sector code (nine digits, '1' allowed) from the patterns a family may use at a difficulty.
// `reachesBottom`: the family may be placed in the bottom band too.
int32_t SectorCode(int difficulty, bool gentle, bool reachesBottom, DesignRandom& rng);
// Goal slots the HUD shows for a record (it lays out at most five); fewer star colours when over.
int GoalSlotCount(const StageInfo& record);
void FitGoalPanel(StageInfo& record);

// Each places its family on a step and says whether it did.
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
