// Stored counters that a damaged store or a cloud payload left at the ends of the
// int range: the operations that count on from them hold at the end instead of
// wrapping around to the other end.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/scene_object.h"
#include "profile/daily_bonus.h"
#include "profile/date_source.h"
#include "profile/game_progress.h"
#include "profile/player_info_manager.h"
#include "profile/profile_fixture.h"
#include "profile/recording_calls.h"

namespace berrova {
namespace {

class CounterLimitsTest : public testing::ProfileTest {
protected:
    PlayerInfoManager& Profile() {
        PlayerInfoManager& p = MakeProfile();
        p.SetOutsideCalls(calls.Bind());
        return p;
    }
    testing::RecordingCalls calls;
};

TEST_F(CounterLimitsTest, CountersAtTheTopStayThere) {
    struct Case {
        const char* name;
        const char* key;
        std::function<void(PlayerInfoManager&, engine::Preferences&, engine::Sequencer&)> act;
    };
    const Case cases[] = {
        {"new stars on a full gauge", "StarReward",
         [](PlayerInfoManager& p, engine::Preferences&, engine::Sequencer&) { p.RecordStageResult(4, 3); }},
        {"a gift box opened after the most ever", "StarRewardNum",
         [](PlayerInfoManager& p, engine::Preferences& store, engine::Sequencer&) {
             store.SetInt("StarReward", 50);
             store.Save();
             p.Init();
             p.UseStarReward(false);
         }},
        {"a daily reward after the most ever", "DailyRewardNum",
         [](PlayerInfoManager& p, engine::Preferences& store, engine::Sequencer& sequences) {
             store.SetInt("IsNewUser", 0);
             ManualDateSource dates{2025, 12, 28};
             DailyBonus bonus(p, store, sequences, dates);
             bonus.OpenDailyReward();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->DeleteAll();
        prefs->SetInt(c.key, INT_MAX);
        prefs->Save();
        PlayerInfoManager& p = Profile();
        c.act(p, *prefs, sequencer);
        EXPECT_EQ(prefs->GetInt(c.key), INT_MAX);
    }
}

TEST_F(CounterLimitsTest, AGaugeAtTheTopHoldsThere) {
    // A cloud payload cannot bring such a gauge (it is refused); a damaged store can.
    GameProgress progress(prefs.get());
    EXPECT_FALSE(progress.MergeWithString("GPv3?9990!" + std::to_string(INT_MAX)));
    prefs->SetInt("StarReward", INT_MAX);
    prefs->Save();
    PlayerInfoManager& p = Profile();
    p.RecordStageResult(1, 3);
    EXPECT_EQ(p.StarRewardCount(), INT_MAX);
    EXPECT_TRUE(p.IsFilledStarReward());
    p.ChangeStarRewardTextGame(2);
    EXPECT_EQ(p.StarRewardTextGameValue(), INT_MAX);
}

// A star record outside 0-3 counts as no stars below and as three above.
TEST_F(CounterLimitsTest, DamagedStarRecordsCountOnlyRealStars) {
    const struct {
        int stored;
        int oldStars;
        int addedStars;
    } cases[] = {{INT_MIN, 0, 3}, {-1, 0, 3}, {7, 3, 0}, {INT_MAX, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        prefs->DeleteAll();
        prefs->SetInt("Stage_4_Star", c.stored);
        prefs->Save();
        PlayerInfoManager& p = Profile();
        const StageResultRecord result = p.RecordStageResult(4, 3);
        EXPECT_EQ(result.oldStars, c.oldStars);
        EXPECT_EQ(result.addedStars, c.addedStars);
        EXPECT_EQ(p.StarRewardCount(), c.addedStars);
    }
}

}  // namespace
}  // namespace berrova
