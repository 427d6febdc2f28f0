// The stage popups in time: the clear popup's stars in each mix of old and new
// stars, the one-time ranked notice read from the scene's own store, the ranked result's
// record marks, the continue offer's caption per language, the draining limit counter, and
// the mission card's crowded rows and clear-all colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/preferences.h"
#include "hud_fixture.h"
#include "profile/preference_keys.h"
#include "stage_data/db_manager.h"
#include "stage_data/stage_info.h"

namespace berrova::testing {
namespace {

using GoalType = DataMaster::GoalType;
using LanguageType = DataMaster::LanguageType;
using LimitType = DataMaster::LimitType;
using RankGameType = DataMaster::RankGameType;

// Tests the popups against the clock. Times are counted from MarkStart, and RunTo moves to a
// moment on that scale.
class PopupSequencesTest : public HudTest {
protected:
    PopupSequencesTest() {
        ui.Init();
        ui.SetMissionNum(12);
    }
    bool Star(int i) const { return hud::IsShown(e().clear.stars[static_cast<std::size_t>(i)]); }
    bool CoinFlying(int i) const { return hud::IsShown(e().clear.coins[static_cast<std::size_t>(i)]); }
    // Turns a moment since MarkStart into the time still to run. After RunTo(0.47), RunTo(0.53)
    // runs about 0.06 s, and small overshoots of whole frames do not add up. Moments must be asked
    // for in rising order.
    void RunTo(double seconds) { RunSeconds(start_ + seconds - scene.GetClock().gameTime); }
    void MarkStart() { start_ = scene.GetClock().gameTime; }

    double start_ = 0.0;
};

TEST_F(PopupSequencesTest, ClearStarsShowOldOnesAtOnceAndNewOnesEveryFifteenHundredths) {
    constexpr double kNever = -1.0;
    constexpr double kAtOnce = 0.0;
    struct Case {
        int starNum;
        int preStarNum;
        double shownAt[3];  // seconds after opening; kAtOnce for stars already held
    };
    // A star's time depends on its place and not on how many are new: 0.5 s plus 0.15 s per place.
    // With one star held, star 1 still waits until 0.65 s and star 2 until 0.8 s.
    const Case cases[] = {
        {3, 1, {kAtOnce, 0.65, 0.8}},
        {0, 0, {0.5, kNever, kNever}},  // a clear counts at least one star
        {1, 3, {kAtOnce, kAtOnce, kAtOnce}},  // fewer than stored: the stored ones stay, nothing new
        {3, 0, {0.5, 0.65, 0.8}},
    };
    for (const Case& c : cases) {
        // Init clears away the popup of the previous case, so its stars and coins cannot pass for
        // this one's.
        ui.Init();
        MarkStart();
        ui.ShowStageClearUI(500, 3000, 0, c.starNum, c.preStarNum);
        for (int i = 0; i < 3; ++i) {
            // No frame has run since the popup opened, so only stars already held may be visible.
            EXPECT_EQ(Star(i), c.shownAt[i] == kAtOnce) << c.starNum << "/" << c.preStarNum << " star " << i;
        }
        for (int i = 0; i < 3; ++i) {
            const double at = c.shownAt[i];
            // Skips both special values, since neither a star held from the start nor one that
            // never comes has a moment to wait for.
            if (at <= 0.0) continue;
            // The 0.03 s margins leave room for whole frames. They are also small enough that one
            // star's window ends at 0.53 s, before the next begins at 0.62 s.
            RunTo(at - 0.03);
            EXPECT_FALSE(Star(i)) << c.starNum << "/" << c.preStarNum << " star " << i << " too early";
            RunTo(at + 0.03);
            EXPECT_TRUE(Star(i)) << c.starNum << "/" << c.preStarNum << " star " << i;
            EXPECT_TRUE(CoinFlying(i)) << "a new star sends its coin to the gift box";
        }
        // Well after the last star at 0.8 s and the flight of its coin, so the final state can be
        // read.
        RunTo(3.0);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Star(i), c.shownAt[i] != kNever) << c.starNum << "/" << c.preStarNum << " star " << i;
            EXPECT_FALSE(CoinFlying(i)) << "every coin has landed and gone";
        }
        EXPECT_TRUE(hud::IsShown(e().clear.buttons));
    }
}

TEST_F(PopupSequencesTest, RankedResultShowsTheRecordMarksOnlyForANewRecord) {
    struct Case {
        bool isNewRecord;
        int score;
        int stored;
        bool topGold;  // grade 0
        const char* best;
    };
    // The best score shown is the new score when it is a record and the stored one when it is not:
    // 10 over 5 shows 10, but 10 under 700 shows 700.
    const Case cases[] = {
        {true, 50000000, 100, true, "50000000"},
        {true, 10, 5, false, "10"},  // a new best of a low grade gets no top-gold mark
        {false, 10, 700, false, "700"},
    };
    const PopupElements& p = e().popups;
    for (const Case& c : cases) {
        // Closes the result of the previous case first, so that marks left from a record cannot
        // show in the case without one.
        ui.HideRankStageClearUI();
        ui.ShowRankStageClearUI(RankGameType::TurnScore, c.isNewRecord, c.score, c.stored);
        for (HudObject mark : {p.rankClearNew, p.rankClearEffect, p.rankClearGoldButton, p.rankNewRecordGold}) {
            EXPECT_EQ(hud::IsShown(mark), c.isNewRecord) << mark->name() << " score " << c.score;
        }
        // Unlike the four marks above, this one needs a record and the top grade together, so the
        // record of 10 leaves it hidden.
        EXPECT_EQ(hud::IsShown(p.rankNewRecordSGold), c.topGold) << c.score;
        EXPECT_EQ(hud::TextOf(p.rankClearBest), c.best);
        EXPECT_TRUE(hud::IsShown(p.rankClearMark));
        EXPECT_TRUE(hud::IsShown(p.rankClearPer));
        if (c.isNewRecord) {
            // Read before any frame has run, so these are the values the animations start from.
            EXPECT_FLOAT_EQ(p.rankClearEffect->alpha(), 1.0f) << "the glow grows without fading in";
            EXPECT_LT(p.rankClearNew->alpha(), 1.0f) << "the new mark fades in";
        }
    }
}

TEST_F(PopupSequencesTest, RankedResultWithoutRecordStopsTheLastRecordAnimation) {
    const PopupElements& p = e().popups;
    ui.ShowRankStageClearUI(RankGameType::TurnScore, true, 50000000, 100);
    RunSeconds(0.1);  // the grade mark is mid-way through its fade and scale
    ui.HideRankStageClearUI();
    // A result without a record shows its grade mark at rest. An animation still running from the
    // first result would go on changing the alpha and scale of the same widget.
    ui.ShowRankStageClearUI(RankGameType::TurnScore, false, 10, 700);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(p.rankClearMark->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(p.rankClearMark->localScale().x, 1.0f);
    EXPECT_EQ(hud::PictureOf(p.rankClearMark), "rankMark_9");
}

TEST_F(PopupSequencesTest, ContinueOfferCaptionFollowsTheLimitAndTheLanguage) {
    struct Case {
        LanguageType language;
        LimitType limit;
        RankGameType rank;
        const char* picture;
    };
    // RankGameType::End stands for an ordinary stage, and any other value selects the ranked
    // popup. German and the value 99, which is no listed language here, both fall back to the
    // English picture.
    const Case cases[] = {
        {LanguageType::Korean, LimitType::Turn, RankGameType::End, "adTurnKR"},
        {LanguageType::Japanese, LimitType::Time, RankGameType::End, "adTimeJP"},
        {LanguageType::German, LimitType::Time, RankGameType::End, "adTimeEN"},
        {LanguageType::Korean, LimitType::Time, RankGameType::TimeScore, "adTimeKR"},
        {static_cast<LanguageType>(99), LimitType::Turn, RankGameType::TurnLink, "adTurnEN"},
    };
    const PopupElements& p = e().popups;
    for (const Case& c : cases) {
        ui.HideGameContinueUI();
        ui.SetLanguage(c.language);
        // Puts a chain length on the field first, so that the check for it being hidden has
        // something to hide.
        ui.ShowChainUI(4, {0.0f, 0.0f});
        ui.ShowGameContinueUI(c.limit, c.rank, 10, 5);
        const bool ranked = c.rank != RankGameType::End;
        // Each popup has its own caption widget, so the one to read is chosen by the same flag
        // that decides which frame must be open.
        EXPECT_EQ(hud::PictureOf(ranked ? p.rankContinueAdText : p.continueAdText), c.picture) << c.picture;
        EXPECT_EQ(hud::IsShown(p.rankContinueFrame), ranked);
        EXPECT_EQ(hud::IsShown(p.continueFrame), !ranked);
        const bool isTime = c.limit == LimitType::Time;
        EXPECT_EQ(hud::IsShown(ranked ? p.rankContinueTimeImage : p.continueTimeImage), isTime) << c.picture;
        EXPECT_EQ(hud::IsShown(ranked ? p.rankContinueTurnImage : p.continueTurnImage), !isTime) << c.picture;
        EXPECT_FALSE(hud::IsShown(e().field.chainValue)) << "the chain length goes under the offer";
        if (ranked) {
            EXPECT_FALSE(hud::IsShown(p.rankContinueMark));
        }
    }
}

TEST_F(PopupSequencesTest, LimitDiscountDrainsTheCounterThatShows) {
    struct Case {
        LimitType limit;
        int shown;
        std::vector<std::string> seen;
    };
    // Lists the distinct texts in the order they appear. Four seconds fall by two at a time, and a
    // single turn goes straight to 0 without passing below it.
    const Case cases[] = {
        {LimitType::Time, 4, {"4", "2", "0"}},
        {LimitType::Turn, 1, {"1", "0"}},
        {LimitType::Turn, 0, {"0"}},  // nothing left: the counter stays
    };
    for (const Case& c : cases) {
        ui.Init();
        ui.SetGameLimitUI(c.limit);
        // The counter not in use gets 99, a value the drain would change if it touched the wrong
        // widget.
        ui.DrawLeftTurn(c.limit == LimitType::Turn ? c.shown : 99);
        ui.DrawTimeCount(c.limit == LimitType::Time ? c.shown : 99);
        HudObject counter = c.limit == LimitType::Turn ? e().top.leftTurn : e().top.timeValue;
        HudObject other = c.limit == LimitType::Turn ? e().top.timeValue : e().top.leftTurn;
        ui.ShowLimitDiscount();
        std::vector<std::string> seen;
        for (int i = 0; i < 150; ++i) {
            loop.RunFrame(1.0 / 60.0);
            const std::string text = hud::TextOf(counter);
            // Repeated frames with the same text make one entry, so the list does not depend on
            // how long a value stays up. The 150 frames give the drain 2.5 s to finish.
            if (seen.empty() || seen.back() != text) seen.push_back(text);
        }
        EXPECT_EQ(seen, c.seen) << ToInt(c.limit) << " from " << c.shown;
        EXPECT_EQ(hud::TextOf(other), "99") << "the hidden counter is left alone";
    }
}

using StoredNoticeTest = HudTest;

TEST_F(StoredNoticeTest, StageThirtyReadsTheNoticeFlagFromTheScenesStore) {
    // No store is handed to the HUD: the scene's own is the one the game keeps its flags in.
    const struct {
        int seen;
        bool notice;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        // Each case writes the flag itself, so whatever the popup stored in the case before has no
        // effect on the next.
        Write(prefs, keys::RankModeFirstNoti, c.seen);
        ui.Init();
        ui.SetMissionNum(30);
        // One star earned and one already held means no new star, so no star or coin animation is
        // involved.
        ui.ShowStageClearUI(100, 3000, 0, 1, 1);
        RunSeconds(1.0);
        EXPECT_EQ(hud::IsShown(e().clear.rankModeNoti), c.notice) << c.seen;
        // The notice and the gold button exclude each other: exactly one of them shows, depending
        // on the flag.
        EXPECT_EQ(hud::IsShown(e().clear.goldButton), !c.notice) << c.seen;
    }
}

// Opens cards with crowded or mixed goals. The database enters the scene before ui.Init() here
// too.
class MissionCardTest : public HudTest {
protected:
    MissionCardTest() : db(scene.Emplace<DBManager>()) { ui.Init(); }

    // Stores the record as step 0 under the given number and opens the card at once, so the
    // stageNum in the passed record does not matter.
    void Open(int stage, const StageInfo& info) {
        StageInfo copy = info;
        copy.stageNum = stage;
        db.InputNewDBData(stage, 0, copy);
        ui.SetMissionNum(stage);
        ui.ShowMissionPlayInfo(0, false);
    }
    const GoalSlotElements& Icon(GoalSlot slot) const { return e().info.icons[static_cast<std::size_t>(slot)]; }

    DBManager& db;
};

TEST_F(MissionCardTest, MoreThanFiveIconsAllStandAtTheMiddle) {
    StageInfo info;
    // Three colours, two specials and the rock make six icons, one more than the row spreads out.
    info.goalTypes = {GoalType::Star, GoalType::Special, GoalType::Rock};
    info.starGoals = {10, 10, 10, 0, 0};
    info.specialGoals = {1, 1, 0, 0};
    info.rockGoal = 3;
    Open(20, info);
    int showing = 0;
    for (const GoalSlotElements& icon : e().info.icons) {
        if (!Shown(icon.slot)) continue;
        ++showing;
        EXPECT_FLOAT_EQ(icon.slot->localPosition().x, 0.0f) << icon.slot->name();
    }
    // The loop skips hidden icons, so without this count it would also pass with none showing.
    EXPECT_EQ(showing, 6);
}

TEST_F(MissionCardTest, AColourToClearEntirelyShowsItsMarkWithoutACount) {
    StageInfo info;
    info.goalTypes = {GoalType::Star, GoalType::ClearAllStar};
    // Yellow has a number to collect, while Green is flagged in clearStarGoals at index 1. Both
    // need an icon, but only Yellow has a count to show, and Green gets the mark with the same
    // index.
    info.starGoals = {8, 0, 0, 0, 0};
    info.clearStarGoals = {0, 1, 0, 0, 0};
    Open(21, info);
    EXPECT_TRUE(Shown(Icon(GoalSlot::Yellow).slot));
    EXPECT_EQ(hud::TextOf(Icon(GoalSlot::Yellow).count), "8");
    EXPECT_FALSE(Shown(e().info.starAllClearMarks[0]));
    EXPECT_TRUE(Shown(Icon(GoalSlot::Green).slot));
    EXPECT_FALSE(Shown(Icon(GoalSlot::Green).count));
    EXPECT_TRUE(Shown(e().info.starAllClearMarks[1]));
    EXPECT_FALSE(Shown(Icon(GoalSlot::AllStar).slot)) << "not every colour is to be cleared";
    // The colour without a count still takes a full place in the row, so the two icons stand at
    // -75 and 75.
    EXPECT_FLOAT_EQ(Icon(GoalSlot::Yellow).slot->localPosition().x, -75.0f);
    EXPECT_FLOAT_EQ(Icon(GoalSlot::Green).slot->localPosition().x, 75.0f);
}

TEST_F(MissionCardTest, TheCardShowsTheTopCounterOfItsLimit) {
    // Both limits run in one test with the counters reset in between, so the second pass cannot
    // succeed on what the first left showing.
    for (LimitType limit : {LimitType::Time, LimitType::Turn}) {
        ui.Init();
        ui.SetGameLimitUI(LimitType::End);  // neither counter up yet
        StageInfo info;
        info.goalTypes = {GoalType::Score};
        info.scoreGoal = 5000;
        info.limitType = limit;
        info.limit = 30;
        Open(22, info);
        // Nothing else here selects a counter after the reset, so it is opening the card that must
        // bring up the right one.
        EXPECT_EQ(hud::IsShown(e().top.limitTime), limit == LimitType::Time);
        EXPECT_EQ(hud::IsShown(e().top.limitTurn), limit == LimitType::Turn);
        EXPECT_EQ(hud::TextOf(e().info.scoreCount), "5000");
    }
}

}  // namespace
}  // namespace berrova::testing
