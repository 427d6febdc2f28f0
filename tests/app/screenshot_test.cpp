// Headless runs of the whole program: the window on the offscreen driver, frames rendered in
// software and the last one saved as a PNG.
#include <array>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/app_options.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// Base tones of the five fruit colours (assets/STYLE.md).
constexpr std::array<Rgb, 5> kFruitBases{{{0xFF, 0xD2, 0x3F}, {0x86, 0xD9, 0x57}, {0x4F, 0x7F, 0xE3},
                                          {0xA0, 0x66, 0xE0}, {0xF3, 0xEA, 0xDF}}};

class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("berrova-shot-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (image) SDL_FreeSurface(image);
        fs::remove_all(dir);
    }

    // Runs the program headlessly and loads what it saved (as RGBA32).
    int Shoot(AppOptions options) {
        options.assetsDir = BERROVA_ASSETS_DIR;
        options.screenshotPath = (dir / "shot.png").string();
        const int code = App(options).Run();
        if (SDL_Surface* loaded = IMG_Load(options.screenshotPath->c_str())) {
            image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        return code;
    }

    Rgb Pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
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

    fs::path dir;
    SDL_Surface* image = nullptr;
};

TEST_F(ScreenshotTest, ShowsTheFieldFullOfFruitOfEveryColour) {
    AppOptions options;
    options.frames = 240;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    ASSERT_EQ(Shoot(options), 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 720);
    EXPECT_EQ(image->h, 1280);
    // Rows of the field between the top panel and the ground: every fruit colour shows there in
    // quantity (a ball is about 100 pixels across).
    for (std::size_t c = 0; c < kFruitBases.size(); ++c) {
        EXPECT_GT(CountNear(kFruitBases[c], 190, 1130), 1500) << "colour " << c;
    }
    // The balls have settled at the bottom: the upper part of the field (between the pale moon
    // and the green vine on the right wall) shows no fruit at all.
    for (const Rgb& base : kFruitBases) EXPECT_LT(CountNear(base, 190, 330, 28, 300, 690), 50);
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
    options.assetsDir = BERROVA_ASSETS_DIR;
    options.screenshotPath = (dir / "missing-folder" / "shot.png").string();
    EXPECT_EQ(App(options).Run(), 1);
}

}  // namespace
}  // namespace berrova
