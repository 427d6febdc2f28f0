#pragma once
// Analytics written to a file an engineer can read: one JSON object a line (event, parameter,
// value, time in UTC, stage). When the file grows past its size it is moved aside as
// "<name>.1" (the older ones to ".2", ".3"...), keeping a few.
#include <cstdint>
#include <filesystem>

#include "engine/sequence.h"
#include "sdk/analytics_service.h"

namespace berrova::sdk {

class JsonLinesAnalytics final : public AnalyticsService, public engine::SequenceOwner {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = std::uintmax_t{1024} * 1024;
    static constexpr int kDefaultKeptFiles = 3;

    JsonLinesAnalytics(engine::Sequencer& sequencer, std::filesystem::path file,
                       std::uintmax_t maxBytes = kDefaultMaxBytes, int keptFiles = kDefaultKeptFiles);

    // Usable when the file's folder exists or can be made and the file opens for appending.
    void CheckDependencies(std::function<void(bool available)> done) override;
    void LogEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value,
                  int stage) override;

    const std::filesystem::path& file() const { return file_; }

private:
    engine::Sequence PlayAnswer(std::function<void(bool)> done, bool available);
    void RotateIfFull();

    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    int keptFiles_;
};

}  // namespace berrova::sdk
