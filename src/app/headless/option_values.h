#pragma once
// Values of the command lines (the window, headless runs, the sweep) read strictly, with
// messages that quote the bad text short and escaped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace berrova::headless {

// A seed: a decimal whole number from 0 to 18446744073709551615, nothing around it.
std::optional<uint64_t> ParseSeed(std::string_view text);

// "--seed: expected a whole number from 0 to 18446744073709551615, got 'abc'".
std::string SeedError(std::string_view text);

// Outside text for a message: short, escaped, in single quotes.
std::string QuoteArgument(std::string_view text);

// A CLI11 error message, cut and escaped (it may quote a huge or binary argument).
std::string OptionErrorText(std::string_view what);

}  // namespace berrova::headless
