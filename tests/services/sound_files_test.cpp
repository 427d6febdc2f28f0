// The clip table against the WAV files under assets/sounds: every clip the game
// plays has a readable, audible file of the expected format and a length its
// channel can play in full.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/sound_clips.h"

namespace berrova {
namespace {

namespace clips = sound_clips;

constexpr int kRate = 22050;

struct Wav {
    std::string problem;  // empty when the file parsed
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / kRate; }
};

uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// Walks the RIFF chunks; any chunk order, unknown chunks skipped.
Wav ReadWav(const std::string& path) {
    Wav wav;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        wav.problem = "missing";
        return wav;
    }
    std::vector<uint8_t> b;
    char c;
    while (in.get(c)) b.push_back(static_cast<uint8_t>(c));
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        wav.problem = "not a RIFF WAVE file";
        return wav;
    }
    if (Le32(b, 4) != b.size() - 8) {
        wav.problem = "RIFF size does not match the file";
        return wav;
    }
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string tag(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const uint32_t size = Le32(b, at + 4);
        const std::size_t body = at + 8;
        if (body + size > b.size()) {
            wav.problem = "chunk " + tag + " runs past the end";
            return wav;
        }
        if (tag == "fmt " && size >= 16) {
            wav.format = Le16(b, body);
            wav.channels = Le16(b, body + 2);
            wav.rate = static_cast<int>(Le32(b, body + 4));
            wav.bits = Le16(b, body + 14);
            haveFormat = true;
        } else if (tag == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(static_cast<int16_t>(Le16(b, body + i)));
            haveData = true;
        }
        at = body + size + (size & 1u);
    }
    if (!haveFormat || !haveData) wav.problem = "no fmt or data chunk";
    return wav;
}

std::string PathOf(std::string_view id) { return std::string(BERROVA_ASSETS_DIR) + "/sounds/" + std::string(id) + ".wav"; }

TEST(SoundClipTable, IdsAreUniqueFileStems) {
    std::set<std::string_view> seen;
    for (const clips::ClipInfo& clip : clips::kAllClips) {
        EXPECT_TRUE(seen.insert(clip.id).second) << "twice: " << clip.id;
        ASSERT_FALSE(clip.id.empty());
        for (char ch : clip.id) {
            EXPECT_TRUE((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_') << clip.id;
        }
    }
}

TEST(SoundFiles, EveryClipHasAnAudibleWavOfTheGamesFormat) {
    for (const clips::ClipInfo& clip : clips::kAllClips) {
        SCOPED_TRACE(std::string(clip.id));
        const Wav wav = ReadWav(PathOf(clip.id));
        ASSERT_EQ(wav.problem, "");
        EXPECT_EQ(wav.format, 1);  // PCM
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, kRate);
        EXPECT_EQ(wav.bits, 16);
        ASSERT_FALSE(wav.samples.empty());
        int peak = 0;
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "nearly silent";
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

// A pooled effect is cut when its player goes back, and the warning bar is replayed
// every bar, so neither may run longer; music loops run about 8 to 16 s.
TEST(SoundFiles, LengthsFitHowEachClipIsPlayed) {
    for (const clips::ClipInfo& clip : clips::kAllClips) {
        SCOPED_TRACE(std::string(clip.id));
        const Wav wav = ReadWav(PathOf(clip.id));
        ASSERT_EQ(wav.problem, "");
        const double bound = clips::MaxSeconds(clip.use);
        switch (clip.use) {
            case clips::ClipUse::WarningLoop: EXPECT_NEAR(wav.Seconds(), bound, 1.0 / kRate); break;
            case clips::ClipUse::Effect:
            case clips::ClipUse::LongEffect: EXPECT_LE(wav.Seconds(), bound); break;
            case clips::ClipUse::MusicLoop:
                EXPECT_GE(wav.Seconds(), 8.0);
                EXPECT_LE(wav.Seconds(), 17.0);
                break;
            case clips::ClipUse::Jingle: EXPECT_LE(wav.Seconds(), 6.0); break;
            case clips::ClipUse::MusicChannelEffect: EXPECT_LE(wav.Seconds(), 3.0); break;
        }
    }
}

// The end of a loop joins its start without a jump bigger than any step inside it.
TEST(SoundFiles, MusicLoopsJoinSeamlessly) {
    for (const clips::ClipInfo& clip : clips::kAllClips) {
        if (clip.use != clips::ClipUse::MusicLoop) continue;
        SCOPED_TRACE(std::string(clip.id));
        const Wav wav = ReadWav(PathOf(clip.id));
        ASSERT_EQ(wav.problem, "");
        ASSERT_GT(wav.samples.size(), 2u);
        int largestStep = 0;
        for (std::size_t i = 1; i < wav.samples.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
        }
        EXPECT_LE(std::abs(wav.samples.front() - wav.samples.back()), largestStep);
    }
}

// Every operation sounds different: no two clips share their audio.
TEST(SoundFiles, NoTwoClipsSoundTheSame) {
    std::map<std::vector<int16_t>, std::string_view> seen;
    for (const clips::ClipInfo& clip : clips::kAllClips) {
        const Wav wav = ReadWav(PathOf(clip.id));
        ASSERT_EQ(wav.problem, "") << clip.id;
        auto [it, added] = seen.emplace(wav.samples, clip.id);
        EXPECT_TRUE(added) << clip.id << " sounds exactly like " << it->second;
    }
}

// Rising zero crossings per second over [from, to): the pitch of a simple tone.
double CrossingRate(const Wav& wav, double from, double to) {
    const auto first = static_cast<std::size_t>(from * kRate);
    const auto last = std::min(wav.samples.size(), static_cast<std::size_t>(to * kRate));
    int crossings = 0;
    for (std::size_t i = first + 1; i < last; ++i) crossings += wav.samples[i - 1] < 0 && wav.samples[i] >= 0;
    return crossings / (static_cast<double>(last - first) / kRate);
}

// A longer chain pops higher, a bigger combo starts its arpeggio higher.
TEST(SoundFiles, ChainPopsAndCombosClimbInPitch) {
    struct Series {
        std::vector<std::string_view> ids;
        double from;
        double to;
    };
    const std::vector<Series> series = {
        {{clips::ballSE.begin(), clips::ballSE.end()}, 0.03, 0.1},
        {{clips::comboSE.begin(), clips::comboSE.end()}, 0.0, 0.04},
    };
    for (const Series& s : series) {
        double previous = 0.0;
        for (std::string_view id : s.ids) {
            const Wav wav = ReadWav(PathOf(id));
            ASSERT_EQ(wav.problem, "") << id;
            const double rate = CrossingRate(wav, s.from, s.to);
            EXPECT_GT(rate, previous) << id;
            previous = rate;
        }
    }
}

// From the small thump to the big boom, each bomb lasts longer and carries more energy.
TEST(SoundFiles, BombsGrowWithTheirSize) {
    double previousSeconds = 0.0;
    double previousEnergy = 0.0;
    for (std::string_view id : clips::bombSE) {
        const Wav wav = ReadWav(PathOf(id));
        ASSERT_EQ(wav.problem, "") << id;
        double energy = 0.0;
        for (int16_t x : wav.samples) energy += static_cast<double>(x) * x;
        EXPECT_GT(wav.Seconds(), previousSeconds) << id;
        EXPECT_GT(energy, previousEnergy) << id;
        previousSeconds = wav.Seconds();
        previousEnergy = energy;
    }
}

}  // namespace
}  // namespace berrova
