#pragma once
// The game's error log. Everything logs through Log(); tests attach a LogCapture
// to read what was written.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

namespace berrova::engine {

// The shared logger, named "berrova". Created on first use, writing to stderr.
spdlog::logger& Log();

// While alive, keeps a copy of every line logged (message text only, with its level).
class LogCapture {
public:
    struct Line {
        spdlog::level::level_enum level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    bool Contains(std::string_view fragment) const;
    int Count(spdlog::level::level_enum level) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace berrova::engine
