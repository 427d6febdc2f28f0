#pragma once
// The stage database: reads the stage table text into one record per stage and
// mission step, adds the built-in records of the ranked modes and answers every
// question about a stage. Lookups never fail: a stage or step the table does not
// have yields the default record for that stage number.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "definitions/data_master.h"
#include "stage_data/goal_set.h"
#include "stage_data/stage_info.h"
#include "stage_data/stage_map.h"

namespace berrova {

class DBManager {
public:
    using LimitType = DataMaster::LimitType;
    template <size_t N>
    using Ints = std::array<int32_t, N>;

    // The name SaveDBText writes in the data folder.
    static constexpr std::string_view kSavedTableName = "newStageDB.csv";
    // Stage number whose lookup always gives the default record.
    static constexpr int32_t kAlwaysDefaultStage = 9999;

    DBManager() = default;
    // `stageTable` is the stage table text set with the scene; `dataFolder` is where
    // SaveDBText writes (the profile folder in the game).
    explicit DBManager(std::string stageTable, std::filesystem::path dataFolder = {});

    // The live instance of the running scene, or null.
    static DBManager* getInstance();

    void SetStageTableText(std::string text) { stageTable_ = std::move(text); }
    const std::string& StageTableText() const { return stageTable_; }
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

    // Reads the stage table text, then adds the seven ranked records.
    void InitAdv();
    // Empties the three maps and reads `text` into them.
    void InputDBData(std::string_view text);

    StageInfo GetStageInfo(int32_t stage, int32_t missionStep) const;
    bool IsContainStageData(int32_t stage, int32_t missionStep) const;
    // Index of the last mission step of a stage: 0, 1 or 2.
    int GetStepCount(int32_t stageNum) const;
    static int32_t GetStageKey(int32_t stageNum) { return stageNum; }
    static StageInfo CreateDefaultStageInfo() { return StageInfo{}; }

    // One table line for a record, without a newline.
    static std::string GetDBText(const StageInfo& stageInfo);
    // Writes every record with some colour weight to <data folder>/newStageDB.csv,
    // then re-reads the stage table text (dropping edits). When the file cannot be
    // written the failure is logged, the maps are kept as they are and false returned.
    bool SaveDBText();

    // Builds a record from every field but stageNum and stores it as InputNewDBData does.
    void SetTestMissionInfo(int32_t stageNum, int32_t actNum, LimitType limitType, GoalSet goalTypes,
                            int32_t limit, int32_t mapType, int32_t ballCount, Ints<5> starPers,
                            Ints<5> starGoals, Ints<4> specialGoals, Ints<3> rockCounts,
                            Ints<3> batCounts, Ints<3> ghostCounts, int32_t rockGoal, int32_t batGoal,
                            int32_t ghostGoal, Ints<10> jellyCounts, int32_t jellyGoal,
                            int32_t dropGoal, int32_t dropStart, int32_t dropType, int32_t scoreGoal,
                            int32_t bossCount, char16_t bossType, int32_t bossHp,
                            char16_t bossSpecialType, int32_t bossSpecialHp, int32_t ufoWall,
                            Ints<5> ufoGoals, int32_t ufoHp, int32_t ufoStart, int32_t overCount,
                            int32_t overGoal, Ints<5> clearStarGoals, int32_t comboGoal,
                            Ints<3> frogCounts, int32_t frogGoal, Ints<3> iceCounts,
                            int32_t snowBallCount, int32_t iceGoal, Ints<2> webCounts,
                            int32_t webGoal, Ints<5> jailCounts, int32_t jailHp, int32_t jailStart,
                            int32_t reaperCount, Ints<5> reaperLockCounts, Ints<5> reaperTypes,
                            int32_t reaperGoal, Ints<15> timeBombCounts, Ints<3> timeBombHps,
                            int32_t timeBombStart, int32_t timeBombGoal, int32_t scoreMax,
                            int32_t blockSectorJelly, int32_t blockSectorBox, int32_t blockSectorBat,
                            int32_t blockSectorGhost, int32_t blockSectorBoss, int32_t blockSectorUFO,
                            int32_t blockSectorWater1, int32_t blockSectorWater2,
                            int32_t blockSectorWater3, int32_t blockSectorWeb,
                            int32_t blockSectorJail, int32_t blockSectorSnow,
                            int32_t blockSectorIce1, int32_t blockSectorIce2,
                            int32_t blockSectorIce3, int32_t blockSectorTimeBomb1,
                            int32_t blockSectorTimeBomb2, int32_t blockSectorTimeBomb3);
    // Stores `info` under `index` for mission step actNum 0, 1 or 2; other steps store nothing.
    void InputNewDBData(int32_t index, int32_t actNum, const StageInfo& info);
    void DeleteDBData() {}

    // Table consistency checks for whoever edits the table: the first failing line
    // is logged ("InputDB Error, key:<stage>, <check>") and false returned.
    bool CheckDBData(std::string_view text) const;
    bool CheckDBData2(std::string_view text) const;

    // The three maps, by mission step 0, 1, 2.
    const StageMap& StageInfos() const { return stageInfos_; }
    const StageMap& StageInfosTwo() const { return stageInfosTwo_; }
    const StageMap& StageInfosThree() const { return stageInfosThree_; }

    // --- Field accessors, all by (stage, missionStep) through GetStageInfo.
    LimitType GetLimitType(int32_t stage, int32_t missionStep) const;
    int32_t GetLimitValue(int32_t stage, int32_t missionStep) const;
    GoalSet GetGoalType(int32_t stage, int32_t missionStep) const;
    Ints<5> GetStarPerList(int32_t stage, int32_t missionStep) const;
    Ints<5> GetStarGoalList(int32_t stage, int32_t missionStep) const;
    Ints<4> GetSpecialGoalList(int32_t stage, int32_t missionStep) const;
    int32_t GetGoalScore(int32_t stage, int32_t missionStep) const;
    int32_t GetJellyGoalCount(int32_t stage, int32_t missionStep) const;
    Ints<10> GetJellyStarList(int32_t stage, int32_t missionStep) const;
    int32_t GetGoalBossHp(int32_t stage, int32_t missionStep) const;
    int32_t GetBossHp(int32_t stage, int32_t missionStep) const;
    int32_t GetMaxScore(int32_t stage, int32_t missionStep) const;
    Ints<5> GetUFOGoalList(int32_t stage, int32_t missionStep) const;
    int32_t GetUFOHp(int32_t stage, int32_t missionStep) const;
    int32_t GetUFOStart(int32_t stage, int32_t missionStep) const;
    int32_t GetUFOGoalCount(int32_t stage, int32_t missionStep) const;
    int32_t GetOverGoal(int32_t stage, int32_t missionStep) const;
    int32_t GetOverCount(int32_t stage, int32_t missionStep) const;
    Ints<3> GetRockCounts(int32_t stage, int32_t missionStep) const;
    Ints<3> GetBatCounts(int32_t stage, int32_t missionStep) const;
    Ints<3> GetGhostCounts(int32_t stage, int32_t missionStep) const;
    int32_t GetRockGoalCount(int32_t stage, int32_t missionStep) const;
    int32_t GetBatGoalCount(int32_t stage, int32_t missionStep) const;
    int32_t GetGhostGoalCount(int32_t stage, int32_t missionStep) const;
    int32_t GetWallCount(int32_t stage, int32_t missionStep) const;
    char16_t GetSpecialBossType(int32_t stage, int32_t missionStep) const;
    char16_t GetBossType(int32_t stage, int32_t missionStep) const;
    std::string GetDropType(int32_t stage, int32_t missionStep) const;
    int32_t GetDropGoalCount(int32_t stage, int32_t missionStep) const;
    int32_t GetDropStartCount(int32_t stage, int32_t missionStep) const;
    int32_t GetComboGoalCount(int32_t stage, int32_t missionStep) const;
    int32_t GetBossCount(int32_t stage, int32_t missionStep) const;
    Ints<5> GetClearStarList(int32_t stage, int32_t missionStep) const;
    Ints<3> GetFrogCount(int32_t stage, int32_t missionStep) const;
    int32_t GetFrogGoalCount(int32_t stage, int32_t missionStep) const;
    Ints<3> GetIceCount(int32_t stage, int32_t missionStep) const;
    int32_t GetIceGoalCount(int32_t stage, int32_t missionStep) const;
    int32_t GetSnowBallCount(int32_t stage, int32_t missionStep) const;
    Ints<2> GetWebCounts(int32_t stage, int32_t missionStep) const;
    int32_t GetWebGoalCount(int32_t stage, int32_t missionStep) const;
    Ints<5> GetJailCounts(int32_t stage, int32_t missionStep) const;
    int32_t GetJailHpCount(int32_t stage, int32_t missionStep) const;
    int32_t GetJailGoalCount(int32_t stage, int32_t missionStep) const;
    int32_t GetJailStartCount(int32_t stage, int32_t missionStep) const;
    int32_t GetReaperCount(int32_t stage, int32_t missionStep) const;
    Ints<5> GetReaperLockCounts(int32_t stage, int32_t missionStep) const;
    Ints<5> GetReaperTypes(int32_t stage, int32_t missionStep) const;
    int32_t GetReaperGoalCount(int32_t stage, int32_t missionStep) const;
    Ints<15> GetTimeBombCounts(int32_t stage, int32_t missionStep) const;
    Ints<3> GetTimeBombHpCounts(int32_t stage, int32_t missionStep) const;
    int32_t GetTimeBombGoalCount(int32_t stage, int32_t missionStep) const;
    int32_t GetTimeBombStartCount(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorJelly(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorBox(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorBat(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorGhost(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorBoss(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorUFO(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorWater1(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorWater2(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorWater3(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorWeb(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorJail(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorSnow(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorIce1(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorIce2(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorIce3(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorTimeBomb1(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorTimeBomb2(int32_t stage, int32_t missionStep) const;
    std::string GetBlockSectorTimeBomb3(int32_t stage, int32_t missionStep) const;
    int32_t GetMapType(int32_t stage, int32_t missionStep) const;
    int32_t GetBallCount(int32_t stage, int32_t missionStep) const;

private:
    const StageMap& MapOfStep(int32_t missionStep) const;
    StageMap* MutableMapOfStep(int32_t actNum);
    // The stored record, or null when a lookup has to fall back to the default record.
    const StageInfo* Stored(int32_t stage, int32_t missionStep) const;
    template <typename Read>
    auto Field(int32_t stage, int32_t missionStep, Read read) const;
    void AddRankStageInfos();

    std::string stageTable_;
    std::filesystem::path dataFolder_;
    StageMap stageInfos_;
    StageMap stageInfosTwo_;
    StageMap stageInfosThree_;
};

}  // namespace berrova
