// The analytics events by their fixed rule, what the manager sends once its service is usable,
// the JSON Lines log and its rotation, and push messages from the inbox turned into notifications.
#include "services/analytics_manager.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/sequence.h"
#include "engine/temporary_folder.h"
#include "sdk/inbox_messaging.h"
#include "sdk/json_lines_analytics.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;
using T = AnalyticsType;

// Checks the way of an analytics event from its type to a log line, and the way of a push message
// from a dropped file to a notification. AnalyticsEventOf turns a type and a stage into a name, a
// parameter and a value, and AnalyticsManager passes events on only after its service has answered
// that it is available. In the manager tests, recording classes stand behind it and keep each
// call, so the test itself decides when and how the service answers. The file log and the inbox
// are tested on temporary folders and do their delayed work when the Sequencer ticks.
struct EventCase {
    AnalyticsType type;
    int stage;
    const char* name;
    const char* parameter;
    sdk::AnalyticsValue value;
};

// Stage events carry the stage padded to four digits before the type's name: 7 gives
// "0007Stage_item_03Thunder". The clear event puts its number last instead, as in
// "StageClear_0012". The events listed with stage 0 carry the integer 1.
TEST(AnalyticsEventOf, EachFamilyFollowsItsRule) {
    // Name and parameter alone do not always tell types apart: stage_Gameover and
    // stage_Continue_Gameover share both and differ only in the value.
    const EventCase cases[] = {
        {T::Stage_item_03Thunder, 7, "Stage_item", "Stage_item_03Thunder", std::string("0007Stage_item_03Thunder")},
        {T::Stage_item_01Hammer, 12, "Stage_item", "Stage_item_01Hammer", std::string("0012Stage_item_01Hammer")},
        {T::stage_Clear_Event, 12, "stage_Event", "stage_Clear_Event", std::string("StageClear_0012")},
        {T::stage_Clear_Event, 1234, "stage_Event", "stage_Clear_Event", std::string("StageClear_1234")},
        {T::stage_Start, 5, "stage_Event", "stage_Start_Event", std::string("0005stage_Start")},
        {T::stage_Gameover, 5, "stage_Event", "stage_Gameover_Event", std::string("0005stage_Gameover")},
        {T::stage_Continue_Gameover, 5, "stage_Event", "stage_Gameover_Event",
         std::string("0005stage_Continue_Gameover")},
        {T::stage_Mission_UI_Start, 3, "Stage_Mission_UI", "stage_Mission_UI_Start",
         std::string("0003stage_Mission_UI_Start")},
        {T::Stage_Clear_UI_Close, 3, "Stage_Clear_UI", "Stage_Clear_UI_Close", std::string("0003Stage_Clear_UI_Close")},
        {T::Stage_Continue_UI_gold, 3, "Stage_Continue_UI", "Stage_Continue_UI_gold",
         std::string("0003Stage_Continue_UI_gold")},
        {T::Stage_Fail_UI_ReGame, 3, "Stage_Fail_UI", "Stage_Fail_UI_ReGame", std::string("0003Stage_Fail_UI_ReGame")},
        {T::stage_start1, 0, "ETC", "stage_start", int64_t{1}},  // not the member's name
        {T::login, 0, "ETC", "login", int64_t{1}},
        {T::Intro_PageStart, 0, "ETC", "Intro_PageStart", int64_t{1}},
        {T::Login6, 0, "ETC", "Login6", int64_t{1}},
        {T::Stage_Rank_Combo_Clear, 0, "stage_Event", "Stage_Rank_Combo_Clear", int64_t{1}},
        {T::Stage_Rank_MoveScore_Start, 0, "stage_Event", "Stage_Rank_MoveScore_Start", int64_t{1}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(AnalyticsTypeName(c.type));
        const std::optional<AnalyticsEvent> event = AnalyticsEventOf(c.type, c.stage);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->name, c.name);
        EXPECT_EQ(event->parameter, c.parameter);
        EXPECT_EQ(event->value, c.value);
    }
    // 56 is the last number with an event, so 57 and -1 lie just outside the range on either side
    // and give no event.
    EXPECT_FALSE(AnalyticsEventOf(static_cast<AnalyticsType>(57), 1));
    EXPECT_FALSE(AnalyticsEventOf(static_cast<AnalyticsType>(-1), 1));
}

// The services the manager talks to, kept in memory.
class RecordingAnalytics final : public sdk::AnalyticsService {
public:
    // Keeps the callback instead of calling it, so a test can send events before the answer and
    // then choose true or false.
    void CheckDependencies(std::function<void(bool)> done) override { answer = std::move(done); }
    void LogEvent(const std::string& name, const std::string& parameter, const sdk::AnalyticsValue& value,
                  int stage) override {
        // Both lists grow together, so stages[i] belongs to events[i].
        events.push_back({name, parameter, value});
        stages.push_back(stage);
    }
    std::function<void(bool)> answer;
    std::vector<AnalyticsEvent> events;
    std::vector<int> stages;
};

// Plays a phone of a chosen API level and records what the manager asks of it.
class RecordingNotifications final : public sdk::LocalNotifications {
public:
    explicit RecordingNotifications(int level) : level_(level) {}
    int ApiLevel() const override { return level_; }
    bool HasPostPermission() const override { return granted; }
    // Only counts the request. The permission stays ungranted, and the message test expects its
    // notifications to be sent all the same.
    void RequestPostPermission() override { ++permissionRequests; }
    void RegisterChannel(const sdk::NotificationChannel& channel) override { channels.push_back(channel); }
    void Send(const std::string& channelId, const std::string& title, const std::string& body) override {
        sent.push_back({channelId, title, body});
    }
    bool granted = false;
    int permissionRequests = 0;
    std::vector<sdk::NotificationChannel> channels;
    std::vector<std::vector<std::string>> sent;

private:
    int level_;
};

TEST(AnalyticsManagerTest, SendsNothingUntilTheServiceAnswersAvailableAndNothingAbove56) {
    RecordingAnalytics service;
    // The manager is given a pointer to the service, so the service is declared first and outlives
    // it.
    AnalyticsManager manager(&service, nullptr, nullptr);
    manager.Init();
    manager.SendAnalyticsEvent(T::stage_Start, 3);
    EXPECT_TRUE(service.events.empty()) << "dropped, not queued";
    // Init must have asked the service by now; calling an empty std::function would throw.
    ASSERT_TRUE(service.answer);
    service.answer(true);
    EXPECT_TRUE(manager.IsEnableAnalytics());
    manager.SendAnalyticsEvent(T::stage_Start, 3);
    manager.SendAnalyticsEvent(static_cast<AnalyticsType>(57), 3);
    // One event from three sends: the first came before the answer, and type 57 has no event.
    ASSERT_EQ(service.events.size(), 1u);
    EXPECT_EQ(service.events[0].value, sdk::AnalyticsValue(std::string("0003stage_Start")));
    EXPECT_EQ(service.stages[0], 3);

    RecordingAnalytics unusable;
    AnalyticsManager off(&unusable, nullptr, nullptr);
    off.Init();
    // An answer of false leaves the manager silent, so the event sent after it must not arrive.
    unusable.answer(false);
    off.SendAnalyticsEvent(T::stage_Start, 3);
    EXPECT_TRUE(unusable.events.empty()) << "off for the run";
}

TEST(AnalyticsManagerTest, MessagesBecomeNotificationsOnTheChannelFromApiLevel26) {
    // Android has notification channels from level 26 and asks for the post permission at run time
    // from level 33, so this phone needs both.
    RecordingNotifications phone(33);
    AnalyticsManager manager(nullptr, nullptr, &phone);
    manager.Init();
    EXPECT_EQ(phone.permissionRequests, 1);
    ASSERT_EQ(phone.channels.size(), 1u);
    EXPECT_EQ(phone.channels[0].id, "channel_berrova");
    EXPECT_EQ(phone.channels[0].name, "Default Channel");
    EXPECT_EQ(phone.channels[0].importance, 4);
    EXPECT_EQ(phone.channels[0].description, "Generic notifications");

    sdk::PushMessage withNotification;
    withNotification.notification = sdk::PushNotification{"Title", "Body"};
    // When a message has both parts, the notification's title wins over the one in data.
    withNotification.data = {{"title", "ignored"}};
    sdk::PushMessage dataOnly;
    dataOnly.data = {{"title", "Only a title"}};
    manager.OnMessageReceived(withNotification);
    manager.OnMessageReceived(dataOnly);
    manager.OnMessageReceived(sdk::PushMessage{});
    // A missing body becomes an empty string, and even a message with nothing in it is sent, with
    // both texts empty. The order is that of arrival.
    const std::vector<std::vector<std::string>> expected = {
        {"channel_berrova", "Title", "Body"}, {"channel_berrova", "Only a title", ""}, {"channel_berrova", "", ""}};
    EXPECT_EQ(phone.sent, expected);

    // 25 is one level below the channels: nothing is registered, no permission is asked for, and
    // the message is not shown.
    RecordingNotifications old(25);
    AnalyticsManager oldManager(nullptr, nullptr, &old);
    oldManager.Init();
    oldManager.OnMessageReceived(withNotification);
    EXPECT_TRUE(old.channels.empty());
    EXPECT_TRUE(old.sent.empty());
    EXPECT_EQ(old.permissionRequests, 0);
}

// Each line must be a complete JSON document, as parse throws on anything else and so fails the
// test. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) lines.push_back(nlohmann::json::parse(text));
    return lines;
}

TEST(JsonLinesAnalyticsTest, WritesOneLinePerEventAndMovesAFullFileAside) {
    const engine::TemporaryFolder folder{"berrova-analytics"};
    // The logs folder does not exist yet; the log has to create it before its first line.
    const fs::path file = folder.Path() / "logs" / "analytics.jsonl";
    engine::Sequencer sequencer;
    // The part size is 400 bytes, and two older parts are kept beside the current file.
    sdk::JsonLinesAnalytics log(sequencer, file, 400, 2);
    bool available = false;
    log.CheckDependencies([&available](bool ok) { available = ok; });
    EXPECT_FALSE(available) << "answers later";
    engine::Clock clock;
    // The answer comes with a tick and not inside CheckDependencies, so a caller must not count on
    // it right after the call.
    sequencer.Tick(clock);
    EXPECT_TRUE(available);

    log.LogEvent("Stage_item", "Stage_item_01Hammer", std::string("0012Stage_item_01Hammer"), 12);
    log.LogEvent("ETC", "login", int64_t{1}, 0);
    const std::vector<nlohmann::json> lines = Lines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Stage_item");
    EXPECT_EQ(lines[0]["parameter"], "Stage_item_01Hammer");
    EXPECT_EQ(lines[0]["value"], "0012Stage_item_01Hammer");
    EXPECT_EQ(lines[0]["stage"], 12);
    EXPECT_EQ(lines[1]["value"], 1);
    // The time differs on each run, so only its length is compared with a sample of the same form,
    // 24 characters.
    EXPECT_EQ(lines[1]["time"].get<std::string>().size(), std::string("2026-12-25T13:05:19.123Z").size());

    // A line with these five fields takes more than 80 bytes, so 30 of them pass 2400. That is far
    // more than three parts of about 400 hold, so the oldest has to go.
    for (int i = 0; i < 30; ++i) log.LogEvent("ETC", "login", int64_t{1}, 0);
    fs::path first = file;
    // The += adds to the file name itself, giving analytics.jsonl.1; the / operator would make a
    // path inside it.
    first += ".1";
    fs::path second = file;
    second += ".2";
    fs::path third = file;
    third += ".3";
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    EXPECT_FALSE(fs::exists(third)) << "two older parts are kept";
    // The 200 bytes above the limit leave room for a line that carries the file past 400.
    EXPECT_LT(fs::file_size(file), 400u + 200u);
}

TEST(InboxMessagingTest, ReadsEachDroppedMessageOnceAndSetsBadOnesAside) {
    const engine::TemporaryFolder folder{"berrova-inbox"};
    const fs::path inbox = folder.Path() / "inbox";
    engine::Sequencer sequencer;
    sdk::InboxMessaging messaging(sequencer, inbox, 1.0);
    std::vector<sdk::PushMessage> received;
    std::string token;
    messaging.Listen([&token](const std::string& t) { token = t; },
                     [&received](const sdk::PushMessage& m) { received.push_back(m); });
    // Listen must hand out the token and create the inbox folder by itself, as no tick has run
    // yet.
    EXPECT_FALSE(token.empty());
    ASSERT_TRUE(fs::is_directory(inbox));
    // The temporary stream closes at the end of the statement, so each file is complete before the
    // next one is dropped.
    auto drop = [&inbox](const char* name, const char* text) { std::ofstream(inbox / name) << text; };
    // File 2 is dropped before file 1, yet "Hello" from 1.json is expected first: messages are
    // taken in the order of their names.
    drop("2.json", R"({"data": {"title": "From data", "body": "Its body"}})");
    drop("1.json", R"({"notification": {"title": "Hello", "body": "A new stage"}})");
    drop("3.json", R"({"notification": "not an object"})");
    drop("4.json", "{ broken");
    drop("note.txt", "not a message file");

    engine::Clock clock;
    // 90 frames of 1/60 move realTime by 1.5 seconds, past the 1.0 second reading interval once
    // but not twice.
    for (int frame = 0; frame < 90; ++frame) {
        clock.realTime += 1.0 / 60.0;
        sequencer.Tick(clock);
    }
    ASSERT_EQ(received.size(), 2u);
    ASSERT_TRUE(received[0].notification);
    EXPECT_EQ(received[0].notification->title, "Hello");
    EXPECT_FALSE(received[1].notification);
    EXPECT_EQ(received[1].data.at("body"), "Its body");
    // A message that was read is deleted, one that cannot be used gets .bad added to its name, and
    // a file without the .json ending is left alone.
    EXPECT_FALSE(fs::exists(inbox / "1.json"));
    EXPECT_TRUE(fs::exists(inbox / "3.json.bad"));
    EXPECT_TRUE(fs::exists(inbox / "4.json.bad"));
    EXPECT_TRUE(fs::exists(inbox / "note.txt"));

    // Reads the folder again at once, without waiting for the interval. The read files are gone
    // and the .bad names must not be picked up, so the count stays at 2.
    messaging.ReadInbox();
    EXPECT_EQ(received.size(), 2u) << "each message once";
}

}  // namespace
}  // namespace berrova
