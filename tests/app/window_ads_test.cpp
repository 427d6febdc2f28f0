// The house ads as a player meets them in the window: the map's gold video clicked with the
// mouse, watched to its end or closed early with the panel's own close tab.
#include <gtest/gtest.h>

#include "app/window_fixture.h"
#include "profile/player_info_manager.h"
#include "sdk/house_ads.h"

namespace berrova::testing {
namespace {

class WindowAdsTest : public WindowFixture {
protected:
    // From the title to the map with the network started and its ads loaded.
    void OpenTheMap() {
        AppOptions options = Options(0);
        options.ads = AdsMode::House;
        StartApp(options);
        WaitForTitleTouch();
        Click("objTitleButton");
        Run(3.0);
        Click("buttonInfoClose");  // the first start opens stage 1's information
        Run(1.0);
    }
    const PlayerInfoManager& profile() const { return *app->mainScene()->session().profile(); }
    sdk::HouseAdNetwork& house() const { return *app->mainScene()->scene()->Find<sdk::HouseAdNetwork>(); }
};

TEST_F(WindowAdsTest, TheMapsGoldVideoPaysOnlyWhenWatchedToItsEnd) {
    OpenTheMap();
    ASSERT_TRUE(house().IsShowingBanner()) << "the banner shows after the title's touch";
    const int gold = profile().Gold();

    Click("objMenuAdButton");
    Run(3.0);
    ASSERT_TRUE(house().IsShowingRewarded());
    EXPECT_LT(house().RewardedSecondsLeft(), 15);
    Click("buttonHouseRewardedClose");
    Run(1.0);
    EXPECT_FALSE(house().IsShowingRewarded());
    EXPECT_EQ(profile().Gold(), gold) << "closed early";

    Click("objMenuAdButton");
    Run(15.5);
    EXPECT_EQ(profile().Gold(), gold + 200);
    Click("buttonHouseRewardedClose");
    Run(0.5);
    EXPECT_FALSE(house().IsShowingRewarded());
    EXPECT_TRUE(profile().IsActivedGoldRewardPopup());
}

}  // namespace
}  // namespace berrova::testing
