#pragma once
// The analytics service the game reports its events to: an event name with one parameter, whose
// value is a whole number or a text. The stage in play goes along as context.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace berrova::sdk {

using AnalyticsValue = std::variant<int64_t, std::string>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Checks (and fixes) what the service needs; `done` hears later, on the main thread, whether
    // it can be used.
    virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value,
                          int stage) = 0;
};

}  // namespace berrova::sdk
