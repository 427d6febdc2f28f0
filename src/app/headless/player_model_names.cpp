/*
 * Maps player models to names and back through one table, so both directions agree; names must
 * match exactly, case included.
 */
#include "app/headless/player_model_names.h"

#include <array>

namespace berrova::headless {
namespace {

struct ModelEntry {
    PlayerModel model;
    const char* name;
};
constexpr std::array<ModelEntry, 4> kModels{{
    {PlayerModel::Greedy, "greedy"},
    {PlayerModel::Novice, "novice"},
    {PlayerModel::Average, "average"},
    {PlayerModel::Expert, "expert"},
}};

}  // namespace

const char* PlayerModelName(PlayerModel model) {
    for (const ModelEntry& entry : kModels) {
        if (entry.model == model) return entry.name;
    }
    // Reached only by a value that has no row in the table.
    return "greedy";
}

std::optional<PlayerModel> ParsePlayerModel(std::string_view name) {
    for (const ModelEntry& entry : kModels) {
        if (name == entry.name) return entry.model;
    }
    return std::nullopt;
}

// Written out by hand, so a new row in kModels has to be added here too.
const char* PlayerModelNames() { return "greedy, novice, average, expert"; }

}  // namespace berrova::headless
