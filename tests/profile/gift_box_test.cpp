// The gift box: star gauge targets and text, opening, the prize draw and the ad double.
#include <gtest/gtest.h>

#include <map>

#include "engine/scene_object.h"
#include "profile/player_info_manager.h"
#include "profile/profile_fixture.h"
#include "profile/recording_calls.h"

namespace berrova {
namespace {

using Item = DataMaster::ItemType;

// Binds a manager to scene objects and recorded outside calls. The pointers in views lead to
// objects made under root, so a test can look at what the manager showed or hid through views.
class GiftBoxTest : public testing::ProfileTest {
protected:
    // MakeProfile already runs Init once, before labels and calls are attached. They are attached
    // afterwards and Init runs again, which gives the gauge text labels to land on. Each call
    // destroys the previous manager, so a reference from an earlier call must not be used again,
    // and views then points to a new set of objects.
    PlayerInfoManager& Profile(uint64_t seed = 0) {
        auto make = [this](const char* name) { return &root.CreateChild(name); };
        StarGaugeViews& g = views.starGauge;
        g.textStarReward = make("gauge");
        g.textStarRewardGame = make("gaugeGame");
        g.imageStarReward = make("fill");
        g.objStarRewardMark = make("mark");
        StarRewardPopupViews& b = views.starRewardPopup;
        b.objStarRewardPopup = make("box");
        // Hidden from the start, so a popup that is seen open later was opened by the manager.
        b.objStarRewardPopup->SetActive(false);
        b.objOKButton = make("ok");
        b.objAdButton = make("ad");
        b.objCloseButton = make("close");
        b.objDoubleLabel = make("double");
        b.objBoxClosed = make("closedBox");
        b.objBoxOpen = make("openBox");
        for (size_t i = 0; i < b.objRewardCards.size(); ++i) b.objRewardCards[i] = make("card");
        // The position in this list is the card number, so the order must match the prize table in
        // EachCardGivesItsPrizeAndTheAdDoublesIt, where card 4 is gold.
        b.cardPictures = {"card_bombm", "card_pallette", "card_rainbow", "card_hammer", "card_gold"};

        PlayerInfoManager& p = MakeProfile(seed);
        p.SetOutsideCalls(calls.Bind());
        p.SetViews(views);
        p.Init();
        return p;
    }
    std::string GaugeText() const { return views.starGauge.textStarReward->text()->text; }
    bool MarkShown() const { return views.starGauge.objStarRewardMark->activeSelf(); }
    // Stock of every item and the gold, to see what a prize gave.
    std::array<int, 6> Holdings(const PlayerInfoManager& p) const {
        // Slots 0 to 4 hold items 1 to 5 and slot 5 holds the gold. The prize table addresses
        // these slots by number, so reordering them breaks it.
        return {p.Item1Count(), p.Item2Count(), p.Item3Count(), p.Item4Count(), p.Item5Count(), p.Gold()};
    }

    engine::SceneObject root{"root", engine::Space::UI};
    ProfileViews views;
    testing::RecordingCalls calls;
};

TEST_F(GiftBoxTest, TargetsGrowWithTheBoxesOpened) {
    // Pairs of boxes already opened and the stars needed for the next one. The target stays at 50
    // from the third box on, which the case of 40 opened boxes confirms.
    const std::pair<int, int> cases[] = {{0, 5}, {1, 30}, {2, 50}, {3, 50}, {40, 50}};
    for (const auto& [opened, target] : cases) {
        SCOPED_TRACE(opened);
        prefs->SetInt("StarRewardNum", opened);
        // One star short of the target: with one box opened, 29 is stored, the gauge reads 29/30,
        // and the single star added below fills it. The values go in before Profile because Init
        // loads them.
        prefs->SetInt("StarReward", target - 1);
        prefs->Save();
        PlayerInfoManager& p = Profile();
        EXPECT_EQ(p.StarRewardTarget(), target);
        EXPECT_FALSE(p.IsFilledStarReward());
        EXPECT_EQ(GaugeText(), std::to_string(target - 1) + "/" + std::to_string(target));
        p.AddStarReward(1);
        EXPECT_TRUE(p.IsFilledStarReward());
    }
}

TEST_F(GiftBoxTest, FirstBoxReadyAtFiveStarsAndOpeningLeavesZeroOfThirty) {
    PlayerInfoManager& p = Profile();
    p.AddStarReward(4);
    EXPECT_EQ(GaugeText(), "4/5");
    EXPECT_FALSE(MarkShown());
    EXPECT_FLOAT_EQ(views.starGauge.imageStarReward->image()->fillAmount(), 0.8f);
    p.AddStarReward(1);
    EXPECT_EQ(GaugeText(), "5/5");
    EXPECT_TRUE(MarkShown());

    p.OnClickedGetStarReward();
    // No time passes between this click and the checks, so the stars are spent and the draw is
    // booked at once, not at the end of the animation. Five minus five leaves 0, and the opened
    // count of 1 raises the target to 30.
    p.OnClickedOpenStarReward();
    EXPECT_EQ(p.StarRewardCountNum(), 1);
    EXPECT_EQ(p.StarRewardCount(), 0);
    EXPECT_EQ(GaugeText(), "0/30");
    EXPECT_EQ(views.starGauge.textStarRewardGame->text()->text, "0/30");
    EXPECT_FALSE(MarkShown());
    // The fallback of -1 tells a stored value from a missing key, which matters most for the
    // stored 0 below.
    EXPECT_EQ(prefs->GetInt("StarRewardNum", -1), 1);
    EXPECT_EQ(prefs->GetInt("StarReward", -1), 0);
}

TEST_F(GiftBoxTest, StarsAboveTheTargetCarryOver) {
    prefs->SetInt("StarRewardNum", 1);
    // With one box opened the target is 30, so 33 stars leave 3 after opening. The second opened
    // box then moves the target to 50.
    prefs->SetInt("StarReward", 33);
    prefs->Save();
    PlayerInfoManager& p = Profile();
    p.UseStarReward(false);
    EXPECT_EQ(p.StarRewardCount(), 3);
    EXPECT_EQ(GaugeText(), "3/50");
}

TEST_F(GiftBoxTest, TooFewStarsOpensNothing) {
    PlayerInfoManager& p = Profile();
    p.AddStarReward(4);
    const auto before = Holdings(p);
    // With 4 of 5 stars the click asks for the fail popup instead of opening the box.
    p.OnClickedGetStarReward();
    EXPECT_EQ(calls.menu.starRewardFailPopups, 1);
    EXPECT_FALSE(p.IsActivedStarRewardPopup());
    // The draw refuses on its own too, even when called without the button. The card stays at -1,
    // which means that none was drawn.
    p.UseStarReward(false);
    EXPECT_EQ(Holdings(p), before);
    EXPECT_EQ(p.StarRewardCountNum(), 0);
    EXPECT_EQ(p.StarRewardCard(), -1);
}

TEST_F(GiftBoxTest, ThePopupRevealsItsButtonsInTime) {
    PlayerInfoManager& p = Profile();
    p.AddStarReward(5);
    p.OnClickedGetStarReward();
    const StarRewardPopupViews& b = views.starRewardPopup;
    EXPECT_TRUE(p.IsActivedStarRewardPopup());
    EXPECT_FALSE(b.objOKButton->activeSelf());
    EXPECT_FALSE(b.objCloseButton->activeSelf());
    EXPECT_FALSE(b.objRewardCards[0]->activeSelf());
    EXPECT_TRUE(b.objBoxClosed->activeSelf());
    clock.timeScale = 0;  // the popup runs on real time, also over a paused game
    // The entry sound has played by 0.7 s but the OK button appears only between 0.7 and 0.9 s, so
    // the two waits enclose that moment.
    RunSeconds(0.7);
    EXPECT_EQ(calls.audio.played, std::vector<std::string>{"giftBoxIn"});
    EXPECT_FALSE(b.objOKButton->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(b.objOKButton->activeSelf());

    p.OnClickedOpenStarReward();
    EXPECT_FALSE(b.objOKButton->activeSelf());
    // Counted from the open click, the card is out by 0.75 s while the close button is still
    // hidden. Close and ad buttons are both there by 1.55 s.
    RunSeconds(0.75);
    EXPECT_TRUE(b.objBoxOpen->activeSelf());
    EXPECT_TRUE(b.objRewardCards[0]->activeSelf());
    EXPECT_EQ(b.objRewardCards[0]->image()->picture, b.cardPictures[static_cast<size_t>(p.StarRewardCard())]);
    EXPECT_FALSE(b.objCloseButton->activeSelf());
    RunSeconds(0.8);
    EXPECT_TRUE(b.objCloseButton->activeSelf());
    EXPECT_TRUE(b.objAdButton->activeSelf());
    p.OnClickedCloseStarReward();
    EXPECT_FALSE(p.IsActivedStarRewardPopup());
}

TEST_F(GiftBoxTest, EachCardGivesItsPrizeAndTheAdDoublesIt) {
    // Prize of every card: index into Holdings and the amount.
    const std::map<int, std::pair<size_t, int>> prizes{
        {0, {4, 1}}, {1, {2, 1}}, {2, {1, 1}}, {3, {0, 1}}, {4, {5, 100}},
    };
    std::map<int, int> seen;
    for (uint64_t seed = 0; seed < 60; ++seed) {
        // Clears the opened count of the round before. Otherwise the target would be 30 and the
        // five stars stored next would open nothing.
        prefs->DeleteAll();
        prefs->SetInt("StarReward", 5);
        prefs->Save();
        PlayerInfoManager& p = Profile(seed);
        p.SetIsGaming(true);
        // The recorder is shared by all rounds, so its coin count starts again from zero for each
        // draw.
        calls.ui.feverCoins = 0;
        const auto before = Holdings(p);
        p.UseStarReward(false);
        const int card = p.StarRewardCard();
        // Must stop the test here, because prizes.at below throws for a card that is not in the
        // table.
        ASSERT_TRUE(prizes.contains(card));
        ++seen[card];
        const auto [slot, amount] = prizes.at(card);
        auto expected = before;
        expected[slot] += amount;
        EXPECT_EQ(Holdings(p), expected) << "card " << card;

        // Doubling pays the same prize a second time: card 0 adds one to slot 4 at the draw and
        // one more here.
        p.OnFinishedDoubleReward();
        expected[slot] += amount;
        EXPECT_EQ(Holdings(p), expected) << "card " << card;
        EXPECT_TRUE(views.starRewardPopup.objDoubleLabel->activeSelf());
        // The gold card pays 100 twice, which makes 200 coins. Item cards report no coins.
        EXPECT_EQ(calls.ui.feverCoins, card == 4 ? 200 : 0);
    }
    // Gold is half of the draws; every item card turns up in 60 draws.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(GiftBoxTest, TheWatchAdButtonAsksForAGiftBoxAd) {
    PlayerInfoManager& p = Profile();
    // Switched on by hand, so the popup sequence need not run first and the hidden button below is
    // the work of the click.
    views.starRewardPopup.objAdButton->SetActive(true);
    p.OnClickedOpenStarRewardAd();
    EXPECT_FALSE(views.starRewardPopup.objAdButton->activeSelf());
    EXPECT_EQ(calls.ads.requests, std::vector<DataMaster::AdRequestType>{DataMaster::AdRequestType::GiftBox});
    EXPECT_EQ(calls.ads.shown, 1);
}

TEST_F(GiftBoxTest, ResultGaugeCountsBackAndUp) {
    PlayerInfoManager& p = Profile();
    p.AddStarReward(3);
    // A better clear with two new stars: the result label first goes back by two,
    // then the star animation adds them one by one.
    p.ChangeStarRewardTextGame(-2);
    // The label starts at the real count: 3 minus 2 is 1, and one step up gives 2.
    EXPECT_EQ(views.starGauge.textStarRewardGame->text()->text, "1/5");
    p.ChangeStarRewardTextGame(1);
    EXPECT_EQ(views.starGauge.textStarRewardGame->text()->text, "2/5");
    // Brings the label back to the real count of 3, although the steps so far had reached only 2.
    p.ResetStarRewardTextGame();
    EXPECT_EQ(views.starGauge.textStarRewardGame->text()->text, "3/5");
    EXPECT_EQ(p.StarRewardTextGameValue(), 3);
    EXPECT_EQ(GaugeText(), "3/5");  // the lobby label never moved
}

TEST_F(GiftBoxTest, DestroyManagerStopsTheOpenSequence) {
    PlayerInfoManager& p = Profile();
    p.AddStarReward(5);
    p.OnClickedGetStarReward();
    p.DestroyManager();
    // Two seconds is well past the moments at which the sound and the OK button come in
    // ThePopupRevealsItsButtonsInTime, so a sequence that was still running would show here.
    RunSeconds(2.0);
    EXPECT_FALSE(views.starRewardPopup.objOKButton->activeSelf());
    EXPECT_TRUE(calls.audio.played.empty());
}

}  // namespace
}  // namespace berrova
