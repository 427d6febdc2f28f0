// The ads of a real session: the house network's panels in the scene, the AdManager's gate and
// retries, and the rewards of watched videos, through the buttons a player presses.
#include "services/ad_manager.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/main_loop.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/temporary_folder.h"
#include "hud/ui_manager.h"
#include "play/game_master.h"
#include "profile/player_info_manager.h"
#include "profile/skin_selection.h"
#include "scene/play_session.h"
#include "scene/profile_scene_builder.h"
#include "sdk/house_ads.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;
using Item = DataMaster::ItemType;
using Request = DataMaster::AdRequestType;

class AdsTest : public testing::Test {
protected:
    bool Start(AdsMode mode, SessionStart start = SessionStart::Map, int stage = 0) {
        PlaySessionOptions options;
        options.dataDir = folder.Path();
        options.stageTableFile = fs::path(BERROVA_DATA_DIR) / "stage_table.csv";
        options.stage = stage;
        options.start = start;
        options.ads = mode;
        std::string error;
        const bool ok = session.Start(options, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    void RunSeconds(double seconds) const { session.loop()->RunFrames(static_cast<int>(seconds * 60.0) + 1); }
    AdManager& Ads() const { return *session.scene()->Find<AdManager>(); }
    sdk::HouseAdNetwork& House() const { return *session.scene()->Find<sdk::HouseAdNetwork>(); }
    PlayerInfoManager& Profile() const { return *session.profile(); }
    // Runs the operation bound to a button, as its click does.
    void Click(const std::string& action) const {
        UIManager* ui = session.scene()->Find<UIManager>();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->ClickButton(action)) << action;
    }

    const engine::TemporaryFolder folder{"berrova-ads"};
    PlaySession session;
};

TEST_F(AdsTest, RewardedVideoWatchedToTheEndPaysAndClosedEarlyPaysNothing) {
    ASSERT_TRUE(Start(AdsMode::House));
    RunSeconds(2.0);  // the network starts and both ads load
    const int gold = Profile().Gold();
    Profile().OnClickedRewardToGoldButton();
    RunSeconds(0.1);
    ASSERT_TRUE(House().IsShowingRewarded());
    EXPECT_EQ(House().RewardedSecondsLeft(), 15);
    RunSeconds(5.0);
    House().OnClickedCloseRewarded();
    EXPECT_FALSE(House().IsShowingRewarded());
    EXPECT_EQ(Profile().Gold(), gold) << "closed after 5 of 15 seconds";

    RunSeconds(1.0);  // the next one loads
    Profile().OnClickedRewardToGoldButton();
    RunSeconds(15.5);
    EXPECT_TRUE(House().IsShowingRewarded()) << "stays until the player closes it";
    EXPECT_EQ(Profile().Gold(), gold + 200) << "a video watched in the lobby gives 200";
    EXPECT_TRUE(Profile().IsActivedGoldRewardPopup());
    House().OnClickedCloseRewarded();
    RunSeconds(2.5);
    EXPECT_FALSE(Profile().IsActivedGoldRewardPopup());
    EXPECT_EQ(Profile().Gold(), gold + 200);
}

TEST_F(AdsTest, InterstitialsAlternateAndAClosedOneMakesRoomForTheNext) {
    ASSERT_TRUE(Start(AdsMode::House));
    RunSeconds(2.0);
    std::vector<bool> shown;
    for (int call = 0; call < 3; ++call) {
        Ads().ShowInterstitialAd();
        shown.push_back(House().IsShowingInterstitial());
        RunSeconds(3.5);  // its close tab appears after three seconds
        House().OnClickedCloseInterstitial();
        RunSeconds(1.0);  // the next one loads
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));

    // A ranked interstitial closes the gate for the next ordinary one.
    Ads().ShowInterstitialRankAD();
    EXPECT_TRUE(House().IsShowingInterstitial());
    House().OnClickedCloseInterstitial();
    RunSeconds(1.0);
    Ads().ShowInterstitialAd();
    EXPECT_FALSE(House().IsShowingInterstitial());
    EXPECT_EQ(Ads().GetAdCount(), 1);
}

TEST_F(AdsTest, InterstitialCallWithNoneReadyKeepsTheGateOpen) {
    ASSERT_TRUE(Start(AdsMode::House));
    Ads().ShowInterstitialAd();  // the network has not answered yet: it is started again, nothing shows
    EXPECT_FALSE(House().IsShowingInterstitial());
    EXPECT_EQ(Ads().GetAdCount(), 1);
    RunSeconds(2.0);
    Ads().ShowInterstitialAd();
    EXPECT_TRUE(House().IsShowingInterstitial());
}

TEST_F(AdsTest, FailedLoadsAreRetriedAfterTheBackOff) {
    ASSERT_TRUE(Start(AdsMode::FailingLoads));
    // Record the game second of every failure of the rewarded unit.
    std::vector<double> failures;
    int seen = 0;
    for (int frame = 0; frame < 60 * 260 && failures.size() < 8; ++frame) {
        session.loop()->RunFrames(1);
        if (Ads().RetryAttemptRewarded() != seen) {
            seen = Ads().RetryAttemptRewarded();
            failures.push_back(session.scene()->GetSequencer().RealTime());
        }
    }
    ASSERT_EQ(failures.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (std::size_t i = 0; i < 7; ++i) {
        // Each gap is the wait before the next load and the load's own half second.
        EXPECT_NEAR(failures[i + 1] - failures[i], expected[i] + 0.5, 0.05) << "after failure " << i + 1;
    }
    EXPECT_EQ(Ads().RetryAttemptInterstitial(), 8) << "the interstitial unit backs off on its own";

    // A load that works again resets the count.
    House().SetFailLoads(false);
    RunSeconds(65.0);
    EXPECT_EQ(Ads().RetryAttemptRewarded(), 0);
    EXPECT_TRUE(House().IsRewardedAdReady("house-rewarded"));
}

TEST_F(AdsTest, WithAdsRemovedNoBannerOrInterstitialShowsButVideosStillPay) {
    ASSERT_TRUE(Start(AdsMode::House));
    RunSeconds(2.0);
    Ads().ShowBannerAd();
    EXPECT_TRUE(House().IsShowingBanner());
    Profile().SetRemoveAds(true);
    EXPECT_FALSE(House().IsShowingBanner());
    Ads().ShowBannerAd();
    Ads().ShowInterstitialAd();
    Ads().ShowInterstitialRankAD();
    EXPECT_FALSE(House().IsShowingBanner());
    EXPECT_FALSE(House().IsShowingInterstitial());

    const int hammers = Profile().ItemCount(Item::Hammer);
    Ads().SetAdRequestType(Request::BuyItem1);
    Ads().ShowRewardAD();
    RunSeconds(15.5);
    EXPECT_EQ(Profile().ItemCount(Item::Hammer), hammers + 1);
}

// The rewards that change the stage in play, from the buttons of its popups.
TEST_F(AdsTest, RewardsDuringPlayReachTheStage) {
    ASSERT_TRUE(Start(AdsMode::House, SessionStart::Stage, 12));
    RunSeconds(4.0);
    GameMaster& game = *session.gameMaster();
    ASSERT_TRUE(Profile().IsGaming());

    // More turns.
    const int turns = game.leftTurn;
    Click("OnClickedMoreTurnAdButton");
    RunSeconds(15.5);
    House().OnClickedCloseRewarded();
    EXPECT_EQ(game.leftTurn, turns + 5);

    // Gold: 300 in play, on the HUD's coin counter too.
    RunSeconds(1.0);
    const int gold = Profile().Gold();
    Profile().OnClickedRewardToGoldButton();
    RunSeconds(15.5);
    House().OnClickedCloseRewarded();
    EXPECT_EQ(Profile().Gold(), gold + 300);

    // A skin video watched during play opens nothing.
    RunSeconds(3.0);
    Ads().SetAdRequestType(Request::ChangeSkin);
    Ads().ShowRewardAD();
    RunSeconds(15.5);
    House().OnClickedCloseRewarded();
    EXPECT_FALSE(session.scene()->Find<SkinSelection>()->IsActivedSelectSkinPopup());
}

TEST_F(AdsTest, SkinVideoWatchedInTheLobbyOpensTheSkinChoice) {
    ASSERT_TRUE(Start(AdsMode::House));
    RunSeconds(2.0);
    Profile().OnClickedRewardToChangeSkinButton();
    RunSeconds(15.5);
    EXPECT_TRUE(session.scene()->Find<SkinSelection>()->IsActivedSelectSkinPopup());
}

TEST_F(AdsTest, WithoutAnAdNetworkAVideoAskedForSaysNoneCanBeShown) {
    ASSERT_TRUE(Start(AdsMode::Off));
    EXPECT_EQ(session.scene()->Find<sdk::HouseAdNetwork>(), nullptr);
    Profile().OnClickedRewardToGoldButton();
    RunSeconds(0.5);
    EXPECT_TRUE(session.scene()->Find<ProfileScene>()->IsActivedNotice());
}

}  // namespace
}  // namespace berrova
