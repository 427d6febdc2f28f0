#include "app/headless/option_values.h"

#include <charconv>
#include <limits>

#include "engine/printable.h"

namespace berrova::headless {

std::optional<uint64_t> ParseSeed(std::string_view text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no sign and no blanks; a leading '-' fails, too large a number is out of range.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string SeedError(std::string_view text) {
    return "--seed: expected a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) +
           ", got " + QuoteArgument(text);
}

std::string QuoteArgument(std::string_view text) { return "'" + engine::Printable(text, 60) + "'"; }

std::string OptionErrorText(std::string_view what) { return engine::Printable(what, 200); }

}  // namespace berrova::headless
