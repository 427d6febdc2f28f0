/*
 * Feeds stage table text to DBManager and checks the records it stores, the values its getters
 * give and the file it saves. Most tests build lines with TableLine, load them through InputDBData
 * and compare the getters with the cells that were set. Others hand the text to the constructor
 * and call InitAdv, after which the ranked records stand beside those of the table. A stage has up
 * to three records, steps 0 to 2, kept in three maps of which StageInfos is the first. Messages
 * count as results too, so a LogCapture is created before the call whose messages it must catch.
 */
#include "stage_data/db_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"
#include "engine/scene.h"
#include "rich_record.h"
#include "stage_data/stage_table_text.h"
#include "table_lines.h"
#include "engine/temporary_folder.h"

namespace berrova {
namespace {

using G = DataMaster::GoalType;
using testing::JoinLines;
using testing::TableLine;

// The lines of stage 12 are split by one of stage 13, so a record's step comes from how many lines
// of its own stage came before it, not from lines being neighbours. Limits 10, 11 and 12 become
// steps 0, 1 and 2, and 13 is dropped.
TEST(DBManagerRead, UpToThreeLinesPerStageBecomeMissionSteps) {
    engine::LogCapture log;
    DBManager db;
    db.InputDBData(JoinLines({
        TableLine(12).Set(2, 10).Text(),
        TableLine(13).Text(),
        TableLine(12).Set(2, 11).Text(),
        TableLine(12).Set(2, 12).Text(),
        TableLine(12).Set(2, 13).Text(),  // a fourth line changes nothing
    }));
    EXPECT_EQ(db.GetLimitValue(12, 0), 10);
    EXPECT_EQ(db.GetLimitValue(12, 1), 11);
    EXPECT_EQ(db.GetLimitValue(12, 2), 12);
    EXPECT_TRUE(log.Contains("Stage table line 5: a fourth record of stage 12"));
    // The step count is the highest step, not the number of records: three records give 2 and one
    // gives 0. Stage 14 has none and gives 0 as well, so only IsContainStageData tells a stage
    // with one record from a missing one.
    EXPECT_EQ(db.GetStepCount(12), 2);
    EXPECT_EQ(db.GetStepCount(13), 0);
    EXPECT_EQ(db.GetStepCount(14), 0);
    EXPECT_TRUE(db.IsContainStageData(13, 0));
    EXPECT_FALSE(db.IsContainStageData(13, 1));
    // Any step other than 1 and 2 reads step 0.
    EXPECT_EQ(db.GetLimitValue(12, 3), 10);
    EXPECT_EQ(db.GetLimitValue(12, -1), 10);
}

TEST(DBManagerRead, SkipsLinesThatAreNotRecordsAndSaysWhy) {
    engine::LogCapture log;
    TableLine spacer(20);
    // Columns 3 to 7 are the five colour weights. With all of them 0 the line counts as a spacer
    // row, although it has a stage number and 136 cells.
    for (size_t c = 3; c < 8; ++c) spacer.Set(c, 0);
    DBManager db;
    db.InputDBData(JoinLines({
        TableLine(20).DropLast().Text(),
        TableLine(21).Append("5").Text(),
        TableLine(22).Set(0, "").Text(),
        spacer.Text(),
        "",
        " \r",
        TableLine(23).Text(),
        TableLine(24).Text().substr(0, 100),
    }));
    // Covers two lines at once: the one with a cell too few and the spacer row both carry stage
    // 20.
    EXPECT_FALSE(db.IsContainStageData(20, 0));
    EXPECT_FALSE(db.IsContainStageData(21, 0));
    EXPECT_EQ(db.StageInfos().Size(), 1u);
    EXPECT_TRUE(db.IsContainStageData(23, 0));
    // Damaged lines are errors; heading and spacer rows, kept out by design, are warnings;
    // blank lines say nothing.
    EXPECT_EQ(log.Count(spdlog::level::err), 3);
    EXPECT_EQ(log.Count(spdlog::level::warn), 2);
    EXPECT_TRUE(log.Contains("line 1: 135 cells, a record has 136; line skipped"));
    EXPECT_TRUE(log.Contains("line 2: 137 cells, a record has 136"));
    EXPECT_TRUE(log.Contains("line 3: blank stage number"));
    EXPECT_TRUE(log.Contains("line 4: all five colour weights are 0"));
    // Where character 100 falls decides how many cells are left, so the expected number is worked
    // out from the cut text itself: its commas plus one.
    const std::string truncated = TableLine(24).Text().substr(0, 100);
    EXPECT_TRUE(log.Contains("line 8: " + std::to_string(std::count(truncated.begin(), truncated.end(), ',') + 1) +
                             " cells, a record has 136"));
}

// Cells the writer never writes so are read as the table format says, with a warning.
TEST(DBManagerRead, LooseCellsAreReadAndWarnedAbout) {
    engine::LogCapture log;
    DBManager db;
    db.InputDBData(JoinLines({
        TableLine(1).Set(1, "m").Text(),
        TableLine(2).Set(45, "AB").Text(),
        TableLine(3).Set(47, "\xEC\x95\x88\xEB\x85\x95").Text(),
        TableLine(4).Set(1, "T").Set(45, "\xEC\x95\x88").Text(),
    }));
    EXPECT_EQ(db.GetLimitType(1, 0), DataMaster::LimitType::Time);
    // Of several characters the first one is kept: "AB" reads as A, and the two Korean characters
    // in column 47 read as the first of them.
    EXPECT_EQ(db.GetBossType(2, 0), u'A');
    EXPECT_EQ(db.GetSpecialBossType(3, 0), u'\uC548');
    EXPECT_EQ(db.GetBossType(4, 0), u'\uC548');
    EXPECT_EQ(log.Count(spdlog::level::warn), 3);
    EXPECT_EQ(log.Count(spdlog::level::err), 0);
    EXPECT_TRUE(log.Contains("line 1: column 1 (limitType): \"m\" is neither M (turns) nor T (seconds)"));
    EXPECT_TRUE(log.Contains("line 2: column 45 (bossType): \"AB\" holds more than one character"));
    EXPECT_TRUE(log.Contains("line 3: column 47 (bossSpecialType)"));
}

// The second load must drop stage 1 and start counting steps afresh. Its two lines of stage 2
// become steps 0 and 1, hence a step count of 1.
TEST(DBManagerRead, ReplacesEverythingReadBefore) {
    DBManager db;
    db.InputDBData(TableLine(1).Text());
    db.InputDBData(TableLine(2).Text() + "\n" + TableLine(2).Text());
    EXPECT_FALSE(db.IsContainStageData(1, 0));
    EXPECT_EQ(db.GetStepCount(2), 1);
}

// The ball count is column 135, the last cell, so the carriage return of a Windows line end lands
// right behind it. Left in place, it would turn 44 into "44\r", which is no integer, and the line
// would be lost. Stage 6 keeps the 49 that TableLine puts there.
TEST(DBManagerRead, WindowsLineEndsStillReadTheBallCount) {
    DBManager db;
    db.InputDBData(TableLine(5).Set(135, 44).Text() + "\r\n" + TableLine(6).Text() + "\r\n");
    EXPECT_EQ(db.GetBallCount(5, 0), 44);
    EXPECT_EQ(db.GetBallCount(6, 0), 49);
}

// The bad line sits between two good ones, so a reader that stopped at the damage would lose stage
// 8, and one that threw away the whole table would lose stage 1 too.
TEST(DBManagerRead, DamagedLineIsSkippedWithItsPlaceLoggedAndTheRestLoads) {
    struct Case {
        size_t column;
        const char* cell;
        const char* logged;
    };
    // An empty letter cell is an error, while one with too many characters is only a warning. ED
    // A0 80 is not valid UTF-8, so no character can be read from it. Such bytes, and the carriage
    // return in the last case, are logged in escaped form.
    const Case cases[] = {
        {17, "two", "line 2: column 17 (rockCounts): \"two\" is not an integer"},
        {0, "7a", "line 2: column 0 (stageNum)"},
        {45, "", "line 2: column 45 (bossType)"},
        {47, "", "line 2: column 47 (bossSpecialType)"},
        {45, "\xED\xA0\x80", "line 2: column 45 (bossType): \"\\xED\\xA0\\x80\" does not start"},
        {135, "x\r", "line 2: column 135 (ballCount): \"x\\r\" is not an integer"},
    };
    // Log and manager are new for each case, so the single error counted below belongs to this
    // cell and nothing remains from the case before.
    for (const Case& c : cases) {
        engine::LogCapture log;
        DBManager db;
        db.InputDBData(JoinLines({TableLine(1).Text(), TableLine(7).Set(c.column, c.cell).Text(),
                                  TableLine(8).Text()}));
        EXPECT_FALSE(db.IsContainStageData(7, 0)) << c.logged;
        EXPECT_TRUE(db.IsContainStageData(1, 0));
        EXPECT_TRUE(db.IsContainStageData(8, 0));
        EXPECT_EQ(log.Count(spdlog::level::err), 1);
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
}

// Each case changes one cell of a line that asks for nothing, and the whole set is compared, so an
// extra goal fails the test just as a missing one does.
TEST(DBManagerRead, GoalSetFollowsTheGoalColumns) {
    struct Case {
        size_t column;
        int value;
        G goal;
    };
    // The last row sets the rock goal to -1 and still expects Rock: a value other than 0 is enough
    // there, it need not be positive.
    const Case cases[] = {
        {10, 5, G::Star},        {15, 1, G::Special},   {26, 2, G::Rock},      {27, 1, G::Bat},
        {28, 1, G::Ghost},       {39, 3, G::Jelly},     {40, 2, G::Drop},      {43, 900, G::Score},
        {46, 30, G::Boss},       {55, 2, G::UFO},       {58, 1, G::Over},      {61, 1, G::ClearAllStar},
        {64, 4, G::Combo},       {68, 1, G::Frog},      {73, 1, G::Ice},       {76, 2, G::SpiderWeb},
        {79, 1, G::Jail},        {95, 1, G::Reaper},    {48, 1, G::TimeBomb},  {26, -1, G::Rock},
    };
    for (const Case& c : cases) {
        DBManager db;
        db.InputDBData(TableLine(30).Set(c.column, c.value).Text());
        EXPECT_EQ(db.GetGoalType(30, 0), GoalSet({c.goal})) << "column " << c.column;
    }
    // Columns that place things without asking for them add no goal.
    DBManager db;
    db.InputDBData(TableLine(31).Set(17, 4).Set(44, 1).Set(65, 3).Set(83, 2).Set(84, 1).Set(96, 2).Text());
    EXPECT_TRUE(db.GetGoalType(31, 0).Empty());
}

// Stage 9999 is stored, and IsContainStageData says so, yet lookups answer with the default
// record: its limit reads 0, not the 33 in the table. For stage 40, steps 1 and 2 are missing and
// give the default too; they do not fall back to step 0.
TEST(DBManagerLookup, MissingStageAndStage9999GiveTheDefaultRecord) {
    DBManager db;
    db.InputDBData(JoinLines({TableLine(9999).Set(2, 33).Text(), TableLine(40).Text()}));
    EXPECT_TRUE(db.IsContainStageData(9999, 0));

    StageInfo expected;  // the default record
    for (auto [stage, step] : {std::pair{9999, 0}, std::pair{41, 0}, std::pair{40, 1}, std::pair{40, 2}}) {
        // The default record carries the stage number that was asked for, so the comparison of
        // whole records needs it set here.
        expected.stageNum = stage;
        EXPECT_EQ(db.GetStageInfo(stage, step), expected) << stage << " step " << step;
        EXPECT_EQ(db.GetLimitValue(stage, step), 0);
    }
    const StageInfo d = DBManager::CreateDefaultStageInfo();
    EXPECT_EQ(d.limitType, DataMaster::LimitType::Turn);
    EXPECT_EQ(d.ballCount, 49);
    EXPECT_TRUE(d.goalTypes.Empty());
    EXPECT_EQ(d.starPers, (std::array<int32_t, 5>{200, 200, 200, 200, 200}));

    // The single-field getters must agree with the default record for a missing stage. Many of
    // these defaults are not 0, such as 1000000 walls or the character '0' for a boss type, so a
    // caller cannot detect a missing stage by testing for zero.
    EXPECT_EQ(db.GetDropType(41, 0), "222222222");
    EXPECT_EQ(db.GetBlockSectorJelly(41, 0), "222222222");
    EXPECT_EQ(db.GetBlockSectorTimeBomb3(9999, 0), "222222222");
    EXPECT_EQ(db.GetBossType(41, 0), u'0');
    EXPECT_EQ(db.GetSpecialBossType(41, 0), u'0');
    EXPECT_EQ(db.GetWallCount(41, 0), 1000000);
    EXPECT_EQ(db.GetReaperTypes(41, 0), (std::array<int32_t, 5>{222222, 222222, 222222, 222222, 222222}));
    EXPECT_EQ(db.GetJellyStarList(41, 0), (std::array<int32_t, 10>{}));
}

TEST(DBManagerLookup, ComputedCounts) {
    DBManager db;
    db.InputDBData(JoinLines({
        // frogs and ice placed, no frog or ice goal; jails with a stray start cell
        TableLine(50).Set(65, 2).Set(66, 3).Set(69, 1).Set(70, 1).Set(77, 2).Set(80, 1).Set(83, 9).Text(),
        TableLine(51).Set(65, 2).Set(67, 3).Set(68, 1).Set(69, 4).Set(73, 1).Set(50, 1).Set(53, 2).Text(),
    }));
    // Stage 50 places 2 + 3 frogs in columns 65 and 66, but its frog goal in column 68 is 0, so
    // the count is 0 rather than 5. Ice follows the same rule with column 73.
    EXPECT_EQ(db.GetFrogGoalCount(50, 0), 0);
    EXPECT_EQ(db.GetIceGoalCount(50, 0), 0);
    // Both jail counts are 2 + 1 = 3, from columns 77 and 80. The 9 in column 83 stays in the
    // record as jailStart but does not enter GetJailStartCount.
    EXPECT_EQ(db.GetJailGoalCount(50, 0), 3);
    EXPECT_EQ(db.GetJailStartCount(50, 0), 3);
    EXPECT_EQ(db.GetStageInfo(50, 0).jailStart, 9);
    // With the goals set, the placed pieces are added up: frogs 2 + 3 = 5 and ice 4. UFOs are 1 +
    // 2 = 3 from columns 50 and 53.
    EXPECT_EQ(db.GetFrogGoalCount(51, 0), 5);
    EXPECT_EQ(db.GetIceGoalCount(51, 0), 4);
    EXPECT_EQ(db.GetUFOGoalCount(51, 0), 3);
    EXPECT_EQ(db.GetUFOGoalCount(50, 0), 0);
}

// Cells may hold any int32, so the sums can leave that range, and overflow of a signed int is
// undefined in C++. The sums must stop at the nearest end instead: INT32_MAX + INT32_MAX gives
// INT32_MAX. The frog goal in column 68 is set because the count would otherwise be 0 whatever the
// cells hold.
TEST(DBManagerLookup, ComputedCountsOfHugeCellsHoldAtTheInt32Ends) {
    const std::string top = std::to_string(INT32_MAX);
    const std::string bottom = std::to_string(INT32_MIN);
    DBManager db;
    db.InputDBData(JoinLines({
        TableLine(60).Set(50, top).Set(51, top).Set(77, top).Set(78, 5).Set(65, top).Set(66, 1).Set(68, 1).Text(),
        TableLine(61).Set(50, bottom).Set(51, -1).Set(77, bottom).Set(78, bottom).Text(),
    }));
    EXPECT_EQ(db.GetUFOGoalCount(60, 0), INT32_MAX);
    EXPECT_EQ(db.GetJailGoalCount(60, 0), INT32_MAX);
    EXPECT_EQ(db.GetFrogGoalCount(60, 0), INT32_MAX);
    // The lower end holds in the same way: INT32_MIN + -1 stays INT32_MIN.
    EXPECT_EQ(db.GetUFOGoalCount(61, 0), INT32_MIN);
    EXPECT_EQ(db.GetJailStartCount(61, 0), INT32_MIN);
}

// The map is walked in the order of insertion, not of the keys: the table's stage 1 comes first,
// then the seven ranked stages, with 9906 before 9903.
TEST(DBManagerInit, AddsTheRankedRecordsInOrder) {
    DBManager db(TableLine(1).Text());
    db.InitAdv();
    struct Row {
        int stage;
        DataMaster::LimitType limitType;
        int limit, mapType, ballCount;
    };
    const Row rows[] = {
        {9901, DataMaster::LimitType::Turn, 20, 2, 50}, {9902, DataMaster::LimitType::Turn, 15, 0, 50},
        {9906, DataMaster::LimitType::Turn, 15, 0, 44}, {9903, DataMaster::LimitType::Time, 60, 2, 44},
        {9904, DataMaster::LimitType::Time, 60, 0, 44}, {9905, DataMaster::LimitType::Time, 60, 0, 44},
        {9907, DataMaster::LimitType::Time, 60, 0, 44},
    };
    ASSERT_EQ(db.StageInfos().Size(), 8u);
    auto entry = db.StageInfos().begin();
    EXPECT_EQ(entry->key, 1);
    for (const Row& row : rows) {
        ++entry;
        // Starting from a default StageInfo and setting five fields also proves that a ranked
        // record leaves the remaining fields at their defaults.
        StageInfo expected;
        expected.stageNum = row.stage;
        expected.limitType = row.limitType;
        expected.limit = row.limit;
        expected.mapType = row.mapType;
        expected.ballCount = row.ballCount;
        EXPECT_EQ(entry->key, row.stage);
        EXPECT_EQ(entry->info, expected) << row.stage;
        EXPECT_EQ(db.GetStageInfo(row.stage, 0), expected);
    }
}

// Stage 9903 has two table lines, so a step 1 record must go as well as step 0; a step count of 0
// shows that it did. The message names only ranked stages that the table really held, so 9901 is
// not mentioned. Size 8 is stage 2 plus the seven ranked stages.
TEST(DBManagerInit, TableLinesOfRankedStagesGiveWayToTheBuiltInRecords) {
    engine::LogCapture log;
    DBManager db(JoinLines({TableLine(9903).Set(2, 99).Text(), TableLine(9903).Set(2, 98).Text(),
                            TableLine(2).Text()}));
    db.InitAdv();
    EXPECT_EQ(db.GetLimitValue(9903, 0), 60);
    EXPECT_EQ(db.GetLimitType(9903, 0), DataMaster::LimitType::Time);
    EXPECT_EQ(db.GetStepCount(9903), 0);
    EXPECT_TRUE(log.Contains("ranked stage 9903"));
    EXPECT_FALSE(log.Contains("ranked stage 9901"));
    EXPECT_EQ(db.StageInfos().Size(), 8u);
}

TEST(DBManagerEdit, InputNewDBDataStoresByStepAndReplaces) {
    DBManager db;
    db.InputDBData(TableLine(3).Set(2, 10).Text());
    StageInfo edited = testing::RichRecord(3);
    db.InputNewDBData(3, 0, edited);
    EXPECT_EQ(db.GetStageInfo(3, 0), edited);
    db.InputNewDBData(3, 2, edited);
    // Step 2 is stored although step 1 is missing, and the count is still 2, since it follows the
    // highest step and not the number of records.
    EXPECT_EQ(db.GetStepCount(3), 2);
    // Storing ignores steps outside 0 to 2. Lookups treat such steps as step 0, so the check below
    // makes sure that neither call wrote there.
    db.InputNewDBData(4, 3, edited);
    db.InputNewDBData(4, -1, edited);
    EXPECT_FALSE(db.IsContainStageData(4, 0));
    // The key is the index given, whatever the record says.
    db.InputNewDBData(60, 1, edited);
    EXPECT_TRUE(db.IsContainStageData(60, 1));
    EXPECT_EQ(db.GetStageInfo(60, 1).stageNum, 3);
}

// Many neighbouring parameters have the same type, so two swapped arguments would compile without
// complaint. The distinct values of the record make the comparison fail instead. Anyone adding a
// field to StageInfo has to extend this list in the same order.
TEST(DBManagerEdit, SetTestMissionInfoTakesEveryFieldInRecordOrder) {
    const StageInfo r = testing::RichRecord(88);
    DBManager db;
    db.SetTestMissionInfo(
        88, 1, r.limitType, r.goalTypes, r.limit, r.mapType, r.ballCount, r.starPers, r.starGoals,
        r.specialGoals, r.rockCounts, r.batCounts, r.ghostCounts, r.rockGoal, r.batGoal, r.ghostGoal,
        r.jellyCounts, r.jellyGoal, r.dropGoal, r.dropStart, r.dropType, r.scoreGoal, r.bossCount,
        r.bossType, r.bossHp, r.bossSpecialType, r.bossSpecialHp, r.ufoWall, r.ufoGoals, r.ufoHp,
        r.ufoStart, r.overCount, r.overGoal, r.clearStarGoals, r.comboGoal, r.frogCounts, r.frogGoal,
        r.iceCounts, r.snowBallCount, r.iceGoal, r.webCounts, r.webGoal, r.jailCounts, r.jailHp,
        r.jailStart, r.reaperCount, r.reaperLockCounts, r.reaperTypes, r.reaperGoal, r.timeBombCounts,
        r.timeBombHps, r.timeBombStart, r.timeBombGoal, r.scoreMax, r.blockSectorJelly,
        r.blockSectorBox, r.blockSectorBat, r.blockSectorGhost, r.blockSectorBoss, r.blockSectorUFO,
        r.blockSectorWater1, r.blockSectorWater2, r.blockSectorWater3, r.blockSectorWeb,
        r.blockSectorJail, r.blockSectorSnow, r.blockSectorIce1, r.blockSectorIce2, r.blockSectorIce3,
        r.blockSectorTimeBomb1, r.blockSectorTimeBomb2, r.blockSectorTimeBomb3);
    EXPECT_EQ(db.GetStageInfo(88, 1), r);
    EXPECT_FALSE(db.IsContainStageData(88, 0));
}

class DBManagerSave : public ::testing::Test {
protected:
    std::string ReadSaved() const {
        // Binary mode keeps the line ends exactly as they were written, on Windows too.
        std::ifstream in(folder_ / "newStageDB.csv", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Must stay declared before folder_, which is initialised from it: members are set up in the
    // order of declaration. It also has to live as long as the test uses the path.
    const engine::TemporaryFolder folder{"berrova-stage-save"};
    const std::filesystem::path folder_ = folder.Path();
};

TEST_F(DBManagerSave, SavedTableReadsBackToTheSameRecords) {
    // Stage 1 has a value in nearly every field and stage 2 has three records, so the round trip
    // passes through all three maps.
    const std::string table = JoinLines({WriteStageLine(testing::RichRecord(1)), TableLine(2).Text(),
                                         TableLine(2).Set(2, 5).Text(), TableLine(2).Set(2, 6).Text()});
    DBManager db(table, folder_);
    db.InitAdv();
    ASSERT_TRUE(db.SaveDBText());
    const std::string saved = ReadSaved();
    EXPECT_EQ(saved.find("newStage"), std::string::npos);
    EXPECT_EQ(saved.back(), '\n');

    // Created after the save, so that the message checked at the end can only come from loading
    // the saved text.
    engine::LogCapture log;
    DBManager reread(saved, folder_);
    reread.InitAdv();
    auto same = [](const StageMap& a, const StageMap& b) {
        // The loop tests only the end of a, so with unequal sizes j could run past the end of b.
        // Walking both maps side by side also makes a changed order count as a difference.
        if (a.Size() != b.Size()) return false;
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            if (i->key != j->key || !(i->info == j->info)) return false;
        }
        return true;
    };
    EXPECT_TRUE(same(db.StageInfos(), reread.StageInfos()));
    EXPECT_TRUE(same(db.StageInfosTwo(), reread.StageInfosTwo()));
    EXPECT_TRUE(same(db.StageInfosThree(), reread.StageInfosThree()));
    // The saved table holds the ranked records, which give way to the built-in ones.
    EXPECT_TRUE(log.Contains("ranked stage 9907"));
}

TEST_F(DBManagerSave, LeavesOutRecordsWithoutColourWeightsAndDropsEdits) {
    DBManager db(TableLine(1).Text(), folder_);
    db.InitAdv();
    StageInfo noColours;
    noColours.stageNum = 70;
    noColours.starPers = {0, 0, 0, 0, 0};
    db.InputNewDBData(70, 0, noColours);
    // One weight of 1 is enough for a record to be written. With all five at 0, stage 70 would
    // read back as a spacer row, so it is left out.
    StageInfo weak = noColours;
    weak.stageNum = 71;
    weak.starPers = {0, 0, 0, 1, 0};
    db.InputNewDBData(71, 1, weak);
    ASSERT_TRUE(db.SaveDBText());

    const std::string saved = ReadSaved();
    // Searching back from position 0 matches only at the very start of the text, and the next
    // check covers the start of later lines. A plain search for "70," would also hit cells that
    // merely end in 70.
    EXPECT_EQ(saved.rfind("70,", 0), std::string::npos);
    EXPECT_EQ(saved.find("\n70,"), std::string::npos);
    EXPECT_NE(saved.find("\n71,"), std::string::npos);
    EXPECT_NE(saved.find("\n9901,"), std::string::npos);
    // Saving re-reads the stage table text, so the edits are gone from memory.
    EXPECT_FALSE(db.IsContainStageData(71, 1));
    EXPECT_TRUE(db.IsContainStageData(1, 0));
}

// A successful save drops the edits by reading the table again, so a failed one must not get that
// far, or stage 5 would be lost both on disk and in memory. The missing folder is not created
// either.
TEST_F(DBManagerSave, UnwritableFolderKeepsTheEditsAndReportsFailure) {
    engine::LogCapture log;
    DBManager db(TableLine(1).Text(), folder_ / "missing");
    db.InitAdv();
    db.InputNewDBData(5, 0, testing::RichRecord(5));
    EXPECT_FALSE(db.SaveDBText());
    EXPECT_TRUE(db.IsContainStageData(5, 0));
    EXPECT_TRUE(log.Contains("newStageDB.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "missing"));

    // Without a folder there is nowhere to write, and saving reports failure in the same way.
    DBManager noFolder(TableLine(1).Text());
    noFolder.InitAdv();
    EXPECT_FALSE(noFolder.SaveDBText());
}

// The lookup goes through the scene: it gives null with no scene, null again while the scene holds
// no DBManager, and then the very object that was added.
TEST(DBManagerInstance, FoundInTheLiveScene) {
    EXPECT_EQ(DBManager::getInstance(), nullptr);
    engine::Scene scene;
    EXPECT_EQ(DBManager::getInstance(), nullptr);
    DBManager& added = scene.Emplace<DBManager>(TableLine(1).Text());
    EXPECT_EQ(DBManager::getInstance(), &added);
}

}  // namespace
}  // namespace berrova
