#pragma once
// Text drawn with SDL_ttf and HarfBuzz in the font of each script: Arabic joined and laid right to
// left, Thai marks stacked, Hangul, Kana and Han in the Noto CJK face of the text's language (see
// app/font_table.h for the choice and app/font_layout.h for lines and direction). Fonts are opened
// once per (file, face, outline) and set to each size as it is drawn. Rendered texts are kept as textures in a small
// least-recently-used cache, so a text drawn every frame is rendered once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "app/font_layout.h"
#include "app/font_table.h"
#include "definitions/data_master.h"
#include "engine/ui_widgets.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name

namespace berrova {

struct TextTexture {
    SDL_Texture* texture = nullptr;  // white text, tinted when drawn
    int width = 0;
    int height = 0;
    // Rows from the top of the texture to the middle of the glyphs' visible ink (half the height
    // when nothing shows). Fonts put their glyphs at different heights in their line boxes, so a
    // text is centred on this, not on its box, to sit in the middle of a button in every script.
    float inkMiddle = 0.0f;
    // The asked alignment, with left and right swapped for right-to-left text: where the block
    // goes in its box (its lines are already aligned the same way inside the texture).
    engine::TextAlignment alignment = engine::TextAlignment::Left;
};

class TextRenderer {
public:
    // `fontFiles` maps font ids to the files of Latin, Cyrillic and Vietnamese text; the id "" is
    // the default font and the fallback for unknown ids, an id containing "bold" takes the bold
    // faces of the other scripts. The other scripts' fonts are found by `locator`. TTF_Init must
    // have been called.
    TextRenderer(SDL_Renderer* renderer, std::map<std::string, std::filesystem::path> fontFiles);
    TextRenderer(SDL_Renderer* renderer, std::map<std::string, std::filesystem::path> fontFiles,
                 FontLocator locator);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The player's language: picks the font of texts and of their common characters, the CJK face
    // of Han characters and the direction of texts without letters. English until set.
    void SetLanguage(DataMaster::LanguageType language);
    DataMaster::LanguageType language() const { return language_; }

    // White text at `pixelSize`; lines break at '\n' and, when wrapWidth is above 0, where a word
    // would pass that many pixels, and are aligned inside the texture as `alignment` says (mirrored
    // for right-to-left text). With an outline thickness above 0, the outline alone (to draw
    // behind the text), larger by the thickness on every side. Null when no font can be opened or
    // the text is empty. The pointer stays valid until the next EndFrame.
    const TextTexture* Render(const std::string& fontId, int pixelSize, const std::string& text, int wrapWidth,
                              int outline = 0, engine::TextAlignment alignment = engine::TextAlignment::Left);

    // The same text laid out and drawn into a new surface (ARGB8888, white with alpha), or null;
    // the caller frees it. What Render turns into a texture.
    SDL_Surface* RenderSurface(const std::string& fontId, int pixelSize, const std::string& text, int wrapWidth,
                               int outline = 0, engine::TextAlignment alignment = engine::TextAlignment::Left,
                               bool* rightToLeft = nullptr);

    // Whether `fontId`'s font at `pixelSize` for `family` has a glyph for c (false when the font is
    // missing).
    bool HasGlyph(FontFamily family, const std::string& fontId, int pixelSize, char32_t c);
    // The characters of `text` whose chosen font has no glyph (what would show as an empty box).
    std::u32string MissingGlyphs(const std::string& fontId, int pixelSize, const std::string& text);
    // The font file drawing `family` for `fontId`, or nothing when none was found.
    std::optional<FontFace> FaceOf(FontFamily family, const std::string& fontId);

    // Ends a frame: when more texts are kept than the cache holds, drops the ones drawn longest
    // ago (never one drawn in this frame). Call once per frame.
    void EndFrame();
    void SetCacheCapacity(std::size_t textures) { capacity_ = textures; }
    std::size_t cachedTextCount() const { return texts_.size(); }
    // How many textures were rendered so far (a cached text is not rendered again).
    int renderCount() const { return renderCount_; }

    // The default and bold Latin fonts of this machine: Noto Sans, else DejaVu Sans.
    static std::map<std::string, std::filesystem::path> SystemFonts();

private:
    struct Slot {
        FontFamily family;
        bool bold;
    };
    int SlotIndex(FontFamily family, bool bold) const { return static_cast<int>(family) * 2 + (bold ? 1 : 0); }
    Slot SlotAt(int index) const { return {static_cast<FontFamily>(index / 2), index % 2 == 1}; }
    std::optional<FontFace> FaceOfSlot(int slot, const std::string& fontId);
    TTF_Font* Font(int slot, const std::string& fontId, int pixelSize, int outline);
    // Sets the direction and script of a run on its font.
    TTF_Font* FontForRun(const LayoutRun& run, const std::string& fontId, int pixelSize, int outline);
    int ChooseFont(char32_t c, int previousFont, FontFamily hanFamily, bool bold, const std::string& fontId,
                   int pixelSize);

    using FontKey = std::tuple<std::string, long, int>;  // file, face, outline
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;  // the size it is set to
    };
    using TextKey = std::tuple<std::string, int, int, int, int, int32_t, std::string>;
    struct Entry {
        TextTexture text;
        std::uint64_t lastFrame = 0;
    };

    SDL_Renderer* renderer_;
    std::map<std::string, std::filesystem::path> fontFiles_;
    FontLocator locator_;
    DataMaster::LanguageType language_ = DataMaster::LanguageType::English;
    std::map<std::pair<int, std::string>, std::optional<FontFace>> faces_;
    std::map<FontKey, OpenFont> fonts_;
    std::map<TextKey, Entry> texts_;
    std::size_t capacity_ = 192;
    std::uint64_t frame_ = 1;
    int renderCount_ = 0;
};

}  // namespace berrova
