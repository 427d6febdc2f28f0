/*
 * Keeps the stage records in three maps, one per mission step, and answers questions about a stage
 * from them. InitAdv parses the table text into the maps and then puts the built-in ranked records
 * over it; until the maps are filled, every stage reads as the default record. Reads of a record
 * go through Stored, which yields it or null, and GetStageInfo and the field accessors replace
 * null by defaults. SaveDBText writes the maps out as table lines and runs InitAdv again after a
 * successful write.
 */
#include "stage_data/db_manager.h"

#include <algorithm>
#include <numeric>

#include "engine/log.h"
#include "engine/scene.h"
#include "stage_data/rank_stages.h"
#include "stage_data/stage_table_checks.h"
#include "stage_data/stage_table_text.h"
#include "stage_data/whole_file.h"

namespace berrova {
namespace {

// Summed wide and held at the int32 ends: table cells may hold any int32 each.
template <size_t N>
int32_t Sum(const std::array<int32_t, N>& values) {
    // The int64_t start value makes accumulate add in 64 bits; a plain 0 would add in int and
    // could overflow. Two cells of 2,000,000,000 sum to 4,000,000,000 and come back as
    // 2,147,483,647.
    const int64_t sum = std::accumulate(values.begin(), values.end(), int64_t{0});
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// True when at least one weight is 1 or more; zero and negative weights do not count. SaveDBText
// uses it to choose which records to write.
bool HasSomeColorWeight(const StageInfo& info) {
    return std::any_of(info.starPers.begin(), info.starPers.end(), [](int32_t w) { return w >= 1; });
}

// Returns true when the text has no problem under the given rules. Otherwise it logs the first one
// and returns false, and the search stops there, so a text with several problems shows them one
// run at a time.
bool ReportFirstProblem(std::string_view text, StageCheckRules rules) {
    const auto problems = FindStageTableProblems(text, rules, /*stopAtFirst=*/true);
    if (problems.empty()) return true;
    engine::Log().error("InputDB Error, key:{}, {}", problems.front().key, problems.front().check);
    return false;
}

}  // namespace

// Only stores the two values; nothing is parsed until InitAdv runs. The table text is kept as a
// member because InitAdv parses it afresh at each call, the one after a save included.
DBManager::DBManager(std::string stageTable, std::filesystem::path dataFolder)
    : stageTable_(std::move(stageTable)), dataFolder_(std::move(dataFolder)) {}

// Searches the current scene at each call and keeps no static pointer of its own.
DBManager* DBManager::getInstance() { return engine::FindInCurrentScene<DBManager>(); }

// The order matters: InputDBData clears all three maps, so ranked records added before it would be
// lost, and AddRankStageInfos has to see the table's lines to remove those that use a ranked
// number.
void DBManager::InitAdv() {
    InputDBData(stageTable_);
    AddRankStageInfos();
}

// Replaces the whole content of the maps, records put in by InputNewDBData included. Called on its
// own it leaves the built-in ranked records out; InitAdv adds them afterwards.
void DBManager::InputDBData(std::string_view text) {
    stageInfos_.Clear();
    stageInfosTwo_.Clear();
    stageInfosThree_.Clear();
    // Only the step 0 map is given room in advance: it takes the first line of each stage and all
    // the ranked records.
    stageInfos_.Reserve(static_cast<size_t>(DataMaster::stageCount) + rank_stages::kRows.size());

    // These three are reused for each line, so record may be read only after ReadTableLine has
    // returned Record; the other kinds leave the lambda before that.
    StageCells cells;
    StageInfo record;
    StageLineError error;
    ForEachTableLine(text, [&](int lineNumber, std::string_view line) {
        switch (ReadTableLine(line, cells, record, error)) {
            case StageLineKind::Blank:
                return;
            case StageLineKind::Ignored:
                engine::Log().warn("Stage table line {}: {}; line skipped", lineNumber, error.reason);
                return;
            case StageLineKind::Damaged:
                engine::Log().error("Stage table line {}: {}; line skipped", lineNumber, DescribeLineError(error));
                return;
            case StageLineKind::Record:
                break;
        }
        // A loose cell brings only a warning; the record is still stored below.
        if (const auto loose = FindLooseCell(cells)) {
            engine::Log().warn("Stage table line {}: {}", lineNumber, DescribeLineError(*loose));
        }
        // The first line of a stage is step 0, the second step 1, the third step 2; later ones drop.
        const int32_t key = GetStageKey(record.stageNum);
        // The && chain stops at the first map that accepts the record. With three lines for stage
        // 12, the first lands in stageInfos_, the second is refused there and lands in
        // stageInfosTwo_, and the third lands in stageInfosThree_. A fourth is refused by all
        // three and reaches the warning. The order of a stage's lines in the table therefore
        // decides their steps.
        if (!stageInfos_.TryAdd(key, record) && !stageInfosTwo_.TryAdd(key, record) &&
            !stageInfosThree_.TryAdd(key, record)) {
            engine::Log().warn("Stage table line {}: a fourth record of stage {}, which has three mission steps "
                               "already; line skipped",
                               lineNumber, record.stageNum);
        }
    });
}

// The reserved ranked stage numbers always hold the built-in records; a table line
// using one of them (a saved table holds them all) gives way, on every step.
void DBManager::AddRankStageInfos() {
    for (const rank_stages::RankStageRow& row : rank_stages::kRows) {
        bool erased = false;
        // All three maps are cleared of the number, without stopping at the first hit. A step 1 or
        // step 2 record left behind would still be found by MapOfStep and would raise GetStepCount
        // for the ranked stage.
        for (StageMap* map : {&stageInfos_, &stageInfosTwo_, &stageInfosThree_}) {
            if (map->Erase(row.stage)) erased = true;
        }
        if (erased) {
            engine::Log().warn("Stage table lines for ranked stage {} replaced by its built-in record", row.stage);
        }
        // A ranked row gives only the five fields set below and the stage number; everything else
        // keeps its default value.
        StageInfo info = CreateDefaultStageInfo();
        info.stageNum = row.stage;
        info.limitType = row.limitType;
        info.limit = row.limit;
        info.mapType = row.mapType;
        info.ballCount = row.ballCount;
        // Ranked records exist for step 0 only, so asking for a later step of such a stage gives
        // the defaults.
        stageInfos_.Put(GetStageKey(row.stage), info);
    }
}

// For reading: any step other than 1 or 2, such as -1 or 3, falls back to the step 0 map.
const StageMap& DBManager::MapOfStep(int32_t missionStep) const {
    switch (missionStep) {
        case 1: return stageInfosTwo_;
        case 2: return stageInfosThree_;
        default: return stageInfos_;
    }
}

// For writing: an unknown step gives null instead of the step 0 map, so a wrong number cannot
// overwrite a first step.
StageMap* DBManager::MutableMapOfStep(int32_t actNum) {
    switch (actNum) {
        case 0: return &stageInfos_;
        case 1: return &stageInfosTwo_;
        case 2: return &stageInfosThree_;
        default: return nullptr;
    }
}

// Returns null when the step has no record. It does not fall back to another step: a stage with
// one table line has nothing stored for step 1. kAlwaysDefaultStage counts as not stored, whatever
// the maps hold.
const StageInfo* DBManager::Stored(int32_t stage, int32_t missionStep) const {
    if (stage == kAlwaysDefaultStage) return nullptr;
    return MapOfStep(missionStep).Find(GetStageKey(stage));
}

// Returns a copy, so changes to it do not reach the maps. The default record is given the
// requested number, and the caller cannot tell from the result whether the stage was stored;
// IsContainStageData answers that from the map.
StageInfo DBManager::GetStageInfo(int32_t stage, int32_t missionStep) const {
    if (const StageInfo* stored = Stored(stage, missionStep)) return *stored;
    StageInfo info = CreateDefaultStageInfo();
    info.stageNum = stage;
    return info;
}

bool DBManager::IsContainStageData(int32_t stage, int32_t missionStep) const {
    return MapOfStep(missionStep).Contains(GetStageKey(stage));
}

// Gives the index of the last step, not the number of steps: a stage with three records returns 2,
// one with two returns 1. A stage with a single record and a stage with none both return 0. The
// highest map is asked first, so the first hit is the answer.
int DBManager::GetStepCount(int32_t stageNum) const {
    const int32_t key = GetStageKey(stageNum);
    if (stageInfosThree_.Contains(key)) return 2;
    if (stageInfosTwo_.Contains(key)) return 1;
    return 0;
}

// The warning does not stop the writing; the line is returned in any case, with the replaced
// letter.
std::string DBManager::GetDBText(const StageInfo& stageInfo) {
    if (!IsWritableLetter(stageInfo.bossType) || !IsWritableLetter(stageInfo.bossSpecialType)) {
        engine::Log().warn("Stage {}: a boss letter cannot stand in a table cell and is written as '0'",
                           stageInfo.stageNum);
    }
    return WriteStageLine(stageInfo);
}

// Returns false, with the maps unchanged, when no folder is set or the write fails.
bool DBManager::SaveDBText() {
    if (dataFolder_.empty()) {
        engine::Log().error("SaveDBText: no data folder is set; nothing written");
        return false;
    }
    std::string text;
    // The maps are written in step order because a table line carries no step: InputDBData tells
    // steps apart only by the order of a stage's lines.
    for (const StageMap* map : {&stageInfos_, &stageInfosTwo_, &stageInfosThree_}) {
        for (const auto& entry : *map) {
            // A record whose five colour weights are all below 1 is left out of the saved table.
            if (!HasSomeColorWeight(entry.info)) continue;
            text += GetDBText(entry.info);
            text += '\n';
        }
    }

    const std::filesystem::path target = dataFolder_ / kSavedTableName;
    // The whole text is built before the file is touched, and a failed write returns before
    // InitAdv, which would clear the maps.
    if (std::string error; !WriteWholeFile(target, text, error)) {
        engine::Log().error("SaveDBText: {}; the records in memory are kept", error);
        return false;
    }
    InitAdv();
    return true;
}

void DBManager::SetTestMissionInfo(
    int32_t stageNum, int32_t actNum, LimitType limitType, GoalSet goalTypes, int32_t limit,
    int32_t mapType, int32_t ballCount, Ints<5> starPers, Ints<5> starGoals, Ints<4> specialGoals,
    Ints<3> rockCounts, Ints<3> batCounts, Ints<3> ghostCounts, int32_t rockGoal, int32_t batGoal,
    int32_t ghostGoal, Ints<10> jellyCounts, int32_t jellyGoal, int32_t dropGoal, int32_t dropStart,
    int32_t dropType, int32_t scoreGoal, int32_t bossCount, char16_t bossType, int32_t bossHp,
    char16_t bossSpecialType, int32_t bossSpecialHp, int32_t ufoWall, Ints<5> ufoGoals, int32_t ufoHp,
    int32_t ufoStart, int32_t overCount, int32_t overGoal, Ints<5> clearStarGoals, int32_t comboGoal,
    Ints<3> frogCounts, int32_t frogGoal, Ints<3> iceCounts, int32_t snowBallCount, int32_t iceGoal,
    Ints<2> webCounts, int32_t webGoal, Ints<5> jailCounts, int32_t jailHp, int32_t jailStart,
    int32_t reaperCount, Ints<5> reaperLockCounts, Ints<5> reaperTypes, int32_t reaperGoal,
    Ints<15> timeBombCounts, Ints<3> timeBombHps, int32_t timeBombStart, int32_t timeBombGoal,
    int32_t scoreMax, int32_t blockSectorJelly, int32_t blockSectorBox, int32_t blockSectorBat,
    int32_t blockSectorGhost, int32_t blockSectorBoss, int32_t blockSectorUFO, int32_t blockSectorWater1,
    int32_t blockSectorWater2, int32_t blockSectorWater3, int32_t blockSectorWeb, int32_t blockSectorJail,
    int32_t blockSectorSnow, int32_t blockSectorIce1, int32_t blockSectorIce2, int32_t blockSectorIce3,
    int32_t blockSectorTimeBomb1, int32_t blockSectorTimeBomb2, int32_t blockSectorTimeBomb3) {
    // The values are matched to the members of StageInfo by position, so this list must follow
    // their declaration order, which differs from the parameter order: stageNum is the first
    // parameter but the third value. Most values are int32_t, so two of them swapped would still
    // compile and fill the wrong fields.
    const StageInfo info{
        limitType, goalTypes, stageNum, limit, mapType, ballCount, starPers, starGoals, specialGoals,
        rockCounts, batCounts, ghostCounts, rockGoal, batGoal, ghostGoal, jellyCounts, jellyGoal,
        dropGoal, dropStart, dropType, scoreGoal, bossCount, bossType, bossHp, bossSpecialType,
        bossSpecialHp, ufoWall, ufoGoals, ufoHp, ufoStart, overCount, overGoal, clearStarGoals,
        comboGoal, frogCounts, frogGoal, iceCounts, snowBallCount, iceGoal, webCounts, webGoal,
        jailCounts, jailHp, jailStart, reaperCount, reaperLockCounts, reaperTypes, reaperGoal,
        timeBombCounts, timeBombHps, timeBombStart, timeBombGoal, scoreMax, blockSectorJelly,
        blockSectorBox, blockSectorBat, blockSectorGhost, blockSectorBoss, blockSectorUFO,
        blockSectorWater1, blockSectorWater2, blockSectorWater3, blockSectorWeb, blockSectorJail,
        blockSectorSnow, blockSectorIce1, blockSectorIce2, blockSectorIce3, blockSectorTimeBomb1,
        blockSectorTimeBomb2, blockSectorTimeBomb3};
    InputNewDBData(stageNum, actNum, info);
}

// The index is used as the map key as it stands, and info.stageNum is not compared with it. An
// actNum outside 0 to 2 changes nothing and is not logged.
void DBManager::InputNewDBData(int32_t index, int32_t actNum, const StageInfo& info) {
    if (StageMap* map = MutableMapOfStep(actNum)) map->Put(index, info);
}

// Checks only the text it is given; the stored records are neither read nor changed. CheckDBData2
// differs just in the rule set.
bool DBManager::CheckDBData(std::string_view text) const {
    return ReportFirstProblem(text, StageCheckRules::Basic);
}

bool DBManager::CheckDBData2(std::string_view text) const {
    return ReportFirstProblem(text, StageCheckRules::Strict);
}

// --- Field accessors.

template <typename Read>
auto DBManager::Field(int32_t stage, int32_t missionStep, Read read) const {
    // Built on the first call and kept, so a missing stage costs no new default record each time.
    // Its stageNum is not set to the requested stage, which is why an accessor that needs the
    // number should go through GetStageInfo instead.
    static const StageInfo kDefault = CreateDefaultStageInfo();
    const StageInfo* stored = Stored(stage, missionStep);
    // The reader gets a reference but returns by value, so callers hold nothing that points into
    // the maps.
    return read(stored ? *stored : kDefault);
}

// Defines one accessor as a read of a single record r. The lambda captures nothing, so expr can
// use r but not stage, missionStep or the manager's members. Type is also the lambda's return
// type, and expr is converted to it.
#define BERROVA_FIELD(Type, Name, expr)                                              \
    Type DBManager::Name(int32_t stage, int32_t missionStep) const {                 \
        return Field(stage, missionStep, [](const StageInfo& r) -> Type { return expr; }); \
    }

// Some accessors compute their value. GetUFOGoalCount adds up the five goals. GetFrogGoalCount and
// GetIceGoalCount use the goal field only as a switch: with frogGoal 1 and frogCounts 2, 3, 4 the
// result is 9, with frogGoal 0 it is 0. GetDropType and the GetBlockSector accessors return the
// number as decimal text, so a default or stored 0 reads "0", not an empty string.
BERROVA_FIELD(DataMaster::LimitType, GetLimitType, r.limitType)
BERROVA_FIELD(int32_t, GetLimitValue, r.limit)
BERROVA_FIELD(GoalSet, GetGoalType, r.goalTypes)
BERROVA_FIELD(DBManager::Ints<5>, GetStarPerList, r.starPers)
BERROVA_FIELD(DBManager::Ints<5>, GetStarGoalList, r.starGoals)
BERROVA_FIELD(DBManager::Ints<4>, GetSpecialGoalList, r.specialGoals)
BERROVA_FIELD(int32_t, GetGoalScore, r.scoreGoal)
BERROVA_FIELD(int32_t, GetJellyGoalCount, r.jellyGoal)
BERROVA_FIELD(DBManager::Ints<10>, GetJellyStarList, r.jellyCounts)
BERROVA_FIELD(int32_t, GetGoalBossHp, r.bossHp)
BERROVA_FIELD(int32_t, GetBossHp, r.bossHp)
BERROVA_FIELD(int32_t, GetMaxScore, r.scoreMax)
BERROVA_FIELD(DBManager::Ints<5>, GetUFOGoalList, r.ufoGoals)
BERROVA_FIELD(int32_t, GetUFOHp, r.ufoHp)
BERROVA_FIELD(int32_t, GetUFOStart, r.ufoStart)
BERROVA_FIELD(int32_t, GetUFOGoalCount, Sum(r.ufoGoals))
BERROVA_FIELD(int32_t, GetOverGoal, r.overGoal)
BERROVA_FIELD(int32_t, GetOverCount, r.overCount)
BERROVA_FIELD(DBManager::Ints<3>, GetRockCounts, r.rockCounts)
BERROVA_FIELD(DBManager::Ints<3>, GetBatCounts, r.batCounts)
BERROVA_FIELD(DBManager::Ints<3>, GetGhostCounts, r.ghostCounts)
BERROVA_FIELD(int32_t, GetRockGoalCount, r.rockGoal)
BERROVA_FIELD(int32_t, GetBatGoalCount, r.batGoal)
BERROVA_FIELD(int32_t, GetGhostGoalCount, r.ghostGoal)
BERROVA_FIELD(int32_t, GetWallCount, r.ufoWall)
BERROVA_FIELD(char16_t, GetSpecialBossType, r.bossSpecialType)
BERROVA_FIELD(char16_t, GetBossType, r.bossType)
BERROVA_FIELD(std::string, GetDropType, std::to_string(r.dropType))
BERROVA_FIELD(int32_t, GetDropGoalCount, r.dropGoal)
BERROVA_FIELD(int32_t, GetDropStartCount, r.dropStart)
BERROVA_FIELD(int32_t, GetComboGoalCount, r.comboGoal)
BERROVA_FIELD(int32_t, GetBossCount, r.bossCount)
BERROVA_FIELD(DBManager::Ints<5>, GetClearStarList, r.clearStarGoals)
BERROVA_FIELD(DBManager::Ints<3>, GetFrogCount, r.frogCounts)
BERROVA_FIELD(int32_t, GetFrogGoalCount, r.frogGoal <= 0 ? 0 : Sum(r.frogCounts))
BERROVA_FIELD(DBManager::Ints<3>, GetIceCount, r.iceCounts)
BERROVA_FIELD(int32_t, GetIceGoalCount, r.iceGoal <= 0 ? 0 : Sum(r.iceCounts))
BERROVA_FIELD(int32_t, GetSnowBallCount, r.snowBallCount)
BERROVA_FIELD(DBManager::Ints<2>, GetWebCounts, r.webCounts)
BERROVA_FIELD(int32_t, GetWebGoalCount, r.webGoal)
BERROVA_FIELD(DBManager::Ints<5>, GetJailCounts, r.jailCounts)
BERROVA_FIELD(int32_t, GetJailHpCount, r.jailHp)
BERROVA_FIELD(int32_t, GetJailGoalCount, Sum(r.jailCounts))
BERROVA_FIELD(int32_t, GetJailStartCount, Sum(r.jailCounts))
BERROVA_FIELD(int32_t, GetReaperCount, r.reaperCount)
BERROVA_FIELD(DBManager::Ints<5>, GetReaperLockCounts, r.reaperLockCounts)
BERROVA_FIELD(DBManager::Ints<5>, GetReaperTypes, r.reaperTypes)
BERROVA_FIELD(int32_t, GetReaperGoalCount, r.reaperGoal)
BERROVA_FIELD(DBManager::Ints<15>, GetTimeBombCounts, r.timeBombCounts)
BERROVA_FIELD(DBManager::Ints<3>, GetTimeBombHpCounts, r.timeBombHps)
BERROVA_FIELD(int32_t, GetTimeBombGoalCount, r.timeBombGoal)
BERROVA_FIELD(int32_t, GetTimeBombStartCount, r.timeBombStart)
BERROVA_FIELD(std::string, GetBlockSectorJelly, std::to_string(r.blockSectorJelly))
BERROVA_FIELD(std::string, GetBlockSectorBox, std::to_string(r.blockSectorBox))
BERROVA_FIELD(std::string, GetBlockSectorBat, std::to_string(r.blockSectorBat))
BERROVA_FIELD(std::string, GetBlockSectorGhost, std::to_string(r.blockSectorGhost))
BERROVA_FIELD(std::string, GetBlockSectorBoss, std::to_string(r.blockSectorBoss))
BERROVA_FIELD(std::string, GetBlockSectorUFO, std::to_string(r.blockSectorUFO))
BERROVA_FIELD(std::string, GetBlockSectorWater1, std::to_string(r.blockSectorWater1))
BERROVA_FIELD(std::string, GetBlockSectorWater2, std::to_string(r.blockSectorWater2))
BERROVA_FIELD(std::string, GetBlockSectorWater3, std::to_string(r.blockSectorWater3))
BERROVA_FIELD(std::string, GetBlockSectorWeb, std::to_string(r.blockSectorWeb))
BERROVA_FIELD(std::string, GetBlockSectorJail, std::to_string(r.blockSectorJail))
BERROVA_FIELD(std::string, GetBlockSectorSnow, std::to_string(r.blockSectorSnow))
BERROVA_FIELD(std::string, GetBlockSectorIce1, std::to_string(r.blockSectorIce1))
BERROVA_FIELD(std::string, GetBlockSectorIce2, std::to_string(r.blockSectorIce2))
BERROVA_FIELD(std::string, GetBlockSectorIce3, std::to_string(r.blockSectorIce3))
BERROVA_FIELD(std::string, GetBlockSectorTimeBomb1, std::to_string(r.blockSectorTimeBomb1))
BERROVA_FIELD(std::string, GetBlockSectorTimeBomb2, std::to_string(r.blockSectorTimeBomb2))
BERROVA_FIELD(std::string, GetBlockSectorTimeBomb3, std::to_string(r.blockSectorTimeBomb3))
BERROVA_FIELD(int32_t, GetMapType, r.mapType)
BERROVA_FIELD(int32_t, GetBallCount, r.ballCount)

#undef BERROVA_FIELD

}  // namespace berrova
