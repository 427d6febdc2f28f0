// Start-up, the title sequence and touch, fades and blockers, and which popups are open.
#include "lobby/menu_manager.h"

#include <cmath>

#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "lobby/lobby_controllers.h"
#include "profile/daily_bonus.h"
#include "profile/first_launch.h"
#include "profile/game_progress.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/skin_selection.h"
#include "profile/view_helpers.h"
#include "services/audio_manager.h"
#include "services/text_master.h"

namespace berrova {

using lobby::Audio;
using lobby::Prefs;
using lobby::Profile;

namespace {

// Runs the lobby's start-up, from the first hidden state to the opened map. Start sets the drag
// threshold and calls Init, which loads the stars, hides everything and, with a title, starts
// PlayTitleUI. That sequence ends by switching on the title button; its press runs PlayTitleTouch,
// which swaps the title for the map while the screen is black. Without a title, Init leaves the
// map hidden until ShowMap. The fades, blockers and popup queries work on the same scene objects
// in views_, so SetViews has to come before Init. Popups that belong to the profile or the daily
// bonus are asked through their owners.
constexpr double kFadeSeconds = 0.5;
constexpr const char* kGameVersion = BERROVA_VERSION;

// The steps of the title sequence: the lobby's loading bar goes on from where the title scene's
// left it, and each step waits this long before the next.
struct TitleStep {
    // Fill of the loading bar, 0 to 1.
    float bar;  // below 0: the bar is left as it is
    double wait;
};
// PlayTitleUI picks each step's work by its index here, so inserting or moving a row also means
// renumbering the cases of its switch. The waits add up to 3.1 seconds before the title button
// appears: 0.1 + 0.25 + 0.25 + 1.0 + 0.5 + 1.0.
constexpr TitleStep kTitleSteps[] = {
    {-1.0f, 0.0}, {0.6f, 0.1}, {0.7f, 0.25}, {0.8f, 0.25}, {0.9f, 1.0}, {1.0f, 0.5}, {-1.0f, 1.0}, {-1.0f, 0.0},
};

}  // namespace

MenuManager::MenuManager(engine::Sequencer& sequencer) : engine::SequenceOwner(sequencer) {}

MenuManager::~MenuManager() = default;

// Searches the current scene on each call and keeps no static pointer, so the result follows a
// change of scene.
MenuManager* MenuManager::getInstance() { return engine::FindInCurrentScene<MenuManager>(); }

// Falls back to English while there is no profile, so captions can be written at any time.
MenuManager::LanguageType MenuManager::Language() const {
    const PlayerInfoManager* profile = Profile();
    return profile != nullptr ? profile->LangType() : LanguageType::English;
}

std::string MenuManager::Text(TextCode code) const {
    const TextMaster texts;
    return std::string(texts.GetText(code, Language()));
}

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

void MenuManager::Start(bool withTitle) {
    SetDragThreshold();
    Init(withTitle);
}

void MenuManager::SetDragThreshold() {
    // Without a current scene the threshold stays as it was.
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) return;
    const engine::Platform* platform = scene->GetPlatform();
    // Without a platform the default dpi of ScreenInfo stands in.
    const float dpi = platform != nullptr ? platform->Screen().dpi : engine::ScreenInfo{}.dpi;
    // Centimetres become pixels through 2.54 cm to the inch, and the fraction is cut off. With 0.5
    // cm, 254 dpi gives 50 pixels and 160 dpi gives 31 (31.49).
    scene->GetEventSystem().dragThreshold = static_cast<int>(dragThresholdCM * dpi / 2.54f);
}

void MenuManager::Init(bool withTitle) {
    isFirstStart = true;
    isFirstSkinSelet = false;
    lastStage = 1;
    scrollIndex = 0;
    scrollIndexTemp = 0;
    isReturning_ = false;

    // The progress record holds every stage's stars, zeros included, as the store does.
    PlayerInfoManager* profile = Profile();
    // UnlockLastStage finds the open stage from this record, so it has to be filled before
    // InitStageSlots runs in ShowMap or in the title sequence.
    if (GameProgress* progress = GameProgress::getInstance(); progress != nullptr && profile != nullptr) {
        for (int n = 1; n <= DataMaster::stageCount; ++n) progress->InputData(n, profile->StageStars(n));
    }

    // This also shows the heart UI, which is why HideHeartUI comes later in this method; in the
    // other order the currency bar would show over the title.
    OnClickClosePopupButton();
    ShowLobbyGroup(true);
    SetAllBlackFrame(false);
    view::SetActive(views_.panels.objMenuStageUI, false);
    view::SetActive(views_.title.objTitleButton, false);
    view::SetActive(views_.title.objTouchScreenText, false);
    SetWaitFrameInvisible(false);
    SetWaitFrameBlack(false);
    view::SetActive(views_.map.objRankModeButton, false);
    view::SetActive(views_.map.objRankModeNoti, false);
    // debugMode overrides withTitle here, for the loading bar and for the start of the title
    // sequence below.
    view::SetActive(views_.panels.objMenuTitleUI, withTitle && !debugMode);
    view::SetActive(views_.title.objLoadBar, withTitle && !debugMode);
    view::SetActive(views_.map.objMenuAdButton, true);

    if (engine::Preferences* prefs = Prefs()) {
        ApplySaveDay(Read(*prefs, keys::LastSaveDay), Read(*prefs, keys::LastSaveTime));
        reviewCounter = Read(*prefs, keys::ReviewCounter);
        reviewTotalCount = Read(*prefs, keys::ReviewCheckTotal);
        enablePush = Read(*prefs, keys::EnablePush);
        // -1 stands for a choice not made yet: it becomes 1 and is saved at once. A stored 0 stays
        // 0, so push that was switched off is not switched on again by a restart.
        if (enablePush == -1) {
            enablePush = 1;
            Write(*prefs, keys::EnablePush, 1);
            prefs->Save();
        }
    }
    view::SetText(views_.popups.textVersion, "Version : " + std::string(kGameVersion));
    view::SetActive(views_.popups.objOptionPushMark, enablePush == 1);

    if (withTitle && !debugMode) {
        Audio([](AudioManager& audio) { audio.PlayMainMenuBgm(); });
        RestartSequence("PlayTitleUI", PlayTitleUI());
    }
    if (profile != nullptr) {
        profile->HideChargePopup();
        profile->HideGoldRewardPopup();
        profile->HideItemAddPopup(false);
        profile->HideHeartUI();
        view::SetActive(profile->Views().objErrorWall, false);
    }
    SetLanguageUI();
    if (views_.map.scrollRect != nullptr) {
        if (engine::ScrollView* scroll = views_.map.scrollRect->scrollView()) {
            // The handler captures this, so the scroll view may call it only while this manager
            // lives. It makes the page of slots follow the scroll position.
            scroll->onValueChanged = [this](float value) { OnScrollRectValueChanged(value); };
        }
    }
}

void MenuManager::ShowMap() {
    view::SetActive(views_.panels.objMenuTitleUI, false);
    // The stage UI is switched on before its slots are filled, the same order as steps 2 and 3 of
    // the title sequence.
    view::SetActive(views_.panels.objMenuStageUI, true);
    InitStageSlots();
    if (PlayerInfoManager* profile = Profile()) profile->ShowHeartUI();
}

void MenuManager::SetLoadBar(float amount) { view::SetFill(views_.title.imageLoadBar, amount); }

// Walks kTitleSteps: sets the bar, does the step's work, then waits. Step 0 does nothing and step
// 4 only moves the bar to 0.9 and waits a second. The last step leaves the title waiting for a
// press, which OnClickTitleButton takes up.
engine::Sequence MenuManager::PlayTitleUI() {
    for (std::size_t step = 0; step < std::size(kTitleSteps); ++step) {
        if (kTitleSteps[step].bar >= 0.0f) SetLoadBar(kTitleSteps[step].bar);
        switch (step) {
            case 1: SetLanguageUI(); break;
            // The map comes up while the title screen is still active, so IsActiveMap stays false
            // until the title is hidden.
            case 2: view::SetActive(views_.panels.objMenuStageUI, true); break;
            case 3: InitStageSlots(); break;
            case 5:
                if (SkinSelection* skins = lobby::Skins()) skins->ChangeSkinArray(true);
                break;
            case 6:
                view::SetActive(views_.title.objLoadBar, false);
                // Only a stored 0 turns into -1; other values are left alone.
                if (engine::Preferences* prefs = Prefs(); prefs != nullptr && Read(*prefs, keys::LoginLog) == 0) {
                    Write(*prefs, keys::LoginLog, -1);
                    prefs->Save();
                }
                if (PlayerInfoManager* profile = Profile()) profile->HideChargePopup();
                break;
            case 7:
                view::SetActive(views_.title.objTouchScreenText, true);
                // OnClickTitleButton ignores presses until this button is active, so the touch
                // sequence can't start while the bar is still loading.
                view::SetActive(views_.title.objTitleButton, true);
                view::Play(views_.title.objTouchScreenText, views_.title.idleState);
                break;
            default: break;
        }
        // A step with no wait runs straight on into the next one.
        if (kTitleSteps[step].wait > 0.0) co_await engine::WaitGame(kTitleSteps[step].wait);
    }
}

void MenuManager::OnClickTitleButton() {
    // The button's own active state is the guard: the first press hides it, so a second press
    // returns here instead of restarting PlayTitleTouch from its beginning.
    if (!view::IsActive(views_.title.objTitleButton)) return;
    view::SetActive(views_.title.objTitleButton, false);
    Audio([](AudioManager& audio) { audio.PlayTouchScreenSE(); });
    RestartSequence("PlayTitleTouch", PlayTitleTouch());
}

// Timeline from the press: the label's push until 0.5 s, the fade to black until 1.0 s, then the
// swap from title to map, and the banner ad at 1.5 s.
engine::Sequence MenuManager::PlayTitleTouch() {
    // The label takes the press: the pulse stops and it is pushed in.
    view::ResetAnimation(views_.title.objTouchScreenText);
    view::Play(views_.title.objTouchScreenText, views_.title.pressState);
    co_await engine::WaitGame(0.5);
    PlayFadeIn(0.0);
    // The title may go only once the screen is fully black, so this wait has to match the length
    // of the fade.
    co_await engine::WaitGame(kFadeSeconds);
    view::SetActive(views_.title.objTouchScreenText, false);
    view::SetActive(views_.panels.objMenuTitleUI, false);
    SetWaitFrameInvisible(true);
    if (PlayerInfoManager* profile = Profile()) profile->ShowHeartUI();
    // The fade to black leaves its frame on; this call plays the way back and removes it.
    PlayFadeOut(0.0);
    ApplyTitleTouchSteps();
    SetWaitFrameInvisible(false);
    const engine::Preferences* prefs = Prefs();
    // Read after ApplyTitleTouchSteps, which hands the preferences on, so a value stored there
    // already counts. With 1, the information popup of stage 1 opens straight away.
    if (prefs != nullptr && Read(*prefs, keys::IsNewUser) == 1) OnClickedPopupItemButton(1, true);
    co_await engine::WaitGame(0.5);
    calls_.Ads().ShowBannerAD();
}

void MenuManager::ApplyTitleTouchSteps() {
    PlayerInfoManager* profile = Profile();
    engine::Preferences* prefs = Prefs();
    SkinSelection* skins = lobby::Skins();
    DailyBonus* dailyBonus = lobby::Bonus();
    // All or nothing: if one of the four is missing, neither the steps nor the gift run.
    if (profile == nullptr || prefs == nullptr || skins == nullptr || dailyBonus == nullptr) return;
    // The gift comes with the first start ever, unless a daily reward was already given.
    const bool isGift = Read(*prefs, keys::IsNewUser) == -1 && Read(*prefs, keys::DailyRewardNum) == 0;
    // isGift is worked out above this call because the steps receive the preferences and may
    // change the keys it reads. The gift itself is shown after them.
    RunTitleTouchSteps(*profile, *prefs, *skins, *dailyBonus);
    if (isGift) calls_.Scene().ShowWelcomeGift();
}

// ---------------------------------------------------------------------------
// Fades and blockers
// ---------------------------------------------------------------------------

void MenuManager::PlayFadeIn(double delay) { RestartSequence("PlayFade", PlayFade(true, delay)); }

// Both directions use the sequence name "PlayFade", so a fade out takes the place of a fade in
// rather than running beside it.
void MenuManager::PlayFadeOut(double delay) { RestartSequence("PlayFade", PlayFade(false, delay)); }

engine::Sequence MenuManager::PlayFade(bool toBlack, double delay) {
    // The frame is still untouched during the delay, so the screen stays as it was until the fade
    // begins.
    if (delay > 0.0) co_await engine::WaitGame(delay);
    SetAllBlackFrame(true);
    view::Play(views_.blockers.objAllBlackFrame, toBlack ? views_.blockers.fadeInState : views_.blockers.fadeOutState);
    // A fade to black ends with the frame still on. It covers the screen until PlayFadeOut or
    // SetAllBlackFrame(false) takes it away.
    if (toBlack) co_return;
    // The frame must stay until the animation has played out: a shorter wait would cut the fade
    // off.
    co_await engine::WaitGame(kFadeSeconds);
    SetAllBlackFrame(false);
}

void MenuManager::SetAllBlackFrame(bool isOn) { view::SetActive(views_.blockers.objAllBlackFrame, isOn); }

void MenuManager::SetWaitFrameInvisible(bool isOn) { view::SetActive(views_.blockers.objTouchBlockInvisible, isOn); }

void MenuManager::SetWaitFrameBlack(bool isOn) { view::SetActive(views_.blockers.objTouchBlockBlack, isOn); }

// The play objects and the HUD get the opposite of the lobby's state, so one group shows at a
// time. The stage UI keeps its own state, which is why IsActiveMap checks both.
void MenuManager::ShowLobbyGroup(bool isLobby) {
    view::SetActive(views_.panels.objMainMenuUI, isLobby);
    for (engine::SceneObject* object : views_.panels.objMainGame) view::SetActive(object, !isLobby);
    view::SetActive(views_.panels.objMainGameUI, !isLobby);
}

// ---------------------------------------------------------------------------
// Popup state
// ---------------------------------------------------------------------------

void MenuManager::OnClickClosePopupButton() {
    PlayerInfoManager* profile = Profile();
    if (profile != nullptr) {
        // Closing the popups brings the currency bar back, so a caller that wants it hidden has to
        // hide it afterwards.
        profile->ShowHeartUI();
        profile->HideErrorPopup();
        profile->HideRewardStepPopup();
        profile->HideGoldRewardPopup();
        profile->OnClickedCloseStarReward();
        profile->HideItemAddPopup(false);
        // The gold popup keeps the play field dimmed only during play.
        profile->HideChargePopup();
    }
    HideFacebookSharePopup();
    OnClickedCloseMoreGame();
    // Also lifts a black frame that a fade to black left on.
    SetAllBlackFrame(false);
    const LobbyPopupViews& p = views_.popups;
    for (LobbyObject popup : {views_.info.objInfoPopup, views_.rank.objInfoRankPopup, p.objDailyRewardResult,
                              p.objUpdatePopup, p.objEventPopup, p.objExitGamePopup, p.objOptionPopup, p.objSavePopup,
                              p.objOptionLangPopup, p.objTipPopup, views_.rank.objRankSelectPopup}) {
        view::SetActive(popup, false);
    }
    // The bonus keeps a popup of its own, apart from objDailyRewardResult in the list above.
    if (DailyBonus* bonus = lobby::Bonus()) bonus->HideDailyRewardPopup();
}

// Covers fewer popups than OnClickClosePopupButton closes. With only the ranked information, rank
// selection or language popup open it returns false, so callers that care about those must ask
// their own queries below.
bool MenuManager::IsActivedPopup() const {
    const LobbyPopupViews& p = views_.popups;
    for (LobbyObject popup : {views_.info.objInfoPopup, p.objUpdatePopup, p.objEventPopup, p.objExitGamePopup,
                              p.objOptionPopup, p.objSavePopup, p.objTipPopup}) {
        if (view::IsActive(popup)) return true;
    }
    const PlayerInfoManager* profile = Profile();
    // Without a profile, its three popups count as closed.
    return profile != nullptr &&
           (profile->IsActivedErrorPopup() || profile->IsActivedChargePopup() || profile->IsActivedGoldRewardPopup());
}

bool MenuManager::IsActivedInfoPopup() const { return view::IsActive(views_.info.objInfoPopup); }
bool MenuManager::IsActivedInfoRankPopup() const { return view::IsActive(views_.rank.objInfoRankPopup); }
bool MenuManager::IsActivedRankSelectPopup() const { return view::IsActive(views_.rank.objRankSelectPopup); }
bool MenuManager::IsActivedEventPopup() const { return view::IsActive(views_.popups.objEventPopup); }
// The daily bonus owns this popup; with no bonus in the scene the answer is false.
bool MenuManager::IsActivedRewardPopup() const {
    const DailyBonus* bonus = lobby::Bonus();
    return bonus != nullptr && bonus->IsActivedDailyRewardPopup();
}
bool MenuManager::IsActivedSavePopup() const { return view::IsActive(views_.popups.objSavePopup); }
bool MenuManager::IsActivedExitPopup() const { return view::IsActive(views_.popups.objExitGamePopup); }
bool MenuManager::IsActivedOptionPopup() const { return view::IsActive(views_.popups.objOptionPopup); }
bool MenuManager::IsActivedLangPopup() const { return view::IsActive(views_.popups.objOptionLangPopup); }
bool MenuManager::IsActivedTipPopup() const { return view::IsActive(views_.popups.objTipPopup); }
bool MenuManager::IsActivedSharePopup() const { return view::IsActive(views_.popups.objFacebookSharePopup); }
bool MenuManager::IsActivedMoreGamePopup() const { return view::IsActive(views_.popups.objMoreGameFrame); }
// Asks the profile's error popup, not objErrorPopup of the lobby's views.
bool MenuManager::IsActivedErrorPopup() const {
    const PlayerInfoManager* profile = Profile();
    return profile != nullptr && profile->IsActivedErrorPopup();
}
bool MenuManager::IsActivedResultPopup() const { return view::IsActive(views_.popups.objResultPopup); }
bool MenuManager::IsActiveTitleUI() const { return view::IsActive(views_.panels.objMenuTitleUI); }
bool MenuManager::IsActiveTitleButton() const { return view::IsActive(views_.title.objTitleButton); }
bool MenuManager::IsActiveTouchScreenText() const { return view::IsActive(views_.title.objTouchScreenText); }
bool MenuManager::IsActiveFrameBlack() const { return view::IsActive(views_.blockers.objTouchBlockBlack); }
// The stage UI alone proves nothing: it is already on under the title during loading, and play
// hides the lobby around it. The map counts as shown only with the lobby on and the title gone.
bool MenuManager::IsActiveMap() const {
    return view::IsActive(views_.panels.objMainMenuUI) && view::IsActive(views_.panels.objMenuStageUI) &&
           !IsActiveTitleUI();
}

}  // namespace berrova
