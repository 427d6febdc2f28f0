/*
 * Turns files in a folder into push messages for the game. Listen makes the folder, hands out a
 * token and starts a polling sequence that calls ReadInbox again and again. ReadInbox parses each
 * waiting file and passes the good ones to the stored handler. Files are taken out of the way as
 * they are handled, so the folder itself is the queue.
 */
#include "sdk/inbox_messaging.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace berrova::sdk {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The biggest message file read; anything larger is not a push message.
constexpr std::uintmax_t kMaxMessageBytes = std::uintmax_t{64} * 1024;

// Values that are not strings become their JSON text, so the number 5 gives "5" and true gives
// "true".
std::string TextOf(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

}  // namespace

bool ParsePushMessage(const std::string& text, PushMessage& message, std::string& why) {
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        why = "not a JSON object";
        return false;
    }
    // Clears what the caller's object held before. A failure further down can leave it partly
    // filled, so its contents count only when the result is true.
    message = {};
    if (const auto part = root.find("notification"); part != root.end()) {
        if (!part->is_object()) {
            why = "\"notification\" is not an object";
            return false;
        }
        PushNotification notification;
        if (const auto title = part->find("title"); title != part->end()) notification.title = TextOf(*title);
        if (const auto body = part->find("body"); body != part->end()) notification.body = TextOf(*body);
        message.notification = std::move(notification);
    }
    if (const auto data = root.find("data"); data != root.end()) {
        if (!data->is_object()) {
            why = "\"data\" is not an object";
            return false;
        }
        for (const auto& [key, value] : data->items()) message.data[key] = TextOf(value);
    }
    return true;
}

InboxMessaging::InboxMessaging(engine::Sequencer& sequencer, fs::path folder, double pollSeconds)
    : engine::SequenceOwner(sequencer), folder_(std::move(folder)), pollSeconds_(pollSeconds) {}

void InboxMessaging::Listen(std::function<void(const std::string& token)> onTokenReceived,
                            std::function<void(const PushMessage& message)> onMessageReceived) {
    // Stored first, so the handler is in place before polling starts.
    onMessage_ = std::move(onMessageReceived);
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) {
        engine::Log().warn("push inbox: cannot make {}: {}", folder_.string(), error.message());
        // Without a folder there is neither a token nor any polling.
        return;
    }
    if (onTokenReceived) onTokenReceived("inbox:" + folder_.filename().string());
    RestartSequence("PlayPoll", PlayPoll());
}

engine::Sequence InboxMessaging::PlayPoll() {
    for (;;) {
        // The wait comes first, so files already in the folder are read one interval after Listen,
        // not during it.
        co_await engine::WaitReal(pollSeconds_);
        ReadInbox();
    }
}

void InboxMessaging::ReadInbox() {
    std::error_code error;
    std::vector<fs::path> files;
    // The paths are collected before any file is touched, so the removals and renames below do not
    // change the folder while it is being walked. A folder that cannot be opened gives an empty
    // list.
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".json") files.push_back(it->path());
    }
    // Names compare as text, not as numbers: "10.json" is read before "2.json".
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string text;
        std::string why;
        // The size is checked before the file is read into memory; a file of exactly 65536 bytes
        // still passes.
        const std::uintmax_t size = fs::file_size(file, error);
        if (error || size > kMaxMessageBytes) {
            // A reason set here also makes the test below skip the parse.
            why = "too large or unreadable";
        } else {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream buffer;
            buffer << in.rdbuf();
            text = buffer.str();
        }
        PushMessage message;
        if (why.empty() && ParsePushMessage(text, message, why)) {
            // Removed before the handler runs, so a handler that throws does not leave its message
            // waiting.
            fs::remove(file, error);
            if (onMessage_) onMessage_(message);
            continue;
        }
        engine::Log().warn("push inbox: {} is not a message ({}); renamed .bad", file.filename().string(), why);
        fs::path bad = file;
        // "a.json" becomes "a.json.bad", whose extension is ".bad", so the next pass does not pick
        // it up.
        bad += ".bad";
        fs::rename(file, bad, error);
        // If it cannot be renamed it is deleted instead, or each poll would report it again.
        if (error) fs::remove(file, error);
    }
}

}  // namespace berrova::sdk
