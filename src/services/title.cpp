/*
 * The boot flow runs as two sequences that each start a scene load and then poll it every half
 * second of game time. HeadScene begins its load straight from Start, while Title::Start first
 * stores the screen ratio and settles the loading text. From there control goes on to NextScene or
 * stops at the agreement frame, where OnClickedAgreementOKButton starts NextScene once both marks
 * are ticked. isRequireAgreement links the two paths: Start sets it and the button handler clears
 * it. The views must be set before Start, which writes to them.
 */
#include "services/title.h"

#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "profile/language_mapping.h"
#include "profile/preference_keys.h"
#include "profile/view_helpers.h"
#include "services/text_master.h"

namespace berrova {

namespace {

using LanguageType = DataMaster::LanguageType;

// The loads are polled this often, in game seconds.
constexpr double kPollSeconds = 0.5;
// The title's bar covers the first half of the load; the lobby's bar goes on from 0.6.
constexpr float kTitleBarShare = 0.5f;

}  // namespace

HeadScene::HeadScene(engine::Sequencer& sequencer, engine::SceneLoader& loader)
    : engine::SequenceOwner(sequencer), loader_(loader) {}

void HeadScene::Start() { StartSequence(NextScene(), "NextScene"); }

engine::Sequence HeadScene::NextScene() {
    // The sequence holds its own reference to the load while it polls; a null load ends it at
    // once.
    const std::shared_ptr<const engine::AsyncOperation> load = loader_.LoadSceneAsync(kTitleSceneName);
    while (load && !load->isDone()) co_await engine::WaitGame(kPollSeconds);
}

Title::Title(engine::Sequencer& sequencer, engine::Preferences& preferences, engine::Platform* platform,
             engine::SceneLoader& loader)
    : engine::SequenceOwner(sequencer), prefs_(preferences), platform_(platform), loader_(loader) {
    if (platform_ != nullptr) platform_->SetFrameRate(DataMaster::gameFps, false);
}

float Title::DisplayRatio(int width, int height) {
    // Guards the division; 1.78 is the rounded ratio of a 720 x 1280 screen (1280 / 720 =
    // 1.777...).
    if (width <= 0) return 1.78f;
    return static_cast<float>(height) / static_cast<float>(width);
}

void Title::Start() {
    const engine::ScreenInfo screen = platform_ != nullptr ? platform_->Screen() : engine::ScreenInfo{};
    Write(prefs_, keys::DisplayRatio, DisplayRatio(screen.width, screen.height));
    prefs_.Save();

    // Korean players, by their choice or else by the device, agree to the terms once.
    isRequireAgreement = false;
    const int stored = Read(prefs_, keys::Language);
    // The device language counts only while the stored value is -1, so a player who chose another
    // language on a Korean device is not asked to agree.
    const bool isKorean =
        stored == ToInt(LanguageType::Korean) ||
        (stored == -1 && platform_ != nullptr && LanguageFromSystemTag(platform_->SystemLanguage()) == LanguageType::Korean);
    // This text stays, and language_ stays English, when nothing is stored and the device is not
    // Korean.
    std::string loading = "Loading";
    const TextMaster texts;
    if (isKorean) {
        isRequireAgreement = Read(prefs_, keys::Agreement) == 0;
        language_ = LanguageType::Korean;
        loading = std::string(texts.GetText(TextCode::NowLoading, LanguageType::Korean));
    } else if (stored != -1) {
        // A stored value past the last language reads the table's fallback, "Now loading".
        language_ = stored >= 0 && stored < ToInt(LanguageType::End) ? static_cast<LanguageType>(stored) : LanguageType::English;
        loading = std::string(texts.GetText(TextCode::NowLoading, static_cast<LanguageType>(stored)));
    }
    view::SetText(views_.textNowLoading, loading);
    view::SetText(views_.textTitle, "");

    if (isRequireAgreement) {
        for (engine::SceneObject* mark : views_.objAgreementMarks) view::SetActive(mark, false);
        for (engine::SceneObject* scroll : views_.scrolls) view::ScrollToTop(scroll);
        view::SetActive(views_.objAgreementFrame, true);
        // No load starts on this path; the button handler starts it later.
        return;
    }
    view::SetActive(views_.objAgreementFrame, false);
    StartSequence(NextScene(), "NextScene");
}

void Title::OnClickedAgreementOKButton(int index) {
    // The flag also ends the handler's work: once the agreement is stored, further clicks can
    // neither untick a mark nor start a second load.
    if (index < 0 || index >= static_cast<int>(views_.objAgreementMarks.size()) || !isRequireAgreement) return;
    engine::SceneObject* mark = views_.objAgreementMarks[static_cast<std::size_t>(index)];
    view::SetActive(mark, !view::IsActive(mark));
    for (const engine::SceneObject* each : views_.objAgreementMarks) {
        if (!view::IsActive(each)) return;
    }
    Write(prefs_, keys::Agreement, 1);
    prefs_.Save();
    isRequireAgreement = false;
    view::SetActive(views_.objAgreementFrame, false);
    StartSequence(NextScene(), "NextScene");
}

engine::Sequence Title::NextScene() {
    co_await engine::WaitGame(kPollSeconds);
    load_ = loader_.LoadSceneAsync(kMainSceneName);
    while (load_ && !load_->isDone()) {
        // Progress 0.8 fills the bar to 0.4.
        view::SetFill(views_.imageLoadingBar, load_->progress() * kTitleBarShare);
        co_await engine::WaitGame(kPollSeconds);
    }
    // Also reached when no load was returned, so the bar ends at half either way.
    view::SetFill(views_.imageLoadingBar, kTitleBarShare);
}

}  // namespace berrova
