// From the map into a stage and back: the stage information popup, the ranked modes, the change
// to play behind a fade and the return to the map.
#include <array>
#include <cmath>
#include <string>

#include "engine/scene_object.h"
#include "hud/info_goals.h"
#include "lobby/lobby_controllers.h"
#include "lobby/menu_manager.h"
#include "lobby/stage_info_fill.h"
#include "profile/preference_keys.h"
#include "profile/view_helpers.h"
#include "services/text_master.h"

namespace berrova {

using lobby::Audio;
using lobby::Profile;

namespace {

// How long the sequences wait after PlayFadeIn before they swap the views. The return also waits
// this long after PlayFadeOut before it unblocks the back key.
constexpr double kFadeSeconds = 0.5;
// Stage 39 is the first with mission steps to choose between: an arrow points at them.
constexpr int kStepArrowStage = 39;

}  // namespace

// ---------------------------------------------------------------------------
// The stage information popup
// ---------------------------------------------------------------------------

void MenuManager::OnClickedPopupItemButton(int stage, bool isMenuStart) {
    // The stage reaches the popup through the profile: OnClickedPopupInfoButton takes no number
    // and reads StageNum() instead, so this call has to come before it.
    if (PlayerInfoManager* profile = Profile()) profile->InitStageInfo(stage);
    view::SetActive(views_.info.objMissionStepTutoArrow, stage == kStepArrowStage);
    Audio([](AudioManager& audio) { audio.PlayRankPopupOpenSE(); });
    // Exactly one of the two closing buttons shows: the info close button when isMenuStart is
    // true, as it is from a map slot, and the cross otherwise.
    view::SetActive(views_.info.objStartInfoCrossButton, !isMenuStart);
    view::SetActive(views_.info.objInfoCloseButton, isMenuStart);
    OnClickedPopupInfoButton();
}

// Opens the popup for the stage the profile holds, or for stage 1 without a profile. A number past
// DataMaster::stageCount opens nothing.
void MenuManager::OnClickedPopupInfoButton() {
    const PlayerInfoManager* profile = Profile();
    const int stage = profile != nullptr ? profile->StageNum() : 1;
    if (stage > DataMaster::stageCount) return;
    if (stage == 1 && lastStage == 1) {
        lobby::Analytics([](AnalyticsManager& analytics) { analytics.SendAnalyticsEvent(AnalyticsType::Login6, 0); });
    }
    SetAllBlackFrame(false);
    view::SetActive(views_.info.objInfoPopup, true);
    view::Play(views_.info.objInfoPanel, views_.info.slideInState);
    // The popup starts on step 0 whichever step was looked at last. The mark and the frame are set
    // by separate calls and have to be given the same index.
    SetMissionInfoButtonMark(0);
    SetMissionInfoFrameUI(0);
}

void MenuManager::OnClickedMissionInfoStepButton(int index) {
    // The index comes from the button, so it is checked against the step marks. A bad one changes
    // nothing, not even the arrow.
    if (index < 0 || index >= static_cast<int>(views_.info.objMissionInfoStepMark.size())) return;
    view::SetActive(views_.info.objMissionStepTutoArrow, false);
    SetMissionInfoButtonMark(index);
    SetMissionInfoFrameUI(index);
}

// Works like a radio group: switching one mark on switches the others off, and an index outside
// the array would clear them all.
void MenuManager::SetMissionInfoButtonMark(int index) {
    for (std::size_t i = 0; i < views_.info.objMissionInfoStepMark.size(); ++i) {
        view::SetActive(views_.info.objMissionInfoStepMark[i], static_cast<int>(i) == index);
    }
}

// Fills the popup for one mission step of the profile's stage and remembers that step in
// infoMissionStep. Missing tables or progress give zero scores, no stars and an empty goal set, so
// the popup can still be drawn.
void MenuManager::SetMissionInfoFrameUI(int missionStep) {
    infoMissionStep = missionStep;
    const PlayerInfoManager* profile = Profile();
    const int stage = profile != nullptr ? profile->StageNum() : 1;
    const DBManager* db = lobby::Db();
    const GameProgress* progress = lobby::Progress();
    InfoPopupViews& info = views_.info;

    view::SetPicture(info.imageMissionWinFrame,
                     IsHardStage(stage) ? info.missionWinHardSprite : info.missionWinNormalSprite);
    // The best score belongs to the chosen step, while the star count below belongs to the whole
    // stage. Switching steps therefore changes the three scores but not the lit stars. A best
    // score of 1000 gives marks of 330, 660 and 1000.
    const int scoreMax = db != nullptr ? db->GetMaxScore(stage, missionStep) : 0;
    const std::array<int, 3> marks = StarMarkScores(scoreMax);
    const int stars = progress != nullptr ? progress->GetData(stage) : 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        view::SetText(info.textScoreStar[i], std::to_string(marks[i]));
        view::SetActive(info.objScoreStar[i], static_cast<int>(i) < stars);
    }
    view::SetText(info.textStagePopupLevelNum, std::to_string(stage));

    // The step count leaves out the first step. With a count of 2, buttons 0, 1 and 2 show, the
    // count image shows at 2 alone, and the locks from index 2 up are on. With 0 there is just
    // button 0 and every lock is on.
    const int steps = db != nullptr ? db->GetStepCount(stage) : 0;
    for (std::size_t j = 0; j < info.objMissionInfoStepLock.size(); ++j) {
        view::SetActive(info.objMissionInfoStepLock[j], static_cast<int>(j) >= steps);
    }
    for (std::size_t j = 0; j < info.objMissionInfoStepButtons.size(); ++j) {
        view::SetActive(info.objMissionInfoStepButtons[j], static_cast<int>(j) <= steps);
        view::SetActive(info.objMissionInfoCountImage[j], static_cast<int>(j) == steps);
    }
    const GoalSet goals = db != nullptr ? db->GetGoalType(stage, missionStep) : GoalSet{};
    hud::FillInfoGoals(info.goals, info.pictures, db, stage, missionStep, goals);
}

// Two ways into play: over a field still in play the next stage starts at once with no fade,
// otherwise StageStart runs the change behind a fade.
void MenuManager::OnClickedStageStartButton() {
    PlayerInfoManager* profile = Profile();
    if (profile != nullptr && profile->IsGaming()) {
        // Over the field after a clear: the chosen stage plays in place.
        OnClickClosePopupButton();
        if (profile != nullptr) profile->HideHeartUI();
        if (GameMaster* game = lobby::Game()) game->StartNextStage();
        return;
    }
    StageStart();
}

void MenuManager::OnClickedCloseReadyInfoButton() { CloseStagePopup(views_.info.objInfoPopup); }

// Shared by the stage popup and the ranked one. Closed from the map, the popup simply goes away;
// closed while the profile is still gaming, it also starts the return to the map.
void MenuManager::CloseStagePopup(LobbyObject popup) {
    view::SetActive(popup, false);
    const PlayerInfoManager* profile = Profile();
    if (profile == nullptr || !profile->IsGaming()) return;
    // Over the field after a clear: back to the map, the field dark until the fade.
    if (UIManager* ui = lobby::Hud()) ui->SetActiveBlackFrame(true);
    OnClickStageEndButton();
}

// ---------------------------------------------------------------------------
// Ranked modes
// ---------------------------------------------------------------------------

namespace {

// The description of each ranked mode; both drop modes read the turn-score one.
constexpr std::array<TextCode, 7> kRankDescriptions = {
    TextCode::RankModeDesc1, TextCode::RankModeDesc2, TextCode::RankModeDesc3, TextCode::RankModeDesc4,
    TextCode::RankModeDesc5, TextCode::RankModeDesc1, TextCode::RankModeDesc1,
};

// Gives null for a grade outside the table, which includes the -1 the callers use for "no grade
// yet". The pointer refers into the table passed in.
const std::string* GradePicture(const std::array<std::string, 10>& table, int grade) {
    return grade >= 0 && grade < static_cast<int>(table.size()) ? &table[static_cast<std::size_t>(grade)] : nullptr;
}

// Hides the object when there is no grade, so the picture of an earlier grade can't stay on show.
void ShowGrade(LobbyObject object, const std::array<std::string, 10>& table, int grade) {
    const std::string* picture = GradePicture(table, grade);
    view::SetActive(object, picture != nullptr);
    if (picture != nullptr) view::SetPicture(object, *picture);
}

}  // namespace

void MenuManager::OnClickedRankGameSelectButton() {
    OnClickClosePopupButton();
    view::SetActive(views_.rank.objRankSelectPopup, true);
    const PlayerInfoManager* profile = Profile();
    for (int mode = 0; mode < ToInt(DataMaster::RankGameType::End); ++mode) {
        // The -1 is handed over as the fallback value and is also used when there is no profile.
        // Either way both grade pictures of that mode are hidden.
        const int grade = profile != nullptr ? profile->GetRankGrade(static_cast<DataMaster::RankGameType>(mode), -1) : -1;
        const auto m = static_cast<std::size_t>(mode);
        ShowGrade(views_.rank.imageRankSelectMarks[m], views_.rank.gradeMarks, grade);
        ShowGrade(views_.rank.imageRankSelectPers[m], views_.rank.gradePers, grade);
    }
    // The first opening of this list is written down and saved at once, while later openings skip
    // the write. The notice on the map goes off below in both cases.
    if (engine::Preferences* prefs = lobby::Prefs(); prefs != nullptr && Read(*prefs, keys::RankModeFirstNoti) == 0) {
        Write(*prefs, keys::RankModeFirstNoti, 1);
        prefs->Save();
    }
    view::SetActive(views_.map.objRankModeNoti, false);
}

void MenuManager::OnClickedHideRankGameSelectButton() { view::SetActive(views_.rank.objRankSelectPopup, false); }

void MenuManager::OnClickedInfoRankButton(int modeType) {
    // The mode indexes the description and title tables and is added to the first ranked stage
    // number, so it must be in range before any of that happens.
    if (modeType < 0 || modeType >= ToInt(DataMaster::RankGameType::End)) return;
    const auto mode = static_cast<std::size_t>(modeType);
    PlayerInfoManager* profile = Profile();
    // Ranked modes are played as stages numbered in a row from firstRankStage: mode 2 is stage
    // firstRankStage + 2. A later start then finds its stage in the profile.
    if (profile != nullptr) profile->InitStageInfo(DataMaster::firstRankStage + modeType);
    const std::string description = Text(kRankDescriptions[mode]);
    for (LobbyObject label : views_.rank.textRankModeDesc) view::SetText(label, description);
    const auto type = static_cast<DataMaster::RankGameType>(modeType);
    view::SetText(views_.rank.textRankModeRecord, std::to_string(profile != nullptr ? profile->RankRecord(type) : 0));
    const int grade = profile != nullptr ? profile->GetRankGrade(type, -1) : -1;
    ShowGrade(views_.rank.imageRankModeBigMark, views_.rank.gradeMarks, grade);
    ShowGrade(views_.rank.imageRankModeBigPer, views_.rank.gradePers, grade);
    // The word pictures of the titles are lettered in every language (the renderer picks the
    // player's), so one table serves them all.
    view::SetPicture(views_.rank.imageRankModeTitle, views_.rank.rankTitles[mode]);
    Audio([](AudioManager& audio) { audio.PlayRankPopupOpenSE(); });
    view::SetActive(views_.rank.objInfoRankPopup, true);
}

void MenuManager::OnClickedHideInfoRankButton() { view::SetActive(views_.rank.objInfoRankPopup, false); }

void MenuManager::OnClickedCloseReadyInfoRankButton() { CloseStagePopup(views_.rank.objInfoRankPopup); }

// ---------------------------------------------------------------------------
// Into play
// ---------------------------------------------------------------------------

void MenuManager::StageStart() {
    // The back key is blocked here and stays so when PlayChangeGameMode ends; PlayStageEndChange
    // lifts the block at the end of the way back.
    if (PlayerInfoManager* profile = Profile()) profile->SetIsBackKeyBlock(true);
    SetWaitFrameInvisible(true);
    RestartSequence("PlayChangeGameMode", PlayChangeGameMode());
}

// The order matters: the screen goes dark first, then the popups and the lobby are put away and
// the game starts, and the fade out comes last. Swapping sooner would show the change to the
// player.
engine::Sequence MenuManager::PlayChangeGameMode() {
    PlayFadeIn(0.0);
    co_await engine::WaitGame(kFadeSeconds);
    view::SetActive(views_.info.objInfoPopup, false);
    view::SetActive(views_.rank.objInfoRankPopup, false);
    view::SetActive(views_.rank.objRankSelectPopup, false);
    if (PlayerInfoManager* profile = Profile()) profile->HideHeartUI();
    ShowLobbyGroup(false);
    SetWaitFrameInvisible(false);
    if (GameMaster* game = lobby::Game()) game->StartGame();
    // The field gets a quarter of a second in the dark after StartGame before it is shown.
    co_await engine::WaitGame(0.25);
    PlayFadeOut(0.0);
}

// Enters a stage directly, without a fade or a wait. StartGame takes no stage number, so the
// profile has to be given it first.
void MenuManager::EnterStage(int stage) {
    PlayerInfoManager* profile = Profile();
    if (profile != nullptr) profile->InitStageInfo(stage);
    OnClickClosePopupButton();
    if (profile != nullptr) profile->HideHeartUI();
    view::SetActive(views_.panels.objMenuTitleUI, false);
    view::SetActive(views_.panels.objMenuStageUI, true);
    ShowLobbyGroup(false);
    if (GameMaster* game = lobby::Game()) game->StartGame();
}

// ---------------------------------------------------------------------------
// Back to the map
// ---------------------------------------------------------------------------

void MenuManager::OnClickStageEndButton() {
    // A second press during the return is ignored. Without this, both sequences would start over
    // and the advertisement and EndStage could run twice.
    if (isReturning_) return;
    isReturning_ = true;
    SetWaitFrameInvisible(true);
    // The advertisement has a sequence of its own, so the change of views doesn't wait for it.
    // Both first waits are half a second.
    RestartSequence("PlayLoadEndGameAd", PlayLoadEndGameAd());
    RestartSequence("PlayStageEndChange", PlayStageEndChange());
}

engine::Sequence MenuManager::PlayLoadEndGameAd() {
    co_await engine::WaitGame(0.5);
    const PlayerInfoManager* profile = Profile();
    // Stages 1 and 2 end without an interstitial, and so does a return without a profile.
    if (profile != nullptr && profile->StageNum() > 2) calls_.Ads().ShowInterstitialRankAD();
}

// The way back mirrors PlayChangeGameMode: the stage ends and the views are swapped in the dark,
// and control is given back after the fade out.
engine::Sequence MenuManager::PlayStageEndChange() {
    PlayFadeIn(0.0);
    co_await engine::WaitGame(kFadeSeconds);
    if (GameMaster* game = lobby::Game()) game->EndStage();
    OnClickClosePopupButton();
    SetAllBlackFrame(true);
    ShowLobbyGroup(true);
    view::SetActive(views_.panels.objMenuTitleUI, false);
    view::SetActive(views_.panels.objMenuStageUI, true);
    SetWaitFrameInvisible(false);
    PlayerInfoManager* profile = Profile();
    if (profile != nullptr) profile->ShowHeartUI();
    // A slot shows what its last Init set, so the slots are filled again after EndStage and before
    // the fade out uncovers the map.
    InitStageSlots();
    co_await engine::WaitGame(0.2);
    PlayFadeOut(0.0);
    co_await engine::WaitGame(kFadeSeconds);
    // The back key is freed only now, with the map fully shown, so it can't act on a half-changed
    // screen.
    if (profile != nullptr) profile->SetIsBackKeyBlock(false);
    if (!debugMode) Audio([](AudioManager& audio) { audio.PlayMainMenuBgm(); });
    calls_.Ads().ShowBannerAD();
    if (profile != nullptr) view::SetActive(profile->Views().objErrorWall, false);
    view::SetActive(views_.map.objMenuAdButton, true);
    // Cleared last, so the guard in OnClickStageEndButton holds for the whole return: 0.5 + 0.2 +
    // 0.5, about 1.2 seconds.
    isReturning_ = false;
}

}  // namespace berrova
