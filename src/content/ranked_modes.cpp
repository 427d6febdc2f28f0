// The ranked-mode table, and GameMaster's ranked block: what a ranked game shows while it runs,
// how it ends (one continue, then the result), and the result: posted, graded, recorded, paid.
#include "content/ranked_modes.h"

#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/rank_grade.h"

namespace berrova {

namespace ranked_modes {
namespace {

using A = AnalyticsType;
using S = GameServicesCalls;

// These readers share one signature so that the table can hold them as plain function pointers,
// each picking the figure its mode is ranked by.
int FinalScore(const GameMaster& gm) { return gm.Score(); }
int LongestChain(const GameMaster& gm) { return gm.maxLinkCount; }
int HighestCombo(const GameMaster& gm) { return gm.comboCountTemp; }
int DropsBroughtOut(const GameMaster& gm) { return gm.drops.dropBallCount; }

// Used while the constexpr table is built, so an index outside the name list would stop
// compilation.
constexpr std::string_view RecordKey(RankGameType type) { return kRankRecordNames[static_cast<size_t>(type)]; }

// Rows must stand in the order of the RankGameType values, because Of uses the value as the index.
// The two drop modes carry no analytics events.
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

// Null stands for a type without a row, and callers use it to tell that no ranked mode is on. The
// index is checked as a signed int so that negative values are caught before the cast to size_t.
const Mode* Of(RankGameType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kModes) return nullptr;
    return &kModeTable[static_cast<size_t>(index)];
}

}  // namespace ranked_modes

// Any moment other than Start or Continue selects the clear event. Nothing is sent outside the
// ranked modes, nor for a mode whose event is empty.
void GameMaster::SendRankGameEvent(RankMoment moment) {
    const ranked_modes::Mode* mode = ranked_modes::Of(rankGameType);
    if (mode == nullptr) return;
    const std::optional<AnalyticsType>& event = moment == RankMoment::Start      ? mode->startEvent
                                                : moment == RankMoment::Continue ? mode->continueEvent
                                                                                 : mode->clearEvent;
    if (event) Analytics().SendAnalyticsEvent(*event, 0);
}

// ---------------------------------------------------------------------------
// What the HUD shows of a ranked game
// ---------------------------------------------------------------------------

namespace {

using ranked_modes::IsDropMode;
using ranked_modes::IsLinkMode;
using ranked_modes::IsScoreMode;

// Without a profile the record reads as 0, so any positive result then counts as a new record.
int KeptRecord(DataMaster::RankGameType type) {
    const PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    return profile != nullptr ? profile->RankRecord(type) : 0;
}

// The chain gauge of the link modes starts at the shortest chain.
constexpr int kFirstLinkTarget = 3;

}  // namespace

// All four parts are refreshed whatever the mode; the best values that do not belong to the
// current mode are set to 0, which clears what an earlier game may have left there.
void GameMaster::ResetRankScoreCountUI() {
    RefreshTargetRankScoreUI();
    RefreshTargetRankLinkUI();
    RefreshTargetRankRushUI();
    RefreshTargetRankComboUI();
}

void GameMaster::RefreshTargetRankScoreUI() {
    UIManager& ui = Hud();
    ui.SetTargetRankScore(0);
    ui.SetTargetRankDrop(0);
    ui.SetBestRankScore(IsScoreMode(rankGameType) ? KeptRecord(rankGameType) : 0);
    ui.SetBestDropCombo(IsDropMode(rankGameType) ? KeptRecord(rankGameType) : 0);
}

// The gauge is only switched on here, never off. ResetOverCount writes the same gauge from the
// stage's goals, so whichever of the two runs last decides what it shows.
void GameMaster::RefreshTargetRankLinkUI() {
    UIManager& ui = Hud();
    ui.SetTargetRankLink(0);
    const bool isLinkMode = IsLinkMode(rankGameType);
    if (isLinkMode) {
        ui.SetActiveOverLinkGauge(true);
        ui.SetOverLinkGauge(0, kFirstLinkTarget);
        ui.SetOverLinkGaugeIconRank();
    }
    ui.SetBestRankLink(isLinkMode ? KeptRecord(rankGameType) : 0);
}

// Shows the current rush level and score as they stand; unlike its siblings, it does not put zeros
// on the HUD.
void GameMaster::RefreshTargetRankRushUI() { Hud().SetTargetRankRush(ranked.rushLevel, ranked.rushScore); }

void GameMaster::RefreshTargetRankComboUI() {
    UIManager& ui = Hud();
    ui.SetTargetRankCombo(0);
    ui.SetBestRankCombo(rankGameType == RankGameType::Combo ? KeptRecord(rankGameType) : 0);
}

// ---------------------------------------------------------------------------
// The end of a ranked game
// ---------------------------------------------------------------------------

void GameMaster::FinishRankGame() { RestartSequence(kPlayFinishRankGame, PlayFinishRankGame()); }

// Closes play, shows the win text, then either offers a continue or goes on to the result. Both
// flags are set ahead of the first wait, so they already hold during the half second before the
// clear sound and the 1.5 seconds the text stays.
engine::Sequence GameMaster::PlayFinishRankGame() {
    isPlayable = false;
    isStageClear = true;
    UIManager& ui = Hud();
    HideWarningEffect();
    ui.ClearChainEffect();
    ui.SetActiveForceButtonEffect(false);
    ui.SetActiveBlackFrame(true);
    co_await engine::WaitGame(0.5);

    Sound([](AudioManager& audio) { audio.PlayClearSE(); });
    ui.SetRankGameWinTextAnim(true);
    co_await engine::WaitGame(1.5);

    ui.SetActiveRankGameWinText(false);
    ui.SetComboEffect(false, 0);
    // One continue per game: the second end goes straight to the result.
    if (retryCount != 0) {
        // Shares the path of a declined continue, so both endings run the same steps.
        GiveUpRankGame();
        co_return;
    }
    const ranked_modes::Mode* mode = ranked_modes::Of(rankGameType);
    // The figure is read only now, after the waits, so it includes anything scored in those two
    // seconds.
    const int result = mode != nullptr ? mode->result(*this) : 0;
    isContinueOffered = true;
    ui.ShowGameContinueUI(limitType, rankGameType, KeptRecord(rankGameType), result);
}

// Also reached when no continue was offered, so the panel is hidden whether or not it was open.
// The result is not shown from here: control passes to the ClearAllBombPlay sequence.
void GameMaster::GiveUpRankGame() {
    isContinueOffered = false;
    UIManager& ui = Hud();
    ui.HideGameContinueUI();
    ui.SetActiveAllBlackFrame(false);
    StartSequence(ClearAllBombPlay(), kClearAllBombPlay);
}

// ---------------------------------------------------------------------------
// The result
// ---------------------------------------------------------------------------

void GameMaster::PlayRankGameResultEffect() {
    const ranked_modes::Mode* mode = ranked_modes::Of(rankGameType);
    if (mode == nullptr) return;
    PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    RankResult& result = ranked.result;
    // Wipes the previous game's result, including isShown, which is set again only as the last
    // step below. A reader that waits for isShown therefore sees a completely filled result.
    result = {};
    result.value = mode->result(*this);
    result.grade = GradeRankValue(rankGameType, result.value);
    // Has to be read before SetRankScore: the comparison and the result panel both need the record
    // as it stood before this game.
    const int record = KeptRecord(rankGameType);
    // Every result is posted, whatever its size: the board keeps the player's best.
    (Services().*mode->postToLeaderboard)(result.value);
    SendRankGameEvent(RankMoment::Clear);

    UIManager& ui = Hud();
    // A tie is not a new record, and with a record of 0 a result of 0 is not one either. With a
    // record of 12, a result of 13 is new and 12 is not.
    result.isNewRecord = result.value > record;
    if (result.isNewRecord) {
        const int coinsBefore = getCoin;
        // Top grade gold is paid only along with a new record, and on top of the record gold. A
        // top grade result that does not beat the record earns neither.
        if (result.grade == 0) GetCoin(kRankTopGradeGold);
        GetCoin(kRankNewRecordGold);
        // Taken as the difference in getCoin, so it states what the two calls really added and not
        // the nominal amounts.
        result.gold = getCoin - coinsBefore;
        Sound([](AudioManager& audio) { audio.PlayGradeUpSE(); });
        if (profile != nullptr) profile->SetRankScore(rankGameType, result.value);
        ui.ShowRankStageClearUI(rankGameType, true, result.value, record);
        StartSequence(ShowRankClearEffect(), "ShowRankClearEffect");
    } else {
        Sound([](AudioManager& audio) { audio.PlayRankWinBgm(); });
        ui.ShowRankStageClearUI(rankGameType, false, result.value, record);
    }
    if (profile != nullptr) profile->ShowHeartUI();
    // Read again after the possible SetRankScore, so it reflects the record as kept now, while the
    // panel above was given the earlier one.
    result.record = KeptRecord(rankGameType);
    result.isShown = true;
}

// Runs as its own sequence so that the half second delay does not hold up the rest of the result.
engine::Sequence GameMaster::ShowRankClearEffect() {
    co_await engine::WaitGame(0.5);
    if (objMissionClearEffect != nullptr) objMissionClearEffect->SetActive(true);
}

void GameMaster::OnClickedShowMyRankButton() {
    // The table stores a pointer to a member function, so it is called on the Services object.
    // Outside the ranked modes the button does nothing.
    if (const ranked_modes::Mode* mode = ranked_modes::Of(rankGameType)) (Services().*mode->showLeaderboard)();
}

}  // namespace berrova
