#pragma once
// Music and sound effects. Plays the two music loops, the end-of-stage jingles and
// every sound effect through the scene's AudioSink, and keeps the music and effect
// switches ("MusicOn", "SEOn") in the preference store.
//
// Channels:
// - the music channel: one loop or jingle at a time, at volumeMusic; four one-shot
//   effects also play on it (at volumeSE scaled by the channel's volumeMusic);
// - the warning channel: the countdown tick, replayed every bar until stopped;
// - the effect pool: a fixed number of players. A pooled effect keeps its player for
//   its hold time (1 s, or 3 s for the long ones); with every player busy a new
//   effect is dropped.
// Volumes are fixed when a sound starts: toggling effects off does not silence the
// ones already playing. Everything is safe without a sink or a store (does nothing,
// reads defaults).
#include <string_view>

#include "engine/sequence.h"

namespace berrova {

namespace engine {
class AudioSink;
class Preferences;
class Scene;
}  // namespace engine

class AudioManager : public engine::SequenceOwner {
public:
    static constexpr int kDefaultPoolSize = 10;

    // `poolSize` players in the effect pool (at least 0). Uses the scene's audio sink
    // and preference store; call Init when the scene starts.
    explicit AudioManager(engine::Scene& scene, int poolSize = kDefaultPoolSize);

    // The live scene's AudioManager, or null when there is none.
    static AudioManager* getInstance();

    // Reads the switches from the store and applies the music volume.
    void Init();

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSEOn() const { return isSEOn; }
    float GetMusicVolume() const { return volumeMusic; }
    float GetSEVolume() const { return volumeSE; }

    // The settings switches: flip, apply, store and commit.
    void ChangeMusicVolume();
    void ChangeSEVolume();
    // Set a volume for now (not stored, switches unchanged).
    void SetMusicVolume(float value);
    void SetSEVolume(float value);

    // Music channel.
    void StopBgm();  // stops the music and the warning channel
    void PlayMainMenuBgm();
    void PlayMainGameBgm();
    void PlayTitleBgm();  // only stops both channels
    void PlayWinBgm();
    void PlayRankWinBgm();
    void PlayContinueBgm();
    void PlayFailBgm();
    void PlayClearSE();
    void PlayOpenStageSE();
    void PlayLinkBallSE();
    void PlayOpenModeSE();

    // Warning channel.
    void PlayWarningSE();
    void StopWarningSE();
    bool IsWarningPlaying() const;

    // Pooled effects.
    void PlayBombSE(int typeNum);  // nothing for a type beyond the bomb sizes
    void PlayBallSE(int num);      // chain position, clamped to 0 ... 11
    void PlayComboSE(int num);     // combo count, clamped to 0 ... 14
    void PlayBombBornSE();
    void PlayRankBestMarkSE();
    void PlayTumboBarSE();
    void PlayBlackJellySE();
    void PlayRedStarSE();
    void PlayIceShiledSE();
    void PlayLevelUpSE();
    void PlayGradeUpSE();
    void PlayTumboSE();
    void PlayLineSE();
    void PlayButtonSE();
    void PlayBossHitSE();
    void PlayStageStartSE();
    void PlayFeverOverSE();
    void PlayTimeUpSE();
    void PlayBubbleSE();
    void PlayScoreUpSE();
    void PlayRockSE();
    void PlaySeedSE();
    void PlayBatSE();
    void PlayRankPopupOpenSE();
    void PlayTumboTimeSE();
    void PlayGoodSE();
    void PlayNiceSE();
    void PlayPerfectSE();
    void PlayAmagingSE();
    void PlayTouchScreenSE();
    void PlayUfoGetScoreSE();
    void PlayUfoClearSE();
    void PlayColorLightSE();
    void PlayGetCoinSE();
    void PlayGetStarSE();
    void PlayGetGoldSE();
    void PlayHammerSE();
    void PlayReaperSE();
    void PlayCompleatedSE();
    void PlayReadySE();
    void PlayGoSE();
    void PlayGiftBoxInSE();
    void PlayGiftBoxOpenSE();
    void PlayGiftStarInSE();
    void PlaySmashSE();
    void PlayFruitSmashSE();
    // Kept for callers; they make no sound.
    void PlayFruitSE() {}
    void PlayBallCharSE(int /*charNum*/) {}

    // Takes a pool player, plays `clip` once at volumeSE and holds the player for
    // 3 s when `isLong`, else 1 s (game time). Nothing when every player is busy.
    void PlaySEOnce(std::string_view clip, bool isLong);

    int PoolSize() const { return poolSize_; }
    int BusyPlayerCount() const { return busyPlayers_; }

private:
    engine::Sequence HoldPlayer(double seconds);
    engine::Sequence WarningLoop(float volume);
    void PlayMusicTrack(std::string_view clip, bool loop);
    void PlayOnMusicChannel(std::string_view clip);
    void StoreSwitch(std::string_view key, float value);

    engine::AudioSink* sink_;
    engine::Preferences* preferences_;
    int poolSize_;
    int busyPlayers_ = 0;

    float volumeMusic = 1.0f;
    float volumeSE = 1.0f;
    bool isMusicOn = true;
    bool isSEOn = true;
};

}  // namespace berrova
