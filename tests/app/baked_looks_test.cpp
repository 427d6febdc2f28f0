// Baked copies of a raster in a look: turned clockwise on screen as SDL turns, mirrored before
// turning, tinted; sizes that keep the centre's place within a pixel; copies kept while drawn.
#include "app/baked_looks.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/surface_pixels.h"

namespace berrova {
namespace {

// A 4 x 2 source of eight distinct opaque colours, row by row.
class BakeTest : public testing::Test {
protected:
    void SetUp() override {
        source = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(source, nullptr);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) At(*source, x, y) = Colour(x, y);
        }
    }
    void TearDown() override { SDL_FreeSurface(source); }

    static Uint32 Colour(int x, int y) { return 0xFF000000u | static_cast<Uint32>((x * 60) << 16 | (y * 200) << 8 | 7); }
    static Uint32& At(SDL_Surface& surface, int x, int y) {
        return PixelRow(surface, y)[x];
    }

    // The source baked in the look, as rows of pixels.
    std::vector<std::vector<Uint32>> Bake(const Look& look) {
        int width = 0, height = 0;
        BakedSize(source->w, source->h, look, width, height);
        std::vector<Uint32> pixels(static_cast<std::size_t>(width * height));
        BakeLook(*source, look, pixels.data(), width * 4, width, height);
        std::vector<std::vector<Uint32>> rows;
        rows.reserve(static_cast<std::size_t>(height));
        for (auto row = pixels.begin(); row != pixels.end(); row += width) rows.emplace_back(row, row + width);
        return rows;
    }

    SDL_Surface* source = nullptr;
};

// Quarter and half turns and mirrors move whole pixels: every pixel lands where SDL would put
// it, unsmoothed.
TEST_F(BakeTest, QuarterTurnsAndMirrorsMoveWholePixels) {
    struct Case {
        Look look;
        int width, height;
        // Where source pixel (x, y) lands.
        std::function<std::pair<int, int>(int, int)> to;
    };
    const std::vector<Case> cases = {
        {{0.0f, false, false, {255, 255, 255, 255}}, 4, 2, [](int x, int y) { return std::pair{x, y}; }},
        {{90.0f, false, false, {255, 255, 255, 255}}, 2, 4, [](int x, int y) { return std::pair{1 - y, x}; }},
        {{-90.0f, false, false, {255, 255, 255, 255}}, 2, 4, [](int x, int y) { return std::pair{y, 3 - x}; }},
        {{180.0f, false, false, {255, 255, 255, 255}}, 4, 2, [](int x, int y) { return std::pair{3 - x, 1 - y}; }},
        {{0.0f, true, false, {255, 255, 255, 255}}, 4, 2, [](int x, int y) { return std::pair{3 - x, y}; }},
        {{0.0f, false, true, {255, 255, 255, 255}}, 4, 2, [](int x, int y) { return std::pair{x, 1 - y}; }},
        // Mirrored, then turned.
        {{90.0f, true, false, {255, 255, 255, 255}}, 2, 4, [](int x, int y) { return std::pair{1 - y, 3 - x}; }},
    };
    for (const Case& c : cases) {
        const auto rows = Bake(c.look);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.height)) << c.look.angleDegrees;
        ASSERT_EQ(rows[0].size(), static_cast<std::size_t>(c.width)) << c.look.angleDegrees;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const auto [tx, ty] = c.to(x, y);
                EXPECT_EQ(rows[static_cast<std::size_t>(ty)][static_cast<std::size_t>(tx)], Colour(x, y))
                    << "angle " << c.look.angleDegrees << " flips " << c.look.flipX << c.look.flipY << " from " << x
                    << "," << y;
            }
        }
    }
}

TEST_F(BakeTest, TintMultipliesTheColourAndKeepsAlpha) {
    const auto rows = Bake({0.0f, false, false, {255, 128, 0, 255}});
    const Uint32 p = rows[1][3];  // source (3, 1): red 180, green 200, blue 7
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_EQ((p >> 16) & 0xFF, 180u);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 100, 1);
    EXPECT_EQ(p & 0xFF, 0u);
}

// Any other turn gives the rotated bounds and a pixel on each side, of the same evenness as the
// source so that the two share their centre's place; the corners beyond the picture stay clear.
TEST_F(BakeTest, OtherTurnsHoldTheTurnedPictureWithClearCorners) {
    struct Case {
        int w, h;
        float angle;
    };
    for (const Case c : {Case{124, 124, 30.0f}, Case{101, 26, 84.5f}, Case{4, 2, 45.0f}}) {
        int width = 0, height = 0;
        BakedSize(c.w, c.h, {c.angle, false, false, {}}, width, height);
        const double r = c.angle * 3.14159265358979 / 180.0;
        EXPECT_GE(width, c.w * std::fabs(std::cos(r)) + c.h * std::fabs(std::sin(r))) << c.angle;
        EXPECT_GE(height, c.w * std::fabs(std::sin(r)) + c.h * std::fabs(std::cos(r))) << c.angle;
        EXPECT_EQ((width - c.w) % 2, 0) << c.angle;
        EXPECT_EQ((height - c.h) % 2, 0) << c.angle;
    }
    const auto rows = Bake({45.0f, false, false, {255, 255, 255, 255}});
    EXPECT_EQ(rows.front().front(), 0u);
    EXPECT_EQ(rows.back().back(), 0u);
    const std::size_t middle = rows.size() / 2;
    EXPECT_EQ(rows[middle][rows[middle].size() / 2] >> 24, 0xFFu);
}

// A picture laid over another as one copy shows over a frame as the two drawn one after the
// other would, whatever either's opacity.
TEST(StackPixels, LaysOverAsDrawingOneAfterTheOther) {
    const Uint32 samples[] = {0x00000000u, 0xFF2040A0u, 0x80FF8000u, 0x2000FF00u, 0xC0101010u, 0x01FFFFFFu};
    SDL_Surface* under = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* over = SDL_CreateRGBSurfaceWithFormat(0, 6, 6, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            static_cast<Uint32*>(under->pixels)[y * under->pitch / 4 + x] = samples[x];
            static_cast<Uint32*>(over->pixels)[y * over->pitch / 4 + x] = samples[y];
        }
    }
    SDL_Surface* stacked = StackPixels(*under, *over);
    ASSERT_NE(stacked, nullptr);
    // Straight alpha blended over an opaque grey, as the frame's blending does.
    auto blend = [](Uint32 onto, Uint32 p) {
        const double a = (p >> 24) / 255.0;
        Uint32 out = 0xFF000000u;
        for (const int shift : {0, 8, 16}) {
            const double c = ((p >> shift) & 0xFF) * a + ((onto >> shift) & 0xFF) * (1.0 - a);
            out |= static_cast<Uint32>(std::lround(c)) << shift;
        }
        return out;
    };
    const Uint32 frame = 0xFF707070u;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const Uint32 apart = blend(blend(frame, samples[x]), samples[y]);
            const Uint32 together = blend(frame, static_cast<Uint32*>(stacked->pixels)[y * stacked->pitch / 4 + x]);
            for (const int shift : {0, 8, 16}) {
                EXPECT_NEAR(static_cast<int>((apart >> shift) & 0xFF), static_cast<int>((together >> shift) & 0xFF), 2)
                    << std::hex << samples[x] << " under " << samples[y];
            }
        }
    }
    SDL_FreeSurface(stacked);
    SDL_FreeSurface(over);
    SDL_FreeSurface(under);
}

// Copies are made once and kept while some frame draws them; a copy within a degree of the
// angle asked is drawn instead of a new one, within three once the frame has made its share.
TEST(BakedLooks, CopiesAreKeptWhileDrawnAndSharedWithinADegree) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    PictureRaster raster;
    raster.serial = 99;
    raster.pixels = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    raster.pixelWidth = raster.pixelHeight = 8;
    {
        BakedLooks looks(renderer);
        const BakedLook* a = looks.Get(raster, {10.1f, false, false, {255, 255, 255, 255}});
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(looks.Get(raster, {10.2f, false, false, {255, 255, 255, 255}}), a);
        EXPECT_EQ(looks.Get(raster, {11.0f, false, false, {255, 255, 255, 255}}), a);
        EXPECT_EQ(looks.Get(raster, {9.1f, false, false, {255, 255, 255, 255}}), a);
        EXPECT_NE(looks.Get(raster, {11.6f, false, false, {255, 255, 255, 255}}), a);
        EXPECT_NE(looks.Get(raster, {10.1f, true, false, {255, 255, 255, 255}}), a);
        EXPECT_NE(looks.Get(raster, {10.1f, false, false, {255, 0, 255, 255}}), a);
        EXPECT_EQ(looks.Made(), 4u);
        looks.EndFrame();
        looks.Get(raster, {10.1f, false, false, {255, 255, 255, 255}});
        looks.EndFrame();
        looks.EndFrame();
        EXPECT_EQ(looks.Count(), 1u);  // the copy drawn in the last frame but one
        looks.EndFrame();
        EXPECT_EQ(looks.Count(), 0u);

        // Past a frame's share of new copies, the nearest held one within three degrees serves.
        for (int i = 1; i <= kBakesPerFrame; ++i) looks.Get(raster, {i * 10.0f, false, false, {255, 255, 255, 255}});
        const std::uint64_t made = looks.Made();
        const BakedLook* twenty = looks.Get(raster, {20.0f, false, false, {255, 255, 255, 255}});
        EXPECT_EQ(looks.Get(raster, {22.5f, false, false, {255, 255, 255, 255}}), twenty);
        EXPECT_EQ(looks.Made(), made);
        EXPECT_NE(looks.Get(raster, {24.0f, false, false, {255, 255, 255, 255}}), twenty);  // too far: made
        EXPECT_EQ(looks.Made(), made + 1);
        // A tint not baked yet: the untinted copy, to be tinted as drawn; upright, the raster.
        const BakedLook* dimmed = looks.Get(raster, {20.0f, false, false, {128, 128, 128, 255}});
        EXPECT_EQ(dimmed, twenty);
        EXPECT_EQ(dimmed->tint.r, 255);
        EXPECT_EQ(looks.Get(raster, {0.0f, false, false, {128, 128, 128, 255}}), nullptr);
        EXPECT_EQ(looks.Made(), made + 1);
        looks.EndFrame();
        EXPECT_NE(looks.Get(raster, {22.5f, false, false, {255, 255, 255, 255}}), twenty);  // a new frame's share
        const BakedLook* tinted = looks.Get(raster, {20.0f, false, false, {128, 128, 128, 255}});
        ASSERT_NE(tinted, nullptr);
        EXPECT_EQ(tinted->tint.r, 128);
    }
    SDL_FreeSurface(raster.pixels);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace berrova
