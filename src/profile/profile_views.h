#pragma once
// The scene objects the profile shows its state on: the currency bar, the gold,
// gold-reward, item-refill and gift-box popups, the star gauge and the ad buttons.
// They are set with the scene; any of them may be null, and then the operation
// that would touch it does nothing.
#include <array>
#include <string>

namespace berrova {

namespace engine {
class SceneObject;
}

// Currency bar: moved on and off screen, shows the gold.
struct CurrencyBarViews {
    engine::SceneObject* objHeartUI = nullptr;
    engine::SceneObject* textGoldCount = nullptr;  // carries a Text
};

// Gold popup (gold for a watched ad).
struct ChargePopupViews {
    engine::SceneObject* objChargePopup = nullptr;
    engine::SceneObject* objChargePopupBack = nullptr;  // backdrop
    engine::SceneObject* scrollChargeList = nullptr;    // carries a ScrollView
};

// Gold reward popup shown after a gold reward.
struct GoldRewardPopupViews {
    engine::SceneObject* objGoldRewardPopup = nullptr;
    engine::SceneObject* imageGoldReward = nullptr;  // carries an Image
    engine::SceneObject* textGoldReward = nullptr;   // carries a Text
    std::string goldRewardPicture;                   // picture id of the reward gold
};

// Item refill popup.
struct ItemAddPopupViews {
    engine::SceneObject* objItemAddPopup = nullptr;  // its Animator replays slideInState on show
    std::string slideInState = "SlideIn";
    engine::SceneObject* textItemPrice = nullptr;   // carries a Text
    engine::SceneObject* imageItemPrice = nullptr;  // carries an Image: the price picture
    engine::SceneObject* imageItemIcon = nullptr;   // carries an Image
    std::array<engine::SceneObject*, 5> objItemNames{};         // one label per item, one shown
    std::array<engine::SceneObject*, 5> objItemDescriptions{};  // one label per item, one shown
    std::array<std::string, 5> itemIcons{};                     // picture ids by ItemType
    std::string itemCountSpriteFive;   // price picture of items refilled to 5
    std::string itemCountSpriteThree;  // price picture of items refilled to 4
};

// Star gauge of the gift box: one label in the lobby, one on the stage result,
// the fill pictures and the mark that shows a box can be opened.
struct StarGaugeViews {
    engine::SceneObject* textStarReward = nullptr;      // lobby label, carries a Text
    engine::SceneObject* textStarRewardGame = nullptr;  // result label, carries a Text
    engine::SceneObject* imageStarReward = nullptr;     // lobby fill, carries an Image
    engine::SceneObject* imageStarRewardGame = nullptr; // result fill, carries an Image
    engine::SceneObject* objStarRewardMark = nullptr;   // its Animator pulses while shown
    std::string markPulseState = "Pulse";
};

// Gift box popup.
struct StarRewardPopupViews {
    engine::SceneObject* objStarRewardPopup = nullptr;
    engine::SceneObject* objOKButton = nullptr;
    engine::SceneObject* objAdButton = nullptr;
    engine::SceneObject* objCloseButton = nullptr;
    engine::SceneObject* objDoubleLabel = nullptr;
    engine::SceneObject* objBoxClosed = nullptr;
    engine::SceneObject* objBoxOpen = nullptr;  // its Animator plays boxPulseState when opened
    std::string boxPulseState = "Pulse";
    // Reward cards; the first one shows the prize. Each card's Animator plays cardShowState.
    std::array<engine::SceneObject*, 5> objRewardCards{};
    std::string cardShowState = "Show";
    // Card pictures by prize: 0 BombM, 1 Pallette, 2 Rainbow, 3 Hammer, 4 gold.
    std::array<std::string, 5> cardPictures{};
};

// Everything the profile shows, plus the ad buttons scaled away when ads are off
// and the ad confirmation popup the ad-request buttons close.
struct ProfileViews {
    CurrencyBarViews currencyBar;
    ChargePopupViews chargePopup;
    GoldRewardPopupViews goldRewardPopup;
    ItemAddPopupViews itemAddPopup;
    StarGaugeViews starGauge;
    StarRewardPopupViews starRewardPopup;
    engine::SceneObject* objStoreAdButton = nullptr;
    engine::SceneObject* objStageAdButton = nullptr;
    engine::SceneObject* objGameAdButton = nullptr;
    engine::SceneObject* objRewardStepPopup = nullptr;
    engine::SceneObject* objErrorWall = nullptr;
    engine::SceneObject* objErrorPopup = nullptr;  // "something went wrong", with a Close button
};

}  // namespace berrova
