#pragma once
// Game events for the analytics service, and push messages turned into local notifications.
// Each AnalyticsType maps to an event name, a parameter name and a value by a fixed rule
// (AnalyticsEventOf); nothing is sent until the service has said it can be used. The services
// are outside ones (sdk/); without them every call does nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/sequence.h"
#include "sdk/analytics_service.h"
#include "sdk/push_messaging.h"

namespace berrova {

enum class AnalyticsType : int32_t {
    login = 0,
    start_button = 1,
    stage_start1 = 2,
    Google_login = 3,
    Lobby_moregame = 4,
    Lobby_share = 5,
    Lobby_Google_Rank = 6,
    Lobby_Google_Ach = 7,
    Lobby_Reward_Button = 8,
    Lobby_Shop_Reward_Button = 9,
    Stage_Help = 10,
    stage_Mission_UI_Start = 11,
    stage_Mission_UI_Close = 12,
    Stage_Clear_UI_Next = 13,
    Stage_Clear_UI_Close = 14,
    Stage_Continue_UI_GiveUp = 15,
    Stage_Continue_UI_gold = 16,
    Stage_Continue_UI_ad = 17,
    Stage_Fail_UI_Close = 18,
    Stage_Fail_UI_ReGame = 19,
    stage_Start = 20,
    stage_Clear_Event = 21,
    stage_Gameover = 22,
    stage_Continue_Gameover = 23,
    Stage_item_01Hammer = 24,
    Stage_item_02Rainbow = 25,
    Stage_item_03Thunder = 26,
    Stage_item_04Bomb = 27,
    Stage_item_05Bomb2 = 28,
    Stage_item_06Shuffle = 29,
    Intro_Page01 = 30,
    Intro_Page02 = 31,
    Intro_Page03 = 32,
    Intro_Page04 = 33,
    Intro_PageStart = 34,
    Stage_Rank_MoveScore_Start = 35,
    Stage_Rank_MoveLink_Start = 36,
    Stage_Rank_TimeScore_Start = 37,
    Stage_Rank_TimeLink_Start = 38,
    Stage_Rank_Combo_Start = 39,
    Stage_Rank_MoveScore_Continue = 40,
    Stage_Rank_MoveLink_Continue = 41,
    Stage_Rank_TimeScore_Continue = 42,
    Stage_Rank_TimeLink_Continue = 43,
    Stage_Rank_Combo_Continue = 44,
    Stage_Rank_MoveScore_Clear = 45,
    Stage_Rank_MoveLink_Clear = 46,
    Stage_Rank_TimeScore_Clear = 47,
    Stage_Rank_TimeLink_Clear = 48,
    Stage_Rank_Combo_Clear = 49,
    Login1 = 50,
    Login2 = 51,
    Login3 = 52,
    Login4 = 53,
    Login5 = 54,
    Login6 = 55,
    Login7 = 56,
};

// One event as the analytics service receives it.
struct AnalyticsEvent {
    std::string name;
    std::string parameter;
    sdk::AnalyticsValue value;
};

// The event `type` sends for `stageNum` (used only by the events whose value names the stage);
// none for a value outside the enumeration.
std::optional<AnalyticsEvent> AnalyticsEventOf(AnalyticsType type, int stageNum);

// The name of an enumeration member, e.g. "Stage_item_01Hammer"; empty outside it.
std::string AnalyticsTypeName(AnalyticsType type);

class AnalyticsManager {
public:
    static constexpr const char* kChannelId = "channel_berrova";

    // No services: nothing is sent or shown.
    AnalyticsManager() = default;
    // Any service may be null; those given must outlive the manager.
    AnalyticsManager(sdk::AnalyticsService* analytics, sdk::PushMessaging* messaging,
                     sdk::LocalNotifications* notifications);
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;
    ~AnalyticsManager();

    // The live instance of the current scene, or null.
    static AnalyticsManager* getInstance();

    // When the scene starts: analytics off until the services answer, the notification channel,
    // the messaging.
    void Init();
    void InitializeAndroidLocalPush();
    void InitializePushMessaging();

    // `stageNum` is used only by the events whose value names the stage; others pass 0.
    void SendAnalyticsEvent(AnalyticsType type, int stageNum);

    // An event of the attribution service ("Login" after a successful sign-in), written to the
    // same log with the parameter "attribution"; dropped like the others while analytics is off.
    void SendAttributionEvent(const std::string& name);

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const sdk::PushMessage& message);

    bool IsEnableAnalytics() const { return isEnableAnalytics; }
    int ApiLevel() const { return apiLevel; }

private:
    sdk::AnalyticsService* analytics_ = nullptr;
    sdk::PushMessaging* messaging_ = nullptr;
    sdk::LocalNotifications* notifications_ = nullptr;
    // Set while the manager lives; the services' late answers check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    bool isEnableAnalytics = false;
    std::string channelId = kChannelId;
    int apiLevel = 0;
};

}  // namespace berrova
