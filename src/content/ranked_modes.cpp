// The ranked-mode table, and GameMaster's ranked block: what a ranked game sends and shows
// (the end of the game and its result are still to come).
#include "content/ranked_modes.h"

#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "profile/preference_keys.h"

namespace berrova {

namespace ranked_modes {
namespace {

using A = AnalyticsType;
using S = GameServicesCalls;

int FinalScore(const GameMaster& gm) { return gm.Score(); }
int LongestChain(const GameMaster& gm) { return gm.maxLinkCount; }
int HighestCombo(const GameMaster& gm) { return gm.comboCountTemp; }
int DropsBroughtOut(const GameMaster& gm) { return gm.drops.dropBallCount; }

constexpr std::string_view RecordKey(RankGameType type) { return kRankRecordNames[static_cast<size_t>(type)]; }

constexpr std::array<Mode, kModes> kModeTable{{
    {RankGameType::TurnScore, FinalScore, RecordKey(RankGameType::TurnScore),
     &S::AddScoreToLeaderBoardRankTurnScore, &S::ShowLeaderBoardRankTurnScore,
     A::Stage_Rank_MoveScore_Start, A::Stage_Rank_MoveScore_Continue, A::Stage_Rank_MoveScore_Clear},
    {RankGameType::TurnLink, LongestChain, RecordKey(RankGameType::TurnLink),
     &S::AddScoreToLeaderBoardRankTurnLink, &S::ShowLeaderBoardRankTurnLink,
     A::Stage_Rank_MoveLink_Start, A::Stage_Rank_MoveLink_Continue, A::Stage_Rank_MoveLink_Clear},
    {RankGameType::TimeScore, FinalScore, RecordKey(RankGameType::TimeScore),
     &S::AddScoreToLeaderBoardRankTimeScore, &S::ShowLeaderBoardRankTimeScore,
     A::Stage_Rank_TimeScore_Start, A::Stage_Rank_TimeScore_Continue, A::Stage_Rank_TimeScore_Clear},
    {RankGameType::TimeLink, LongestChain, RecordKey(RankGameType::TimeLink),
     &S::AddScoreToLeaderBoardRankTimeLink, &S::ShowLeaderBoardRankTimeLink,
     A::Stage_Rank_TimeLink_Start, A::Stage_Rank_TimeLink_Continue, A::Stage_Rank_TimeLink_Clear},
    {RankGameType::Combo, HighestCombo, RecordKey(RankGameType::Combo),
     &S::AddScoreToLeaderBoardRankCombo, &S::ShowLeaderBoardRankCombo,
     A::Stage_Rank_Combo_Start, A::Stage_Rank_Combo_Continue, A::Stage_Rank_Combo_Clear},
    {RankGameType::TurnDrop, DropsBroughtOut, RecordKey(RankGameType::TurnDrop),
     &S::AddScoreToLeaderBoardRankTurnDrop, &S::ShowLeaderBoardRankTurnDrop,
     std::nullopt, std::nullopt, std::nullopt},
    {RankGameType::TimeDrop, DropsBroughtOut, RecordKey(RankGameType::TimeDrop),
     &S::AddScoreToLeaderBoardRankTimeDrop, &S::ShowLeaderBoardRankTimeDrop,
     std::nullopt, std::nullopt, std::nullopt},
}};

}  // namespace

const std::array<Mode, kModes>& Modes() { return kModeTable; }

const Mode* Of(RankGameType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kModes) return nullptr;
    return &kModeTable[static_cast<size_t>(index)];
}

}  // namespace ranked_modes

void GameMaster::SendRankGameEvent(RankMoment moment) {
    const ranked_modes::Mode* mode = ranked_modes::Of(rankGameType);
    if (mode == nullptr) return;
    const std::optional<AnalyticsType>& event = moment == RankMoment::Start      ? mode->startEvent
                                                : moment == RankMoment::Continue ? mode->continueEvent
                                                                                 : mode->clearEvent;
    if (event) Analytics().SendAnalyticsEvent(*event, 0);
}

// Filled in when ranked modes land.
void GameMaster::FinishRankGame() {}

// Filled in when ranked modes land.
void GameMaster::ResetRankScoreCountUI() {}

// Filled in when ranked modes land.
void GameMaster::PlayRankGameResultEffect() {}

}  // namespace berrova
