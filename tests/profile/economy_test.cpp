// Gold, items and their refill, the gold popups, ad buttons and ads removed.
#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "profile/game_progress.h"
#include "profile/player_info_manager.h"
#include "profile/profile_fixture.h"
#include "profile/recording_calls.h"

namespace berrova {
namespace {

using Item = DataMaster::ItemType;
using Ad = DataMaster::AdRequestType;
constexpr int kCap = 2'000'000'000;  // the most gold a profile holds

// Puts a PlayerInfoManager in front of views and recorded calls that the fixture owns. A test that
// needs scene objects fills the views before it calls Profile, so they are in place when SetViews
// and Init run. Tests that skip this step run with no scene objects at all.
class EconomyTest : public testing::ProfileTest {
protected:
    // The calls and views are set before Init, so whatever Init applies reaches the recorders too.
    // That is why a recorded list can already hold an entry before the test's own first call.
    PlayerInfoManager& Profile() {
        PlayerInfoManager& p = MakeProfile();
        p.SetOutsideCalls(calls.Bind());
        p.SetViews(views);
        p.Init();  // again, now showing on the views and calls
        return p;
    }
    // Views of the refill and gold popups, hidden as set with the scene.
    void BuildViews() {
        // Popup objects start inactive, so one that is active later must have been opened by the
        // profile.
        auto make = [this](const char* name) {
            engine::SceneObject& o = root.CreateChild(name);
            o.SetActive(false);
            return &o;
        };
        views.currencyBar.objHeartUI = &root.CreateChild("heart");
        views.currencyBar.textGoldCount = &root.CreateChild("goldText");
        views.chargePopup.objChargePopup = make("charge");
        views.chargePopup.objChargePopupBack = make("chargeBack");
        views.itemAddPopup.objItemAddPopup = make("itemAdd");
        views.itemAddPopup.textItemPrice = &root.CreateChild("price");
        views.itemAddPopup.imageItemPrice = &root.CreateChild("pricePicture");
        views.itemAddPopup.itemCountSpriteFive = "count_five";
        views.itemAddPopup.itemCountSpriteThree = "count_three";
        // Slot i belongs to the item whose integer value is i, which the price test relies on when
        // it looks for the one visible name.
        for (size_t i = 0; i < 5; ++i) {
            views.itemAddPopup.objItemNames[i] = &root.CreateChild("name");
            views.itemAddPopup.objItemDescriptions[i] = &root.CreateChild("description");
        }
        views.objStoreAdButton = &root.CreateChild("storeAd");
        views.objStageAdButton = &root.CreateChild("stageAd");
        views.objGameAdButton = &root.CreateChild("gameAd");
        views.objRewardStepPopup = &root.CreateChild("rewardStep");
    }

    // Owns the objects made by CreateChild; the views only hold raw pointers into this tree.
    engine::SceneObject root{"root", engine::Space::UI};
    ProfileViews views;
    testing::RecordingCalls calls;
};

// Each start value is set first and the sum is then checked both in the profile and in the store.
// In the third case the sum is 3,999,999,999, more than a 32-bit int can hold, so it has to be
// limited without wrapping to a negative number. In the last case 10 - 30 gives -20, which is held
// at 0.
TEST_F(EconomyTest, GoldIsHeldAtTheCap) {
    struct Case {
        int start;
        int add;
        int expected;
    };
    const Case cases[] = {
        {kCap - 50, 100, kCap},  // a gift-box coin prize just below the cap
        {kCap, 1, kCap},
        {kCap - 1, 2'000'000'000, kCap},  // would wrap around in 32 bits
        {10, -30, 0},
    };
    PlayerInfoManager& p = Profile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        p.ChangeGold(c.start);
        p.AddGold(c.add);
        EXPECT_EQ(p.Gold(), c.expected);
        EXPECT_EQ(prefs->GetInt("Gold", -1), c.expected);
    }
    // 2,100,000,000 still fits in an int, so this checks the cap itself and not overflow, on the
    // setter instead of the adder.
    p.ChangeGoldCount(2'100'000'000);
    EXPECT_EQ(p.Gold(), kCap);
}

// The amount is shown as plain digits, with no thousands separator.
TEST_F(EconomyTest, GoldIsShownOnTheCurrencyBar) {
    BuildViews();
    PlayerInfoManager& p = Profile();
    p.ChangeGold(1250);
    EXPECT_EQ(views.currencyBar.textGoldCount->text()->text, "1250");
}

// In the payload each item is key!value: 9981 is the gold, 9982 the first stock and 9986 the
// fifth. The parser accepts 2,100,000,000 gold, and the bar, the profile and the store must all
// end up with 2,000,000,000.
TEST_F(EconomyTest, ACloudLoadGoesThroughTheProfileAndItsClamp) {
    BuildViews();
    PlayerInfoManager& p = Profile();
    ProgressProfileOf<PlayerInfoManager> link(p);
    GameProgress progress(prefs.get(), &link);
    ASSERT_TRUE(progress.MergeWithString("GPv3?0!3?9981!2100000000?9982!7?9986!2"));
    EXPECT_EQ(p.Gold(), kCap);
    EXPECT_EQ(views.currencyBar.textGoldCount->text()->text, "2000000000");
    EXPECT_EQ(p.Item1Count(), 7);
    EXPECT_EQ(p.Item5Count(), 2);
    // The store is opened again before it is read, so these values must have been saved and not
    // just held in memory.
    Reopen();
    EXPECT_EQ(prefs->GetInt("Gold", 0), kCap);
    EXPECT_EQ(prefs->GetInt("Item5", 0), 2);
}

// A cost above the balance takes nothing, not even a part: 499 gold against a cost of 500 stays
// 499. A negative cost is ignored as well, since subtracting -50 from 100 would otherwise hand out
// gold and give 150.
TEST_F(EconomyTest, UseGoldPaysOnlyWhatTheBalanceCovers) {
    struct Case {
        int gold;
        int cost;
        int expected;
    };
    const Case cases[] = {{500, 500, 0}, {1000, 500, 500}, {499, 500, 499}, {0, 0, 0}, {100, -50, 100}};
    PlayerInfoManager& p = Profile();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.gold << " - " << c.cost);
        p.ChangeGold(c.gold);
        p.UseGold(c.cost);
        EXPECT_EQ(p.Gold(), c.expected);
    }
}

TEST_F(EconomyTest, ItemStockOperations) {
    PlayerInfoManager& p = Profile();
    p.UseItem(Item::Hammer);  // empty stock: nothing
    EXPECT_EQ(p.Item1Count(), 0);
    // Using an item that is not in stock must not even write a zero to the store.
    EXPECT_FALSE(prefs->HasKey("Item1"));
    p.AddItemCount(Item::Hammer, 2);
    p.UseItem(Item::Hammer);
    EXPECT_EQ(p.Item1Count(), 1);
    EXPECT_EQ(prefs->GetInt("Item1", -1), 1);
    p.SetItemCount(Item::BombM, 9);
    EXPECT_EQ(p.Item5Count(), 9);
    // Unstocked types change nothing.
    for (Item other : {Item::End, static_cast<Item>(-1), static_cast<Item>(6)}) {
        // All three calls are tried with each type, since any of them could index past the stocked
        // items or write under a wrong key.
        p.AddItemCount(other, 5);
        p.SetItemCount(other, 5);
        p.UseItem(other);
        EXPECT_EQ(p.ItemCount(other), 0);
    }
    // The sum is 1 because a single Hammer is left from 2 - 1. It shows that no call with an
    // unstocked type changed a neighbouring stock.
    EXPECT_EQ(p.Item1Count() + p.Item2Count() + p.Item3Count() + p.Item4Count(), 1);
    EXPECT_EQ(p.Item5Count(), 9);
    EXPECT_EQ(p.Item6Count(), 0);
}

// The cap is the stock an item has after a refill, not an amount added to what is there: a refill
// is refused unless the stock is empty.
TEST_F(EconomyTest, PricesAndRefillCaps) {
    const struct {
        Item item;
        int price;
        int cap;
        const char* picture;
    } cases[] = {
        {Item::Hammer, 1000, 5, "count_five"},   {Item::Rainbow, 1000, 4, "count_three"},
        {Item::Pallette, 1500, 4, "count_three"}, {Item::Bomb, 2000, 5, "count_five"},
        {Item::BombM, 1200, 5, "count_five"},
    };
    BuildViews();
    PlayerInfoManager& p = Profile();
    for (const auto& c : cases) {
        SCOPED_TRACE(ToInt(c.item));
        EXPECT_EQ(PlayerInfoManager::ItemPrice(c.item), c.price);
        EXPECT_EQ(PlayerInfoManager::ItemCountMax(c.item), c.cap);
        p.ShowItemAddPopup(c.item);
        EXPECT_EQ(views.itemAddPopup.textItemPrice->text()->text, std::to_string(c.price));
        EXPECT_EQ(views.itemAddPopup.imageItemPrice->image()->picture, c.picture);
        for (size_t i = 0; i < 5; ++i) {
            // The popup is not closed between cases, so showing the next item also has to hide the
            // name of the one before. Exactly one of the five names may be active.
            EXPECT_EQ(views.itemAddPopup.objItemNames[i]->activeSelf(), i == static_cast<size_t>(ToInt(c.item)));
        }
    }
}

// The 5000 gold would cover the Bomb price of 2000, so the one Bomb still in stock is the only
// reason for the refusal.
TEST_F(EconomyTest, RefillIsRefusedWhileStockRemains) {
    PlayerInfoManager& p = Profile();
    p.ChangeGold(5000);
    p.SetItemCount(Item::Bomb, 1);
    p.ShowItemAddPopup(Item::Bomb);
    p.OnClickedReChargeButton();
    EXPECT_EQ(p.Item4Count(), 1);
    EXPECT_EQ(p.Gold(), 5000);
}

// The boundary case of a purchase: 1500 gold against a price of 1500 leaves 0, and the empty stock
// goes straight to the cap of 4. Both values must reach the store, and the popup closes by itself
// after the purchase.
TEST_F(EconomyTest, RefillWithExactlyThePriceLeavesNoGold) {
    BuildViews();
    PlayerInfoManager& p = Profile();
    p.ChangeGold(1500);
    p.ShowItemAddPopup(Item::Pallette);
    ASSERT_TRUE(p.IsActivedItemAddPopup());
    p.OnClickedReChargeButton();
    EXPECT_EQ(p.Item3Count(), 4);
    EXPECT_EQ(p.Gold(), 0);
    EXPECT_EQ(prefs->GetInt("Item3", -1), 4);
    EXPECT_EQ(prefs->GetInt("Gold", -1), 0);
    EXPECT_FALSE(p.IsActivedItemAddPopup());
    EXPECT_EQ(calls.audio.played, std::vector<std::string>{"popup"});
    // The game's UI is told once, with the item and its new stock.
    ASSERT_EQ(calls.ui.itemCounts.size(), 1u);
    EXPECT_EQ(calls.ui.itemCounts[0], std::make_pair(Item::Pallette, 4));
}

// With 1499 gold, one short of the price, nothing is bought and the gold popup opens. The refill
// popup stays open too, so the player can go on with the refill after getting gold.
TEST_F(EconomyTest, RefillShortOfGoldOpensTheGoldPopup) {
    BuildViews();
    PlayerInfoManager& p = Profile();
    p.ChangeGold(1499);
    p.ShowItemAddPopup(Item::Pallette);
    p.OnClickedReChargeButton();
    EXPECT_EQ(p.Item3Count(), 0);
    EXPECT_EQ(p.Gold(), 1499);
    EXPECT_TRUE(p.IsActivedChargePopup());
    EXPECT_TRUE(p.IsActivedItemAddPopup());
}

// SetIsGaming makes the popup act on play: opening it makes the game unplayable, and closing it
// makes it playable again unless the argument is true. The currency bar is shown and put away by
// its position, y 500 for shown and y 2500 for hidden.
TEST_F(EconomyTest, RefillPopupDuringPlayPausesAndResumes) {
    BuildViews();
    PlayerInfoManager& p = Profile();
    p.SetIsGaming(true);
    p.ShowItemAddPopup(Item::Hammer);
    EXPECT_EQ(calls.game.playable, std::vector<bool>{false});
    EXPECT_EQ(views.currencyBar.objHeartUI->localPosition(), engine::Vec2(-170, 500));
    p.HideItemAddPopup(true);  // closed by the game over: play stays paused
    EXPECT_EQ(calls.game.playable, std::vector<bool>{false});
    p.ShowItemAddPopup(Item::Hammer);
    p.HideItemAddPopup(false);
    // The first false is from the first opening, the second from the reopening and the true from
    // the last close. The close with true in between added nothing.
    EXPECT_EQ(calls.game.playable, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(views.currencyBar.objHeartUI->localPosition(), engine::Vec2(-170, 2500));
}

// The darkening behind popups is shared, so closing the gold popup may remove it only when no play
// popup still needs it.
TEST_F(EconomyTest, GoldPopupKeepsTheDarkeningWhileAPlayPopupIsOpen) {
    BuildViews();
    PlayerInfoManager& p = Profile();
    p.SetIsGaming(true);
    p.ShowChargePopup();
    calls.ui.clearPopupShown = true;
    p.HideChargePopup();
    EXPECT_FALSE(p.IsActivedChargePopup());
    // The single true comes from opening the popup. Closing it recorded no false, because the
    // clear popup was showing by then.
    EXPECT_EQ(calls.ui.blackFrame, std::vector<bool>{true});
    calls.ui.clearPopupShown = false;
    p.ShowChargePopup();
    p.HideChargePopup();
    // The second opening adds another true, and with the clear popup gone the close now adds the
    // false.
    EXPECT_EQ(calls.ui.blackFrame, (std::vector<bool>{true, true, false}));
}

TEST_F(EconomyTest, CurrencyBarStaysHiddenInDebugMode) {
    BuildViews();
    PlayerInfoManager& p = Profile();
    // The bar is moved out to y 2500 first, so a ShowHeartUI that ignored debug mode would bring
    // it back to y 500 and fail the check.
    p.HideHeartUI();
    calls.menu.debug = true;
    p.ShowHeartUI();
    EXPECT_EQ(views.currencyBar.objHeartUI->localPosition(), engine::Vec2(-170, 2500));
}

TEST_F(EconomyTest, GoldRewardPopupText) {
    views.goldRewardPopup.objGoldRewardPopup = &root.CreateChild("goldReward");
    views.goldRewardPopup.textGoldReward = &root.CreateChild("goldRewardText");
    PlayerInfoManager& p = Profile();
    // An amount of 0 or below is shown as 200 instead of the number passed in.
    for (const auto& [value, text] : {std::pair{300, "300"}, {0, "200"}, {-5, "200"}}) {
        p.ShowGoldRewardPopup(value);
        EXPECT_EQ(views.goldRewardPopup.textGoldReward->text()->text, text);
    }
    EXPECT_TRUE(p.IsActivedGoldRewardPopup());
    p.HideGoldRewardPopup();
    EXPECT_FALSE(p.IsActivedGoldRewardPopup());
}

// Each handler must ask for exactly one ad with the right reward. The two gold buttons share the
// HeartCharge request, and only the button for more turns leaves the confirmation popup open.
TEST_F(EconomyTest, RewardAdButtonsAskForTheirReward) {
    struct Case {
        void (PlayerInfoManager::*button)();
        Ad request;
        bool hidesConfirmation;
    };
    const Case cases[] = {
        {&PlayerInfoManager::OnClickedRewardToGoldButton, Ad::HeartCharge, true},
        {&PlayerInfoManager::OnClickedRewardToBonusGoldButton, Ad::HeartCharge, true},
        {&PlayerInfoManager::OnClickedRewardToContinueButton, Ad::ContinueGame, true},
        {&PlayerInfoManager::OnClickedRewardToDailyBonusDoubleButton, Ad::DailyBonusDouble, true},
        {&PlayerInfoManager::OnClickedRewardToChangeSkinButton, Ad::ChangeSkin, true},
        {&PlayerInfoManager::OnClickedRewardToMoreTurnButton, Ad::MoreTurn, false},
    };
    BuildViews();
    PlayerInfoManager& p = Profile();
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.request));
        // The popup is shown again and the requests are emptied for each case, so a result left by
        // the case before cannot pass for this one.
        views.objRewardStepPopup->SetActive(true);
        calls.ads.requests.clear();
        (p.*c.button)();
        EXPECT_EQ(calls.ads.requests, std::vector<Ad>{c.request});
        EXPECT_EQ(views.objRewardStepPopup->activeSelf(), !c.hidesConfirmation);
    }
    // This counter is not reset in the loop, so 6 means one ad for each of the six buttons.
    EXPECT_EQ(calls.ads.shown, 6);
}

// The request follows the item last passed to ShowItemAddPopup. That choice is remembered even
// though no popup object exists here, and the requests pile up in click order, so one list checks
// all five.
TEST_F(EconomyTest, ItemAdButtonAsksForTheSelectedItem) {
    PlayerInfoManager& p = Profile();
    p.OnClickedRewardToItemChargeButton();  // nothing selected yet
    EXPECT_TRUE(calls.ads.requests.empty());
    for (int i = 0; i < 5; ++i) {
        p.ShowItemAddPopup(static_cast<Item>(i));
        p.OnClickedRewardToItemChargeButton();
    }
    EXPECT_EQ(calls.ads.requests,
              (std::vector<Ad>{Ad::BuyItem1, Ad::BuyItem2, Ad::BuyItem3, Ad::BuyItem4, Ad::BuyItem5}));
}

TEST_F(EconomyTest, RemovingAdsHidesTheAdButtonsAndIsStoredOnlyWhenOn) {
    BuildViews();
    PlayerInfoManager& p = Profile();
    p.SetRemoveAds(false);
    // Setting the flag to false leaves no key behind, so a missing key has to be read as ads not
    // removed.
    EXPECT_FALSE(prefs->HasKey("RemoveAds"));
    EXPECT_EQ(views.objGameAdButton->localScale(), engine::Vec2(1, 1));
    p.SetRemoveAds(true);
    EXPECT_TRUE(p.IsRemovedAds());
    EXPECT_EQ(prefs->GetInt("RemoveAds", 0), 1);
    EXPECT_EQ(calls.ads.bannerHidden, 1);
    // The buttons are hidden by a scale of zero, so checking activeSelf would not show the change.
    for (engine::SceneObject* button : {views.objStoreAdButton, views.objStageAdButton, views.objGameAdButton}) {
        EXPECT_EQ(button->localScale(), engine::Vec2(0, 0));
    }
    EXPECT_EQ(calls.ads.removeAds, (std::vector<bool>{false, false, true}));  // Init applied it first
}

// No views are built, so every call here meets missing scene objects and has to skip them. Play is
// marked as running so that the popups' pause and resume handling is reached as well.
TEST_F(EconomyTest, PopupsWithoutSceneObjectsDoNothing) {
    PlayerInfoManager& p = Profile();
    p.SetIsGaming(true);
    p.ShowChargePopup();
    p.ShowItemAddPopup(Item::Hammer);
    p.ShowGoldRewardPopup(100);
    p.ShowHeartUI();
    p.HideItemAddPopup(false);
    p.HideChargePopup();
    EXPECT_FALSE(p.IsActivedChargePopup());
    EXPECT_FALSE(p.IsActivedItemAddPopup());
    EXPECT_FALSE(p.IsActivedGoldRewardPopup());
}

}  // namespace
}  // namespace berrova
