/*
 * Builds the store keys whose names depend on an item, a ranked mode, a colour or a stage, and
 * moves typed values between a key entry and the preference store. The builders return a name
 * together with its default, and the Read and Write overloads pick the matching store call from
 * the type of that entry.
 */
#include "profile/preference_keys.h"

#include <array>

#include "engine/preferences.h"

namespace berrova {

bool IsStockedItem(DataMaster::ItemType type) {
    const int i = ToInt(type);
    return i >= 0 && i < ToInt(DataMaster::ItemType::End);
}

IntKey ItemKey(DataMaster::ItemType type) {
    if (!IsStockedItem(type)) return {"", 0};
    // Item types count from 0 but stored names from 1, so type 0 gives "Item1".
    return {"Item" + std::to_string(ToInt(type) + 1), 0};
}

bool IsRankMode(DataMaster::RankGameType type) {
    const int i = ToInt(type);
    return i >= 0 && i < ToInt(DataMaster::RankGameType::End);
}

IntKey RankRecordKey(DataMaster::RankGameType type) {
    if (!IsRankMode(type)) return {"", 0};
    return {std::string(kRankRecordNames[static_cast<size_t>(ToInt(type))]), 0};
}

StringKey LocalBoardKey(DataMaster::RankGameType type) {
    // Indexed by the numeric mode value, so the order must follow the enum.
    static constexpr std::array<std::string_view, 7> kModeNames{"TurnScore", "TurnLink", "TimeScore", "TimeLink",
                                                                "Combo",     "TurnDrop", "TimeDrop"};
    // Must come before the lookup: a negative value cast to size_t would index far outside the
    // array.
    if (!IsRankMode(type)) return {"", ""};
    return {"LocalBoard" + std::string(kModeNames[static_cast<size_t>(ToInt(type))]), ""};
}

IntKey SelectedSkinKey(int colorIndex) {
    return {"SelectedSkin" + std::to_string(colorIndex), keys::kSkinNeverChosen};
}

IntKey StageStarKey(int stageNum) {
    return {"Stage_" + std::to_string(stageNum) + "_Star", 0};
}

// The entry supplies the default, so entries sharing a name can differ on a missing key: IsNewUser
// reads -1, IsNewUserAtStageClear 0.
int Read(const engine::Preferences& prefs, const IntKey& key) {
    return prefs.GetInt(key.name, key.defaultValue);
}

float Read(const engine::Preferences& prefs, const FloatKey& key) {
    return prefs.GetFloat(key.name, key.defaultValue);
}

std::string Read(const engine::Preferences& prefs, const StringKey& key) {
    return prefs.GetString(key.name, key.defaultValue);
}

void Write(engine::Preferences& prefs, const IntKey& key, int value) {
    prefs.SetInt(key.name, value);
}

void Write(engine::Preferences& prefs, const FloatKey& key, float value) {
    prefs.SetFloat(key.name, value);
}

void Write(engine::Preferences& prefs, const StringKey& key, std::string_view value) {
    prefs.SetString(key.name, value);
}

}  // namespace berrova
