#pragma once
// The seven ranked modes as one table: what each measures, where its best result is kept, its
// leaderboard, its analytics events and (through its built-in stage record) its limit. A ranked
// game is an ordinary game on a reserved stage number; the play controller's ranked block
// (play/game_master.h) reads the mode's line from here.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "definitions/data_master.h"
#include "play/outside_calls.h"
#include "services/analytics_manager.h"
#include "stage_data/rank_stages.h"

namespace berrova {

class GameMaster;

namespace ranked_modes {

using RankGameType = DataMaster::RankGameType;

struct Mode {
    RankGameType type = RankGameType::End;
    // The game's result in this mode.
    int (*result)(const GameMaster&) = nullptr;
    // The preference key of the mode's kept record.
    std::string_view recordKey;
    // The mode's leaderboard: the result is posted to it; the result screen opens it.
    void (GameServicesCalls::*postToLeaderboard)(int64_t score) = nullptr;
    void (GameServicesCalls::*showLeaderboard)() = nullptr;
    // The analytics events of the start, the continue and the result; none for the drop modes.
    std::optional<AnalyticsType> startEvent;
    std::optional<AnalyticsType> continueEvent;
    std::optional<AnalyticsType> clearEvent;

    // The limit, its type and the field: the mode's built-in stage record.
    const rank_stages::RankStageRow& Record() const { return *rank_stages::RowOf(type); }
};

inline constexpr int kModes = static_cast<int>(RankGameType::End);

// The modes by what they measure.
constexpr bool IsScoreMode(RankGameType type) { return type == RankGameType::TurnScore || type == RankGameType::TimeScore; }
constexpr bool IsLinkMode(RankGameType type) { return type == RankGameType::TurnLink || type == RankGameType::TimeLink; }
constexpr bool IsDropMode(RankGameType type) { return type == RankGameType::TurnDrop || type == RankGameType::TimeDrop; }

const std::array<Mode, kModes>& Modes();
// The line of a mode; null for End (an ordinary stage) and beyond.
const Mode* Of(RankGameType type);

}  // namespace ranked_modes
}  // namespace berrova
