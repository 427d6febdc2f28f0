#pragma once
// Push messages for the desktop: a JSON file dropped into the inbox folder while the game runs is
// one message, read once (the folder is looked at every second, files in name order) and then
// removed. A message is {"notification": {"title": ..., "body": ...}, "data": {"key": "text"}},
// either part optional. A file that is not such a message is renamed "<name>.bad" and skipped.
#include <filesystem>
#include <string>

#include "engine/sequence.h"
#include "sdk/push_messaging.h"

namespace berrova::sdk {

// Reads one message's text; false with the reason when it is not a message.
bool ParsePushMessage(const std::string& text, PushMessage& message, std::string& why);

class InboxMessaging final : public PushMessaging, public engine::SequenceOwner {
public:
    InboxMessaging(engine::Sequencer& sequencer, std::filesystem::path folder, double pollSeconds = 1.0);

    void Listen(std::function<void(const std::string& token)> onTokenReceived,
                std::function<void(const PushMessage& message)> onMessageReceived) override;

    // Reads every message waiting now.
    void ReadInbox();

private:
    engine::Sequence PlayPoll();

    std::filesystem::path folder_;
    double pollSeconds_;
    std::function<void(const PushMessage&)> onMessage_;
};

}  // namespace berrova::sdk
