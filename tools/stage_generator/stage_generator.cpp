/*
 * Designs the stage records and writes them out as the text of the stage table. DesignStage first
 * settles what holds for the whole stage in a shared context, then builds one record per mission
 * step from it. The other functions loop over the stages, append the text lines and supply the
 * committed calibration when the caller gives none.
 */
#include "stage_generator/stage_generator.h"

#include <stdexcept>

#include "definitions/data_master.h"
#include "stage_data/stage_table_text.h"
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

using PlaceStep = Placement (*)(const StageContext&, int, StageInfo&, DesignRandom&);
// In the order the field is built: boxes first, reapers and webs last.
constexpr PlaceStep kObstacleSteps[] = {
    PlaceWalls, PlaceRocks, PlaceBatsAndGhosts, PlaceUfos, PlaceJelly, PlaceFrogs, PlaceIce,
    PlaceTimeBombs, PlaceJails, PlaceReapers, PlaceWebs, PlaceBoss, PlaceDrops,
};

}  // namespace

std::vector<StageInfo> DesignStage(int stage, uint64_t seed, const StageAdjustment& adjustment) {
    // Seeded from the seed and the stage number, so a stage can be designed without the others.
    // Within it the choices draw from this one sequence, and an added or removed draw shifts those
    // that follow.
    DesignRandom rng(StageSeed(seed, stage));
    StageContext ctx;
    ctx.stage = stage;
    ctx.difficulty = StageDifficulty(stage);
    ctx.breather = IsBreatherStage(stage);
    ctx.timed = IsTimedStage(stage);
    ChooseMissionPlans(ctx, rng);
    ChooseColors(ctx, rng);
    ChooseBallCount(ctx, rng);
    // Needs the plans chosen above: it sizes the family list to them and may turn a plan into
    // Obstacles.
    ChooseFamilies(ctx, rng);

    std::vector<StageInfo> steps;
    for (int step = 0; step < ctx.stepCount; ++step) {
        StageInfo record;
        record.stageNum = stage;
        record.mapType = ctx.mapType;
        record.ballCount = ctx.ballCount;
        // The limit comes before the goals because star and score goals are sized from TurnsWorth
        // of the record.
        ChooseLimit(ctx, step, record, rng);
        ApplyGoalPlan(ctx, step, record, rng);
        ChooseColorWeights(ctx, record, rng);
        for (PlaceStep place : kObstacleSteps) place(ctx, step, record, rng);
        // Last, what playtests found the design needs: the goals and limits sized above stay
        // what they are designed to be, and the stage moves only by this.
        ApplyAdjustment(adjustment, record);
        // Has to run before the goal types are derived, so that they reflect the goals left on the
        // panel.
        FitGoalPanel(record);
        ChooseScoreMax(record);
        record.goalTypes = DeriveGoalTypes(record);
        steps.push_back(record);
    }
    return steps;
}

std::vector<StageInfo> DesignAllStages(uint64_t seed) { return DesignAllStages(seed, CommittedCalibration()); }

std::vector<StageInfo> DesignAllStages(uint64_t seed, const StageCalibration& calibration) {
    std::vector<StageInfo> all;
    for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
        for (StageInfo& record : DesignStage(stage, seed, calibration.For(stage))) all.push_back(record);
    }
    return all;
}

std::string GenerateStageTable(uint64_t seed) { return GenerateStageTable(seed, CommittedCalibration()); }

std::string GenerateStageTable(uint64_t seed, const StageCalibration& calibration) {
    std::string text;
    for (const StageInfo& record : DesignAllStages(seed, calibration)) {
        AppendStageLine(record, text);
        text += '\n';
    }
    return text;
}

const StageCalibration& CommittedCalibration() {
    // If the read throws, the static stays uninitialised and the next call tries again.
    static const StageCalibration committed = [] {
        std::string error;
        std::optional<StageCalibration> read = ReadCalibrationFile(CommittedCalibrationFile(), error);
        if (!read) throw std::runtime_error(error);
        return *read;
    }();
    return committed;
}

}  // namespace berrova::stagegen
