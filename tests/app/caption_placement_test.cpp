// Captions as the window draws them: the glyphs a player sees sit centred on the label's place,
// whatever the script. Fonts put their baselines at different heights in their line boxes
// (Arabic ones have tall boxes), so a caption centred by its box would sit high or low on its
// button.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/renderer.h"
#include "app/surface_pixels.h"
#include "app/text_renderer.h"
#include "app/texture_cache.h"
#include "app/viewport.h"
#include "engine/camera.h"
#include "engine/scene_object.h"
#include "services/fixed_texts.h"
#include "services/text_master.h"

namespace berrova {
namespace {

using LanguageType = DataMaster::LanguageType;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Rows [top, bottom) that hold ink in the frame (white text on the black clear colour).
struct InkRows {
    int top = -1;
    int bottom = -1;
    float Middle() const { return 0.5f * static_cast<float>(top + bottom); }
};

class CaptionPlacementTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target, nullptr);
        sdl = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(sdl, nullptr);
        textures = std::make_unique<TextureCache>(sdl, std::vector<PictureFile>{});
        texts = std::make_unique<TextRenderer>(sdl, TextRenderer::SystemFonts());
        renderer = std::make_unique<Renderer>(sdl, *textures, *texts);
    }
    void TearDown() override {
        renderer.reset();
        texts.reset();
        textures.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (target) SDL_FreeSurface(target);
        TTF_Quit();
    }

    // Draws one label at the UI point `y` (the screen's middle row is 640) and finds its ink.
    InkRows Draw(LanguageType language, const std::string& caption, int fontSize, bool outline, float y) {
        texts->SetLanguage(language);
        engine::SceneObject root{"Root"};
        engine::SceneObject& canvas = root.CreateChild("Canvas");
        canvas.SetSpace(engine::Space::UI);
        engine::SceneObject& label = canvas.CreateChild("Label");
        label.SetLocalPosition({0.0f, y});
        engine::Text& text = label.AddText();
        text.text = caption;
        text.font = "bold";
        text.fontSize = fontSize;
        text.outline = outline;
        engine::Camera camera;
        camera.SetScreenSize(kWidth, kHeight);
        renderer->DrawFrame(root, camera, FitPortraitViewport(kWidth, kHeight));
        SDL_RenderPresent(sdl);
        InkRows ink;
        for (int row = 0; row < kHeight; ++row) {
            const Uint32* pixels = PixelRow(*target, row);
            bool any = false;
            for (int x = 0; x < kWidth && !any; ++x) {
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(pixels[x], target->format, &r, &g, &b);
                any = r > 160 && g > 160 && b > 160;  // the white glyphs, not the clear colour or the outline
            }
            if (!any) continue;
            if (ink.top < 0) ink.top = row;
            ink.bottom = row + 1;
        }
        return ink;
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<TextRenderer> texts;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(CaptionPlacementTest, GlyphsSitCentredOnTheLabelInEveryScript) {
    const TextMaster table;
    struct Case {
        LanguageType language;
        std::string caption;
    };
    const std::vector<Case> cases = {
        {LanguageType::English, "Next"},
        {LanguageType::English, std::string(table.GetText(TextCode::Restart, LanguageType::English))},
        {LanguageType::Arabic, std::string(table.GetText(TextCode::Next, LanguageType::Arabic))},
        {LanguageType::Arabic, std::string(GetFixedText(FixedText::ShuffleGauge, LanguageType::Arabic))},
        {LanguageType::Arabic, std::string(GetFixedText(FixedText::Free, LanguageType::Arabic))},
        {LanguageType::Thai, std::string(table.GetText(TextCode::Next, LanguageType::Thai))},
        {LanguageType::Thai, std::string(GetFixedText(FixedText::ShuffleGauge, LanguageType::Thai))},
        {LanguageType::Japanese, std::string(table.GetText(TextCode::Next, LanguageType::Japanese))},
        {LanguageType::Russian, std::string(table.GetText(TextCode::Next, LanguageType::Russian))},
    };
    // The gauge caption (15), a popup button (30) and a banner (52), plain and outlined, above,
    // at and below the middle of the screen.
    for (const Case& c : cases) {
        for (const int size : {15, 30, 52}) {
            for (const bool outline : {false, true}) {
                for (const float y : {200.0f, 0.0f, -333.0f}) {
                    SCOPED_TRACE(c.caption + " at " + std::to_string(size) + (outline ? " outlined" : "") + ", y " +
                                 std::to_string(y));
                    const InkRows ink = Draw(c.language, c.caption, size, outline, y);
                    ASSERT_GE(ink.top, 0) << "nothing was drawn";
                    EXPECT_NEAR(ink.Middle(), 640.0f - y, 1.5f) << "ink rows " << ink.top << " to " << ink.bottom;
                }
            }
        }
    }
}

}  // namespace
}  // namespace berrova
