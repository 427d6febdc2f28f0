/*
 * Provides one shared stderr logger and a capture that records its messages in memory. A capture
 * adds its own sink to the logger on construction and takes it out on destruction. Its queries
 * work on a copy of the lines taken under the sink's lock, so searching does not hold up logging.
 */
#include "engine/log.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace berrova::engine {

spdlog::logger& Log() {
    static const std::shared_ptr<spdlog::logger> logger = [] {
        // spdlog throws when a name is registered twice, so a logger already registered under this
        // name is reused.
        if (auto existing = spdlog::get("berrova")) return existing;
        auto created = spdlog::stderr_color_mt("berrova");
        created->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        created->flush_on(spdlog::level::warn);
        return created;
    }();
    return *logger;
}

// Sinks receive already-filtered messages; the text kept is the bare payload,
// without the pattern's time and level decoration.
struct LogCapture::Sink final : spdlog::sinks::base_sink<std::mutex> {
    std::vector<Line> lines;

    std::vector<Line> Snapshot() {
        // base_sink holds this same mutex while it calls sink_it_, so a copy cannot see a
        // half-added line.
        std::lock_guard<std::mutex> lock(mutex_);
        return lines;
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is a view into the message being logged, so its text must be copied to
        // outlive the call.
        lines.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Log().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = Log().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    return sink_->Snapshot();
}

bool LogCapture::Contains(std::string_view fragment) const {
    const auto lines = sink_->Snapshot();
    return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
        return line.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(spdlog::level::level_enum level) const {
    // Matches the exact level: counting warnings leaves errors out.
    const auto lines = sink_->Snapshot();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const Line& line) { return line.level == level; }));
}

void LogCapture::Clear() {
    sink_->Reset();
}

}  // namespace berrova::engine
