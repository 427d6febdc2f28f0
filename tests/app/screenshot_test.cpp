// Headless runs of the whole program: the window on the offscreen driver, frames rendered in
// software and the last one saved as a PNG.
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_options.h"
#include "app/play_pictures.h"
#include "app/renderer.h"
#include "app/surface_pixels.h"
#include "app/text_renderer.h"
#include "app/texture_cache.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "profile/player_info_manager.h"
#include "scene/main_scene.h"
#include "engine/temporary_folder.h"
#include "engine/scene.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// Base tones of the five fruit colours (assets/STYLE.md).
constexpr std::array<Rgb, 5> kFruitBases{
    {{0xFF, 0xD2, 0x3F}, {0x86, 0xD9, 0x57}, {0x4F, 0x7F, 0xE3}, {0xA0, 0x66, 0xE0}, {0xF3, 0xEA, 0xDF}}};

class ScreenshotTest : public testing::Test {
protected:
    void TearDown() override {
        if (image) SDL_FreeSurface(image);
    }

    // Points a run at the test's own folders: the art, the picture file and a fresh profile.
    AppOptions PrepareShot(AppOptions options) const {
        options.assetsDir = BERROVA_ASSETS_DIR;
        options.screenshotPath = (dir / "shot.png").string();
        options.dataDir = dir / "profile";
        return options;
    }

    void LoadShot() {
        if (SDL_Surface* loaded = IMG_Load((dir / "shot.png").string().c_str())) {
            image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }

    // Runs the program headlessly and loads what it saved (as RGBA32).
    int Shoot(const AppOptions& options) {
        const int code = App(PrepareShot(options)).Run();
        LoadShot();
        return code;
    }

    Rgb Pixel(int x, int y) const {
        const Uint8* pixel = RowBytes(*image, y) + static_cast<std::ptrdiff_t>(x) * 4;
        return {pixel[0], pixel[1], pixel[2]};
    }

    // Pixels within `tolerance` of the colour on every channel, inside the rows [top, bottom)
    // and the columns [left, right) (right < 0: the full width).
    int CountNear(Rgb colour, int top, int bottom, int tolerance = 28, int left = 0, int right = -1) const {
        int count = 0;
        if (right < 0) right = image->w;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const Rgb p = Pixel(x, y);
                if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                    std::abs(p.b - colour.b) <= tolerance) {
                    ++count;
                }
            }
        }
        return count;
    }

    const engine::TemporaryFolder folder{"berrova-shot"};
    const fs::path dir = folder.Path();
    SDL_Surface* image = nullptr;
};

// Spawn-order world positions of three touching balls of one colour after `seconds` of the
// stage, found by playing the same stage in a scene of its own (runs are deterministic).
std::vector<engine::Vec2> ThreeOfAColour(const fs::path& dataDir, int stage, uint64_t seed, double seconds) {
    MainScene main;
    PlaySessionOptions options;
    options.dataDir = dataDir;
    options.stageTableFile = PlaySession::DefaultStageTable();
    options.stage = stage;
    options.seed = seed;
    std::string error;
    if (!main.Start(options, error)) return {};
    main.loop()->RunForGameSeconds(seconds);
    std::vector<const Ball*> balls;
    for (const Ball* ball : main.session().gameMaster()->ballList) {
        if (ball && ball->IsActive() && !ball->isDead && ball->IsColorBall() && ball->hp == 0) balls.push_back(ball);
    }
    auto touching = [](const Ball* a, const Ball* b) {
        const engine::Vec2 d = a->WorldPosition() - b->WorldPosition();
        return a != b && a->ballType == b->ballType && d.x * d.x + d.y * d.y < 1.1f * 1.1f;
    };
    for (const Ball* a : balls) {
        for (const Ball* b : balls) {
            if (!touching(a, b)) continue;
            for (const Ball* c : balls) {
                if (c != a && touching(b, c)) return {a->WorldPosition(), b->WorldPosition(), c->WorldPosition()};
            }
        }
    }
    return {};
}

// A script that waits the 4 s ThreeOfAColour looked at, drags through the balls and ends with
// `last`; returns its path.
std::string WriteDrag(const fs::path& file, const std::vector<engine::Vec2>& balls, const char* last) {
    std::ofstream script(file);
    script << "wait 4\n";
    for (std::size_t i = 0; i < balls.size(); ++i) {
        script << (i == 0 ? "down " : "move ") << balls[i].x << ' ' << balls[i].y << "\n";
    }
    script << last << "\n";
    return file.string();
}

// Pixel of a field point in a 720 x 1280 shot: 128 pixels to the world unit, y down.
std::pair<int, int> ToPixel(engine::Vec2 world) {
    return {static_cast<int>(360.0f + world.x * 128.0f), static_cast<int>(640.0f - world.y * 128.0f)};
}

bool HasChainFinger(const App& app) {
    return app.mainScene() && app.mainScene()->session().gameMaster() &&
           app.mainScene()->session().gameMaster()->isTouched;
}

int CountItems(const App& app, std::string_view picture) {
    int count = 0;
    for (const DrawItem& item : app.renderer()->lastItems()) count += item.picture == picture ? 1 : 0;
    return count;
}

constexpr Rgb kLineCore{(kLinkLineCore >> 16) & 0xFF, (kLinkLineCore >> 8) & 0xFF, kLinkLineCore & 0xFF};

TEST_F(ScreenshotTest, ShowsTheStageWithItsFruitAndNumbers) {
    AppOptions options;
    options.frames = 240;
    options.stage = 1;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    ASSERT_EQ(Shoot(options), 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 720);
    EXPECT_EQ(image->h, 1280);
    // Rows of the field between the top panel and the ground: the stage's colours show there in
    // quantity (a ball is about 100 pixels across).
    int coloursShown = 0;
    for (const Rgb& base : kFruitBases) coloursShown += CountNear(base, 190, 1130) > 1500 ? 1 : 0;
    EXPECT_GE(coloursShown, 3);
    // The balls have settled at the bottom: the top of the field shows no fruit.
    for (const Rgb& base : kFruitBases) EXPECT_LT(CountNear(base, 190, 330, 28, 300, 690), 50);
    // No finger, no chain: no link line anywhere.
    EXPECT_LT(CountNear(kLineCore, 0, image->h, 20), 20);
}

TEST_F(ScreenshotTest, AFrameMidChainShowsMarksLinesAndTheDimmedField) {
    const std::vector<engine::Vec2> balls = ThreeOfAColour(dir / "probe", 2, 3, 4.0);
    ASSERT_EQ(balls.size(), 3u) << "the stage has three touching balls of one colour";
    std::ostringstream out, err;
    const std::string scriptPath = WriteDrag(dir / "drag.txt", balls, "wait 0.3");
    const std::array<const char*, 5> argv{"berrova", "--stage", "2", "--script", scriptPath.c_str()};
    ParsedOptions parsed = ParseAppOptions(static_cast<int>(argv.size()), argv.data(), out, err);
    ASSERT_TRUE(parsed.options) << err.str();
    parsed.options->seed = 3;
    parsed.options->windowWidth = 720;
    parsed.options->windowHeight = 1280;

    App app(PrepareShot(*parsed.options));
    ASSERT_EQ(app.Run(), 0);
    LoadShot();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(HasChainFinger(app)) << "the frame is taken with the finger still down";
    EXPECT_EQ(app.mainScene()->session().gameMaster()->checkList.size(), 3u);
    EXPECT_EQ(CountItems(app, "balls/link_line"), 2) << "a line between each linked pair";
    EXPECT_GE(CountItems(app, "balls/mark"), 3);
    EXPECT_GT(CountNear(kLineCore, 190, 1130, 20), 300) << "the link lines show in their colour";
    // The dimmer is drawn, half dark, above the resting balls.
    bool dimmed = false;
    for (const DrawItem& item : app.renderer()->lastItems()) {
        dimmed |= item.picture == "select_black" && item.color.a > 0.3f;
    }
    EXPECT_TRUE(dimmed);
    // The linked fruit keep their own colour: the chain's halo lies behind them, not over them.
    const GameMaster& gm = *app.mainScene()->session().gameMaster();
    ASSERT_FALSE(gm.checkList.empty());
    const Rgb base = kFruitBases[static_cast<std::size_t>(ToInt(gm.checkList.front()->ballType))];
    for (const Ball* ball : gm.checkList) {
        const auto [x, y] = ToPixel(ball->WorldPosition());
        EXPECT_GT(CountNear(base, y - 36, y + 36, 28, x - 36, x + 36), 900)
            << "chain ball " << ball->ballNum << " is washed out";
    }
}

// With a script, the frame count counts the frames after the script has played: the first is the
// field right after its last touch, so a picture of a burst chain's aftermath can be taken.
TEST_F(ScreenshotTest, TheFrameCountStartsWhenTheScriptHasPlayed) {
    const std::vector<engine::Vec2> balls = ThreeOfAColour(dir / "probe", 2, 3, 4.0);
    ASSERT_EQ(balls.size(), 3u) << "the stage has three touching balls of one colour";
    const std::string scriptPath = WriteDrag(dir / "chain.txt", balls, "up");

    struct Run {
        int64_t frames = 0;
        int score = 0;
    };
    auto shoot = [&](std::vector<const char*> extra) {
        std::vector<const char*> argv{"berrova", "--stage", "2", "--seed", "3", "--script", scriptPath.c_str(),
                                      "--screenshot", "shot.png"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        std::ostringstream out, err;
        ParsedOptions parsed = ParseAppOptions(static_cast<int>(argv.size()), argv.data(), out, err);
        EXPECT_TRUE(parsed.options) << err.str();
        if (!parsed.options) return Run{};
        App app(PrepareShot(*parsed.options));
        EXPECT_EQ(app.Run(), 0);
        const MainScene* main = app.mainScene();
        if (!main || !main->scene()) return Run{};
        return Run{main->scene()->GetClock().frameCount, main->session().gameMaster()->Score()};
    };
    const Run plain = shoot({});
    const Run one = shoot({"--frames", "1"});
    const Run later = shoot({"--frames", "31"});
    EXPECT_GE(one.frames, 4 * 60) << "the script's four seconds were played first";
    EXPECT_EQ(one.frames, plain.frames) << "without a count the picture is the frame right after the script";
    EXPECT_EQ(later.frames, one.frames + 30);
    EXPECT_GT(one.score, 0) << "the frame right after the chain shows its score";
    EXPECT_EQ(one.score, plain.score);
}

// The text renderer picks its faces, and the pictures their lettering, by the player's language:
// the one the profile holds when the program starts, and a new one as soon as the profile changes it.
TEST_F(ScreenshotTest, TextsAndWordPicturesFollowTheProfileLanguage) {
    using Lang = DataMaster::LanguageType;
    struct Case {
        std::optional<Lang> chosen;
        Lang atStart;
        Lang changedTo;
    };
    for (const Case& c : {Case{std::nullopt, Lang::English, Lang::Thai}, Case{Lang::Korean, Lang::Korean, Lang::Arabic},
                          Case{Lang::ChineseTr, Lang::ChineseTr, Lang::English}}) {
        SCOPED_TRACE(static_cast<int>(c.atStart));
        AppOptions options;
        options.frames = 1;
        options.stage = 1;
        options.language = c.chosen;
        App app(PrepareShot(options));
        ASSERT_EQ(app.Run(), 0);
        ASSERT_NE(app.texts(), nullptr);
        EXPECT_EQ(app.texts()->language(), c.atStart);
        ASSERT_NE(app.textures(), nullptr);
        EXPECT_EQ(app.textures()->language(), c.atStart);
        PlayerInfoManager* profile = app.mainScene()->session().profile();
        ASSERT_NE(profile, nullptr);
        profile->SetLangType(c.changedTo);
        app.SyncLanguage();
        EXPECT_EQ(app.texts()->language(), c.changedTo);
        EXPECT_EQ(app.textures()->language(), c.changedTo);
    }
}

TEST_F(ScreenshotTest, AWideWindowIsLetterboxed) {
    AppOptions options;
    options.frames = 2;
    options.windowWidth = 800;
    options.windowHeight = 800;
    ASSERT_EQ(Shoot(options), 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 800);
    EXPECT_EQ(image->h, 800);
    // 450 x 800 in the middle; the bars left and right are one flat colour.
    const Rgb bar = Pixel(10, 400);
    for (int y : {0, 399, 799}) {
        for (int x : {0, 174, 625, 799}) {
            const Rgb p = Pixel(x, y);
            EXPECT_EQ(p.r, bar.r);
            EXPECT_EQ(p.g, bar.g);
            EXPECT_EQ(p.b, bar.b);
        }
    }
    // Inside, the game is drawn: the dusk background differs from the bars.
    const Rgb inside = Pixel(400, 400);
    EXPECT_NE(inside.r * 65536 + inside.g * 256 + inside.b, bar.r * 65536 + bar.g * 256 + bar.b);
}

TEST_F(ScreenshotTest, AnUnwritablePathFails) {
    AppOptions options;
    options.frames = 1;
    options = PrepareShot(options);
    options.screenshotPath = (dir / "missing-folder" / "shot.png").string();
    EXPECT_EQ(App(options).Run(), 1);
}

TEST_F(ScreenshotTest, AProfileFolderThatIsAFileStillPlays) {
    AppOptions options = PrepareShot({});
    options.frames = 1;
    options.dataDir = dir / "file-not-folder";
    std::ofstream(dir / "file-not-folder") << "x";
    // The profile folder is a file: the store falls back to memory, the stage still plays.
    EXPECT_EQ(App(options).Run(), 0);
}

}  // namespace
}  // namespace berrova
