// SDL_mixer playback on the silent "dummy" device: the music channel, the effect
// channels, clip loading and what happens without a device.
#include "app/sdl_audio_sink.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "services/sound_clips.h"

namespace berrova {
namespace {

const std::string kSounds = std::string(BERROVA_ASSETS_DIR) + "/sounds";
// Long enough that nothing it starts can finish while a test looks.
const std::string kLongClip(sound_clips::mainMusic);

// Tests never touch a real sound card, whatever the environment says.
class SilentDevice : public ::testing::Environment {
public:
    // The last argument makes setenv overwrite a value that is already set. googletest runs SetUp
    // once before the first test, so the driver is chosen before a sink opens.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};
// Registered during static initialisation, which puts it ahead of RUN_ALL_TESTS. googletest takes
// ownership of the object and deletes it, so nothing here may delete it.
const auto* const kSilentDevice = ::testing::AddGlobalTestEnvironment(new SilentDevice);

TEST(SdlAudioSink, MusicChannelPlaysOneThingAtItsVolume) {
    SdlAudioSink sink(kSounds);
    ASSERT_TRUE(sink.IsOpen());
    sink.PlayMusic(std::string(sound_clips::menuMusic), true, 1.0f);
    EXPECT_EQ(sink.MusicClip(), sound_clips::menuMusic);
    // A second request takes over the one music channel, bringing its own clip name and its own
    // volume.
    sink.PlayMusic(kLongClip, true, 0.5f);
    EXPECT_EQ(sink.MusicClip(), kLongClip);
    // A volume of -1 only asks for the current value. Music is on channel 0, and 0.5 of the
    // mixer's maximum of 128 is 64.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(sink.PlayingEffectCount(), 0);

    struct VolumeCase {
        float given;
        int mixer;
    };
    // Values outside 0 to 1 are clamped. NaN needs its own case because every ordered comparison
    // with it is false, so a plain range check could let it through; it must end as silence.
    for (VolumeCase c : {VolumeCase{0.0f, 0}, VolumeCase{1.0f, MIX_MAX_VOLUME}, VolumeCase{3.0f, MIX_MAX_VOLUME},
                         VolumeCase{-1.0f, 0}, VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        sink.SetMusicVolume(c.given);
        EXPECT_EQ(Mix_Volume(0, -1), c.mixer) << c.given;
    }
    sink.StopMusic();
    EXPECT_EQ(sink.MusicClip(), "");
}

TEST(SdlAudioSink, EffectsShareTheOtherChannelsAndDropWhenAllAreBusy) {
    SdlAudioSink sink(kSounds);
    ASSERT_TRUE(sink.IsOpen());
    sink.PlayMusic(kLongClip, true, 1.0f);
    // The first effect lands on channel 1, next to the music, at a quarter of 128, which is 32.
    sink.PlayEffect(kLongClip, 0.25f);
    EXPECT_EQ(sink.PlayingEffectCount(), 1);
    EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME / 4);
    // One effect is already playing, so these calls ask for six more than there are channels; the
    // surplus is dropped without an error.
    for (int i = 0; i < SdlAudioSink::kEffectChannels + 5; ++i) sink.PlayEffect(kLongClip, 1.0f);
    EXPECT_EQ(sink.PlayingEffectCount(), SdlAudioSink::kEffectChannels);
    // The music was never displaced.
    EXPECT_EQ(sink.MusicClip(), kLongClip);
    // Music and effects used the same clip, which is cached once.
    EXPECT_EQ(sink.CachedClipCount(), 1);
}

TEST(SdlAudioSink, UnloadableClipsPlayNothingAndAreReportedOnce) {
    SdlAudioSink sink(kSounds);
    ASSERT_TRUE(sink.IsOpen());
    engine::LogCapture log;
    for (const std::string clip : {"no_such_clip", "../sounds/ball_00", "", "Ball_00"}) {
        SCOPED_TRACE(clip);
        log.Clear();
        sink.PlayEffect(clip, 1.0f);
        sink.PlayEffect(clip, 1.0f);
        sink.PlayMusic(clip, true, 1.0f);
        EXPECT_EQ(sink.PlayingEffectCount(), 0);
        EXPECT_EQ(sink.MusicClip(), "");
        // The log is cleared for each clip, so this is one report for three failed requests,
        // shared between effects and music.
        EXPECT_EQ(log.Count(spdlog::level::err), 1);
    }
}

TEST(SdlAudioSink, WithoutADeviceEveryCallDoesNothing) {
    // Must be set before the sink is constructed, as that is when the device is opened.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        engine::LogCapture log;
        SdlAudioSink sink(kSounds);
        EXPECT_FALSE(sink.IsOpen());
        EXPECT_TRUE(log.Contains("no sound"));
        sink.PlayMusic(kLongClip, true, 1.0f);
        sink.SetMusicVolume(0.5f);
        sink.PlayEffect(kLongClip, 1.0f);
        sink.StopMusic();
        EXPECT_EQ(sink.MusicClip(), "");
        EXPECT_EQ(sink.PlayingEffectCount(), 0);
        EXPECT_EQ(sink.CachedClipCount(), 0);
    }
    // SetUp of the environment runs once per run, not per test, so without this line later tests
    // would inherit the broken driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace berrova
