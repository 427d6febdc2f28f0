// The renderer's quick ways of drawing give the pixels the plain ways give: a dimming sheet
// folded into what lies under it, turned and mirrored pictures from baked copies, pictures
// drawn from rasters of their own size.
#include "app/renderer.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/picture_catalog.h"
#include "app/surface_pixels.h"
#include "app/text_renderer.h"
#include "app/texture_cache.h"
#include "engine/camera.h"
#include "engine/scene_object.h"

namespace berrova {
namespace {

using engine::SceneObject;

// A quarter of the reference screen: 180 x 320 pixels, a UI unit a quarter of a pixel.
constexpr int kWidth = 180;
constexpr int kHeight = 320;

const char* const kSky =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280"><defs><linearGradient id="g" )svg"
    R"svg(gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="720" y2="1280"><stop offset="0" stop-color="#2E2350"/>)svg"
    R"svg(<stop offset="1" stop-color="#C0A0F0"/></linearGradient></defs><rect width="720" height="1280" fill="url(#g)"/></svg>)svg";
const char* const kSheet =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280"><rect width="720" height="1280" fill="#000000"/></svg>)svg";
const char* const kMarker =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80"><rect width="80" height="80" fill="#40FF40"/></svg>)svg";

class RendererTest : public testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        std::vector<PictureFile> files = FindPictures(BERROVA_ASSETS_DIR);
        files.push_back({"test/sky", kSky, {720, 1280}});
        files.push_back({"test/sheet", kSheet, {720, 1280}});
        files.push_back({"test/marker", kMarker, {80, 80}});
        textures = std::make_unique<TextureCache>(sdl, std::move(files));
        texts = std::make_unique<TextRenderer>(sdl, TextRenderer::SystemFonts());
        renderer = std::make_unique<Renderer>(sdl, *textures, *texts);
        camera.SetScreenSize(kWidth, kHeight);
        textures->SetScale(camera.PixelsPerUiUnit());
        canvas.SetSpace(engine::Space::UI);
    }
    void TearDown() override {
        renderer.reset();
        texts.reset();
        textures.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }

    SceneObject& Picture(const char* name, const char* picture, int order) {
        SceneObject& object = canvas.CreateChild(name);
        object.AddSprite().picture = picture;
        object.sprite()->sortingOrder = order;
        return object;
    }

    // The frame's pixels, drawn `times` times running (a second frame draws from what the first
    // one made).
    std::vector<Uint32> Draw(int times = 1) {
        for (int i = 0; i < times; ++i) renderer->DrawFrame(canvas, camera, PixelRect{0, 0, kWidth, kHeight});
        SDL_RenderFlush(sdl);
        std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y) {
            const Uint32* row = PixelRow(*surface, y);
            std::copy(row, row + kWidth, pixels.begin() + static_cast<std::ptrdiff_t>(y) * kWidth);
        }
        return pixels;
    }

    static int Channel(Uint32 pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextRenderer> texts;
    std::unique_ptr<Renderer> renderer;
    engine::Camera camera;
    SceneObject canvas{"Canvas"};
};

// The field's dimming is a black sheet over the whole screen. It is not blended over the frame:
// everything under it is drawn darker by as much, which must come to the same pixels; what is
// drawn over the sheet keeps its colour.
TEST_F(RendererTest, ADimmingSheetDarkensWhatLiesUnderItAsBlendingItWould) {
    Picture("sky", "test/sky", 0);
    SceneObject& ball = Picture("ball", "balls/yellow_a", 1);
    ball.SetLocalPosition({-80.0f, 120.0f});
    ball.SetLocalRotation(25.0f);
    SceneObject& marker = Picture("marker", "test/marker", 3);
    marker.SetLocalPosition({300.0f, -560.0f});  // 20 pixels a side about (165, 300)
    const std::vector<Uint32> bright = Draw();

    SceneObject& sheet = Picture("sheet", "test/sheet", 2);
    for (const float alpha : {0.5f, 0.8f}) {
        sheet.sprite()->tint.a = alpha;
        const std::vector<Uint32> dimmed = Draw(2);
        int worst = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
                const bool underMarker = x >= 155 && x < 175 && y >= 290 && y < 310;
                for (const int shift : {0, 8, 16}) {
                    const int expected = underMarker ? Channel(bright[i], shift)
                                                     : static_cast<int>(std::lround(static_cast<float>(Channel(bright[i], shift)) * (1.0f - alpha)));
                    worst = std::max(worst, std::abs(Channel(dimmed[i], shift) - expected));
                }
            }
        }
        EXPECT_LE(worst, 3) << "sheet alpha " << alpha;
    }
    // The sheet that covers only part of the screen is blended as it is.
    sheet.SetLocalScale(engine::Vec2{0.5f, 1.0f});
    sheet.sprite()->tint.a = 0.5f;
    const std::vector<Uint32> half = Draw(2);
    const std::size_t left = std::size_t{160} * kWidth + 10, middle = std::size_t{160} * kWidth + 90;
    EXPECT_EQ(half[left], bright[left]);
    EXPECT_NEAR(Channel(half[middle], 16), Channel(bright[middle], 16) / 2.0, 2);
}

// A turned or mirrored picture is drawn from a copy baked in that look, a fruit and its eyes in
// one place from one copy of both; they must show as SDL's own turning shows them one after the
// other: the same place, the same way round.
TEST_F(RendererTest, TurnedAndMirroredPicturesShowAsSdlTurnsThem) {
    struct Case {
        float angle;
        bool flipX;
        bool flipY;
    };
    for (const Case c : {Case{30.0f, false, false}, Case{-75.5f, true, false}, Case{90.0f, false, true},
                         Case{200.0f, true, true}}) {
        SceneObject scene("Scene");
        scene.SetSpace(engine::Space::UI);
        SceneObject& ball = scene.CreateChild("ball");
        engine::Sprite& sprite = ball.AddSprite();
        sprite.picture = "balls/blue_a";
        sprite.flipX = c.flipX;
        sprite.flipY = c.flipY;
        sprite.tint = {1.0f, 0.9f, 0.6f, 1.0f};
        ball.SetLocalPosition({40.0f, -20.0f});
        ball.SetLocalRotation(c.angle);
        engine::Sprite& eyes = ball.CreateChild("eyes").AddSprite();
        eyes = sprite;
        eyes.picture = "balls/eyes_open";
        renderer->DrawFrame(scene, camera, PixelRect{0, 0, kWidth, kHeight});
        SDL_RenderFlush(sdl);
        SDL_Surface* ours = SDL_DuplicateSurface(surface);

        // The same picture turned by SDL from the raster of its size.
        const DrawItem item = renderer->lastItems().at(0);
        const int w = static_cast<int>(std::lround(item.size.x)), h = static_cast<int>(std::lround(item.size.y));
        SDL_SetRenderDrawColor(sdl, 20, 12, 24, 255);
        SDL_RenderClear(sdl);
        for (const char* picture : {"balls/blue_a", "balls/eyes_open"}) {
            const PictureTexture* raster = textures->Raster(picture, w, h);
            ASSERT_NE(raster, nullptr);
            SDL_SetTextureColorMod(raster->texture, 255, 230, 153);
            SDL_SetTextureAlphaMod(raster->texture, 255);
            const SDL_FRect dst{item.position.x - item.pivot.x * static_cast<float>(w),
                                item.position.y - item.pivot.y * static_cast<float>(h), static_cast<float>(w),
                                static_cast<float>(h)};
            const SDL_FPoint centre{item.pivot.x * static_cast<float>(w), item.pivot.y * static_cast<float>(h)};
            int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(sdl, raster->texture, nullptr, &dst, item.angleDegrees, &centre,
                              static_cast<SDL_RendererFlip>(flip));
        }
        SDL_RenderFlush(sdl);

        long total = 0;
        int far = 0;
        for (int y = 0; y < kHeight; ++y) {
            const Uint32* a = PixelRow(*ours, y);
            const Uint32* b = PixelRow(*surface, y);
            for (int x = 0; x < kWidth; ++x) {
                for (const int shift : {0, 8, 16}) {
                    const int d = std::abs(Channel(a[x], shift) - Channel(b[x], shift));
                    total += d;
                    far += d > 96 ? 1 : 0;
                }
            }
        }
        SDL_FreeSurface(ours);
        // Smoothing differs along edges only: on average the frames agree to a level or two.
        EXPECT_LT(static_cast<double>(total) / (kWidth * kHeight * 3), 1.5) << "angle " << c.angle;
        EXPECT_LT(far, 60) << "angle " << c.angle;
    }
}

}  // namespace
}  // namespace berrova
