// The daily bonus over a date the tests move day by day, the first bonus of a new
// player and the title-touch steps of a first launch.
#include "profile/daily_bonus.h"

#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "profile/date_source.h"
#include "profile/first_launch.h"
#include "profile/profile_fixture.h"
#include "profile/recording_calls.h"
#include "profile/skin_selection.h"

namespace berrova {
namespace {

using Item = DataMaster::ItemType;

// Runs the daily bonus against a date that moves only when a test moves it, and compares gold and
// items before and after each reward. The stored keys IsNewUser, DailyRewardNum and
// DailyRewardTime decide whether a reward comes and which one, so tests write them to reach a
// given situation and read them back afterwards. Popup contents are checked after a short run of
// the sequences. The later tests cover the one-time bonus at stage seven, the title-touch steps
// that lead from a first launch to a later one, and the date sources themselves.
class DailyBonusTest : public testing::ProfileTest {
protected:
    DailyBonusTest() {
        prefs->SetInt("IsNewUser", 0);  // a later launch
        prefs->Save();
        PlayerInfoManager& p = MakeProfile();
        p.SetOutsideCalls(calls.Bind());
        bonus = std::make_unique<DailyBonus>(p, *prefs, sequencer, dates);
        DailyRewardViews v;
        v.objDailyRewardPopup = &root.CreateChild("popup");
        // Starts hidden, so a visible popup later shows that a reward opened it.
        v.objDailyRewardPopup->SetActive(false);
        v.imageDailyReward = &root.CreateChild("picture");
        v.textDailyReward = &root.CreateChild("label");
        v.objAdBonusButton = &root.CreateChild("adBonus");
        v.itemIcons = {"icon_hammer", "icon_rainbow", "icon_pallette"};
        v.coinIcon = "icon_coin";
        bonus->SetViews(v);
    }
    // The bonus was built on the profile, the store, the sequencer and the dates, so it goes
    // first, while they still exist.
    ~DailyBonusTest() override { bonus.reset(); }

    // Gold and the three items the bonus gives.
    std::array<int, 4> Holdings() const {
        // The order matches Day::gain, which is compared index by index.
        return {profile->Gold(), profile->Item1Count(), profile->Item2Count(), profile->Item3Count()};
    }
    std::string Label() const { return bonus->Views().textDailyReward->text()->text; }

    engine::SceneObject root{"root", engine::Space::UI};
    // Four days before the year ends, so a two-week walk crosses both a month and a year boundary.
    ManualDateSource dates{2025, 12, 28};
    testing::RecordingCalls calls;
    std::unique_ptr<DailyBonus> bonus;
};

TEST_F(DailyBonusTest, SevenDayCycleOncePerLocalDate) {
    struct Day {
        std::array<int, 4> gain;  // gold, Hammer, Rainbow, Pallette
        const char* picture;
        const char* label;
    };
    const Day week[] = {
        {{0, 1, 0, 0}, "icon_hammer", "x1"}, {{200, 0, 0, 0}, "icon_coin", "200"},
        {{0, 0, 1, 0}, "icon_rainbow", "x1"}, {{300, 0, 0, 0}, "icon_coin", "300"},
        {{0, 0, 0, 1}, "icon_pallette", "x1"}, {{400, 0, 0, 0}, "icon_coin", "400"},
        {{500, 0, 0, 0}, "icon_coin", "500"},
    };
    // Two weeks across a month and a year boundary: the cycle starts over.
    for (int day = 0; day < 14; ++day) {
        SCOPED_TRACE(day);
        // Day 7 wraps to index 0, so the second week begins with the Hammer again.
        const Day& expected = week[day % 7];
        auto before = Holdings();
        bonus->OpenDailyReward();
        bonus->OpenDailyReward();  // the same date again gives nothing more
        auto after = Holdings();
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(after[i] - before[i], expected.gain[i]);
        // The counter holds all rewards given so far and does not restart with the cycle: after
        // the eighth day it is 8.
        EXPECT_EQ(prefs->GetInt("DailyRewardNum", -1), day + 1);
        EXPECT_EQ(prefs->GetInt("DailyRewardTime", -1), dates.Today());
        RunSeconds(0.05);
        EXPECT_TRUE(bonus->IsActivedDailyRewardPopup());
        EXPECT_EQ(bonus->Views().imageDailyReward->image()->picture, expected.picture);
        EXPECT_EQ(Label(), expected.label);
        EXPECT_TRUE(bonus->Views().objAdBonusButton->activeSelf());
        // Closed each day, so the next day's check proves that the popup opened anew.
        bonus->HideDailyRewardPopup();
        dates.AdvanceDays(1);
    }
    EXPECT_EQ(dates.Today(), DateNumber(2026, 1, 11));
}

TEST_F(DailyBonusTest, AClockMovedBackGivesNothingUntilTheStoredDateIsPassed) {
    bonus->OpenDailyReward();  // 2025-12-28
    ASSERT_EQ(prefs->GetInt("DailyRewardNum", -1), 1);
    // Now 25 December: the date differs from the stored one but is earlier. A reward needs a later
    // date, not merely another one.
    dates.AdvanceDays(-3);
    bonus->OpenDailyReward();
    dates.AdvanceDays(3);  // back on the stored date
    bonus->OpenDailyReward();
    EXPECT_EQ(prefs->GetInt("DailyRewardNum", -1), 1);
    // The refused attempts must not pull the stored date back, or returning to the 28th would pay
    // a second time.
    EXPECT_EQ(prefs->GetInt("DailyRewardTime", -1), DateNumber(2025, 12, 28));
    dates.AdvanceDays(1);
    bonus->OpenDailyReward();
    EXPECT_EQ(prefs->GetInt("DailyRewardNum", -1), 2);
}

TEST_F(DailyBonusTest, AdBonusOfDaySixRepeatsFiveHundredAndShowsTheDoubledTotal) {
    // Six rewards already given make the next one index 6, the 500 gold that closes the cycle.
    prefs->SetInt("DailyRewardNum", 6);
    prefs->Save();
    bonus->OpenDailyReward();
    EXPECT_EQ(profile->Gold(), 500);
    RunSeconds(0.05);
    EXPECT_EQ(Label(), "500");

    // Repeats the reward just given instead of reading the counter, which is now 7 and would wrap
    // to the Hammer. Gold goes from 500 to 1000, and the label shows that total.
    bonus->GiveDailyReward(true);
    EXPECT_EQ(profile->Gold(), 1000);
    EXPECT_EQ(prefs->GetInt("DailyRewardNum", -1), 7);  // the ad bonus is not counted
    RunSeconds(0.05);
    EXPECT_EQ(Label(), "1000");
    EXPECT_FALSE(bonus->Views().objAdBonusButton->activeSelf());
}

TEST_F(DailyBonusTest, AdBonusLabelsAndTheAdBonusBeforeAnyReward) {
    // Items double from x1 to x2 and gold to twice the day's amount, so 200 becomes 400.
    const std::pair<int, const char*> labels[] = {
        {0, "x2"}, {1, "400"}, {2, "x2"}, {3, "600"}, {4, "x2"}, {5, "800"}, {6, "1000"}};
    for (const auto& [index, label] : labels) EXPECT_EQ(DailyBonus::RewardOfDay(index, true)->label, label);
    // Only indexes 0 to 6 have a reward; others give an empty result that must be tested before
    // use.
    EXPECT_FALSE(DailyBonus::RewardOfDay(7, false));
    EXPECT_FALSE(DailyBonus::RewardOfDay(-1, true));

    const auto before = Holdings();
    bonus->GiveDailyReward(true);  // nothing was given yet: index -1
    EXPECT_EQ(Holdings(), before);
    EXPECT_FALSE(bonus->LastReward());
}

TEST_F(DailyBonusTest, NoRewardDuringTheFirstLaunch) {
    // Only the value 1 blocks the reward; another odd value such as -100 counts as a later launch.
    for (int isNewUser : {1, -100}) {
        prefs->SetInt("IsNewUser", isNewUser);
        const auto before = Holdings();
        bonus->GiveDailyReward(false);
        EXPECT_EQ(Holdings() == before, isNewUser == 1) << isNewUser;
    }
    prefs->DeleteKey("IsNewUser");  // a missing key counts as a first launch here
    const auto before = Holdings();
    bonus->GiveDailyReward(false);
    // Every day of the cycle gives something, so unchanged holdings mean that the reward was
    // refused.
    EXPECT_EQ(Holdings(), before);
}

TEST_F(DailyBonusTest, FirstBonusOfANewPlayerAtStageSeven) {
    prefs->SetInt("IsNewUser", 1);
    prefs->Save();
    // Both conditions are needed: stage 6 fails with the flag set, and stage 7 fails without it.
    EXPECT_FALSE(bonus->GiveFirstBonus(6, true));
    EXPECT_FALSE(bonus->GiveFirstBonus(7, false));
    EXPECT_TRUE(bonus->GiveFirstBonus(7, true));
    EXPECT_EQ(profile->Item1Count(), 1);
    EXPECT_EQ(prefs->GetInt("DailyRewardNum", -1), 1);
    EXPECT_EQ(prefs->GetInt("DailyRewardTime", -1), DateNumber(2025, 12, 28));
    EXPECT_FALSE(bonus->GiveFirstBonus(7, true));  // only once

    // The next launch on a later day continues the cycle at index 1 (200 gold).
    prefs->SetInt("IsNewUser", 0);
    // The first bonus stored today's date, so opening on the same day pays nothing even though the
    // player is no longer new.
    bonus->OpenDailyReward();
    EXPECT_EQ(profile->Gold(), 0);
    dates.AdvanceDays(1);
    bonus->OpenDailyReward();
    EXPECT_EQ(profile->Gold(), 200);
}

TEST_F(DailyBonusTest, TitleTouchOfTheFirstAndALaterLaunch) {
    prefs->DeleteKey("IsNewUser");
    prefs->Save();
    SkinSelection skins(*profile, *prefs);
    EXPECT_TRUE(RunTitleTouchSteps(*profile, *prefs, skins, *bonus));
    EXPECT_EQ(prefs->GetInt("IsNewUser", -1), 1);
    EXPECT_EQ(Holdings(), (std::array<int, 4>{0, 1, 1, 1}));
    EXPECT_EQ(profile->Item4Count(), 1);
    EXPECT_EQ(profile->Item5Count(), 1);
    EXPECT_EQ(profile->SelecedSkinIndex(), (std::array<int, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(prefs->GetInt("SelectedSkin2", 0), 1);
    // The welcome gift leaves the reward date unset, so the next launch can still pay on the same
    // calendar day.
    EXPECT_FALSE(prefs->HasKey("DailyRewardTime"));

    // The next launch: no longer new, and the day's bonus (a Hammer) arrives.
    EXPECT_FALSE(RunTitleTouchSteps(*profile, *prefs, skins, *bonus));
    EXPECT_EQ(prefs->GetInt("IsNewUser", -1), 0);
    // One Hammer from the welcome gift plus one from the day's bonus.
    EXPECT_EQ(profile->Item1Count(), 2);
    EXPECT_EQ(prefs->GetInt("DailyRewardNum", -1), 1);
}

TEST_F(DailyBonusTest, NoWelcomeGiftOnceADailyRewardWasGiven) {
    prefs->DeleteKey("IsNewUser");
    prefs->SetInt("DailyRewardNum", 3);  // e.g. restored from a cloud save
    prefs->Save();
    SkinSelection skins(*profile, *prefs);
    // Still reported as a first launch, since that follows from the missing IsNewUser key; the
    // earlier reward count only withholds the gift.
    EXPECT_TRUE(RunTitleTouchSteps(*profile, *prefs, skins, *bonus));
    EXPECT_EQ(Holdings(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(ManualDateSource, MovesAcrossMonthsLeapDaysAndYears) {
    const struct {
        int y, m, d, days, expected;
    } cases[] = {
        {2024, 2, 28, 1, 20240229}, {2023, 2, 28, 1, 20230301}, {2025, 12, 31, 1, 20260101},
        {2026, 1, 1, -1, 20251231}, {2024, 3, 1, -1, 20240229}, {2025, 1, 15, 365, 20260115},
    };
    // Dates are numbers of the form year, month, day: 28 February 2024 plus one day is 20240229,
    // while the same step in 2023 gives 20230301.
    for (const auto& c : cases) {
        ManualDateSource dates(c.y, c.m, c.d);
        dates.AdvanceDays(c.days);
        EXPECT_EQ(dates.Today(), c.expected) << c.y << "-" << c.m << "-" << c.d << " + " << c.days;
    }
}

TEST(LocalDateSource, GivesAPlausibleCalendarDate) {
    const int today = LocalDateSource().Today();
    // The real date changes, so only its parts are checked: 20251228 splits into 2025, 12 and 28.
    EXPECT_GE(today / 10000, 2024);
    EXPECT_GE(today / 100 % 100, 1);
    EXPECT_LE(today / 100 % 100, 12);
    EXPECT_GE(today % 100, 1);
    EXPECT_LE(today % 100, 31);
}

}  // namespace
}  // namespace berrova
