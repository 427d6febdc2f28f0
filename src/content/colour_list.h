#pragma once
// The ordered colours of the balls an opening layout creates.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace berrova::colour_list {

// The fixed opening of a lesson stage, one colour value per digit in creation
// order; nullopt on every other stage.
std::optional<std::string_view> FixedColours(int stage);

// `total` colours drawn one by one: each time the colour with the largest
// remaining quota (the lowest colour value on a tie), whose quota then drops by
// one. With no quota above 0 the colour drawn last is repeated (0 before any).
std::vector<int> DrawByQuota(int total, std::array<int, 5> quotas);

}  // namespace berrova::colour_list
