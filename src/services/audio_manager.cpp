/*
 * Sends each sound to the scene's audio sink at a volume taken from volumeMusic, volumeSE or both.
 * Init loads these two from the preferences, the Change methods flip and save them, and the Set
 * methods override them until the next change or Init. Tracks pass through PlayMusicTrack, which
 * first silences the previous track and the warning, while pooled effects pass through PlaySEOnce,
 * which counts busy players. The warning tick and the players' hold times run as sequences of the
 * base class.
 */
#include "services/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio_sink.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "services/sound_clips.h"

namespace berrova {

namespace clips = sound_clips;

namespace {

// Both keys hold a float, not a boolean: the switches write 1.0 for on and 0.0 for off.
constexpr std::string_view kMusicKey = "MusicOn";
constexpr std::string_view kSEKey = "SEOn";
// Starting, stopping and querying the warning must use this same name, or the loop could not be
// found again.
const std::string kWarningLoopName = "WarningLoop";

// A damaged store may hold any float; play something sane and keep the stored value.
float ReadVolume(const engine::Preferences* preferences, std::string_view key) {
    if (preferences == nullptr) return 1.0f;
    float value = preferences->GetFloat(key, 1.0f);
    // This has to come before the clamp, which would return NaN unchanged. Infinities end here
    // too, so negative infinity reads as 1.0, not 0.0.
    if (!std::isfinite(value)) {
        engine::Log().warn("Preference {} holds no usable volume; using 1.0", key);
        return 1.0f;
    }
    // A stored 2.5 plays at 1.0 and a stored -3 at 0.0.
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// A negative pool size becomes 0, and then every pooled effect is dropped. The sink and the store
// are borrowed from the scene and may be null.
AudioManager::AudioManager(engine::Scene& scene, int poolSize)
    : SequenceOwner(scene.GetSequencer()),
      sink_(scene.GetAudio()),
      preferences_(scene.GetPreferences()),
      poolSize_(std::max(poolSize, 0)) {}

AudioManager* AudioManager::getInstance() { return engine::FindInCurrentScene<AudioManager>(); }

void AudioManager::Init() {
    volumeMusic = ReadVolume(preferences_, kMusicKey);
    if (sink_ != nullptr) sink_->SetMusicVolume(volumeMusic);
    // Only full volume counts as on. A stored 0.5 plays at half volume with the switch off, so the
    // next ChangeMusicVolume raises it to 1.0.
    isMusicOn = volumeMusic == 1.0f;
    // The sink is not told about this volume, because it is handed over with each effect.
    volumeSE = ReadVolume(preferences_, kSEKey);
    isSEOn = volumeSE == 1.0f;
}

void AudioManager::StoreSwitch(std::string_view key, float value) {
    if (preferences_ == nullptr) return;
    preferences_->SetFloat(key, value);
    // Commits at once, so a switch does not wait for some later save.
    preferences_->Save();
}

void AudioManager::ChangeMusicVolume() {
    // The flag decides, not the current volume: after SetMusicVolume(0.3) with the switch on, this
    // goes to 0.0.
    isMusicOn = !isMusicOn;
    volumeMusic = isMusicOn ? 1.0f : 0.0f;
    if (sink_ != nullptr) sink_->SetMusicVolume(volumeMusic);
    StoreSwitch(kMusicKey, volumeMusic);
}

void AudioManager::ChangeSEVolume() {
    isSEOn = !isSEOn;
    volumeSE = isSEOn ? 1.0f : 0.0f;
    StoreSwitch(kSEKey, volumeSE);
}

void AudioManager::SetMusicVolume(float value) {
    // Leaves isMusicOn and the store alone, so the next Init brings the saved volume back.
    volumeMusic = value;
    if (sink_ != nullptr) sink_->SetMusicVolume(volumeMusic);
}

void AudioManager::SetSEVolume(float value) { volumeSE = value; }

// --- Music channel -----------------------------------------------------------

void AudioManager::StopBgm() {
    if (sink_ != nullptr) sink_->StopMusic();
    // Outside the sink check because the warning is a sequence that runs even without a sink.
    StopWarningSE();
}

void AudioManager::PlayMusicTrack(std::string_view clip, bool loop) {
    // Starting any track therefore also ends a running warning, so a warning meant to sound over
    // new music must be started afterwards.
    StopBgm();
    if (sink_ != nullptr) sink_->PlayMusic(std::string(clip), loop, volumeMusic);
}

// The music channel's own volume scales what plays on it, so these follow both switches.
void AudioManager::PlayOnMusicChannel(std::string_view clip) {
    // With effects at 1.0 and music at 0.0 the product is 0.0, so these sounds are silent while
    // music is off. They take no player from the pool.
    if (sink_ != nullptr) sink_->PlayEffect(std::string(clip), volumeSE * volumeMusic);
}

void AudioManager::PlayMainMenuBgm() { PlayMusicTrack(clips::mainMusic, true); }
// Mind the clip names: the game loop is menuMusic, while mainMusic belongs to the main menu.
void AudioManager::PlayMainGameBgm() { PlayMusicTrack(clips::menuMusic, true); }
void AudioManager::PlayTitleBgm() { StopBgm(); }
void AudioManager::PlayWinBgm() { PlayMusicTrack(clips::bgmWin, false); }
void AudioManager::PlayRankWinBgm() { PlayMusicTrack(clips::bgmRankWin, false); }
void AudioManager::PlayContinueBgm() { PlayMusicTrack(clips::bgmContinue, false); }
void AudioManager::PlayFailBgm() { PlayMusicTrack(clips::bgmFail, false); }
void AudioManager::PlayClearSE() { PlayOnMusicChannel(clips::bgmStageClear); }
void AudioManager::PlayOpenStageSE() { PlayOnMusicChannel(clips::openStageSE); }
void AudioManager::PlayLinkBallSE() { PlayOnMusicChannel(clips::linkBallSE); }
void AudioManager::PlayOpenModeSE() { PlayOnMusicChannel(clips::openModeSE); }

// --- Warning channel ---------------------------------------------------------

// The warning clip is one bar long; replaying it every bar in real time keeps it
// ticking through a paused game clock, as a looping channel would.
engine::Sequence AudioManager::WarningLoop(float volume) {
    // Never finishes by itself; it runs until the sequence is stopped. The volume is a copy made
    // at the start, so later changes to volumeSE do not reach a running warning.
    for (;;) {
        // Without a sink the loop keeps waiting in silence, and IsWarningPlaying still reports
        // true.
        if (sink_ != nullptr) sink_->PlayEffect(std::string(clips::warningSE), volume);
        co_await engine::WaitReal(clips::kWarningLoopSeconds);
    }
}

// Restarting under one name keeps repeated calls from layering several ticks, and picks up the
// current volumeSE.
void AudioManager::PlayWarningSE() { RestartSequence(kWarningLoopName, WarningLoop(volumeSE)); }
void AudioManager::StopWarningSE() { StopSequence(kWarningLoopName); }
bool AudioManager::IsWarningPlaying() const { return IsSequenceRunning(kWarningLoopName); }

// --- Pooled effects ------------------------------------------------------------

// Start runs the body up to its wait, so the player is taken at once.
engine::Sequence AudioManager::HoldPlayer(double seconds) {
    // Counted before the first wait, so that the next PlaySEOnce in the same frame already sees
    // this player as taken.
    ++busyPlayers_;
    // Gives the player back however the sequence ends, finished or stopped.
    struct Release {
        // A stopped coroutine never gets past its wait, but destroying its frame still runs this
        // destructor. A plain decrement after the wait would be skipped and the player lost for
        // good.
        int& busy;
        ~Release() { --busy; }
    } release{busyPlayers_};
    // Game time, unlike the warning's real time: while the game clock is paused, busy players stay
    // busy.
    co_await engine::WaitGame(seconds);
}

void AudioManager::PlaySEOnce(std::string_view clip, bool isLong) {
    // With the default 10 players, an eleventh effect during the others' hold times is neither
    // played nor queued.
    if (busyPlayers_ >= poolSize_) return;
    if (sink_ != nullptr) sink_->PlayEffect(std::string(clip), volumeSE);
    // The hold is fixed by isLong, not by the clip's real length. It also runs without a sink or
    // at volume 0, so silent effects occupy players as well.
    StartSequence(HoldPlayer(isLong ? clips::kLongEffectHoldSeconds : clips::kEffectHoldSeconds),
                  "PlaySEOnce");
}

void AudioManager::PlayBombSE(int typeNum) {
    // An unknown bomb type is ignored, whereas PlayBallSE and PlayComboSE clamp to the nearest
    // clip.
    if (typeNum < 0 || typeNum >= static_cast<int>(clips::bombSE.size())) return;
    PlaySEOnce(clips::bombSE[static_cast<std::size_t>(typeNum)], false);
}

void AudioManager::PlayBallSE(int num) {
    // Long chains keep repeating the last clip: with 12 clips, 15 becomes 11, and -1 becomes 0. An
    // empty clip list would break the clamp.
    int last = static_cast<int>(clips::ballSE.size()) - 1;
    PlaySEOnce(clips::ballSE[static_cast<std::size_t>(std::clamp(num, 0, last))], false);
}

void AudioManager::PlayComboSE(int num) {
    // With 15 clips, a combo of 20 plays clip 14.
    int last = static_cast<int>(clips::comboSE.size()) - 1;
    PlaySEOnce(clips::comboSE[static_cast<std::size_t>(std::clamp(num, 0, last))], false);
}

// The methods from here on each bind one clip to its hold time. A new clip that lasts longer than
// the short hold should pass true, or its player counts as free while it still sounds.
void AudioManager::PlayBombBornSE() { PlaySEOnce(clips::bombBornSE, false); }
void AudioManager::PlayRankBestMarkSE() { PlaySEOnce(clips::rankBestMarkSE, true); }
void AudioManager::PlayTumboBarSE() { PlaySEOnce(clips::tumboBarSE, false); }
void AudioManager::PlayBlackJellySE() { PlaySEOnce(clips::blackJellySE, false); }
void AudioManager::PlayRedStarSE() { PlaySEOnce(clips::redStarSE, false); }
void AudioManager::PlayIceShiledSE() { PlaySEOnce(clips::iceShieldSE, false); }
void AudioManager::PlayLevelUpSE() { PlaySEOnce(clips::levelUpSE, false); }
void AudioManager::PlayGradeUpSE() { PlaySEOnce(clips::rankGradeUpSE, true); }
void AudioManager::PlayTumboSE() { PlaySEOnce(clips::tumboSE, false); }
void AudioManager::PlayLineSE() { PlaySEOnce(clips::lineSE, false); }
void AudioManager::PlayButtonSE() { PlaySEOnce(clips::buttonSE, false); }
void AudioManager::PlayBossHitSE() { PlaySEOnce(clips::bossHitSE, false); }
void AudioManager::PlayStageStartSE() { PlaySEOnce(clips::stageStartSE, false); }
void AudioManager::PlayFeverOverSE() { PlaySEOnce(clips::feverOverSE, true); }
void AudioManager::PlayTimeUpSE() { PlaySEOnce(clips::timeUpSE, false); }
void AudioManager::PlayBubbleSE() { PlaySEOnce(clips::bubbleSE, false); }
void AudioManager::PlayScoreUpSE() { PlaySEOnce(clips::scoreUpSE, false); }
void AudioManager::PlayRockSE() { PlaySEOnce(clips::rockSE, false); }
void AudioManager::PlaySeedSE() { PlaySEOnce(clips::seedSE, false); }
void AudioManager::PlayBatSE() { PlaySEOnce(clips::batSE, false); }
void AudioManager::PlayRankPopupOpenSE() { PlaySEOnce(clips::rankPopupSE, false); }
// One of the four effects with the long hold, along with PlayRankBestMarkSE, PlayGradeUpSE and
// PlayFeverOverSE.
void AudioManager::PlayTumboTimeSE() { PlaySEOnce(clips::tumboTimeSE, true); }
void AudioManager::PlayGoodSE() { PlaySEOnce(clips::goodSE, false); }
void AudioManager::PlayNiceSE() { PlaySEOnce(clips::niceSE, false); }
void AudioManager::PlayPerfectSE() { PlaySEOnce(clips::perfectSE, false); }
void AudioManager::PlayAmagingSE() { PlaySEOnce(clips::amagingSE, false); }
void AudioManager::PlayTouchScreenSE() { PlaySEOnce(clips::touchScreenSE, false); }
void AudioManager::PlayUfoGetScoreSE() { PlaySEOnce(clips::ufoGetScoreSE, false); }
void AudioManager::PlayUfoClearSE() { PlaySEOnce(clips::ufoClearSE, false); }
void AudioManager::PlayColorLightSE() { PlaySEOnce(clips::colorLightSE, false); }
void AudioManager::PlayGetCoinSE() { PlaySEOnce(clips::getCoinSE, false); }
void AudioManager::PlayGetStarSE() { PlaySEOnce(clips::getStarSE, false); }
void AudioManager::PlayGetGoldSE() { PlaySEOnce(clips::getGoldSE, false); }
void AudioManager::PlayHammerSE() { PlaySEOnce(clips::hammerSE, false); }
void AudioManager::PlayReaperSE() { PlaySEOnce(clips::reaperSE, false); }
void AudioManager::PlayCompleatedSE() { PlaySEOnce(clips::compleatedSE, false); }
void AudioManager::PlayReadySE() { PlaySEOnce(clips::readySE, false); }
void AudioManager::PlayGoSE() { PlaySEOnce(clips::goSE, false); }
void AudioManager::PlayGiftBoxInSE() { PlaySEOnce(clips::giftBoxIn, false); }
void AudioManager::PlayGiftBoxOpenSE() { PlaySEOnce(clips::giftBoxOpen, false); }
void AudioManager::PlayGiftStarInSE() { PlaySEOnce(clips::giftStarIn, false); }
void AudioManager::PlaySmashSE() { PlaySEOnce(clips::smashSE, false); }
// This one is audible, unlike the similarly named PlayFruitSE, whose body is empty.
void AudioManager::PlayFruitSmashSE() { PlaySEOnce(clips::fruitsSE, false); }

}  // namespace berrova
