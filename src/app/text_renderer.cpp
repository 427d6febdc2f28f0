/*
 * Draws a string by giving each character a font slot, breaking the text into measured runs and
 * lines, and blending the rendered runs into one canvas that becomes a texture. Render looks in
 * the texture cache and calls RenderSurface on a miss; RenderSurface hands LayOutText two
 * callbacks, built on ChooseFont and FontForRun, then draws the runs it gets back. Every font is
 * fetched through Font, which shares open fonts and resizes them in place, so a font must be set
 * up right before each use. EndFrame advances the counter that ages the cache.
 */
#include "app/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "app/surface_pixels.h"
#include "engine/log.h"

namespace berrova {
namespace {

bool IsBold(const std::string& fontId) { return fontId.find("bold") != std::string::npos; }

// Middle of the rows that hold clearly visible ink (alpha of half or more) in an ARGB8888 surface.
float InkMiddle(const SDL_Surface& surface) {
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        const Uint32* row = PixelRow(surface, y);
        if (std::any_of(row, row + surface.w, [](Uint32 pixel) { return (pixel >> 24) >= 128; })) {
            if (top < 0) top = y;
            bottom = y + 1;
        }
    }
    // Ink in rows 10 to 29 gives top 10 and bottom 30, so the middle is 20.
    return top < 0 ? 0.5f * static_cast<float>(surface.h) : 0.5f * static_cast<float>(top + bottom);
}

SDL_Surface* NewCanvas(int width, int height) {
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    // transparent white, so that blending the white glyphs in keeps their colour at the edges
    if (canvas) SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    return canvas;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::map<std::string, std::filesystem::path> fontFiles)
    : TextRenderer(renderer, std::move(fontFiles), FontLocator()) {}

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::map<std::string, std::filesystem::path> fontFiles,
                           FontLocator locator)
    : renderer_(renderer), fontFiles_(std::move(fontFiles)), locator_(std::move(locator)) {}

// Textures and fonts are released here, so the renderer and SDL_ttf must still be alive when this
// runs.
TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : texts_) {
        if (entry.text.texture) SDL_DestroyTexture(entry.text.texture);
    }
    for (auto& [key, font] : fonts_) {
        if (font.font) TTF_CloseFont(font.font);
    }
}

std::map<std::string, std::filesystem::path> TextRenderer::SystemFonts() {
    FontLocator locator;
    std::map<std::string, std::filesystem::path> files;
    if (auto regular = locator.Find(FontFamily::Latin, false)) files[""] = regular->file;
    if (auto bold = locator.Find(FontFamily::Latin, true)) files["bold"] = bold->file;
    return files;
}

// Nothing is dropped: the language is part of TextKey, so textures made for the former one stay
// until EndFrame evicts them.
void TextRenderer::SetLanguage(DataMaster::LanguageType language) { language_ = language; }

// Latin slots take the configured file for fontId, then the "" file, then the locator; other
// families go straight to the locator.
std::optional<FontFace> TextRenderer::FaceOfSlot(int slot, const std::string& fontId) {
    const Slot s = SlotAt(slot);
    if (s.family == FontFamily::Latin) {
        auto file = fontFiles_.find(fontId);
        if (file == fontFiles_.end()) file = fontFiles_.find("");
        if (file != fontFiles_.end()) return FontFace{file->second, 0};
    }
    const auto key = std::make_pair(slot, std::string());
    if (const auto it = faces_.find(key); it != faces_.end()) return it->second;
    // A failed search is stored as an empty optional, so the locator is asked once per slot.
    return faces_[key] = locator_.Find(s.family, s.bold);
}

std::optional<FontFace> TextRenderer::FaceOf(FontFamily family, const std::string& fontId) {
    return FaceOfSlot(SlotIndex(family, IsBold(fontId)), fontId);
}

// The returned font is shared: a later call for the same file, face and outline at another size
// resizes it, so use it before asking again. The map owns it; callers must not close it.
TTF_Font* TextRenderer::Font(int slot, const std::string& fontId, int pixelSize, int outline) {
    const std::optional<FontFace> face = FaceOfSlot(slot, fontId);
    if (!face) return nullptr;
    // The size is not part of the key, as an open font is resized in place; the outline is, and is
    // set once at opening.
    const FontKey key{face->file.string(), face->faceIndex, outline};
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        TTF_Font* font = TTF_OpenFontIndex(face->file.string().c_str(), pixelSize, face->faceIndex);
        if (!font) {
            engine::Log().error("font {} (face {}) at {} px is not available: {}", face->file.string(),
                                face->faceIndex, pixelSize, TTF_GetError());
        } else if (outline > 0) {
            TTF_SetFontOutline(font, outline);
        }
        it = fonts_.emplace(key, OpenFont{font, pixelSize}).first;  // a failure is remembered too, so it is reported once
    }
    OpenFont& open = it->second;
    // One open face serves every size: each opening of a large face (the CJK ones) holds
    // megabytes of its tables.
    if (open.font && open.pixelSize != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0) open.pixelSize = pixelSize;
    // If the resize failed, the recorded size still differs and the caller gets null rather than
    // text of the wrong size.
    return open.font && open.pixelSize == pixelSize ? open.font : nullptr;
}

bool TextRenderer::HasGlyph(FontFamily family, const std::string& fontId, int pixelSize, char32_t c) {
    TTF_Font* font = Font(SlotIndex(family, IsBold(fontId)), fontId, pixelSize, 0);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

std::u32string TextRenderer::MissingGlyphs(const std::string& fontId, int pixelSize, const std::string& text) {
    const std::u32string codePoints = DecodeUtf8(text);
    const FontFamily hanFamily = HanFamilyOf(codePoints, language_);
    std::u32string missing;
    int previous = -1;
    for (char32_t c : codePoints) {
        if (c == U'\n') {
            previous = -1;
            continue;
        }
        if (c < 0x20) continue;  // control characters are not drawn
        // ChooseFont returns a slot even when no font has the glyph, so the glyph is checked again
        // below.
        previous = ChooseFont(c, previous, hanFamily, IsBold(fontId), fontId, pixelSize);
        TTF_Font* font = Font(previous, fontId, pixelSize, 0);
        if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) missing.push_back(c);
    }
    return missing;
}

// Tries the font of the character's script, or the previous character's font when FamilyOfScript
// names no family; then the language's own font, the Han font and each family in enum order. The
// first match wins, so a new order changes how mixed text looks.
int TextRenderer::ChooseFont(char32_t c, int previousFont, FontFamily hanFamily, bool bold, const std::string& fontId,
                             int pixelSize) {
    auto provides = [&](int slot) {
        // Glyphs are looked up in the plain font, so outlined text gets the same fonts as the text
        // it sits behind.
        TTF_Font* font = Font(slot, fontId, pixelSize, 0);
        return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
    };
    const int own = SlotIndex(FamilyOfLanguage(language_), bold);
    if (const std::optional<FontFamily> family = FamilyOfScript(ScriptOf(c), hanFamily)) {
        if (provides(SlotIndex(*family, bold))) return SlotIndex(*family, bold);
    } else if (previousFont >= 0 && provides(previousFont)) {
        return previousFont;
    }
    if (provides(own)) return own;
    if (provides(SlotIndex(hanFamily, bold))) return SlotIndex(hanFamily, bold);
    for (int f = 0; f < fontFamilyCount; ++f) {
        if (provides(SlotIndex(static_cast<FontFamily>(f), bold))) return SlotIndex(static_cast<FontFamily>(f), bold);
    }
    // No font has the glyph. A slot is still returned so that the character can be laid out: the
    // language's own if its font opens, else Latin.
    return Font(own, fontId, pixelSize, 0) ? own : SlotIndex(FontFamily::Latin, bold);
}

TTF_Font* TextRenderer::FontForRun(const LayoutRun& run, const std::string& fontId, int pixelSize, int outline) {
    TTF_Font* font = Font(run.font, fontId, pixelSize, outline);
    if (!font) return nullptr;
    // Both settings stay on the shared font after the call, so they are set for each run when it
    // is measured and again when it is drawn.
    TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // A run of common characters has no script of its own to shape by, so it takes the tag of its
    // font's family.
    TTF_SetFontScriptName(font, run.script == Script::Common ? FamilyScriptTag(SlotAt(run.font).family)
                                                              : ScriptTag(run.script));
    return font;
}

SDL_Surface* TextRenderer::RenderSurface(const std::string& fontId, int pixelSize, const std::string& text,
                                         int wrapWidth, int outline, engine::TextAlignment alignment,
                                         bool* rightToLeft) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    outline = std::max(0, outline);
    const std::u32string codePoints = DecodeUtf8(text);
    const FontFamily hanFamily = HanFamilyOf(codePoints, language_);
    const bool bold = IsBold(fontId);
    LayoutFonts fonts;
    fonts.fontOf = [&](char32_t c, int previous) { return ChooseFont(c, previous, hanFamily, bold, fontId, pixelSize); };
    fonts.widthOf = [&](const LayoutRun& run) {
        // Measured without the outline, so plain and outlined renderings break at the same places
        // and advance by the same widths.
        TTF_Font* font = FontForRun(run, fontId, pixelSize, 0);
        int width = 0;
        int height = 0;
        if (!font || TTF_SizeUTF8(font, EncodeUtf8(run.text).c_str(), &width, &height) != 0) return 0;
        return width;
    };
    const TextLayout layout = LayOutText(codePoints, IsRightToLeft(language_), fonts, wrapWidth);
    // Left untouched by the early return for empty text, so the caller must give it a starting
    // value, as Render does.
    if (rightToLeft) *rightToLeft = layout.rightToLeft;

    // One line height for the whole block, from every font it uses, so lines are evenly spaced.
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
    // SDL_ttf reports the descent as a negative number; it is negated into a distance below the
    // baseline.
    auto addMetrics = [&](int slot) {
        if (TTF_Font* font = Font(slot, fontId, pixelSize, 0)) {
            ascent = std::max(ascent, TTF_FontAscent(font));
            descent = std::max(descent, -TTF_FontDescent(font));
            lineSkip = std::max(lineSkip, TTF_FontLineSkip(font));
        }
    };
    addMetrics(SlotIndex(FamilyOfLanguage(language_), bold));
    int width = 0;
    for (const LayoutLine& line : layout.lines) {
        width = std::max(width, line.width);
        for (const LayoutRun& run : line.runs) addMetrics(run.font);
    }
    if (ascent + descent <= 0 || width <= 0) return nullptr;  // no font, or nothing visible
    const int lineHeight = std::max(lineSkip, ascent + descent);
    const int lineCount = static_cast<int>(layout.lines.size());
    // With ascent 20, descent 6 and a line height of 30, three lines take 30 * 2 + 26 = 86 rows;
    // no gap follows the last line.
    const int height = lineHeight * (lineCount - 1) + ascent + descent;

    if (layout.rightToLeft && alignment != engine::TextAlignment::Center) {
        alignment = alignment == engine::TextAlignment::Left ? engine::TextAlignment::Right : engine::TextAlignment::Left;
    }
    SDL_Surface* canvas = NewCanvas(width + 2 * outline, height + 2 * outline);
    if (!canvas) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    for (int index = 0; index < lineCount; ++index) {
        const LayoutLine& line = layout.lines[static_cast<std::size_t>(index)];
        // In a block 200 pixels wide, a 120 pixel line starts at 0, 80 or 40 for left, right and
        // centre.
        int x = alignment == engine::TextAlignment::Left    ? 0
                : alignment == engine::TextAlignment::Right ? width - line.width
                                                            : (width - line.width) / 2;
        // Runs in different fonts share this baseline. With the line height of 30 and ascent 20,
        // index 2 gives 80.
        const int baseline = index * lineHeight + ascent;
        for (const LayoutRun& run : line.runs) {
            TTF_Font* plain = Font(run.font, fontId, pixelSize, 0);
            TTF_Font* font = FontForRun(run, fontId, pixelSize, outline);
            SDL_Surface* piece =
                font && plain ? TTF_RenderUTF8_Blended(font, EncodeUtf8(run.text).c_str(), white) : nullptr;
            if (piece) {
                // the outlined glyphs reach `outline` pixels further on every side, and the
                // canvas is padded by as much: their top left lands where the plain ones' would
                SDL_Rect at{x, baseline - TTF_FontAscent(plain), piece->w, piece->h};
                // Blending keeps what neighbouring runs already drew where the pieces overlap, as
                // outlined ones do.
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(piece, nullptr, canvas, &at);
                SDL_FreeSurface(piece);
            }
            // The plain width moves x on even if the piece failed, so later runs keep their
            // places.
            x += run.width;
        }
    }
    return canvas;
}

const TextTexture* TextRenderer::Render(const std::string& fontId, int pixelSize, const std::string& text,
                                        int wrapWidth, int outline, engine::TextAlignment alignment) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // The language is in the key because it steers font choice and direction: the same string can
    // look different in another one.
    const TextKey key{fontId, pixelSize, wrapWidth, outline, static_cast<int>(alignment), ToInt(language_), text};
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastFrame = frame_;
        return it->second.text.texture ? &it->second.text : nullptr;
    }
    // std::map keeps its nodes in place, so this reference and the pointers already returned
    // survive further insertions.
    Entry& entry = texts_[key];  // a text that cannot be drawn is remembered too, and tried once
    entry.lastFrame = frame_;
    bool rightToLeft = false;
    SDL_Surface* surface = RenderSurface(fontId, pixelSize, text, wrapWidth, outline, alignment, &rightToLeft);
    if (!surface) return nullptr;
    ++renderCount_;
    entry.text.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.text.width = surface->w;
    entry.text.height = surface->h;
    entry.text.inkMiddle = InkMiddle(*surface);
    entry.text.alignment = alignment;
    // RenderSurface mirrors only its own copy of the alignment, so the same swap is made here for
    // placing the block.
    if (rightToLeft && alignment != engine::TextAlignment::Center) {
        entry.text.alignment =
            alignment == engine::TextAlignment::Left ? engine::TextAlignment::Right : engine::TextAlignment::Left;
    }
    SDL_FreeSurface(surface);
    if (!entry.text.texture) return nullptr;
    SDL_SetTextureBlendMode(entry.text.texture, SDL_BLENDMODE_BLEND);
    return &entry.text;
}

// With 200 texts, a capacity of 192 and 12 of them not drawn in this frame, the 8 oldest go. If
// all were drawn in this frame, the cache stays above its capacity.
void TextRenderer::EndFrame() {
    if (texts_.size() > capacity_) {
        std::vector<std::pair<std::uint64_t, TextKey>> byAge;
        for (const auto& [key, entry] : texts_) {
            if (entry.lastFrame < frame_) byAge.emplace_back(entry.lastFrame, key);
        }
        std::sort(byAge.begin(), byAge.end());
        for (const auto& [lastFrame, key] : byAge) {
            if (texts_.size() <= capacity_) break;
            const auto it = texts_.find(key);
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            texts_.erase(it);
        }
    }
    // Advanced last, so that texts drawn in the frame just ended still compare equal to frame_
    // above.
    ++frame_;
}

}  // namespace berrova
