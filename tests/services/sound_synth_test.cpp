// The synthesiser behind assets/sounds: melody text, oscillator pitch and slides,
// loop wrapping, the WAV encoding and a recipe for every clip.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recipes.h"
#include "sequencer.h"
#include "services/sound_clips.h"
#include "synth.h"
#include "wav_file.h"

namespace berrova::sound_synth {
namespace {

// The notes are compared only when ok is true; for a rejected text the test asks just for a
// non-empty error.
struct MelodyCase {
    const char* text;
    bool ok;
    std::vector<Note> notes;  // when ok
};

// A rest adds no note but moves the next start: in "A4:.5 -:1 C#5:2" the A takes half a beat, the
// rest one more, so C#5 (midi 73) starts at beat 1.5.
TEST(SoundSynthMelody, ParsesNotesRestsAndRejectsBadTokens) {
    const std::vector<MelodyCase> cases = {
        {"C4:1", true, {{0.0, 1.0, 60.0, 1.0}}},
        {"A4:.5 -:1 C#5:2", true, {{0.0, 0.5, 69.0, 1.0}, {1.5, 2.0, 73.0, 1.0}}},
        {"  Bb3:1.5   G2:0.25 ", true, {{0.0, 1.5, 58.0, 1.0}, {1.5, 0.25, 43.0, 1.0}}},
        {"", true, {}},
        {"H4:1", false, {}},
        {"C4", false, {}},
        {"C4:0", false, {}},
        {"C4:-1", false, {}},
        {"C4:x", false, {}},
        {"C:1", false, {}},
        {"C4x:1", false, {}},
    };
    for (const MelodyCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<Note> notes;
        std::string error;
        ASSERT_EQ(ParseMelody(c.text, 0.0, notes, error), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Asserted, not expected, because the loop below indexes both lists by the same i.
        ASSERT_EQ(notes.size(), c.notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_DOUBLE_EQ(notes[i].beat, c.notes[i].beat);
            EXPECT_DOUBLE_EQ(notes[i].beats, c.notes[i].beats);
            EXPECT_DOUBLE_EQ(notes[i].midi, c.notes[i].midi);
        }
    }
}

// Rising zero crossings in [from, to) seconds, as a frequency.
double MeasuredHz(const Buffer& b, double from, double to) {
    const auto first = static_cast<std::size_t>(from * kSampleRate);
    const auto last = static_cast<std::size_t>(to * kSampleRate);
    int crossings = 0;
    // Starts at first + 1 so that b[i - 1] also lies inside the window.
    for (std::size_t i = first + 1; i < last && i < b.size(); ++i) crossings += b[i - 1] < 0.0f && b[i] >= 0.0f;
    // One crossing weighs 1 / (to - from) Hz: 1 Hz over a full second, but 20 Hz over 0.05 s, so
    // short windows need wide tolerances.
    return crossings / (to - from);
}

TEST(SoundSynthVoice, PlaysItsPitchForItsLength) {
    Voice v;
    v.startHz = 441.0;
    // With attack and release at zero the length is the hold alone, one second or kSampleRate
    // samples.
    v.attack = 0.0;
    v.hold = 1.0;
    v.release = 0.0;
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
        v.wave = wave;
        const Buffer b = Render(v);
        EXPECT_EQ(b.size(), static_cast<std::size_t>(kSampleRate));
        EXPECT_NEAR(MeasuredHz(b, 0.0, 1.0), 441.0, 3.0) << static_cast<int>(wave);
    }
}

TEST(SoundSynthVoice, SlidesAndArpeggioMovePitch) {
    Voice v;
    v.wave = Wave::Sine;
    v.attack = 0.0;
    v.hold = 1.0;
    v.release = 0.0;
    v.startHz = 200.0;
    v.endHz = 800.0;
    v.slideSeconds = 0.5;
    Buffer b = Render(v);
    // The slide is exponential, and the window's middle, 0.025 s, is 0.05 of the way through it:
    // 200 * 4^0.05 is about 214 Hz.
    EXPECT_NEAR(MeasuredHz(b, 0.0, 0.05), 200.0 * std::pow(4.0, 0.05), 25.0);
    EXPECT_NEAR(MeasuredHz(b, 0.5, 1.0), 800.0, 5.0);

    // An end of 0 Hz means no slide, even though slideSeconds is still 0.5; the arpeggio then
    // jumps from 200 to 200 * 1.5 = 300 Hz at half a second.
    v.endHz = 0.0;
    v.arpSeconds = 0.5;
    v.arpRatio = 1.5;
    b = Render(v);
    EXPECT_NEAR(MeasuredHz(b, 0.0, 0.5), 200.0, 5.0);
    EXPECT_NEAR(MeasuredHz(b, 0.5, 1.0), 300.0, 5.0);
}

TEST(SoundSynthVoice, EnvelopeSilencesTheEnd) {
    Voice v;
    // A sine begins at zero by itself; noise need not, so a zero first sample shows the envelope
    // at work.
    v.wave = Wave::Noise;
    v.attack = 0.01;
    v.hold = 0.05;
    v.release = 0.1;
    const Buffer b = Render(v);
    // Must stop the test on a mismatch, since front() and back() are undefined on an empty buffer.
    ASSERT_EQ(b.size(), static_cast<std::size_t>(std::ceil(v.Seconds() * kSampleRate)));
    EXPECT_EQ(b.front(), 0.0f);
    EXPECT_LT(std::abs(b.back()), 1e-3f);
}

TEST(SoundSynthMix, WrappedMixCarriesTheTailToTheStart) {
    Buffer loop(100, 0.0f);
    const Buffer sound(30, 1.0f);
    // The offset is in seconds, here exactly 80 samples: 20 of the 30 fill 80 to 99 and the other
    // 10 land on 0 to 9.
    MixWrapped(loop, sound, 80.0 / kSampleRate);
    EXPECT_EQ(loop[79], 0.0f);
    EXPECT_EQ(loop[80], 1.0f);
    EXPECT_EQ(loop[99], 1.0f);
    EXPECT_EQ(loop[0], 1.0f);
    EXPECT_EQ(loop[9], 1.0f);
    EXPECT_EQ(loop[10], 0.0f);

    // Without wrapping, the target grows to fit instead: 80 + 30 = 110 samples.
    Buffer grown;
    MixInto(grown, sound, 80.0 / kSampleRate);
    EXPECT_EQ(grown.size(), 110u);
}

TEST(SoundSynthWav, HeaderAndSamplesAreLittleEndianPcm) {
    const std::vector<uint8_t> bytes = EncodeWav({0.0f, 1.0f, -1.0f, 2.0f, 0.5f});
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(bytes[4], 36 + 10);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    // Reads just the low two bytes of the rate field, which is enough while kSampleRate stays
    // below 65536.
    EXPECT_EQ(bytes[24] | bytes[25] << 8, kSampleRate);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    // The cast to int16_t brings the sign back; without it -32767 would read as 32769.
    auto sample = [&](int i) { return static_cast<int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8); };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 32767);
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);  // clamped
    // 0.5 * 32767 is 16383.5, so this pins rounding; truncation would give 16383.
    EXPECT_EQ(sample(4), 16384);
}

TEST(SoundSynthRecipes, EveryClipHasOneDeterministicRecipe) {
    for (const sound_clips::ClipInfo& clip : sound_clips::kAllClips) {
        SCOPED_TRACE(std::string(clip.id));
        Buffer first;
        Buffer second;
        ASSERT_TRUE(MakeClip(clip.id, first));
        ASSERT_TRUE(MakeClip(clip.id, second));
        // Exact equality, so any noise in a recipe has to start from the same state on each call.
        EXPECT_EQ(first, second);
    }
    Buffer none;
    EXPECT_FALSE(MakeClip("no_such_clip", none));

    // The loop above finds clips without a recipe; comparing the totals finds the opposite, a
    // surplus recipe.
    int recipes = 0;
    for (const auto& list : {EffectRecipes(), MusicRecipes()}) recipes += static_cast<int>(list.size());
    EXPECT_EQ(recipes, static_cast<int>(sound_clips::kAllClips.size())) << "a recipe with no clip, or one twice";
}

}  // namespace
}  // namespace berrova::sound_synth
