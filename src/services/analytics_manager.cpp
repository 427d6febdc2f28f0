/*
 * Builds one log event out of an AnalyticsType and a stage number, and passes incoming push
 * messages on as local notifications. Init comes first: it closes the isEnableAnalytics gate,
 * stores the device's API level and registers the channel, then asks the analytics service whether
 * it is available. That answer opens the gate which both Send methods check, so events sent
 * earlier are dropped, not queued. OnMessageReceived relies on the API level stored during Init.
 */
#include "services/analytics_manager.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/scene.h"

namespace berrova {
namespace {

// Highest enumeration value. The table below is indexed by value, so it needs 57 names in
// enumeration order; too few would still compile and leave null pointers at its end. A new member
// also has to fit the value ranges in AnalyticsEventOf.
constexpr int kLastType = 56;

// Member names by value.
constexpr std::array<const char*, kLastType + 1> kTypeNames = {
    "login",
    "start_button",
    "stage_start1",
    "Google_login",
    "Lobby_moregame",
    "Lobby_share",
    "Lobby_Google_Rank",
    "Lobby_Google_Ach",
    "Lobby_Reward_Button",
    "Lobby_Shop_Reward_Button",
    "Stage_Help",
    "stage_Mission_UI_Start",
    "stage_Mission_UI_Close",
    "Stage_Clear_UI_Next",
    "Stage_Clear_UI_Close",
    "Stage_Continue_UI_GiveUp",
    "Stage_Continue_UI_gold",
    "Stage_Continue_UI_ad",
    "Stage_Fail_UI_Close",
    "Stage_Fail_UI_ReGame",
    "stage_Start",
    "stage_Clear_Event",
    "stage_Gameover",
    "stage_Continue_Gameover",
    "Stage_item_01Hammer",
    "Stage_item_02Rainbow",
    "Stage_item_03Thunder",
    "Stage_item_04Bomb",
    "Stage_item_05Bomb2",
    "Stage_item_06Shuffle",
    "Intro_Page01",
    "Intro_Page02",
    "Intro_Page03",
    "Intro_Page04",
    "Intro_PageStart",
    "Stage_Rank_MoveScore_Start",
    "Stage_Rank_MoveLink_Start",
    "Stage_Rank_TimeScore_Start",
    "Stage_Rank_TimeLink_Start",
    "Stage_Rank_Combo_Start",
    "Stage_Rank_MoveScore_Continue",
    "Stage_Rank_MoveLink_Continue",
    "Stage_Rank_TimeScore_Continue",
    "Stage_Rank_TimeLink_Continue",
    "Stage_Rank_Combo_Continue",
    "Stage_Rank_MoveScore_Clear",
    "Stage_Rank_MoveLink_Clear",
    "Stage_Rank_TimeScore_Clear",
    "Stage_Rank_TimeLink_Clear",
    "Stage_Rank_Combo_Clear",
    "Login1",
    "Login2",
    "Login3",
    "Login4",
    "Login5",
    "Login6",
    "Login7",
};

// The event of the families whose value is the stage's four digits and the member's name.
const char* StageUiEvent(int value) {
    // Upper bounds are enough because AnalyticsEventOf passes only 11 to 19 and 24 to 29. For
    // example, 16 fails the first two tests and gives "Stage_Continue_UI".
    if (value <= 12) return "Stage_Mission_UI";
    if (value <= 14) return "Stage_Clear_UI";
    if (value <= 17) return "Stage_Continue_UI";
    if (value <= 19) return "Stage_Fail_UI";
    return "Stage_item";
}

}  // namespace

std::string AnalyticsTypeName(AnalyticsType type) {
    const int value = static_cast<int>(type);
    // Both ends are checked because a cast can put any int32_t into the enumeration.
    return value >= 0 && value <= kLastType ? kTypeNames[static_cast<std::size_t>(value)] : "";
}

std::optional<AnalyticsEvent> AnalyticsEventOf(AnalyticsType type, int stageNum) {
    const int value = static_cast<int>(type);
    if (value < 0 || value > kLastType) return std::nullopt;
    const std::string name = AnalyticsTypeName(type);
    const int64_t one = 1;
    // Values 0 to 10 count single actions, so the value is 1. stage_start1 is the one member here
    // that is logged under a different parameter, "stage_start".
    if (value <= 10) return AnalyticsEvent{"ETC", type == AnalyticsType::stage_start1 ? "stage_start" : name, one};
    if ((value >= 30 && value <= 34) || value >= 50) return AnalyticsEvent{"ETC", name, one};
    if (value >= 35 && value <= 49) return AnalyticsEvent{"stage_Event", name, one};
    // Values 11 to 29 are left, and their event value is a text that names the stage. {:04} pads
    // with zeros: stage 7 gives "0007stage_Start", while a five-digit stage keeps all its digits.
    switch (type) {
        case AnalyticsType::stage_Start:
            return AnalyticsEvent{"stage_Event", "stage_Start_Event", fmt::format("{:04}stage_Start", stageNum)};
        case AnalyticsType::stage_Clear_Event:
            return AnalyticsEvent{"stage_Event", "stage_Clear_Event", fmt::format("StageClear_{:04}", stageNum)};
        case AnalyticsType::stage_Gameover:
            return AnalyticsEvent{"stage_Event", "stage_Gameover_Event", fmt::format("{:04}stage_Gameover", stageNum)};
        // Shares event name and parameter with stage_Gameover; only the value tells the two apart.
        case AnalyticsType::stage_Continue_Gameover:
            return AnalyticsEvent{"stage_Event", "stage_Gameover_Event",
                                  fmt::format("{:04}stage_Continue_Gameover", stageNum)};
        // Stage_item_01Hammer at stage 12 gives the event "Stage_item", the parameter
        // "Stage_item_01Hammer" and the value "0012Stage_item_01Hammer".
        default: return AnalyticsEvent{StageUiEvent(value), name, fmt::format("{:04}{}", stageNum, name)};
    }
}

AnalyticsManager::AnalyticsManager(sdk::AnalyticsService* analytics, sdk::PushMessaging* messaging,
                                   sdk::LocalNotifications* notifications)
    : analytics_(analytics), messaging_(messaging), notifications_(notifications) {}

// The dependency callback holds its own reference to this flag, so it can still read it after the
// manager is gone and return before touching any member.
AnalyticsManager::~AnalyticsManager() { *alive_ = false; }

AnalyticsManager* AnalyticsManager::getInstance() { return engine::FindInCurrentScene<AnalyticsManager>(); }

void AnalyticsManager::Init() {
    isEnableAnalytics = false;
    InitializeAndroidLocalPush();
    InitializePushMessaging();
}

void AnalyticsManager::InitializeAndroidLocalPush() {
    if (notifications_ == nullptr) return;
    // Stays 0 without a notification service, which also keeps OnMessageReceived from sending.
    apiLevel = notifications_->ApiLevel();
    // Android asks the user for permission to post notifications from API level 33 on.
    if (apiLevel > 32 && !notifications_->HasPostPermission()) notifications_->RequestPostPermission();
    // Notification channels exist from API level 26 on.
    if (apiLevel < 26) return;
    notifications_->RegisterChannel({channelId, "Default Channel", 4, "Generic notifications"});
}

void AnalyticsManager::InitializePushMessaging() {
    if (analytics_ == nullptr) return;
    // The answer may come after this method has returned, so the flag is captured by value and
    // tested before any use of the manager.
    analytics_->CheckDependencies([this, alive = alive_](bool available) {
        if (!*alive || !available) return;
        if (messaging_ != nullptr) {
            messaging_->Listen([this](const std::string& token) { OnTokenReceived(token); },
                               [this](const sdk::PushMessage& message) { OnMessageReceived(message); });
        }
        // Reached without a messaging service too, since logging does not depend on it.
        isEnableAnalytics = true;
    });
}

void AnalyticsManager::SendAnalyticsEvent(AnalyticsType type, int stageNum) {
    if (!isEnableAnalytics || analytics_ == nullptr) return;
    const std::optional<AnalyticsEvent> event = AnalyticsEventOf(type, stageNum);
    // An empty result, from a value outside the enumeration, is dropped silently. The stage number
    // goes along with every event, even where the value does not contain it.
    if (event) analytics_->LogEvent(event->name, event->parameter, event->value, stageNum);
}

void AnalyticsManager::SendAttributionEvent(const std::string& name) {
    if (isEnableAnalytics && analytics_ != nullptr) analytics_->LogEvent(name, "attribution", int64_t{1}, 0);
}

void AnalyticsManager::OnTokenReceived(const std::string& /*token*/) {}

void AnalyticsManager::OnMessageReceived(const sdk::PushMessage& message) {
    std::string title;
    std::string body;
    // A notification part takes precedence as a whole: the data entries are not consulted to fill
    // in a title or body it leaves empty.
    if (message.notification) {
        title = message.notification->title;
        body = message.notification->body;
    } else if (!message.data.empty()) {
        // Either key may be absent, and its text then stays empty.
        if (const auto found = message.data.find("title"); found != message.data.end()) title = found->second;
        if (const auto found = message.data.find("body"); found != message.data.end()) body = found->second;
    }
    // Uses the channel registered during Init, under the same API level limit.
    if (notifications_ != nullptr && apiLevel >= 26) notifications_->Send(channelId, title, body);
}

}  // namespace berrova
