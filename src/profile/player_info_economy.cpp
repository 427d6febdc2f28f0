// Gold, item stocks and their refill, the currency bar, the gold popups, the
// rewarded-ad buttons and the ads-removed switch.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/preferences.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/saturating.h"
#include "profile/view_helpers.h"

namespace berrova {

namespace {

// Changes gold and item stocks, and drives the popups and ad buttons around them. Gold changes end
// in ChangeGoldCount and stock changes in StoreItem, which write the preference key and commit. A
// refill runs from ShowItemAddPopup, which remembers selectedItem, through ReChargeItem to
// OnSuccessRechargedItem, or to the charge popup when gold is short. While isGaming is set, the
// refill and charge popups also dim the field and bring in the currency bar, and closing them has
// to undo that.
constexpr engine::Vec2 kHeartUIShown{-170.0f, 500.0f};
constexpr engine::Vec2 kHeartUIHidden{-170.0f, 2500.0f};

// Refill terms of one stocked item: the cost in gold, and the stock that a refill sets rather than
// adds.
struct ItemRule {
    int price;
    int countMax;
    bool fivePicture;  // the price picture of items refilled to five
};

// Indexed by ItemType Hammer ... BombM.
constexpr ItemRule kItemRules[] = {
    {DataMaster::item1Value, DataMaster::item1CountMax, true},
    {DataMaster::item2Value, DataMaster::item2CountMax, false},
    {DataMaster::item3Value, DataMaster::item3CountMax, false},
    {DataMaster::item4Value, DataMaster::item4CountMax, true},
    {DataMaster::item5Value, DataMaster::item5CountMax, true},
};

// The stock check guards the table index, so the rows must stay in the order of the enum values,
// starting with Hammer at 0.
const ItemRule* RuleOf(DataMaster::ItemType type) {
    return IsStockedItem(type) ? &kItemRules[ToInt(type)] : nullptr;
}

}  // namespace

// --- Gold ---

void PlayerInfoManager::ChangeGold(int count) { ChangeGoldCount(count); }

// Field, label and stored value move together here, so gold should not be assigned directly
// elsewhere during play.
void PlayerInfoManager::ChangeGoldCount(int count) {
    // Negative gold would only come from damaged data; it is held at 0 like the top is held at the cap.
    gold = std::clamp(count, 0, kGoldMax);
    view::SetText(views_.currencyBar.textGoldCount, std::to_string(gold));
    Write(prefs_, keys::Gold, gold);
    Commit();
}

// The sum can pass the int limit before the clamp sees it: 1,900,000,000 plus 500,000,000 is above
// 2,147,483,647. It saturates first, and ChangeGoldCount then brings it down to the cap.
void PlayerInfoManager::AddGold(int count) {
    ChangeGoldCount(SaturatingAdd(gold, count));
}

void PlayerInfoManager::UseGold(int count) {
    // Refuses instead of clamping: with 30 gold, a cost of 50 leaves 30 and writes nothing. The
    // caller gets no result, so it has to check the price itself if it must know. Both operands
    // are non-negative by the time they are subtracted, so the difference cannot overflow.
    if (gold > 0 && count >= 0 && gold - count >= 0) ChangeGoldCount(gold - count);
}

// --- Items ---

template <class Self>
auto PlayerInfoManager::ItemField(Self& self, ItemType type) -> decltype(&self.item1Count) {
    // Self is deduced as const or not, which lets ItemCount and the setters share one mapping. A
    // new stocked item needs a case here as well as a row in kItemRules.
    switch (type) {
        case ItemType::Hammer: return &self.item1Count;
        case ItemType::Rainbow: return &self.item2Count;
        case ItemType::Pallette: return &self.item3Count;
        case ItemType::Bomb: return &self.item4Count;
        case ItemType::BombM: return &self.item5Count;
        default: return nullptr;
    }
}

int PlayerInfoManager::ItemCount(ItemType type) const {
    const int* field = ItemField(*this, type);
    return field != nullptr ? *field : 0;
}

// Only persists: the caller has already changed the field.
void PlayerInfoManager::StoreItem(ItemType type, int count) {
    Write(prefs_, ItemKey(type), count);
    Commit();
}

void PlayerInfoManager::UseItem(ItemType type) {
    int* slot = ItemField(*this, type);
    if (slot == nullptr) {
        Commit();
        return;
    }
    // An empty stock returns before any write or commit, so using items cannot take it below 0.
    if (*slot <= 0) return;
    StoreItem(type, --*slot);
}

// The refill level is no cap here: a gift-box prize can lift a stock above countMax.
void PlayerInfoManager::AddItemCount(ItemType type, int count) {
    int* slot = ItemField(*this, type);
    if (slot == nullptr) {
        Commit();
        return;
    }
    *slot = SaturatingAdd(*slot, count);
    StoreItem(type, *slot);
}

void PlayerInfoManager::SetItemCount(ItemType type, int count) {
    int* slot = ItemField(*this, type);
    if (slot == nullptr) {
        Commit();
        return;
    }
    *slot = count;
    StoreItem(type, count);
}

// For a type without a rule the maximum is 0, but SetItemCount finds no field for it and stores
// nothing.
void PlayerInfoManager::MaxItemCount(ItemType type) { SetItemCount(type, ItemCountMax(type)); }

int PlayerInfoManager::ItemPrice(ItemType type) {
    const ItemRule* rule = RuleOf(type);
    return rule != nullptr ? rule->price : 0;
}

int PlayerInfoManager::ItemCountMax(ItemType type) {
    const ItemRule* rule = RuleOf(type);
    return rule != nullptr ? rule->countMax : 0;
}

// --- Item refill popup ---

void PlayerInfoManager::ShowItemAddPopup(ItemType type) {
    ItemAddPopupViews& v = views_.itemAddPopup;
    // During play the overlay goes up, play stops and the currency bar comes in; HideItemAddPopup
    // reverses all three.
    if (isGaming) {
        calls_.Ui().SetActiveBlackFrame(true);
        calls_.Game().SetGamePlayable(false);
        ShowHeartUI();
    }
    view::SetActive(v.objItemAddPopup, true);
    view::Play(v.objItemAddPopup, v.slideInState);
    // Kept for the refill and ad buttons, which receive no type of their own. It is set before the
    // rule check, so those buttons check the type again.
    selectedItem = type;

    const ItemRule* rule = RuleOf(type);
    if (rule == nullptr) return;
    const size_t index = static_cast<size_t>(ToInt(type));
    view::SetText(v.textItemPrice, std::to_string(rule->price));
    view::SetPicture(v.imageItemPrice, rule->fivePicture ? v.itemCountSpriteFive : v.itemCountSpriteThree);
    // Leaves one name and one description visible: for Pallette, index 2, the third of each is on
    // and the rest are off. Both lists are walked by the size of objItemNames, so they must match
    // in length.
    for (size_t i = 0; i < v.objItemNames.size(); ++i) {
        view::SetActive(v.objItemNames[i], i == index);
        view::SetActive(v.objItemDescriptions[i], i == index);
    }
    view::SetPicture(v.imageItemIcon, v.itemIcons[index]);
}

void PlayerInfoManager::HideItemAddPopup(bool isGameOver) {
    if (isGaming) {
        // On a game over the overlay and the play lock stay as they are; only the currency bar is
        // put away.
        if (!isGameOver) {
            calls_.Ui().SetActiveBlackFrame(false);
            calls_.Game().SetGamePlayable(true);
        }
        HideHeartUI();
    }
    view::SetActive(views_.itemAddPopup.objItemAddPopup, false);
}

bool PlayerInfoManager::IsActivedItemAddPopup() const {
    return view::IsActive(views_.itemAddPopup.objItemAddPopup);
}

void PlayerInfoManager::OnClickedReChargeButton() { ReChargeItem(selectedItem); }

void PlayerInfoManager::ReChargeItem(ItemType type) {
    const ItemRule* rule = RuleOf(type);
    // A refill is sold only from an empty stock: with even one item left, the request does
    // nothing.
    if (rule == nullptr || ItemCount(type) > 0) return;
    // The refill popup stays open with selectedItem unchanged, so the player can try again after
    // getting gold.
    if (gold < rule->price) {
        ShowChargePopup();
        return;
    }
    // The check above has already shown that the gold covers the price, which matters because
    // UseGold refuses silently. With a price of 100, exactly 100 gold passes and leaves 0.
    MaxItemCount(type);
    UseGold(rule->price);
    OnSuccessRechargedItem();
}

void PlayerInfoManager::OnSuccessRechargedItem() {
    // Closed as its close button closes it: during play that also hands play back, undims the
    // field and puts the currency bar away (a refill must not leave the stage frozen).
    HideItemAddPopup(false);
    calls_.Audio().PlayRankPopupOpenSE();
    // Reads selectedItem, set when the popup opened, not the type given to ReChargeItem.
    if (IsStockedItem(selectedItem)) calls_.Ui().SetItemCountText(selectedItem, ItemCount(selectedItem));
}

// --- Currency bar and gold popups ---

void PlayerInfoManager::ShowHeartUI() {
    if (calls_.Menu().debugMode()) return;
    view::SetLocalPosition(views_.currencyBar.objHeartUI, kHeartUIShown);
}

// The bar is moved from y 500 to y 2500 rather than deactivated, so its active state does not tell
// whether it is shown.
void PlayerInfoManager::HideHeartUI() { view::SetLocalPosition(views_.currencyBar.objHeartUI, kHeartUIHidden); }

void PlayerInfoManager::ShowChargePopup() {
    view::SetActive(views_.chargePopup.objChargePopup, true);
    view::SetActive(views_.chargePopup.objChargePopupBack, true);
    if (isGaming) calls_.Ui().SetActiveBlackFrame(true);
    // Read again from the store so that the ad buttons match it each time the popup opens; only a
    // stored 1 counts as removed.
    isRemovedAds = Read(prefs_, keys::RemoveAds) == 1;
    ApplyAdButtons();
    ShowHeartUI();
    view::ScrollToTop(views_.chargePopup.scrollChargeList);
}

// The popups that still need the dimmed field when the charge popup closes above them.
bool PlayerInfoManager::IsAnyPlayPopupShown() const {
    const UIManagerCalls& ui = calls_.Ui();
    return ui.IsActivedClearPopup() || ui.IsActivedContinuePopup() || ui.IsActivedGameOverPopup() ||
           ui.IsActivedRankClearPopup() || ui.IsActivedRankContinuePopup() ||
           calls_.Menu().IsActivedInfoPopup() || IsActivedItemAddPopup();
}

void PlayerInfoManager::HideChargePopup() {
    view::SetActive(views_.chargePopup.objChargePopup, false);
    view::SetActive(views_.chargePopup.objChargePopupBack, false);
    // When a refill lacked gold, the refill popup is still open beneath this one, so the overlay
    // and the currency bar must stay for it. Outside play the bar is left where it is.
    if (isGaming && !IsAnyPlayPopupShown()) {
        calls_.Ui().SetActiveBlackFrame(false);
        HideHeartUI();
    }
}

bool PlayerInfoManager::IsActivedChargePopup() const {
    return view::IsActive(views_.chargePopup.objChargePopup);
}

void PlayerInfoManager::ShowGoldRewardPopup(int value) {
    GoldRewardPopupViews& v = views_.goldRewardPopup;
    view::SetActive(v.objGoldRewardPopup, true);
    view::SetPicture(v.imageGoldReward, v.goldRewardPicture);
    // Display only: no gold is added here, and a value of 0 or less shows as 200.
    view::SetText(v.textGoldReward, std::to_string(value > 0 ? value : 200));
}

void PlayerInfoManager::HideGoldRewardPopup() { view::SetActive(views_.goldRewardPopup.objGoldRewardPopup, false); }

bool PlayerInfoManager::IsActivedGoldRewardPopup() const {
    return view::IsActive(views_.goldRewardPopup.objGoldRewardPopup);
}

// --- The error popup and the ad confirmation ---

void PlayerInfoManager::ShowErrorPopup() { view::SetActive(views_.objErrorPopup, true); }

void PlayerInfoManager::HideErrorPopup() { view::SetActive(views_.objErrorPopup, false); }

bool PlayerInfoManager::IsActivedErrorPopup() const { return view::IsActive(views_.objErrorPopup); }

void PlayerInfoManager::HideRewardStepPopup() { view::SetActive(views_.objRewardStepPopup, false); }

bool PlayerInfoManager::IsActivedRewardStepPopup() const { return view::IsActive(views_.objRewardStepPopup); }

// --- Rewarded-ad buttons ---

void PlayerInfoManager::RequestRewardAd(DataMaster::AdRequestType type, bool hideConfirmation) {
    if (hideConfirmation) view::SetActive(views_.objRewardStepPopup, false);
    calls_.Ads().SetAdRequestType(type);
    calls_.Ads().ShowRewardAD();
}

void PlayerInfoManager::OnClickedRewardToGoldButton() {
    RequestRewardAd(DataMaster::AdRequestType::HeartCharge, true);
}

// Sends the same request type as OnClickedRewardToGoldButton, so the type alone does not tell the
// two buttons apart.
void PlayerInfoManager::OnClickedRewardToBonusGoldButton() {
    RequestRewardAd(DataMaster::AdRequestType::HeartCharge, true);
}

void PlayerInfoManager::OnClickedRewardToContinueButton() {
    RequestRewardAd(DataMaster::AdRequestType::ContinueGame, true);
}

void PlayerInfoManager::OnClickedRewardToDailyBonusDoubleButton() {
    RequestRewardAd(DataMaster::AdRequestType::DailyBonusDouble, true);
}

void PlayerInfoManager::OnClickedRewardToChangeSkinButton() {
    RequestRewardAd(DataMaster::AdRequestType::ChangeSkin, true);
}

// Passes false, so the confirmation popup is left in whatever state it has.
void PlayerInfoManager::OnClickedRewardToMoreTurnButton() {
    RequestRewardAd(DataMaster::AdRequestType::MoreTurn, false);
}

void PlayerInfoManager::OnClickedRewardToItemChargeButton() {
    if (!IsStockedItem(selectedItem)) return;
    // Relies on the BuyItem request types being consecutive and in item order: Hammer at 0 gives
    // BuyItem1 itself, and Bomb at 3 gives the value three above it.
    const int request = ToInt(DataMaster::AdRequestType::BuyItem1) + ToInt(selectedItem);
    RequestRewardAd(static_cast<DataMaster::AdRequestType>(request), false);
}

// --- Ads removed ---

void PlayerInfoManager::ApplyAdButtons() {
    // Scaling to 0 makes the buttons vanish without touching their active flags.
    const float scale = isRemovedAds ? 0.0f : 1.0f;
    view::SetLocalScale(views_.objStoreAdButton, scale);
    view::SetLocalScale(views_.objStageAdButton, scale);
    view::SetLocalScale(views_.objGameAdButton, scale);
}

void PlayerInfoManager::SetRemoveAds(bool isOn) {
    if (isOn) {
        Write(prefs_, keys::RemoveAds, 1);
        Commit();
        calls_.Ads().HideBannerAD();
    }
    isRemovedAds = isOn;
    // Runs for both values, which lets Init pass the loaded flag through here to bring the ad
    // controller and the buttons in line.
    calls_.Ads().SetRemoveAds(isOn);
    ApplyAdButtons();
}

}  // namespace berrova
