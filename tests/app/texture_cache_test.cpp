#include "app/texture_cache.h"

#include <algorithm>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/surface_pixels.h"
#include "engine/log.h"

namespace berrova {
namespace {

// A software renderer drawing into a surface: no window or video driver needed.
class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    int OpaquePixels() const {
        int count = 0;
        for (int y = 0; y < surface->h; ++y) {
            const Uint32* row = PixelRow(*surface, y);
            for (int x = 0; x < surface->w; ++x) count += (row[x] >> 24) > 32 ? 1 : 0;
        }
        return count;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextureCacheTest, EveryPictureOfTheGameRasterises) {
    std::vector<PictureFile> files = FindPictures(BERROVA_ASSETS_DIR);
    ASSERT_FALSE(files.empty());
    TextureCache cache(renderer, files);
    engine::LogCapture log;
    cache.SetScale(0.5f);
    for (const PictureFile& file : files) {
        const PictureTexture* picture = cache.Find(file.id);
        ASSERT_NE(picture, nullptr) << file.id;
        EXPECT_NE(picture->texture, nullptr) << file.id;
        EXPECT_EQ(picture->pixelWidth, static_cast<int>(std::ceil(file.size.x * 0.5f))) << file.id;
        EXPECT_EQ(picture->pixelHeight, static_cast<int>(std::ceil(file.size.y * 0.5f))) << file.id;
        // Drawn into the empty target, something shows (a picture whose paint the rasteriser
        // does not understand comes out fully transparent).
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        if (picture->texture) SDL_RenderCopy(renderer, picture->texture, nullptr, nullptr);
        EXPECT_GT(OpaquePixels(), 0) << file.id;
    }
    EXPECT_EQ(log.Count(spdlog::level::err), 0);
}

TEST_F(TextureCacheTest, RasterisesAgainOnlyWhenTheScaleChanges) {
    TextureCache cache(renderer, {{"dot", R"(<svg width="10" height="10"><circle cx="5" cy="5" r="4"/></svg>)", {10, 10}}});
    EXPECT_EQ(cache.Find("dot")->texture, nullptr);  // nothing drawn before the first scale
    cache.SetScale(1.0f);
    cache.SetScale(1.0f);
    cache.SetScale(0.0f);  // ignored
    EXPECT_EQ(cache.rasterisePasses(), 1);
    EXPECT_EQ(cache.Find("dot")->pixelWidth, 10);
    cache.SetScale(2.5f);
    EXPECT_EQ(cache.rasterisePasses(), 2);
    EXPECT_EQ(cache.Find("dot")->pixelWidth, 25);
    EXPECT_NE(cache.Find("dot")->texture, nullptr);
}

TEST_F(TextureCacheTest, WordPicturesShowTheLetteringOfThePlayersLanguage) {
    const std::string square = R"(<svg width="10" height="10"><rect width="10" height="10"/></svg>)";
    TextureCache cache(renderer, {{"hud/ready", square, {10, 10}}, {"hud/th/ready", square, {30, 10}},
                                  {"hud/ar/ready", square, {20, 10}}});
    cache.SetScale(1.0f);
    using Language = DataMaster::LanguageType;
    const std::pair<Language, float> cases[] = {
        {Language::English, 10.0f}, {Language::Thai, 30.0f}, {Language::Arabic, 20.0f},
        {Language::Korean, 10.0f},  // not lettered in Korean: the English picture
    };
    for (const auto& [language, width] : cases) {
        cache.SetLanguage(language);
        const PictureTexture* picture = cache.Find("hud/ready");
        ASSERT_NE(picture, nullptr) << ToInt(language);
        EXPECT_EQ(picture->size.x, width) << ToInt(language);
        EXPECT_NE(picture->texture, nullptr) << ToInt(language);
    }
    // A lettering asked for by its own id stays itself.
    cache.SetLanguage(Language::Thai);
    EXPECT_EQ(cache.Find("hud/ar/ready")->size.x, 20.0f);
}

// Each picture is rasterised at the size it is drawn at. A new size of a picture already held
// (a tween under way) draws from the held raster until it has been asked for two frames running;
// rasters that no frame draws are let go once those held pass the budget.
TEST_F(TextureCacheTest, RastersFollowTheSizesDrawnAndAreReleasedWhenNotDrawn) {
    const std::string dot = R"(<svg width="10" height="10"><circle cx="5" cy="5" r="4"/></svg>)";
    TextureCache cache(renderer, {{"dot", dot, {10, 10}}, {"wide", dot, {10, 10}}});
    cache.SetScale(1.0f);
    const PictureTexture* first = cache.Raster("dot", 12, 12);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixelWidth, 12);  // nothing held yet: made at once
    EXPECT_EQ(cache.Raster("dot", 30, 30)->pixelWidth, 12);  // a passing size: the held one, scaled
    EXPECT_EQ(cache.Raster("dot", 30, 30)->pixelWidth, 12);  // asked twice in one frame: still passing
    cache.EndFrame();
    EXPECT_EQ(cache.Raster("dot", 31, 31)->pixelWidth, 12);
    EXPECT_EQ(cache.Raster("dot", 30, 30)->pixelWidth, 30);  // asked for again: it stays
    cache.EndFrame();
    EXPECT_EQ(cache.Raster("dot", 31, 31)->pixelWidth, 31);
    EXPECT_EQ(cache.RasterCount(), 3u);
    EXPECT_GE(cache.RasterBytes(), std::size_t{12 * 12 + 30 * 30 + 31 * 31} * 4);

    // Drawn at other proportions than its own, a picture is stretched to exactly the pixels asked.
    const PictureTexture* wide = cache.Raster("wide", 40, 8);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->pixelWidth, 40);
    EXPECT_EQ(wide->pixelHeight, 8);
    cache.EndFrame();
    EXPECT_EQ(cache.Raster("wide", 40, 8), wide);  // held: the same raster

    // Rasters not drawn for a while stay held while all of them fit the budget...
    for (std::uint64_t i = 0; i <= TextureCache::kKeepFrames; ++i) {
        cache.Raster("wide", 40, 8);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.RasterCount(), 4u);
    const std::uint64_t made = cache.RasterisedCount();
    EXPECT_EQ(cache.Raster("dot", 30, 30)->pixelWidth, 30);  // drawn again without rasterising
    EXPECT_EQ(cache.RasterisedCount(), made);
    // ...and past it the longest unshown go first, never one drawn lately.
    cache.SetBudgetBytes(cache.RasterBytes() - 1);
    cache.EndFrame();
    EXPECT_EQ(cache.RasterCount(), 3u);  // one was enough: the 12-pixel dot, the longest unshown
    EXPECT_EQ(cache.Raster("dot", 31, 31)->pixelWidth, 31);
    EXPECT_EQ(cache.RasterisedCount(), made);
    cache.SetBudgetBytes(0);
    cache.EndFrame();
    EXPECT_EQ(cache.RasterCount(), 3u);  // drawn lately: they stay whatever the budget
    for (std::uint64_t i = 0; i <= TextureCache::kKeepFrames; ++i) {
        cache.Raster("wide", 40, 8);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.RasterCount(), 1u);  // only the picture still drawn
}

// What the pixels show decides how a raster is drawn: opaque ones are copied without blending,
// flat ones filled, large ones mostly clear as the parts that show.
TEST_F(TextureCacheTest, RastersKnowWhatTheirPixelsShow) {
    TextureCache cache(renderer,
                       {{"flat", R"(<svg width="300" height="300"><rect width="300" height="300" fill="#102030"/></svg>)", {300, 300}},
                        {"opaque", R"(<svg width="20" height="20"><rect width="20" height="20" fill="#000"/><circle cx="10" cy="10" r="5" fill="#fff"/></svg>)", {20, 20}},
                        {"ring", R"(<svg width="400" height="400"><rect width="400" height="400" fill="none" stroke="#fff" stroke-width="40"/></svg>)", {400, 400}}});
    cache.SetScale(1.0f);
    const PictureTexture* flat = cache.Find("flat");
    ASSERT_TRUE(flat->flat.has_value());
    EXPECT_EQ(flat->flat->r, 0x10);
    EXPECT_EQ(flat->flat->b, 0x30);
    EXPECT_EQ(flat->pixels, nullptr);  // one pixel of the colour is all it keeps
    EXPECT_LE(flat->Bytes(), 16u);
    // A picture made in code as one colour is rasterised as that pixel at any size asked.
    TextureCache sheets(renderer, {{"sheet", R"(<svg width="8" height="8"><rect width="8" height="8" fill="#000"/></svg>)", {8, 8}, {}, true}});
    sheets.SetScale(1.0f);
    const PictureTexture* sheet = sheets.Raster("sheet", 720, 1280);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->pixelWidth, 720);
    EXPECT_EQ(sheet->pixelHeight, 1280);
    ASSERT_TRUE(sheet->flat.has_value());
    EXPECT_EQ(sheet->flat->a, 255);
    EXPECT_EQ(sheets.Raster("sheet", 720, 1280), sheet);  // held at the size asked
    EXPECT_LE(sheets.RasterBytes(), 16u);

    const PictureTexture* opaque = cache.Find("opaque");
    EXPECT_TRUE(opaque->opaque);
    EXPECT_FALSE(opaque->flat.has_value());
    EXPECT_NE(opaque->pixels, nullptr);  // small: kept for turned and tinted copies

    const PictureTexture* ring = cache.Find("ring");
    EXPECT_FALSE(ring->opaque);
    EXPECT_EQ(ring->pixels, nullptr);
    ASSERT_FALSE(ring->parts.empty());
    long area = 0;
    for (const PictureRaster::Part& p : ring->parts) {
        const SDL_Rect part = p.rect;
        area += static_cast<long>(part.w) * part.h;
        // No part reaches the clear middle of the ring.
        const bool middle = part.x < 200 && part.x + part.w > 200 && part.y < 200 && part.y + part.h > 200;
        EXPECT_FALSE(middle) << part.x << "," << part.y << " " << part.w << "x" << part.h;
    }
    EXPECT_LT(area, 400 * 400 / 2);
    // Every pixel of the stroke lies in a part: the corners and the middle of each side.
    for (const SDL_Point p : {SDL_Point{1, 1}, SDL_Point{398, 398}, SDL_Point{200, 5}, SDL_Point{5, 200}, SDL_Point{395, 200}}) {
        const bool inside = std::any_of(ring->parts.begin(), ring->parts.end(), [&](const PictureRaster::Part& r) {
            return SDL_PointInRect(&p, &r.rect) == SDL_TRUE;
        });
        EXPECT_TRUE(inside) << p.x << "," << p.y;
    }
}

TEST_F(TextureCacheTest, AnUnknownPictureIsReportedOnce) {
    TextureCache cache(renderer, {});
    engine::LogCapture log;
    EXPECT_EQ(cache.Find("balls/none"), nullptr);
    EXPECT_EQ(cache.Find("balls/none"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("balls/none"));
}

}  // namespace
}  // namespace berrova
