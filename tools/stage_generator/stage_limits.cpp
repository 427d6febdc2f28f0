/*
 * Chooses the ball count, field shape and limit of a stage from its number, colours and
 * difficulty. ChooseBallCount fills the shared context and needs the colour count set first.
 * ChooseLimit fills one step's record, and TurnsWorth turns that limit into turns so goals can be
 * sized alike on both kinds of stage.
 */
#include <algorithm>

#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

int RoundTo(int value, int step) { return (value + step / 2) / step * step; }

}  // namespace

void ChooseBallCount(StageContext& ctx, DesignRandom& rng) {
    if (HasFixedOpening(ctx.stage)) {
        ctx.ballCount = FixedOpeningBallCount(ctx.stage);
        ctx.mapType = 0;
        return;
    }
    // More colours need a fuller field to keep chains long enough.
    const int low = 36 + 3 * ctx.colorCount;   // 45, 48, 51
    const int high = 41 + 3 * ctx.colorCount;  // 50, 53, 56
    ctx.ballCount = rng.Range(low, high);
    // Now and then a shaped field, which holds fewer balls.
    ctx.mapType = 0;
    if (ctx.stage > 120 && ctx.stage % 15 == 0) {
        // Cycles through shapes 1 to 3: stage 135 gives 1, 150 gives 2 and 165 gives 3.
        ctx.mapType = 1 + (ctx.stage / 15) % 3;
        ctx.ballCount = std::min(ctx.ballCount, 48);
    }
    ctx.ballCount = std::clamp(ctx.ballCount, 35, 59);
}

bool IsTimedStage(int stage) { return stage == 49 || (stage > 30 && stage % 7 == 0); }

void ChooseLimit(const StageContext& ctx, int step, StageInfo& record, DesignRandom& rng) {
    const int d = ctx.difficulty;
    // Later mission steps are shorter: the field is already warm.
    const bool laterStep = step > 0;
    if (ctx.timed) {
        record.limitType = DataMaster::LimitType::Time;
        // At difficulty 500, off a breather and with a roll of 0, this is 90 - 20 = 70 seconds; a
        // later step gets 42, rounded to 40.
        int seconds = 90 - 40 * d / 1000 + (ctx.breather ? 10 : 0) + 5 * rng.Range(-1, 1);
        if (laterStep) seconds = seconds * 6 / 10;
        record.limit = std::max(laterStep ? 30 : 45, RoundTo(seconds, 5));
    } else {
        record.limitType = DataMaster::LimitType::Turn;
        int turns = 30 - 12 * d / 1000 + (ctx.breather ? 3 : 0) + rng.Range(-1, 1);
        if (laterStep) turns = turns * 6 / 10;
        record.limit = std::max(laterStep ? 10 : 15, turns);
    }
}

int TurnsWorth(const StageInfo& record) {
    // A turn is taken as two and a half seconds, so 60 seconds count as 24 turns.
    return record.limitType == DataMaster::LimitType::Time ? record.limit * 2 / 5 : record.limit;
}

}  // namespace berrova::stagegen
