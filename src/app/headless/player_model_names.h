#pragma once
// The player models of bot runs and playtests, by name (player_models.h says how each plays).
#include <optional>
#include <string_view>

namespace berrova::headless {

enum class PlayerModel { Greedy, Novice, Average, Expert };

// "greedy", "novice", "average", "expert".
const char* PlayerModelName(PlayerModel model);
std::optional<PlayerModel> ParsePlayerModel(std::string_view name);
// The names, for messages: "greedy, novice, average, expert".
const char* PlayerModelNames();

}  // namespace berrova::headless
