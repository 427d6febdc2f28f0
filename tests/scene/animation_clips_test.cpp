#include "scene/animation_clips.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene_object.h"

namespace berrova::clips {
namespace {

namespace fs = std::filesystem;
using engine::AnimationClip;
using engine::AnimationLibrary;
using engine::Keyframe;
using engine::Vec2;

AnimationLibrary Library() {
    AnimationLibrary library;
    AddGameClips(library);
    return library;
}

// --- The table -----------------------------------------------------------------------------------

TEST(GameClips, OneClipPerStateNameGroupedByOwner) {
    const std::vector<GameClip> table = GameClips();
    std::vector<std::string> names;
    names.reserve(table.size());
    for (const GameClip& entry : table) names.push_back(entry.clip.name);
    const std::vector<std::string> expected(kStateNames.begin(), kStateNames.end());
    EXPECT_EQ(names, expected);

    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const GameClip& a, const GameClip& b) { return a.owner < b.owner; }));
    EXPECT_EQ(Library().size(), kStateNames.size());  // no two clips share a name
}

template <typename T>
void ExpectKeysInClip(const std::vector<Keyframe<T>>& track, const AnimationClip& clip, const char* what) {
    for (std::size_t i = 0; i < track.size(); ++i) {
        EXPECT_GE(track[i].time, 0.0f) << clip.name << " " << what;
        EXPECT_LE(track[i].time, clip.length + 1e-5f) << clip.name << " " << what;
        if (i > 0) {
            EXPECT_GE(track[i].time, track[i - 1].time) << clip.name << " " << what;
        }
    }
}

TEST(GameClips, KeyframesAreInOrderWithinTheClip) {
    for (const GameClip& entry : GameClips()) {
        const AnimationClip& c = entry.clip;
        EXPECT_GT(c.length, 0.0f) << c.name;
        const bool animatesSomething = !c.position.empty() || !c.scale.empty() || !c.rotation.empty() || !c.alpha.empty();
        EXPECT_TRUE(animatesSomething) << c.name;
        ExpectKeysInClip(c.position, c, "position");
        ExpectKeysInClip(c.scale, c, "scale");
        ExpectKeysInClip(c.rotation, c, "rotation");
        ExpectKeysInClip(c.alpha, c, "alpha");
    }
}

TEST(GameClips, OnlyTheRepeatingStatesLoop) {
    const std::set<std::string> looping = {kFocusBall, kTimeWarn, kBlinkAni, kPulse, kTutorialHandClick, kTutorialFocus};
    for (const GameClip& entry : GameClips()) {
        EXPECT_EQ(entry.clip.loop, looping.count(entry.clip.name) == 1) << entry.clip.name;
    }
}

TEST(GameClips, LoopsJoinWithoutAJump) {
    for (const GameClip& entry : GameClips()) {
        const AnimationClip& c = entry.clip;
        if (!c.loop) continue;
        const float end = c.length;
        EXPECT_EQ(engine::SampleTrack(c.position, 0.0f, Vec2{}), engine::SampleTrack(c.position, end, Vec2{})) << c.name;
        EXPECT_EQ(engine::SampleTrack(c.scale, 0.0f, Vec2{1, 1}), engine::SampleTrack(c.scale, end, Vec2{1, 1})) << c.name;
        EXPECT_FLOAT_EQ(engine::SampleTrack(c.rotation, 0.0f, 0.0f), engine::SampleTrack(c.rotation, end, 0.0f)) << c.name;
        EXPECT_FLOAT_EQ(engine::SampleTrack(c.alpha, 0.0f, 1.0f), engine::SampleTrack(c.alpha, end, 1.0f)) << c.name;
    }
}

// Clips whose object is hidden or returned by a timer must be done by then.
TEST(GameClips, ShownForAFixedTimeFinishInIt) {
    struct Case {
        const char* state;
        float shownSeconds;
    };
    const Case cases[] = {
        {kBombEvent, 0.2f},        {kHitBoss, 0.3f},  {kHitBossBomb, 0.5f}, {kDestroyCoinBall, 0.33f},
        {kDestroyBall, 0.5f},      {kAllBlackRe, 0.5f}, {kSelectBlack, kFieldDimSeconds},
        {kSelectBlackRe, kFieldDimSeconds},
    };
    const AnimationLibrary library = Library();
    for (const Case& c : cases) {
        const AnimationClip* clip = library.Find(c.state);
        ASSERT_NE(clip, nullptr) << c.state;
        EXPECT_LE(clip->length, c.shownSeconds + 1e-5f) << c.state;
    }
}

TEST(GameClips, AddingOneOwnerAddsOnlyItsClips) {
    AnimationLibrary field;
    AddGameClips(field, ClipOwner::Field);
    EXPECT_EQ(field.size(), 2u);
    EXPECT_NE(field.Find(kSelectBlack), nullptr);
    EXPECT_NE(field.Find(kSelectBlackRe), nullptr);
    EXPECT_EQ(field.Find(kAniBallAni), nullptr);
}

// --- Poses ---------------------------------------------------------------------------------------

class ClipPoseTest : public testing::Test {
protected:
    ClipPoseTest() { animator.SetLibrary(&library); }

    AnimationLibrary library = Library();
    engine::SceneObject object{"animated"};
    engine::Animator& animator = object.AddAnimator();
};

TEST_F(ClipPoseTest, SampledPoses) {
    enum class What { Alpha, ScaleX, ScaleY, Rotation, PositionY };
    struct Case {
        const char* state;
        float t;
        What what;
        float expected;
    };
    const Case cases[] = {
        // The field dims to the overlay's dimmed alpha, evenly through the middle, and back.
        {kSelectBlack, 0.0f, What::Alpha, 0.0f},
        {kSelectBlack, 0.5f, What::Alpha, kFieldDimAlpha * 0.5f},
        {kSelectBlack, 1.0f, What::Alpha, kFieldDimAlpha},
        {kSelectBlackRe, 0.0f, What::Alpha, kFieldDimAlpha},
        {kSelectBlackRe, 1.0f, What::Alpha, 0.0f},
        {kAllBlack, 1.0f, What::Alpha, 1.0f},
        {kAllBlackRe, 1.0f, What::Alpha, 0.0f},
        // A hit knocks the body and leaves it upright where it was.
        {kAniBallAni, 0.2f, What::Rotation, -12.0f},
        {kAniBallAni, 1.0f, What::Rotation, 0.0f},
        {kAniBallAni, 1.0f, What::PositionY, 0.0f},
        // The focus glow swells at half time and is back at the end of each pass.
        {kFocusBall, 0.0f, What::ScaleX, 1.0f},
        {kFocusBall, 0.5f, What::ScaleX, 1.15f},
        {kFocusBall, 1.0f, What::ScaleX, 1.0f},
        // A burst fruit swells a touch, then shrinks away and is gone at the end.
        {kDestroyBall, 0.2f, What::ScaleX, 1.12f},
        {kDestroyBall, 1.0f, What::ScaleX, 0.25f},
        {kDestroyBall, 1.0f, What::Alpha, 0.0f},
        // A landing squashes the ball flat with its bottom kept down, then leaves it as it was.
        {kLandBall, 0.05f / 0.24f, What::ScaleY, 0.86f},
        {kLandBall, 0.05f / 0.24f, What::PositionY, -0.0525f},
        {kLandBall, 1.0f, What::ScaleY, 1.0f},
        {kLandBall, 1.0f, What::PositionY, 0.0f},
        {kJellyEffect, 1.0f, What::Alpha, 0.0f},
        {kJellyEffect, 1.0f, What::ScaleX, 1.0f},
        {kDestroyCoinBall, 1.0f, What::Alpha, 0.0f},
        {kBombEvent, 1.0f, What::Alpha, 0.0f},
        {kHitBoss, 1.0f, What::Alpha, 0.0f},
        {kHitBossBomb, 1.0f, What::Alpha, 0.0f},
        // Slots, banners, popups and buttons pop and settle at their own size, fully shown.
        {kSlotPulse, 1.0f / 3.0f, What::ScaleX, 1.3f},
        {kSlotPulse, 1.0f, What::ScaleX, 1.0f},
        {kReady, 0.0f, What::Alpha, 0.0f},
        {kReady, 1.0f, What::ScaleX, 1.0f},
        {kReady, 1.0f, What::Alpha, 1.0f},
        {kGo, 1.0f, What::ScaleX, 1.0f},
        {kGo, 1.0f, What::Alpha, 1.0f},
        {kSlideIn, 1.0f, What::ScaleX, 1.0f},
        {kSlideIn, 1.0f, What::Alpha, 1.0f},
        {kShow, 0.0f, What::ScaleX, 0.0f},
        {kShow, 1.0f, What::ScaleX, 1.0f},
        {kPress, 0.4f, What::ScaleX, 0.88f},
        {kPress, 1.0f, What::ScaleX, 1.0f},
        {kBlinkAni, 0.5f, What::Alpha, 0.2f},
        // The character is at the top of its jump at half time and lands where it started.
        {kMoxaJump, 0.5f, What::PositionY, 90.0f},
        {kMoxaJump, 1.0f, What::PositionY, 0.0f},
        {kMoxaJump, 1.0f, What::ScaleY, 1.0f},
        {kTouch, 1.0f, What::Alpha, 0.0f},
        // The lesson hand bobs 25 below to 25 above its carrier.
        {kTutorialHandClick, 0.0f, What::PositionY, -25.0f},
        {kTutorialHandClick, 0.5f, What::PositionY, 25.0f},
    };
    for (const Case& c : cases) {
        animator.Play(c.state, c.t);
        float actual = 0.0f;
        switch (c.what) {
            case What::Alpha: actual = object.alpha(); break;
            case What::ScaleX: actual = object.localScale().x; break;
            case What::ScaleY: actual = object.localScale().y; break;
            case What::Rotation: actual = object.localRotation(); break;
            case What::PositionY: actual = object.localPosition().y; break;
        }
        EXPECT_NEAR(actual, c.expected, 1e-4f) << c.state << " at " << c.t;
    }
}

// The play code turns a half-done dim around by starting the other clip at 1 - t; the overlay must
// carry on from the same darkness instead of jumping.
TEST_F(ClipPoseTest, ReversedFadesPickUpWhereTheOtherLeftOff) {
    const std::pair<const char*, const char*> pairs[] = {{kSelectBlack, kSelectBlackRe}, {kAllBlack, kAllBlackRe}};
    for (const auto& [forward, back] : pairs) {
        for (int i = 0; i <= 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            animator.Play(forward, t);
            const float there = object.alpha();
            animator.Play(back, 1.0f - t);
            EXPECT_NEAR(object.alpha(), there, 1e-5f) << forward << " at " << t;
        }
    }
}

// A ball's body is sized by its kind (boss, big ball, seed, last ball of the chain) and pieces
// show the blast hit at half size: those clips must not override the size the code set, and the
// coin, shared by the field and the clear popup, must not move its object.
TEST_F(ClipPoseTest, ClipsOnCallerSizedObjectsKeepTheirSize) {
    struct Case {
        const char* state;
        float size;
    };
    const Case cases[] = {{kAniBallAni, 0.6f}, {kAniBallAni, 0.775f * 1.1f}, {kHitBossBomb, 0.5f}};
    for (const Case& c : cases) {
        object.SetLocalScale(c.size);
        for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
            animator.Play(c.state, t);
            EXPECT_FLOAT_EQ(object.localScale().x, c.size) << c.state << " at " << t;
            EXPECT_FLOAT_EQ(object.localScale().y, c.size) << c.state << " at " << t;
        }
    }
    object.SetLocalScale(1.0f);
    object.SetLocalPosition({120.0f, -40.0f});
    for (float t : {0.0f, 0.5f, 1.0f}) {
        animator.Play(kDestroyCoinBall, t);
        EXPECT_EQ(object.localPosition(), (Vec2{120.0f, -40.0f})) << t;
    }
}

// --- Every state the game plays has a clip -------------------------------------------------------

// State names found in the game's sources: literals passed to Play/IsPlaying/IsInState, literals
// assigned to a variable that is then passed to them, and state-name constants and defaults.
std::map<std::string, std::string> StatesInSources() {
    const fs::path src = fs::path(BERROVA_DATA_DIR).parent_path() / "src";
    const std::regex call(R"((?:^|[^A-Za-z0-9_])(?:Play|IsPlaying|IsInState)\(([^;]*))");
    const std::regex literal(R"rx("([^"\\]*)")rx");
    const std::regex identifierArg(R"(^\s*([A-Za-z_]\w*)\s*[,)])");
    const std::regex stateConstant(R"rx(\b\w*[Ss]tate\w*\s*=\s*"([^"]+)")rx");
    std::map<std::string, std::string> found;  // name -> where
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        if (file.parent_path().filename() == "engine") continue;  // the animator itself
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        const auto add = [&](const std::string& name, std::size_t index) {
            found.emplace(name, file.filename().string() + ":" + std::to_string(index + 1));
        };
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            for (std::sregex_iterator m(line.begin(), line.end(), stateConstant), end; m != end; ++m) add((*m)[1], i);
            for (std::sregex_iterator m(line.begin(), line.end(), call), end; m != end; ++m) {
                const std::string args = (*m)[1];
                for (std::sregex_iterator l(args.begin(), args.end(), literal); l != end; ++l) add((*l)[1], i);
                std::smatch id;
                if (!std::regex_search(args, id, identifierArg)) continue;
                const std::regex assigned("\\b" + id[1].str() + R"(\s*=\s*([^;]*))");
                for (std::size_t back = i >= 8 ? i - 8 : 0; back < i; ++back) {
                    std::smatch a;
                    if (!std::regex_search(lines[back], a, assigned)) continue;
                    const std::string rhs = a[1];
                    for (std::sregex_iterator l(rhs.begin(), rhs.end(), literal); l != end; ++l) add((*l)[1], back);
                }
            }
        }
    }
    return found;
}

TEST(GameClips, EveryStateTheGamePlaysHasAClip) {
    const std::map<std::string, std::string> played = StatesInSources();
    // The scan must see the states the play code is known to use, or it proves nothing.
    for (const char* known : {kAniBallAni, kFocusBall, kBombEvent, kSelectBlack, kSelectBlackRe}) {
        EXPECT_EQ(played.count(known), 1u) << known << " not found in the sources";
    }
    const AnimationLibrary library = Library();
    for (const auto& [name, where] : played) {
        EXPECT_NE(library.Find(name), nullptr) << "\"" << name << "\" played at " << where << " has no clip";
    }
}

}  // namespace
}  // namespace berrova::clips
