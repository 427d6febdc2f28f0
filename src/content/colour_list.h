#pragma once
// The fixed colour orders of the lesson stages' openings.
#include <optional>
#include <string_view>

namespace berrova::colour_list {

// The fixed opening of a lesson stage, one colour value per digit in creation
// order; nullopt on every other stage.
std::optional<std::string_view> FixedColours(int stage);

}  // namespace berrova::colour_list
