/*
 * Appends analytics events to a local file, one JSON object to a line. Before each event the
 * file's size is checked, and a full file is moved aside into a numbered series. CheckDependencies
 * tests whether the file can be written and answers through a sequence, but LogEvent does not wait
 * for that answer or look at it.
 */
#include "sdk/json_lines_analytics.h"

#include <chrono>
#include <fstream>
#include <system_error>
#include <utility>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace berrova::sdk {
namespace {

namespace fs = std::filesystem;

fs::path Rotated(const fs::path& file, int index) {
    fs::path rotated = file;
    rotated += "." + std::to_string(index);
    return rotated;
}

// The moment of the event, UTC, to the millisecond: "2026-12-25T13:05:19.123Z".
std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    // Taken from the same reading of the clock as the seconds; the remainder keeps the part below
    // a second, so 1500123 ms gives 123.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)), millis);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(engine::Sequencer& sequencer, fs::path file, std::uintmax_t maxBytes,
                                       int keptFiles)
    : engine::SequenceOwner(sequencer), file_(std::move(file)), maxBytes_(maxBytes), keptFiles_(keptFiles) {}

engine::Sequence JsonLinesAnalytics::PlayAnswer(std::function<void(bool)> done, bool available) {
    // Puts the answer off to a later frame, so the callback does not run inside CheckDependencies.
    co_await engine::NextFrame();
    if (done) done(available);
}

void JsonLinesAnalytics::CheckDependencies(std::function<void(bool available)> done) {
    std::error_code error;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
    bool available = !error;
    if (available) {
        // Opening to append creates a missing file and leaves the lines of an existing one
        // untouched.
        std::ofstream probe(file_, std::ios::app);
        available = static_cast<bool>(probe);
    }
    if (!available) engine::Log().warn("analytics: cannot write {}; no events are kept this run", file_.string());
    StartSequence(PlayAnswer(std::move(done), available));
}

void JsonLinesAnalytics::RotateIfFull() {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file_, error);
    // A file that does not exist yet gives an error here and needs no rotation. The size is
    // measured before the write, so the last line may carry a file past the limit.
    if (error || size < maxBytes_) return;
    fs::remove(Rotated(file_, keptFiles_), error);
    // Goes from the oldest down, so no file lands on one still to be moved. With 3 kept files,
    // ".3" is removed, ".2" becomes ".3", ".1" becomes ".2" and the current file becomes ".1".
    for (int index = keptFiles_ - 1; index >= 1; --index) {
        if (fs::exists(Rotated(file_, index), error))
            fs::rename(Rotated(file_, index), Rotated(file_, index + 1), error);
    }
    fs::rename(file_, Rotated(file_, 1), error);
    if (error) engine::Log().warn("analytics: cannot move {} aside: {}", file_.string(), error.message());
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value,
                                  int stage) {
    RotateIfFull();
    nlohmann::json line{{"event", name}, {"parameter", parameter}};
    // Keeps the value's own type: a whole number is written as a JSON number, a text as a JSON
    // string.
    std::visit([&line](const auto& v) { line["value"] = v; }, value);
    line["time"] = UtcNow();
    line["stage"] = stage;
    // Opened anew for each event, after the rotation, so the line goes to the current file and not
    // to one just moved aside.
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
    if (!out) engine::Log().warn("analytics: cannot write {}", file_.string());
}

}  // namespace berrova::sdk
