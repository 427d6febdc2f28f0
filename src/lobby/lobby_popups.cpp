// The lobby's popups: settings with the music, sound and push switches, the language choice, the
// sign-in and cloud save buttons, mail, the developer page, share, more games, tips, the review
// prompt, the exit question, the error popup and the result popup; and SetLanguageUI.
#include <algorithm>
#include <string>

#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "lobby/lobby_controllers.h"
#include "lobby/menu_manager.h"
#include "profile/game_services_manager.h"
#include "profile/preference_keys.h"
#include "profile/view_helpers.h"
#include "services/fixed_texts.h"
#include "services/text_master.h"

namespace berrova {

using lobby::Audio;
using lobby::Prefs;
using lobby::Profile;

namespace {

// Call indexes of the sign-in that a save or a load asks for (it then opens their question), and
// of the settings' own sign-in, which goes on with nothing.
constexpr int kSignInForSave = GameServicesManager::kOpenSaveQuestion;
constexpr int kSignInForLoad = GameServicesManager::kOpenLoadQuestion;
constexpr int kSignInFromButton = 0;
// The review prompt comes at every 13th time the player goes on after a clear.
constexpr int kReviewEvery = 12;
// OnClickedChangeTipFrame wraps at this count and ShowTipPage does not check its index, so
// tipPages needs at least this many entries.
constexpr int kTipPages = 6;

// Looked up at each use and null while no scene is live, so callers test the result before using
// it.
engine::Platform* DevicePlatform() {
    engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->GetPlatform() : nullptr;
}

// Only the configured addresses of the web and mail are handed to the system; an empty or any
// other one is left alone (logged by the scene when it read the configuration).
bool IsOpenableLink(const std::string& url) {
    const bool known = url.rfind("https://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    // Spaces, control characters and DEL rule an address out. The byte is read as unsigned so that
    // UTF-8 bytes pass: 0xC3 is 195 here, but as a signed char it would be -61 and count as below
    // the space.
    return known && std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

void OpenLink(const std::string& url) {
    if (!IsOpenableLink(url)) return;
    if (engine::Platform* platform = DevicePlatform()) platform->OpenUrl(url);
}

}  // namespace

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

void MenuManager::OnClickedOptionButton() {
    // Closes what is open first, then refreshes the login caption and the switches before the
    // popup shows, since their state may have changed since the last time.
    OnClickClosePopupButton();
    view::SetText(views_.popups.textOptionLogin,
                  Text(calls_.Services().Authenticated() ? TextCode::Logout : TextCode::Login));
    SetOptionMusicButtonSprite();
    SetOptionSEButtonSprite();
    view::SetActive(views_.popups.objOptionPushMark, enablePush == 1);
    view::SetActive(views_.popups.objOptionLangPopup, false);
    view::SetActive(views_.popups.objOptionPopup, true);
}

// The language choice is closed along with the settings, so it is not left active behind them.
void MenuManager::OnClickedCloseOptionButton() {
    view::SetActive(views_.popups.objOptionLangPopup, false);
    view::SetActive(views_.popups.objOptionPopup, false);
}

// Without an audio manager the lambda does not run, and the switch is drawn as on. The sound
// switch below works the same way.
void MenuManager::SetOptionMusicButtonSprite() {
    bool on = true;
    Audio([&on](AudioManager& audio) { on = audio.IsMusicOn(); });
    view::SetPicture(views_.popups.imageOptionMusic, on ? views_.popups.switchOnSprite : views_.popups.switchOffSprite);
}

void MenuManager::SetOptionSEButtonSprite() {
    bool on = true;
    Audio([&on](AudioManager& audio) { on = audio.IsSEOn(); });
    view::SetPicture(views_.popups.imageOptionSE, on ? views_.popups.switchOnSprite : views_.popups.switchOffSprite);
}

// The change is made first and the state then read back from the audio manager, so the picture
// shows what is in force rather than what was asked for.
void MenuManager::OnClickedOptionMusicButton() {
    Audio([](AudioManager& audio) { audio.ChangeMusicVolume(); });
    SetOptionMusicButtonSprite();
}

void MenuManager::OnClickedOptionSEButton() {
    Audio([](AudioManager& audio) { audio.ChangeSEVolume(); });
    SetOptionSEButtonSprite();
}

void MenuManager::OnClickedOptionPushButton() {
    // Only 1 means on: 1 becomes 0, and any other value becomes 1. The field changes even when
    // there are no preferences to store it in.
    enablePush = enablePush != 1 ? 1 : 0;
    if (engine::Preferences* prefs = Prefs()) {
        Write(*prefs, keys::EnablePush, enablePush);
        prefs->Save();
    }
    view::SetActive(views_.popups.objOptionPushMark, enablePush == 1);
}

// The marks are matched by position, so imageLangCheckMarks must follow the numeric order of
// LanguageType.
void MenuManager::OnClickedOpenLangPopup() {
    const int current = ToInt(Language());
    for (std::size_t i = 0; i < views_.popups.imageLangCheckMarks.size(); ++i) {
        view::SetActive(views_.popups.imageLangCheckMarks[i], static_cast<int>(i) == current);
    }
    view::SetActive(views_.popups.objOptionLangPopup, true);
}

void MenuManager::OnClickedCloseLangPopup() { view::SetActive(views_.popups.objOptionLangPopup, false); }

void MenuManager::OnClickedChangeLang(int index) {
    // End is one past the last language, so it is refused along with negative indexes.
    if (index < 0 || index >= ToInt(LanguageType::End)) return;
    for (std::size_t i = 0; i < views_.popups.imageLangCheckMarks.size(); ++i) {
        view::SetActive(views_.popups.imageLangCheckMarks[i], static_cast<int>(i) == index);
    }
    // SetLanguageUI takes no argument and asks Language() itself, so the choice has to be set
    // before it runs.
    if (PlayerInfoManager* profile = Profile()) profile->SetLanguage(index);
    SetLanguageUI();
}

// Rewrites the registered labels in the current language. The login caption is set separately
// because its text depends on the sign-in state, and the HUD's pictures and the scene's own popups
// are then told to follow.
void MenuManager::SetLanguageUI() {
    const LanguageType lang = Language();
    const TextMaster texts;
    for (const auto& [label, code] : views_.labels) view::SetText(label, texts.GetText(code, lang));
    for (const auto& [label, word] : views_.fixedLabels) view::SetText(label, GetFixedText(word, lang));
    view::SetText(views_.popups.textOptionLogin,
                  texts.GetText(calls_.Services().Authenticated() ? TextCode::Logout : TextCode::Login, lang));
    if (UIManager* ui = lobby::Hud()) ui->ApplyLanguagePictures();
    calls_.Scene().ApplyLanguage();
}

// ---------------------------------------------------------------------------
// Sign-in and the cloud save
// ---------------------------------------------------------------------------

void MenuManager::OnClickedLoginButton() {
    if (calls_.Services().Authenticated()) {
        if (engine::Preferences* prefs = Prefs()) {
            Write(*prefs, keys::LoginLog, -1);
            prefs->Save();
        }
        view::SetText(views_.popups.textOptionLogin, Text(TextCode::Login));
        return;
    }
    // The answer may come at once or much later. The callback holds a plain pointer to this menu,
    // so the menu must still exist when it arrives.
    calls_.Services().LoginGameServices(kSignInFromButton, [this](bool isSuccess) { LoginSuccess(isSuccess); });
}

void MenuManager::LoginSuccess(bool isSuccess) {
    // A failed or cancelled sign-in leaves the settings as they were.
    if (!isSuccess) return;
    lobby::Analytics([](AnalyticsManager& analytics) { analytics.SendAttributionEvent("Login"); });
    if (engine::Preferences* prefs = Prefs()) {
        Write(*prefs, keys::LoginLog, 1);
        prefs->Save();
    }
    // The caption names what the next press does, so a signed-in player sees Logout.
    view::SetText(views_.popups.textOptionLogin, Text(TextCode::Logout));
    RestartSequence("PlayReapplyRemoveAds", PlayReapplyRemoveAds());
}

// The stored ads-removed flag applied again a moment after a sign-in, so the banner and the ad
// buttons follow it even when the sign-in brought a changed profile along.
engine::Sequence MenuManager::PlayReapplyRemoveAds() {
    co_await engine::WaitGame(0.5);
    // Both are fetched after the wait, not before it, so that no pointer is held across the half
    // second.
    engine::Preferences* prefs = Prefs();
    PlayerInfoManager* profile = Profile();
    // Applied in both directions: a stored 1 turns the ads off, and any other value sets the flag
    // back to false.
    if (prefs != nullptr && profile != nullptr) profile->SetRemoveAds(Read(*prefs, keys::RemoveAds) == 1);
}

void MenuManager::ShowSaveQuestionPopup() {
    if (!calls_.Services().Authenticated()) {
        // LoginSuccess only updates the settings and does not open the question. That follow-up is
        // asked for by the call index, which is why saving and loading pass different ones.
        calls_.Services().LoginGameServices(kSignInForSave, [this](bool isSuccess) { LoginSuccess(isSuccess); });
        return;
    }
    ShowCloudState(true, false);
}

void MenuManager::ShowLoadQuestionPopup() {
    if (!calls_.Services().Authenticated()) {
        calls_.Services().LoginGameServices(kSignInForLoad, [this](bool isSuccess) { LoginSuccess(isSuccess); });
        return;
    }
    ShowCloudState(false, false);
}

// One popup serves four states, and each call sets every part, so nothing of the previous state
// remains. For example (true, false) shows the save question with its two buttons, while (true,
// true) shows the save success text with the single OK button that loading shares.
void MenuManager::ShowCloudState(bool isSave, bool isFinished) {
    LobbyPopupViews& p = views_.popups;
    view::SetActive(p.textSaveData, isSave && !isFinished);
    view::SetActive(p.textLoadData, !isSave && !isFinished);
    view::SetActive(p.textSaveSuccess, isSave && isFinished);
    view::SetActive(p.textLoadSuccess, !isSave && isFinished);
    view::SetActive(p.objOptionSaveOkCancelButtons, isSave && !isFinished);
    view::SetActive(p.objOptionLoadOkCancelButtons, !isSave && !isFinished);
    view::SetActive(p.objOptionSaveOkButton, isFinished);
    view::SetActive(p.objSavePopup, true);
}

void MenuManager::OnClickedSaveGameButton() {
    const GameProgress* progress = lobby::Progress();
    // The wait has to start before the request: the answer may come inside the call, and
    // OnSavedData ends the wait. In the other order the wait would begin after its end and stay.
    OnTransperWait();
    calls_.Services().BackgroundSaveState(progress != nullptr ? progress->ToStrings() : std::string(),
                                          [this](const std::string& day, const std::string& time, bool isSuccess) {
                                              // The false marks a save the player asked for, so
                                              // OnSavedData shows its success or its error.
                                              OnSavedData(day, time, isSuccess, false);
                                          });
}

void MenuManager::OnClickedLoadGameButton() {
    OnTransperWait();
    calls_.Services().BackgroundLoadState([this](const std::string& data, bool isSuccess) { OnLoadedData(data, isSuccess); });
}

void MenuManager::OnClickedCloseSavePopup() { view::SetActive(views_.popups.objSavePopup, false); }

// The day is written even when empty, while the time's label is hidden when there is no time to
// show.
void MenuManager::ApplySaveDay(const std::string& day, const std::string& time) {
    view::SetText(views_.popups.textLastSaveDay, day);
    view::SetText(views_.popups.textLastSaveTime, time);
    view::SetActive(views_.popups.textLastSaveTime, !time.empty());
}

// Ends a save of either kind. An automatic one shows neither error nor success, but when it works
// its day and time are still displayed and stored. A failure leaves the last known save day
// untouched.
void MenuManager::OnSavedData(const std::string& day, const std::string& time, bool isSuccess, bool isAutoSave) {
    // The wait ends before the result is looked at, so a failure does not leave the screen
    // blocked.
    SetWaitFrameBlack(false);
    if (!isSuccess) {
        if (!isAutoSave) ShowErrorPopup();
        return;
    }
    ApplySaveDay(day, time);
    if (!isAutoSave) ShowCloudState(true, true);
    if (engine::Preferences* prefs = Prefs()) {
        Write(*prefs, keys::LastSaveDay, day);
        Write(*prefs, keys::LastSaveTime, time);
        prefs->Save();
    }
}

void MenuManager::OnLoadedData(const std::string& data, bool isSuccess) {
    SetWaitFrameBlack(false);
    if (!isSuccess) {
        ShowErrorPopup();
        return;
    }
    // A slot never written loads as nothing; a slot whose payload is refused changed nothing and
    // says so, as a slot that could not be read does.
    if (!data.empty()) {
        GameProgress* progress = lobby::Progress();
        // The merge comes before anything is written, so a refused payload returns here with the
        // stored stars as they were.
        if (progress == nullptr || !progress->MergeWithString(data)) {
            ShowErrorPopup();
            return;
        }
        if (engine::Preferences* prefs = Prefs()) {
            // Stages count from 1 and the last one is included. The values come from the merged
            // progress, not from the loaded text, so the preferences end up matching what is in
            // memory.
            for (int stage = 1; stage <= DataMaster::stageCount; ++stage) {
                Write(*prefs, StageStarKey(stage), progress->GetData(stage));
            }
            prefs->Save();
        }
        // The map's slots and the profile are set up again only after the merged stars are stored,
        // so neither is refreshed from the state before the load.
        InitStageSlots();
        if (PlayerInfoManager* profile = Profile()) profile->Init();
    }
    // An empty slot also ends here: the success text shows although nothing was merged or written.
    ShowCloudState(false, true);
}

// ---------------------------------------------------------------------------
// Mail, the developer page, share and more games
// ---------------------------------------------------------------------------

void MenuManager::OnClickedSendMail() {
    // Checked here because OpenLink would not stop it: with no address the text would still begin
    // with "mailto:" and pass as openable.
    if (views_.links.supportMail.empty()) return;
    OpenLink("mailto:" + views_.links.supportMail + "?subject=Subject&body=");
}

void MenuManager::OnClickedLikeButton() { OpenLink(views_.links.developerPage); }

// Only Korean has a share sentence of its own here; players in the other languages share the
// English one.
void MenuManager::OnClickedSharedButton() {
    // The desktop's share is the clipboard: the text goes there, and the popup says so.
    const std::string sentence = Language() == LanguageType::Korean
                                     ? std::string(GetFixedText(FixedText::ShareText, LanguageType::Korean))
                                     : std::string(GetFixedText(FixedText::ShareText, LanguageType::English));
    const std::string text = sentence + "\n " + views_.links.storePage;
    if (engine::Platform* platform = DevicePlatform()) platform->Share(text);
    view::SetActive(views_.popups.objFacebookSharePopup, true);
}

void MenuManager::HideFacebookSharePopup() { view::SetActive(views_.popups.objFacebookSharePopup, false); }

void MenuManager::OnClickedMoreGameButton() { view::SetActive(views_.popups.objMoreGameFrame, true); }

void MenuManager::OnClickedMoreGameLink(int index) {
    // An index outside the configured list is ignored. An empty entry inside it passes this check
    // but is then refused by OpenLink.
    if (index < 0 || index >= static_cast<int>(views_.links.moreGames.size())) return;
    OpenLink(views_.links.moreGames[static_cast<std::size_t>(index)]);
}

void MenuManager::OnClickedCloseMoreGame() { view::SetActive(views_.popups.objMoreGameFrame, false); }

// ---------------------------------------------------------------------------
// Tips
// ---------------------------------------------------------------------------

int MenuManager::TipPage() const {
    // The page is not kept in a field but found from the picture on show, so the entries of
    // tipPages must differ from each other. An unknown picture counts as page 0.
    const std::string shown = view::GetPicture(views_.popups.imageTipFrame);
    const auto& pages = views_.popups.tipPages;
    const auto found = std::find(pages.begin(), pages.end(), shown);
    return found != pages.end() ? static_cast<int>(found - pages.begin()) : 0;
}

// The page must be a valid index of tipPages. Pictures and arts are matched by position, so both
// lists need the same order.
void MenuManager::ShowTipPage(int page) {
    view::SetPicture(views_.popups.imageTipFrame, views_.popups.tipPages[static_cast<std::size_t>(page)]);
    for (std::size_t i = 0; i < views_.popups.tipArts.size(); ++i) {
        view::SetActive(views_.popups.tipArts[i], static_cast<int>(i) == page);
    }
}

// Starts from the first page each time, whichever page was open when the tips were last closed.
void MenuManager::OnClickedShowTipPopupButton() {
    ShowTipPage(0);
    view::SetActive(views_.popups.objTipPopup, true);
}

void MenuManager::OnClickedChangeTipFrame(bool isLeft) {
    // The pages wrap round at both ends: left from 0 gives -1 and becomes 5, right from 5 gives 6
    // and becomes 0.
    int page = TipPage() + (isLeft ? -1 : 1);
    if (page < 0) page = kTipPages - 1;
    if (page >= kTipPages) page = 0;
    ShowTipPage(page);
}

void MenuManager::OnClickedCloseTipPopupButton() { view::SetActive(views_.popups.objTipPopup, false); }

// ---------------------------------------------------------------------------
// The review prompt
// ---------------------------------------------------------------------------

void MenuManager::OpenInfoPopupOfProfileStage() {
    const PlayerInfoManager* profile = Profile();
    // Without a profile the popup opens for stage 1.
    OnClickedPopupItemButton(profile != nullptr ? profile->StageNum() : 1, false);
}

// Counts the calls and either starts the prompt or opens the stage's info popup. From 1, twelve
// calls raise the counter to 13; the thirteenth finds it above 12, sets it back to 1 and may
// prompt. When the prompt starts, the info popup is left to the prompt's two buttons. Debug mode
// skips the counting.
void MenuManager::ShowReviewPopup() {
    if (debugMode) {
        OpenInfoPopupOfProfileStage();
        return;
    }
    engine::Preferences* prefs = Prefs();
    if (reviewCounter > kReviewEvery) {
        reviewCounter = 1;
        if (prefs != nullptr) {
            Write(*prefs, keys::ReviewCounter, 1);
            prefs->Save();
        }
        // A 1 means the player has already pressed OK on the prompt. The counter still starts
        // over, but the player goes straight on to the info popup.
        if (reviewTotalCount != 1) {
            RestartSequence("PlayShowReviewPopup", PlayShowReviewPopup());
            return;
        }
    } else {
        ++reviewCounter;
        if (prefs != nullptr) {
            Write(*prefs, keys::ReviewCounter, reviewCounter);
            prefs->Save();
        }
    }
    OpenInfoPopupOfProfileStage();
}

engine::Sequence MenuManager::PlayShowReviewPopup() {
    co_await engine::NextFrame();
    view::SetActive(views_.popups.objEventPopup, true);
}

void MenuManager::OnClickedReviewOKButton() {
    OpenLink(views_.links.storePage);
    // Set whether or not the store page could be opened, and stored as well, so that
    // ShowReviewPopup leaves the prompt out from now on.
    reviewTotalCount = 1;
    if (engine::Preferences* prefs = Prefs()) {
        Write(*prefs, keys::ReviewCheckTotal, 1);
        prefs->Save();
    }
    // The prompt stands over the field after a clear: the next stage's popup takes its place.
    view::SetActive(views_.popups.objEventPopup, false);
    OpenInfoPopupOfProfileStage();
}

// Closing leaves reviewTotalCount alone, so the prompt can return after the next full count. The
// info popup opens as it does after OK, so play goes on either way.
void MenuManager::OnClickedCloseReviewPopup() {
    view::SetActive(views_.popups.objEventPopup, false);
    OpenInfoPopupOfProfileStage();
}

// ---------------------------------------------------------------------------
// Exit, error and result
// ---------------------------------------------------------------------------

void MenuManager::ShowExitGamePopup() { view::SetActive(views_.popups.objExitGamePopup, true); }

void MenuManager::OnClickedExitGameButton() {
    if (engine::Platform* platform = DevicePlatform()) platform->Quit();
}

void MenuManager::OnClickedCloseQuitPopupButton() { OnClickClosePopupButton(); }

void MenuManager::ShowErrorPopup() {
    // The menu's own popups are closed before the error shows. The error popup belongs to the
    // profile, so without one they close and nothing takes their place.
    OnClickClosePopupButton();
    if (PlayerInfoManager* profile = Profile()) profile->ShowErrorPopup();
}

void MenuManager::HideErrorPopup() {
    if (PlayerInfoManager* profile = Profile()) profile->HideErrorPopup();
}

// One popup serves different messages, so the title and text are both set on each call before it
// shows, and nothing of the last message remains.
void MenuManager::ShowResultPopup(TextCode title, TextCode text) {
    view::SetText(views_.popups.textResultTitle, Text(title));
    view::SetText(views_.popups.textResultDesc, Text(text));
    view::SetActive(views_.popups.objResultPopup, true);
}

void MenuManager::ShowStarRewardFailPopup() { ShowResultPopup(TextCode::TreasureBox, TextCode::MoreStar); }

// The title is fixed to the gift mail's, and the caller chooses only the text below it.
void MenuManager::ShowPostResultPopup(TextCode code) { ShowResultPopup(TextCode::GiftMail, code); }

void MenuManager::OnClickedHideResultPopupButton() { view::SetActive(views_.popups.objResultPopup, false); }

}  // namespace berrova
