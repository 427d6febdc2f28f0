#pragma once
// The lobby controller: everything of the main scene that is not the play field. The title
// screen and its loading bar, the title touch (first-launch gift, skins, daily bonus), the
// scrolling stage map, the stage information popup that starts a stage, the ranked-mode
// selection, the fades between the lobby and play (one scene, two groups of objects), and the
// lobby's popups (lobby/lobby_popups.cpp). Play reaches it through the scene's bindings
// (play/outside_calls.h); it calls the play controller directly.
#include <string>

#include "definitions/data_master.h"
#include "engine/sequence.h"
#include "lobby/lobby_calls.h"
#include "lobby/lobby_views.h"
#include "services/text_code.h"

namespace berrova {

class MenuManager : public engine::SequenceOwner {
public:
    using LanguageType = DataMaster::LanguageType;

    // Pages of the map and the scroll positions that make them (the map's content is laid out
    // for these: 80 stages, 3300 units, a page).
    static constexpr int kStagesPerPage = 80;
    static constexpr int kPageCount = 30;
    static constexpr float kPageHeight = 3300.0f;
    static constexpr float kGridTop = 39385.0f;
    // How far the map scrolls from its top to its bottom, in UI units.
    static constexpr float kScrollSpan = 82330.0f;
    // The drag threshold of the touch input, in centimetres.
    static constexpr float kDragThresholdCM = 0.5f;

    explicit MenuManager(engine::Sequencer& sequencer);
    ~MenuManager() override;
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    // The live instance of the current scene, or null.
    static MenuManager* getInstance();

    void SetViews(const LobbyViews& views) { views_ = views; }
    LobbyViews& Views() { return views_; }
    const LobbyViews& Views() const { return views_; }
    void SetOutsideCalls(const LobbyOutsideCalls& calls) { calls_ = calls; }

    // --- Start-up.
    // The scene starts: the drag threshold, then Init.
    void Start(bool withTitle);
    // Everything hidden, the star records loaded, the title screen (withTitle) or nothing shown.
    void Init(bool withTitle);
    void SetDragThreshold();
    void OnClickTitleButton();
    // The lobby without its title: the map at the open stage and the currency bar.
    void ShowMap();

    // --- Stage map.
    void InitStageSlots();
    void UnlockLastStage();
    void InitScrollSlotPos(int index);
    void SetScrollSlotPos(float scrollY);
    void OnScrollRectValueChanged(float value);
    void OnClickedFocusButton();
    // The page a scroll position shows: 0 at the top (1) ... 24 at the bottom (0).
    static int PageOfScroll(float scrollY);
    // The scroll position that shows stage `index`.
    static float ScrollOfStage(int index);

    // --- Stage entry.
    void OnClickedPopupItemButton(int stage, bool isMenuStart);
    void OnClickedPopupInfoButton();
    void OnClickedMissionInfoStepButton(int index);
    void SetMissionInfoButtonMark(int index);
    void StageStart();
    // The start button of the stage information popup: from the map it starts the stage behind
    // a fade; over the field (after a clear) it plays the stage in place.
    void OnClickedStageStartButton();
    // The popup's close: during play it also goes back to the map.
    void OnClickedCloseReadyInfoButton();
    // Starts `stage` at once, without a fade (a run told to play one stage).
    void EnterStage(int stage);

    // --- Ranked modes.
    void OnClickedRankGameSelectButton();
    void OnClickedHideRankGameSelectButton();
    void OnClickedInfoRankButton(int modeType);
    void OnClickedHideInfoRankButton();
    void OnClickedCloseReadyInfoRankButton();

    // --- Return from play (the result and pause popups, the back key, Next from stage 1700 on).
    void OnClickStageEndButton();

    // --- Fades and blockers.
    void PlayFadeIn(double delay);
    void PlayFadeOut(double delay);
    void SetAllBlackFrame(bool isOn);
    void SetWaitFrameInvisible(bool isOn);
    void SetWaitFrameBlack(bool isOn);
    void OnTransperWait() { SetWaitFrameBlack(true); }

    // --- Popup state.
    void OnClickClosePopupButton();
    bool IsActivedPopup() const;
    bool IsActivedInfoPopup() const;
    bool IsActivedInfoRankPopup() const;
    bool IsActivedRankSelectPopup() const;
    bool IsActivedEventPopup() const;
    bool IsActivedRewardPopup() const;
    bool IsActivedSavePopup() const;
    bool IsActivedExitPopup() const;
    bool IsActivedOptionPopup() const;
    bool IsActivedLangPopup() const;
    bool IsActivedTipPopup() const;
    bool IsActivedSharePopup() const;
    bool IsActivedMoreGamePopup() const;
    bool IsActivedErrorPopup() const;
    bool IsActivedResultPopup() const;
    bool IsActiveTitleUI() const;
    bool IsActiveTitleButton() const;
    bool IsActiveTouchScreenText() const;
    bool IsActiveFrameBlack() const;
    bool IsActiveMap() const;
    // The back key's first stop: the game services' screen over everything, when one shows.
    bool CloseServicesScreen() { return calls_.Services().CloseServicesScreen(); }

    // --- Settings and the other popups (lobby_popups.cpp).
    void OnClickedOptionButton();
    void OnClickedCloseOptionButton();
    void SetOptionMusicButtonSprite();
    void SetOptionSEButtonSprite();
    void OnClickedOptionMusicButton();
    void OnClickedOptionSEButton();
    void OnClickedOptionPushButton();
    void OnClickedOpenLangPopup();
    void OnClickedCloseLangPopup();
    void OnClickedChangeLang(int index);
    void SetLanguageUI();
    void OnClickedLoginButton();
    void LoginSuccess(bool isSuccess);
    void ShowSaveQuestionPopup();
    void ShowLoadQuestionPopup();
    void OnClickedSaveGameButton();
    void OnClickedLoadGameButton();
    void OnClickedCloseSavePopup();
    void OnSavedData(const std::string& day, const std::string& time, bool isSuccess, bool isAutoSave);
    void OnLoadedData(const std::string& data, bool isSuccess);
    void OnClickedSendMail();
    void OnClickedLikeButton();
    void OnClickedSharedButton();
    void HideFacebookSharePopup();
    void OnClickedMoreGameButton();
    void OnClickedMoreGameLink(int index);
    void OnClickedCloseMoreGame();
    void OnClickedShowTipPopupButton();
    void OnClickedChangeTipFrame(bool isLeft);
    void OnClickedCloseTipPopupButton();
    void ShowReviewPopup();
    void OnClickedReviewOKButton();
    void OnClickedCloseReviewPopup();
    void ShowExitGamePopup();
    void OnClickedExitGameButton();
    void OnClickedCloseQuitPopupButton();
    void ShowErrorPopup();
    void HideErrorPopup();
    void ShowStarRewardFailPopup();
    void ShowPostResultPopup(TextCode code);
    // The result popup with a title and a text from the text table.
    void ShowResultPopup(TextCode title, TextCode text);
    void OnClickedHideResultPopupButton();
    // The shown tip page, 0 ... 5.
    int TipPage() const;
    void ShowTipPage(int page);

    // The developer switch set with the scene: no title, no lobby music, no review prompt,
    // stages without their lessons.
    bool debugMode = false;

    // State.
    int lastStage = 1;
    int scrollIndex = 0;
    int scrollIndexTemp = 0;
    int reviewCounter = 1;
    int reviewTotalCount = 0;
    int enablePush = 1;
    float dragThresholdCM = kDragThresholdCM;
    bool isFirstStart = false;
    bool isFirstSkinSelet = false;
    std::string userId;
    // The mission step the information popup shows.
    int infoMissionStep = 0;

private:
    engine::Sequence PlayTitleUI();
    engine::Sequence PlayTitleTouch();
    engine::Sequence PlayChangeGameMode();
    engine::Sequence PlayLoadEndGameAd();
    engine::Sequence PlayStageEndChange();
    engine::Sequence PlayFade(bool toBlack, double delay);
    engine::Sequence PlayShowReviewPopup();
    engine::Sequence PlayReapplyRemoveAds();
    void SetLoadBar(float amount);
    void ShowLobbyGroup(bool isLobby);
    void ApplyTitleTouchSteps();
    void SetMissionInfoFrameUI(int missionStep);
    // Hides a stage's information popup; over the field it also goes back to the map.
    void CloseStagePopup(LobbyObject popup);
    void OpenInfoPopupOfProfileStage();
    void ApplySaveDay(const std::string& day, const std::string& time);
    void ShowCloudState(bool isSave, bool isFinished);
    LanguageType Language() const;
    std::string Text(TextCode code) const;

    LobbyViews views_;
    LobbyOutsideCalls calls_;
    // Whether the information popup was opened over the field after a clear.
    bool isInfoFromPlay_ = false;
    // Sequences of the return from play, so a second press while they run does nothing.
    bool isReturning_ = false;
};

}  // namespace berrova
