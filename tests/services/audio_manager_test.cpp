/*
 * Drives AudioManager through its public calls and judges it by the ordered list of events that a
 * recording sink collects. The fixture builds a preferences store, a scene, a main loop and the
 * manager; a test then calls Init, usually clears the events left by the setup, plays something
 * and advances the loop so that holds and warning ticks run out. Switch storage is checked by
 * closing the scene and opening another over the same store file. The sink outlives those
 * relaunches, which is why its events are cleared between phases.
 */
#include "services/audio_manager.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio_sink.h"
#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "services/sound_clips.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;
namespace clips = sound_clips;
using Event = engine::RecordingAudioSink::Event;
using Kind = Event::Kind;

// One scene over a store in a private folder; the store can be closed and reopened
// to see what was committed.
class AudioManagerTest : public ::testing::Test {
protected:
    // The folder name joins the process id with the suite and test name, so tests running in
    // parallel processes do not share a store file.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            // Parameterized names contain slashes, as in Toggles/SwitchPersistenceTest; replacing
            // them keeps the folder a single level, so removing it leaves no parent folder behind.
            if (c == '/') c = '_';
        }
        folder_ = fs::temp_directory_path() / ("berrova-audio-" + std::to_string(getpid()) + "-" + name);
        // Clears what an earlier process with the same id may have left, since a stored switch
        // would break the tests that expect a fresh store.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        OpenScene();
    }
    void TearDown() override {
        // The store has to be closed before its folder is deleted.
        CloseScene();
        fs::remove_all(folder_);
    }

    // Builds in order of dependency: the scene takes a raw pointer to the store, the loop refers
    // to the scene, and the manager is placed inside the scene. Init is left to the test, so that
    // it can prepare or read the store first.
    void OpenScene(int poolSize = AudioManager::kDefaultPoolSize) {
        preferences_ = std::make_unique<engine::Preferences>((folder_ / "prefs.db").string());
        scene_ = std::make_unique<engine::Scene>(preferences_.get(), nullptr, &sink_);
        loop_ = std::make_unique<engine::MainLoop>(*scene_);
        audio_ = &scene_->Emplace<AudioManager>(*scene_, poolSize);
    }
    // Tears down in the reverse order of OpenScene, so nothing is destroyed while another object
    // still points to it. audio_ is cleared because the manager goes with its scene.
    void CloseScene() {
        loop_.reset();
        scene_.reset();
        preferences_.reset();
        audio_ = nullptr;
    }
    // A fresh scene over the same store file, as on the next launch.
    void Relaunch(int poolSize = AudioManager::kDefaultPoolSize) {
        // Nothing is saved here on the manager's behalf; a value reaches the next scene only if it
        // was committed before.
        CloseScene();
        OpenScene(poolSize);
        // Drops the events of the previous scene, so that index 0 is the first thing the new one
        // does.
        sink_.events.clear();
    }

    // Effects played so far (clip, volume), in order.
    std::vector<Event> Effects() const {
        std::vector<Event> out;
        for (const Event& e : sink_.events) {
            if (e.kind == Kind::Effect) out.push_back(e);
        }
        return out;
    }
    int CountEffect(std::string_view clip) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise. Volume is not looked at, so silent
        // effects count too.
        for (const Event& e : sink_.events) n += e.kind == Kind::Effect && e.clip == clip;
        return n;
    }

    fs::path folder_;
    // Declared before scene_, and so destroyed after it, because the scene holds its address.
    engine::RecordingAudioSink sink_;
    std::unique_ptr<engine::Preferences> preferences_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::MainLoop> loop_;
    // Borrowed from scene_, which owns the manager; null while no scene is open.
    AudioManager* audio_ = nullptr;
};

// --- Switches and their storage ------------------------------------------------

TEST_F(AudioManagerTest, FreshStoreStartsWithBothSwitchesOnAndAppliesTheMusicVolume) {
    audio_->Init();
    EXPECT_TRUE(audio_->IsMusicOn());
    EXPECT_TRUE(audio_->IsSEOn());
    // Exactly one event: Init sets the channel's volume but starts no music.
    ASSERT_EQ(sink_.events.size(), 1u);
    EXPECT_EQ(sink_.events[0].kind, Kind::MusicVolume);
    EXPECT_EQ(sink_.events[0].volume, 1.0f);
}

// How often each switch is flipped before the relaunch, starting from the default of both on.
struct ToggleCase {
    int musicToggles;
    int seToggles;
};

class SwitchPersistenceTest : public AudioManagerTest, public ::testing::WithParamInterface<ToggleCase> {};

// Each toggle commits: a relaunch (which drops anything uncommitted) sees the same switches.
TEST_P(SwitchPersistenceTest, TogglesSurviveARelaunch) {
    const ToggleCase c = GetParam();
    audio_->Init();
    for (int i = 0; i < c.musicToggles; ++i) audio_->ChangeMusicVolume();
    for (int i = 0; i < c.seToggles; ++i) audio_->ChangeSEVolume();
    // The switches start on, so an even number of flips leaves them on: 2 flips give on, 3 give
    // off.
    const bool musicOn = c.musicToggles % 2 == 0;
    const bool seOn = c.seToggles % 2 == 0;
    ASSERT_EQ(audio_->IsMusicOn(), musicOn);
    ASSERT_EQ(audio_->IsSEOn(), seOn);

    Relaunch();
    // Read before Init, to see what the toggles alone stored. The fallback of -1 tells a key that
    // was never written from a stored 0: with 2 music and 1 effect toggles the store holds 1 and
    // 0, while with no toggles both reads give -1.
    EXPECT_EQ(preferences_->GetFloat("MusicOn", -1.0f), c.musicToggles > 0 ? (musicOn ? 1.0f : 0.0f) : -1.0f);
    EXPECT_EQ(preferences_->GetFloat("SEOn", -1.0f), c.seToggles > 0 ? (seOn ? 1.0f : 0.0f) : -1.0f);
    audio_->Init();
    EXPECT_EQ(audio_->IsMusicOn(), musicOn);
    EXPECT_EQ(audio_->IsSEOn(), seOn);
    EXPECT_EQ(audio_->GetMusicVolume(), musicOn ? 1.0f : 0.0f);
    EXPECT_EQ(audio_->GetSEVolume(), seOn ? 1.0f : 0.0f);
    // Init has to pass the restored volume to the music channel as its first event, before any
    // track starts.
    ASSERT_FALSE(sink_.events.empty());
    EXPECT_EQ(sink_.events[0].kind, Kind::MusicVolume);
    EXPECT_EQ(sink_.events[0].volume, musicOn ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Toggles, SwitchPersistenceTest,
                         ::testing::Values(ToggleCase{0, 0}, ToggleCase{1, 0}, ToggleCase{0, 1},
                                           ToggleCase{1, 1}, ToggleCase{2, 1}, ToggleCase{3, 2}));

TEST_F(AudioManagerTest, MusicToggleAppliesToTheMusicChannelAtOnce) {
    audio_->Init();
    audio_->PlayMainMenuBgm();
    sink_.events.clear();
    audio_->ChangeMusicVolume();
    audio_->ChangeMusicVolume();
    // Two volume events and nothing else: switching music off and on again neither stops nor
    // restarts the running track.
    ASSERT_EQ(sink_.events.size(), 2u);
    EXPECT_EQ(sink_.events[0].kind, Kind::MusicVolume);
    EXPECT_EQ(sink_.events[0].volume, 0.0f);
    EXPECT_EQ(sink_.events[1].kind, Kind::MusicVolume);
    EXPECT_EQ(sink_.events[1].volume, 1.0f);
}

struct StoredVolumeCase {
    // Used as the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    float stored;
    float played;  // the volume the music then plays at
};

class StoredVolumeTest : public AudioManagerTest, public ::testing::WithParamInterface<StoredVolumeCase> {};

// Only exactly 1.0 counts as on; anything else plays as given (damaged values within 0...1)
// until the first toggle, which turns the switch on at 1.0.
TEST_P(StoredVolumeTest, StoredValueSetsVolumeAndSwitch) {
    const StoredVolumeCase c = GetParam();
    preferences_->SetFloat("MusicOn", c.stored);
    preferences_->SetFloat("SEOn", c.stored);
    preferences_->Save();
    audio_->Init();
    // Derived from the played volume and not the stored one, because damaged values are clamped
    // first: 7 and infinity become 1.0 and count as on, while -3 becomes 0 and 0.5 stays, and both
    // count as off.
    const bool on = c.played == 1.0f;
    EXPECT_EQ(audio_->IsMusicOn(), on);
    EXPECT_EQ(audio_->IsSEOn(), on);

    sink_.events.clear();
    audio_->PlayMainMenuBgm();
    audio_->PlayButtonSE();
    // The three events are the stop that comes before any track, the track itself and the button
    // effect, hence the indexes 1 and 2 below.
    ASSERT_EQ(sink_.events.size(), 3u);
    EXPECT_EQ(sink_.events[1].kind, Kind::Music);
    EXPECT_EQ(sink_.events[1].volume, c.played);
    EXPECT_EQ(sink_.events[2].volume, c.played);

    audio_->ChangeMusicVolume();
    audio_->ChangeSEVolume();
    // A value of 0.5 counts as off, so the toggle goes up to 1.0 and not down to 0; only a start
    // at 1.0 ends at 0.
    EXPECT_EQ(audio_->IsMusicOn(), !on);
    EXPECT_EQ(audio_->GetMusicVolume(), on ? 0.0f : 1.0f);
    EXPECT_EQ(audio_->GetSEVolume(), on ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredVolumeTest,
    ::testing::Values(StoredVolumeCase{"On", 1.0f, 1.0f}, StoredVolumeCase{"Off", 0.0f, 0.0f},
                      StoredVolumeCase{"Half", 0.5f, 0.5f}, StoredVolumeCase{"Negative", -3.0f, 0.0f},
                      StoredVolumeCase{"TooLoud", 7.0f, 1.0f},
                      StoredVolumeCase{"Infinite", std::numeric_limits<float>::infinity(), 1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioManagerTest, SetVolumesAreNotStoredAndLeaveTheSwitches) {
    audio_->Init();
    sink_.events.clear();
    audio_->SetMusicVolume(0.0f);
    audio_->SetSEVolume(0.0f);
    // Only the music volume reaches the sink at once. The effect volume is sent along with each
    // effect, so its change first shows on the button effect below.
    ASSERT_EQ(sink_.events.size(), 1u);
    EXPECT_EQ(sink_.events[0].kind, Kind::MusicVolume);
    EXPECT_EQ(sink_.events[0].volume, 0.0f);
    EXPECT_TRUE(audio_->IsMusicOn());
    EXPECT_TRUE(audio_->IsSEOn());
    audio_->PlayButtonSE();
    EXPECT_EQ(Effects().back().volume, 0.0f);

    Relaunch();
    // Missing keys show that neither Init nor the setters commit anything; only toggling does.
    EXPECT_FALSE(preferences_->HasKey("MusicOn"));
    EXPECT_FALSE(preferences_->HasKey("SEOn"));
}

// --- What plays at which volume -------------------------------------------------

struct SwitchState {
    bool musicOn;
    bool seOn;
};

class VolumeRulesTest : public AudioManagerTest, public ::testing::WithParamInterface<SwitchState> {
protected:
    void SetUp() override {
        // The base SetUp comes first because it creates audio_. The store is fresh, so after Init
        // both switches are on and a single toggle turns one off.
        AudioManagerTest::SetUp();
        audio_->Init();
        if (!GetParam().musicOn) audio_->ChangeMusicVolume();
        if (!GetParam().seOn) audio_->ChangeSEVolume();
        sink_.events.clear();
    }
    float Music() const { return GetParam().musicOn ? 1.0f : 0.0f; }
    float SE() const { return GetParam().seOn ? 1.0f : 0.0f; }
};

TEST_P(VolumeRulesTest, EachChannelFollowsItsSwitches) {
    audio_->PlayMainGameBgm();
    ASSERT_EQ(sink_.events.back().kind, Kind::Music);
    EXPECT_EQ(sink_.events.back().volume, Music());

    // A jingle plays on the music channel and follows the music switch alone, even though effects
    // may be off.
    audio_->PlayFailBgm();
    EXPECT_EQ(sink_.events.back().volume, Music());

    // The music channel's effects are silent when either switch is off.
    const std::vector<std::function<void()>> musicChannelEffects = {
        [&] { audio_->PlayClearSE(); }, [&] { audio_->PlayOpenStageSE(); },
        [&] { audio_->PlayLinkBallSE(); }, [&] { audio_->PlayOpenModeSE(); }};
    for (const auto& play : musicChannelEffects) {
        play();
        ASSERT_EQ(sink_.events.back().kind, Kind::Effect);
        // The product is 1 only when both switches are on: music on and effects off gives 1 * 0 =
        // 0.
        EXPECT_EQ(sink_.events.back().volume, Music() * SE()) << sink_.events.back().clip;
    }

    // The warning and the pooled effects ignore the music switch.
    audio_->PlayWarningSE();
    EXPECT_EQ(sink_.events.back().clip, clips::warningSE);
    EXPECT_EQ(sink_.events.back().volume, SE());

    audio_->PlayComboSE(3);
    EXPECT_EQ(sink_.events.back().clip, clips::comboSE[3]);
    EXPECT_EQ(sink_.events.back().volume, SE());
}

// With effects off an effect is silent but still takes a player for its hold time.
TEST_P(VolumeRulesTest, SilentEffectsStillTakeAPoolPlayer) {
    audio_->PlayRockSE();
    audio_->PlayFeverOverSE();
    // Both effects take a player whatever the switches say. The first is held for about 1 s and
    // the second for 3 s, so one is left after 1.05 s and none after 3.05 s; the extra 0.05 s
    // gives the hold room to end on a frame.
    EXPECT_EQ(audio_->BusyPlayerCount(), 2);
    loop_->RunForGameSeconds(1.05);
    EXPECT_EQ(audio_->BusyPlayerCount(), 1);
    loop_->RunForGameSeconds(2.0);
    EXPECT_EQ(audio_->BusyPlayerCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, VolumeRulesTest,
                         ::testing::Values(SwitchState{true, true}, SwitchState{true, false},
                                           SwitchState{false, true}, SwitchState{false, false}));

TEST_F(AudioManagerTest, WarningKeepsTheVolumeItStartedWith) {
    audio_->Init();
    audio_->PlayWarningSE();
    audio_->ChangeSEVolume();
    loop_->RunForGameSeconds(2.5);
    const std::vector<Event> effects = Effects();
    // The ticks at 0, 1 and 2 s fall within the 2.5 s. Requiring three makes sure that the loop
    // below also checks ticks played after the toggle.
    ASSERT_GE(effects.size(), 3u);
    for (const Event& e : effects) EXPECT_EQ(e.volume, 1.0f);

    // Started again with effects off, it is silent.
    audio_->PlayWarningSE();
    EXPECT_EQ(Effects().back().volume, 0.0f);
}

// --- The warning channel ---------------------------------------------------------

TEST_F(AudioManagerTest, WarningTicksEveryBarUntilStoppedEvenWhilePaused) {
    audio_->Init();
    audio_->PlayWarningSE();
    EXPECT_TRUE(audio_->IsWarningPlaying());
    EXPECT_EQ(CountEffect(clips::warningSE), 1);

    // Stops game time, so the ticks can only come from real time: 150 frames of 1/60 s are 2.5 s,
    // which gives ticks at 0, 1 and 2 s.
    scene_->GetClock().timeScale = 0.0f;
    loop_->RunFrames(150, 1.0 / 60.0);  // 2.5 s of real time
    EXPECT_EQ(CountEffect(clips::warningSE), 3);

    audio_->StopWarningSE();
    EXPECT_FALSE(audio_->IsWarningPlaying());
    // Another 3 s, longer than a bar, so a tick sequence that survived the stop would raise the
    // count.
    loop_->RunFrames(180, 1.0 / 60.0);
    EXPECT_EQ(CountEffect(clips::warningSE), 3);
}

TEST_F(AudioManagerTest, RestartingTheWarningDoesNotDoubleTheTicks) {
    audio_->Init();
    audio_->PlayWarningSE();
    loop_->RunForGameSeconds(0.5);
    audio_->PlayWarningSE();
    loop_->RunForGameSeconds(2.2);
    // Ticks at 0 and 0.5 (restart), then 1.5 and 2.5 only.
    EXPECT_EQ(CountEffect(clips::warningSE), 4);
}

// --- The music channel -----------------------------------------------------------

struct TrackCase {
    const char* name;
    // A plain function pointer, which the lambdas in the tables convert to because they capture
    // nothing.
    void (*play)(AudioManager&);
    std::string_view clip;  // empty: nothing starts
    bool loop;
};

class TrackTest : public AudioManagerTest, public ::testing::WithParamInterface<TrackCase> {};

// Every track and jingle replaces whatever the music channel and the warning channel play.
TEST_P(TrackTest, StopsBothChannelsThenPlays) {
    const TrackCase c = GetParam();
    audio_->Init();
    audio_->PlayMainMenuBgm();
    audio_->PlayWarningSE();
    // Also drops the first warning tick, so the count at the end covers only ticks after the track
    // call.
    sink_.events.clear();

    c.play(*audio_);
    EXPECT_FALSE(audio_->IsWarningPlaying());
    ASSERT_FALSE(sink_.events.empty());
    EXPECT_EQ(sink_.events[0].kind, Kind::StopMusic);
    if (c.clip.empty()) {
        // The title and stop calls end what was playing and start nothing, so the stop is the only
        // event.
        EXPECT_EQ(sink_.events.size(), 1u);
    } else {
        ASSERT_EQ(sink_.events.size(), 2u);
        EXPECT_EQ(sink_.events[1].kind, Kind::Music);
        EXPECT_EQ(sink_.events[1].clip, c.clip);
        EXPECT_EQ(sink_.events[1].loop, c.loop);
    }
    loop_->RunForGameSeconds(3.0);
    // Three seconds hold several bars; a warning that was only marked as stopped but still ticking
    // would be heard here.
    EXPECT_EQ(CountEffect(clips::warningSE), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackTest,
    ::testing::Values(TrackCase{"MainMenu", [](AudioManager& a) { a.PlayMainMenuBgm(); }, clips::mainMusic, true},
                      TrackCase{"MainGame", [](AudioManager& a) { a.PlayMainGameBgm(); }, clips::menuMusic, true},
                      TrackCase{"Title", [](AudioManager& a) { a.PlayTitleBgm(); }, {}, false},
                      TrackCase{"Stop", [](AudioManager& a) { a.StopBgm(); }, {}, false},
                      TrackCase{"Win", [](AudioManager& a) { a.PlayWinBgm(); }, clips::bgmWin, false},
                      TrackCase{"RankWin", [](AudioManager& a) { a.PlayRankWinBgm(); }, clips::bgmRankWin, false},
                      TrackCase{"Continue", [](AudioManager& a) { a.PlayContinueBgm(); }, clips::bgmContinue, false},
                      TrackCase{"Fail", [](AudioManager& a) { a.PlayFailBgm(); }, clips::bgmFail, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AudioManagerTest, MusicChannelEffectsStopNothingAndTakeNoPoolPlayer) {
    // With no pool players at all, an effect that needed one would be dropped and the four events
    // below would not appear.
    Relaunch(0);
    audio_->Init();
    audio_->PlayMainGameBgm();
    audio_->PlayWarningSE();
    sink_.events.clear();
    audio_->PlayClearSE();
    audio_->PlayOpenStageSE();
    audio_->PlayLinkBallSE();
    audio_->PlayOpenModeSE();
    ASSERT_EQ(sink_.events.size(), 4u);
    EXPECT_EQ(sink_.events[0].clip, clips::bgmStageClear);
    EXPECT_EQ(sink_.events[1].clip, clips::openStageSE);
    EXPECT_EQ(sink_.events[2].clip, clips::linkBallSE);
    EXPECT_EQ(sink_.events[3].clip, clips::openModeSE);
    for (const Event& e : sink_.events) EXPECT_EQ(e.kind, Kind::Effect);
    // Unlike the tracks and jingles, these effects leave the warning running.
    EXPECT_TRUE(audio_->IsWarningPlaying());
}

// --- Pooled effects ----------------------------------------------------------------

struct IndexedCase {
    const char* name;
    void (*play)(AudioManager&, int);
    // May lie outside the clip table on purpose, to test both ends.
    int num;
    std::string_view clip;  // empty: nothing plays
};

class IndexedEffectTest : public AudioManagerTest, public ::testing::WithParamInterface<IndexedCase> {};

TEST_P(IndexedEffectTest, PicksTheClipOfTheClampedIndex) {
    const IndexedCase c = GetParam();
    audio_->Init();
    sink_.events.clear();
    c.play(*audio_, c.num);
    // An empty clip means the call must do nothing at all, so it may not occupy a player either.
    if (c.clip.empty()) {
        EXPECT_TRUE(sink_.events.empty());
        EXPECT_EQ(audio_->BusyPlayerCount(), 0);
    } else {
        ASSERT_EQ(sink_.events.size(), 1u);
        EXPECT_EQ(sink_.events[0].clip, c.clip);
        EXPECT_EQ(audio_->BusyPlayerCount(), 1);
    }
}

// Ball and combo indexes are clamped to their tables: 20 plays ball clip 11, -4 plays clip 0, and
// combo 15 plays clip 14. Bombs are not clamped: 4 and -1 play nothing.
INSTANTIATE_TEST_SUITE_P(
    Indexes, IndexedEffectTest,
    ::testing::Values(IndexedCase{"BallFirst", [](AudioManager& a, int n) { a.PlayBallSE(n); }, 0, clips::ballSE[0]},
                      IndexedCase{"BallMiddle", [](AudioManager& a, int n) { a.PlayBallSE(n); }, 5, clips::ballSE[5]},
                      IndexedCase{"BallLast", [](AudioManager& a, int n) { a.PlayBallSE(n); }, 11, clips::ballSE[11]},
                      IndexedCase{"BallBeyond", [](AudioManager& a, int n) { a.PlayBallSE(n); }, 20, clips::ballSE[11]},
                      IndexedCase{"BallNegative", [](AudioManager& a, int n) { a.PlayBallSE(n); }, -4, clips::ballSE[0]},
                      IndexedCase{"ComboNegative", [](AudioManager& a, int n) { a.PlayComboSE(n); }, -1, clips::comboSE[0]},
                      IndexedCase{"ComboMiddle", [](AudioManager& a, int n) { a.PlayComboSE(n); }, 7, clips::comboSE[7]},
                      IndexedCase{"ComboLast", [](AudioManager& a, int n) { a.PlayComboSE(n); }, 14, clips::comboSE[14]},
                      IndexedCase{"ComboBeyond", [](AudioManager& a, int n) { a.PlayComboSE(n); }, 15, clips::comboSE[14]},
                      IndexedCase{"BombSmall", [](AudioManager& a, int n) { a.PlayBombSE(n); }, 0, clips::bombSE[0]},
                      IndexedCase{"BombLargest", [](AudioManager& a, int n) { a.PlayBombSE(n); }, 3, clips::bombSE[3]},
                      IndexedCase{"BombBeyond", [](AudioManager& a, int n) { a.PlayBombSE(n); }, 4, {}},
                      IndexedCase{"BombNegative", [](AudioManager& a, int n) { a.PlayBombSE(n); }, -1, {}}),
    [](const auto& param) { return std::string(param.param.name); });

struct NamedCase {
    void (*play)(AudioManager&);
    std::string_view clip;
    // True for effects that hold their player for 3 s instead of 1 s.
    bool isLong;
};

// Every named effect plays its own clip and holds its player for its time.
TEST_F(AudioManagerTest, NamedEffectsPlayTheirClipAndHoldForTheirTime) {
    const std::vector<NamedCase> cases = {
        {[](AudioManager& a) { a.PlayBombBornSE(); }, clips::bombBornSE, false},
        {[](AudioManager& a) { a.PlayRankBestMarkSE(); }, clips::rankBestMarkSE, true},
        {[](AudioManager& a) { a.PlayTumboBarSE(); }, clips::tumboBarSE, false},
        {[](AudioManager& a) { a.PlayBlackJellySE(); }, clips::blackJellySE, false},
        {[](AudioManager& a) { a.PlayRedStarSE(); }, clips::redStarSE, false},
        {[](AudioManager& a) { a.PlayIceShiledSE(); }, clips::iceShieldSE, false},
        {[](AudioManager& a) { a.PlayLevelUpSE(); }, clips::levelUpSE, false},
        {[](AudioManager& a) { a.PlayGradeUpSE(); }, clips::rankGradeUpSE, true},
        {[](AudioManager& a) { a.PlayTumboSE(); }, clips::tumboSE, false},
        {[](AudioManager& a) { a.PlayLineSE(); }, clips::lineSE, false},
        {[](AudioManager& a) { a.PlayButtonSE(); }, clips::buttonSE, false},
        {[](AudioManager& a) { a.PlayBossHitSE(); }, clips::bossHitSE, false},
        {[](AudioManager& a) { a.PlayStageStartSE(); }, clips::stageStartSE, false},
        {[](AudioManager& a) { a.PlayFeverOverSE(); }, clips::feverOverSE, true},
        {[](AudioManager& a) { a.PlayTimeUpSE(); }, clips::timeUpSE, false},
        {[](AudioManager& a) { a.PlayBubbleSE(); }, clips::bubbleSE, false},
        {[](AudioManager& a) { a.PlayScoreUpSE(); }, clips::scoreUpSE, false},
        {[](AudioManager& a) { a.PlayRockSE(); }, clips::rockSE, false},
        {[](AudioManager& a) { a.PlaySeedSE(); }, clips::seedSE, false},
        {[](AudioManager& a) { a.PlayBatSE(); }, clips::batSE, false},
        {[](AudioManager& a) { a.PlayRankPopupOpenSE(); }, clips::rankPopupSE, false},
        {[](AudioManager& a) { a.PlayTumboTimeSE(); }, clips::tumboTimeSE, true},
        {[](AudioManager& a) { a.PlayGoodSE(); }, clips::goodSE, false},
        {[](AudioManager& a) { a.PlayNiceSE(); }, clips::niceSE, false},
        {[](AudioManager& a) { a.PlayPerfectSE(); }, clips::perfectSE, false},
        {[](AudioManager& a) { a.PlayAmagingSE(); }, clips::amagingSE, false},
        {[](AudioManager& a) { a.PlayTouchScreenSE(); }, clips::touchScreenSE, false},
        {[](AudioManager& a) { a.PlayUfoGetScoreSE(); }, clips::ufoGetScoreSE, false},
        {[](AudioManager& a) { a.PlayUfoClearSE(); }, clips::ufoClearSE, false},
        {[](AudioManager& a) { a.PlayColorLightSE(); }, clips::colorLightSE, false},
        {[](AudioManager& a) { a.PlayGetCoinSE(); }, clips::getCoinSE, false},
        {[](AudioManager& a) { a.PlayGetStarSE(); }, clips::getStarSE, false},
        {[](AudioManager& a) { a.PlayGetGoldSE(); }, clips::getGoldSE, false},
        {[](AudioManager& a) { a.PlayHammerSE(); }, clips::hammerSE, false},
        {[](AudioManager& a) { a.PlayReaperSE(); }, clips::reaperSE, false},
        {[](AudioManager& a) { a.PlayCompleatedSE(); }, clips::compleatedSE, false},
        {[](AudioManager& a) { a.PlayReadySE(); }, clips::readySE, false},
        {[](AudioManager& a) { a.PlayGoSE(); }, clips::goSE, false},
        {[](AudioManager& a) { a.PlayGiftBoxInSE(); }, clips::giftBoxIn, false},
        {[](AudioManager& a) { a.PlayGiftBoxOpenSE(); }, clips::giftBoxOpen, false},
        {[](AudioManager& a) { a.PlayGiftStarInSE(); }, clips::giftStarIn, false},
        {[](AudioManager& a) { a.PlaySmashSE(); }, clips::smashSE, false},
        {[](AudioManager& a) { a.PlayFruitSmashSE(); }, clips::fruitsSE, false},
    };
    audio_->Init();
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(std::string(c.clip));
        sink_.events.clear();
        c.play(*audio_);
        ASSERT_EQ(sink_.events.size(), 1u);
        EXPECT_EQ(sink_.events[0].kind, Kind::Effect);
        EXPECT_EQ(sink_.events[0].clip, c.clip);
        EXPECT_EQ(sink_.events[0].volume, 1.0f);
        // After 2 s a short hold is over and a long one still runs, which tells the two apart.
        loop_->RunForGameSeconds(2.0);
        EXPECT_EQ(audio_->BusyPlayerCount(), c.isLong ? 1 : 0);
        // Brings the total to 3.05 s, past the long hold, so the next case starts with all players
        // free.
        loop_->RunForGameSeconds(1.05);
        EXPECT_EQ(audio_->BusyPlayerCount(), 0);
    }
}

TEST_F(AudioManagerTest, SilentOperationsPlayNothing) {
    audio_->Init();
    sink_.events.clear();
    audio_->PlayFruitSE();
    audio_->PlayBallCharSE(2);
    // These two calls leave no trace, not even a silent effect that holds a player.
    EXPECT_TRUE(sink_.events.empty());
    EXPECT_EQ(audio_->BusyPlayerCount(), 0);
}

// A full pool drops new effects until a player comes back.
TEST_F(AudioManagerTest, FullPoolDropsEffectsUntilAPlayerReturns) {
    Relaunch(3);
    audio_->Init();
    audio_->PlayGradeUpSE();  // held 3 s
    audio_->PlayBallSE(0);
    audio_->PlayBallSE(1);
    audio_->PlayBallSE(2);  // dropped
    audio_->PlayBombSE(1);  // dropped
    // The long effect and the first two ball pops fill the pool of three. Later requests are
    // dropped and not queued, so they do not sound once a player is free.
    EXPECT_EQ(audio_->BusyPlayerCount(), 3);
    EXPECT_EQ(Effects().size(), 3u);
    EXPECT_EQ(CountEffect(clips::ballSE[2]), 0);
    EXPECT_EQ(CountEffect(clips::bombSE[1]), 0);

    loop_->RunForGameSeconds(0.5);
    audio_->PlayButtonSE();  // still full
    EXPECT_EQ(CountEffect(clips::buttonSE), 0);

    // Now 1.1 s after the start, past the short holds but not the 3 s one.
    loop_->RunForGameSeconds(0.6);  // the two short ones are back
    EXPECT_EQ(audio_->BusyPlayerCount(), 1);
    audio_->PlayButtonSE();
    audio_->PlayButtonSE();
    audio_->PlayButtonSE();
    // One of the three players is still held, so two of the three button effects play and the last
    // is dropped.
    EXPECT_EQ(CountEffect(clips::buttonSE), 2);
}

TEST_F(AudioManagerTest, HoldRunsOnGameTime) {
    Relaunch(1);
    audio_->Init();
    audio_->PlayRockSE();
    scene_->GetClock().timeScale = 0.0f;
    // 120 frames are 2 s of real time, twice the short hold, yet the player stays busy while game
    // time stands still. The warning differs: it keeps ticking during a pause.
    loop_->RunFrames(120, 1.0 / 60.0);
    EXPECT_EQ(audio_->BusyPlayerCount(), 1);
    scene_->GetClock().timeScale = 1.0f;
    loop_->RunForGameSeconds(1.05);
    EXPECT_EQ(audio_->BusyPlayerCount(), 0);
}

TEST_F(AudioManagerTest, StoppedHoldsGiveTheirPlayersBack) {
    Relaunch(2);
    audio_->Init();
    audio_->PlayRockSE();
    audio_->PlayBatSE();
    audio_->PlayWarningSE();
    audio_->StopAllSequences();
    // The holds are cut short before their second is over; the players must come back anyway, or
    // the pool would stay full.
    EXPECT_EQ(audio_->BusyPlayerCount(), 0);
    EXPECT_FALSE(audio_->IsWarningPlaying());
}

TEST_F(AudioManagerTest, EmptyPoolPlaysNoPooledEffect) {
    Relaunch(0);
    audio_->Init();
    audio_->PlayBallSE(3);
    audio_->PlayComboSE(3);
    EXPECT_TRUE(Effects().empty());
}

// --- Lookup and missing devices ----------------------------------------------------

TEST_F(AudioManagerTest, GetInstanceFindsTheLiveScenesManager) {
    // The lookup follows the scene's lifetime: it finds the manager while its scene lives and
    // gives null once that is closed. A live scene without a manager also gives null, so callers
    // must check.
    EXPECT_EQ(AudioManager::getInstance(), audio_);
    CloseScene();
    EXPECT_EQ(AudioManager::getInstance(), nullptr);
    engine::Scene bare;
    EXPECT_EQ(AudioManager::getInstance(), nullptr);
}

TEST(AudioManagerWithoutDevices, EveryOperationIsSafeWithoutSinkOrStore) {
    // Built without a store or a sink. The switches still start on and flip in memory, and pool
    // bookkeeping goes on as usual.
    engine::Scene scene;
    engine::MainLoop loop(scene);
    AudioManager& audio = scene.Emplace<AudioManager>(scene);
    audio.Init();
    EXPECT_TRUE(audio.IsMusicOn());
    EXPECT_TRUE(audio.IsSEOn());
    audio.ChangeMusicVolume();
    audio.ChangeSEVolume();
    EXPECT_FALSE(audio.IsMusicOn());
    EXPECT_FALSE(audio.IsSEOn());
    audio.PlayMainMenuBgm();
    audio.PlayClearSE();
    audio.PlayWarningSE();
    audio.PlayBombSE(2);
    audio.PlayFeverOverSE();
    loop.RunForGameSeconds(1.5);
    // After 1.5 s the bomb's player is back and the fever effect still holds its own. The clear
    // effect and the warning take no pool player.
    EXPECT_EQ(audio.BusyPlayerCount(), 1);
    audio.StopBgm();
    EXPECT_FALSE(audio.IsWarningPlaying());
}

}  // namespace
}  // namespace berrova
