#include "scene/ads_scene_builder.h"

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/ui_manager.h"
#include "scene/ui_maker.h"
#include "sdk/house_ads.h"
#include "services/ad_manager.h"

namespace berrova {
namespace {

using engine::SceneObject;
using engine::Vec2;

// Over every popup and the lobby's fade: an ad owns the screen while it shows.
constexpr int kAdOrder = 5600;
// The banner lies along the top edge over the map's top bar (1496) but under its buttons (1500)
// and under all of the HUD, so it never covers a button.
constexpr int kBannerOrder = 1498;
constexpr Vec2 kScreen{engine::Camera::kUiReferenceWidth, engine::Camera::kUiReferenceHeight};
// The strip along the top edge, across the map's top bar and the HUD's top panel.
constexpr float kBannerHeight = 44.0f;

// The ad's art: the game's own title picture under its logo, as a house ad would promote it.
SceneObject& AddAdPanel(const UiMaker& m, SceneObject& canvas, const std::string& name) {
    SceneObject& root = m.Obj(canvas, name, {}, false);
    SceneObject& back =
        m.Fill(root, name + "Back", {}, kScreen, engine::Color{0.05f, 0.03f, 0.08f, 1.0f}, kUiDimSheet, true, -10);
    back.image()->blocksClicks = true;
    m.Pic(root, name + "Picture", {0.0f, 0.0f}, "lobby/title_bg").SetLocalScale(0.86f);
    m.Pic(root, name + "Logo", {0.0f, 290.0f}, "lobby/title_logo", true, 4);
    m.Pic(root, name + "Coins", {0.0f, -330.0f}, "hud/coin_pile", true, 4);
    return root;
}

void BuildHousePanels(engine::Scene& scene, sdk::HouseAdNetwork& network) {
    SceneObject& canvas = scene.Root().CreateChild("AdCanvas");
    canvas.SetSpace(engine::Space::UI);
    const UiMaker m(kAdOrder);
    sdk::HouseAdViews views;

    views.interstitial = &AddAdPanel(m, canvas, "objHouseInterstitial");
    views.interstitialClose = &AddCloseTab(m, *views.interstitial, "buttonHouseInterstitialClose", {300.0f, 580.0f},
                                           "OnClickedCloseHouseInterstitial");

    views.rewarded = &AddAdPanel(m, canvas, "objHouseRewarded");
    m.Pic(*views.rewarded, "imageHouseRewardedVideo", {-300.0f, 580.0f}, "hud/video_ad", true, 6);
    SceneObject& badge = m.Pic(*views.rewarded, "imageHouseRewardedBadge", {0.0f, -470.0f}, "hud/button_blue", true, 6);
    badge.sprite()->size = {150.0f, 100.0f};
    views.rewardedCountdown = &m.Txt(badge, "textHouseRewardedCountdown", {0.0f, 0.0f}, "", 56, true, 8);
    views.rewardedDone = &m.Pic(badge, "imageHouseRewardedDone", {0.0f, 0.0f}, "icons/check", false, 8);
    AddCloseTab(m, *views.rewarded, "buttonHouseRewardedClose", {300.0f, 580.0f}, "OnClickedCloseHouseRewarded");

    const UiMaker b(kBannerOrder);
    views.banner = &b.Obj(canvas, "objHouseBanner", {0.0f, kScreen.y / 2.0f - kBannerHeight / 2.0f}, false);
    // The banner's own background is clear: only the ad's art shows, between the top bar's
    // buttons, and the bar stays whole around it.
    b.Pic(*views.banner, "imageHouseBannerLogo", {0.0f, 0.0f}, "lobby/title_logo", true, 2).SetLocalScale(0.26f);
    network.SetViews(views);

    if (UIManager* ui = scene.Find<UIManager>()) {
        ui->BindButton("OnClickedCloseHouseInterstitial", [&network] { network.OnClickedCloseInterstitial(); });
        ui->BindButton("OnClickedCloseHouseRewarded", [&network] { network.OnClickedCloseRewarded(); });
    }
}

// The ad account of the house network; a phone build sets its own.
AdUnits HouseAdUnits() { return AdUnits{"", "house-banner", "house-interstitial", "house-rewarded"}; }

}  // namespace

bool ParseAdsMode(const std::string& text, AdsMode& mode) {
    if (text == "off")
        mode = AdsMode::Off;
    else if (text == "house")
        mode = AdsMode::House;
    else if (text == "failing")
        mode = AdsMode::FailingLoads;
    else
        return false;
    return true;
}

AdManager& BuildAdsScene(engine::Scene& scene, AdsMode mode) {
    sdk::AdNetwork* network = nullptr;
    if (mode != AdsMode::Off) {
        auto& house = scene.Emplace<sdk::HouseAdNetwork>(scene.GetSequencer());
        house.SetFailLoads(mode == AdsMode::FailingLoads);
        BuildHousePanels(scene, house);
        network = &house;
    }
    AdManager& ads = scene.Emplace<AdManager>(scene.GetSequencer(), network, HouseAdUnits());
    ads.Init();
    return ads;
}

}  // namespace berrova
