#pragma once
// Stand-ins for the controllers above the profile that record what they were asked.
#include <string>
#include <vector>

#include "profile/outside_calls.h"

namespace berrova::testing {

struct RecordingUi final : UIManagerCalls {
    // Running sum, not a list: calls with 3 and 5 leave 8.
    int feverCoins = 0;
    std::vector<std::pair<DataMaster::ItemType, int>> itemCounts;
    std::vector<bool> blackFrame;
    bool clearPopupShown = false;
    void AddGetFeverCoin(int num) override { feverCoins += num; }
    void SetItemCountText(DataMaster::ItemType type, int count) override { itemCounts.emplace_back(type, count); }
    void SetActiveBlackFrame(bool isOn) override { blackFrame.push_back(isOn); }
    bool IsActivedClearPopup() const override { return clearPopupShown; }
};

struct RecordingMenu final : MenuManagerCalls {
    bool debug = false;
    int starRewardFailPopups = 0;
    bool debugMode() const override { return debug; }
    void ShowStarRewardFailPopup() override { ++starRewardFailPopups; }
};

struct RecordingGame final : GameMasterCalls {
    std::vector<bool> playable;
    void SetGamePlayable(bool isOn) override { playable.push_back(isOn); }
};

struct RecordingAds final : AdManagerCalls {
    std::vector<DataMaster::AdRequestType> requests;
    int shown = 0;
    int bannerHidden = 0;
    std::vector<bool> removeAds;
    void SetAdRequestType(DataMaster::AdRequestType type) override { requests.push_back(type); }
    void ShowRewardAD() override { ++shown; }
    void HideBannerAD() override { ++bannerHidden; }
    void SetRemoveAds(bool isOn) override { removeAds.push_back(isOn); }
};

struct RecordingAudio final : AudioManagerCalls {
    std::vector<std::string> played;
    void PlayRankPopupOpenSE() override { played.push_back("popup"); }
    void PlayGiftBoxInSE() override { played.push_back("giftBoxIn"); }
    void PlayGiftBoxOpenSE() override { played.push_back("giftBoxOpen"); }
    void PlayGetGoldSE() override { played.push_back("getGold"); }
};

struct RecordingCalls {
    RecordingUi ui;
    RecordingMenu menu;
    RecordingGame game;
    RecordingAds ads;
    RecordingAudio audio;
    // Returns pointers into this object, so it must stay in place and outlive whatever uses the
    // result; a copy would record separately.
    OutsideCalls Bind() { return OutsideCalls{&ui, &menu, &game, &ads, &audio}; }
};

}  // namespace berrova::testing
