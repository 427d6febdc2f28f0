#include "app/texture_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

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
            const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < surface->w; ++x) count += row[x * 4 + 3] > 32 ? 1 : 0;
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
