/*
 * Checks how text is turned into pixels: which font file serves each script, how lines wrap, align
 * and mirror, how sizes and outlines behave, and what happens when fonts are absent. One fixture
 * builds an SDL software renderer over an in-memory surface and a text renderer on top of it, so
 * no window is needed. Layout is judged from the pixels themselves, by drawing a text to a surface
 * and measuring where its opaque pixels lie. The language set on the renderer is state that
 * affects font choice, direction and caching, so a test sets it before drawing when it matters.
 * The Noto and DejaVu fonts must be installed on the machine.
 */
#include "app/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/surface_pixels.h"
#include "engine/log.h"
#include "services/text_master.h"
#include "services/text_table_format.h"
#include "services/text_tables.h"
#include "engine/temporary_folder.h"

namespace berrova {
namespace {

using LanguageType = DataMaster::LanguageType;

// Shared by the tests that compare widths, heights or ink, since those measurements only compare
// at one size.
constexpr int pixelSize = 28;

// Casts each number from 0 up to, but not including, `End`, so it relies on the enumerators being
// contiguous from 0 with `End` last.
std::vector<LanguageType> AllLanguages() {
    std::vector<LanguageType> languages;
    languages.reserve(static_cast<size_t>(ToInt(LanguageType::End)));
    for (int i = 0; i < ToInt(LanguageType::End); ++i) languages.push_back(static_cast<LanguageType>(i));
    return languages;
}

// Columns of ink in a surface drawn by the text renderer (ARGB8888).
struct Ink {
    int pixels = 0;
    // Stays 0 when there is no ink, which looks the same as ink at the far left; check `pixels`
    // when that difference matters.
    double meanX = 0.0;
};

// Counts over the half-open row range [fromRow, toRow); a negative toRow means down to the bottom.
// A null surface gives zero ink, but rows are not clamped, so a caller must keep them within the
// height.
Ink InkOf(SDL_Surface* surface, int fromRow = 0, int toRow = -1) {
    Ink ink;
    if (!surface) return ink;
    if (toRow < 0) toRow = surface->h;
    double sumX = 0.0;
    for (int y = fromRow; y < toRow; ++y) {
        const Uint32* row = PixelRow(*surface, y);
        for (int x = 0; x < surface->w; ++x) {
            // In ARGB8888 the top byte is alpha. Only values above 96 of 255 count, so the faint
            // edges of antialiased strokes do not shift the mean: 0x60FFFFFF gives 96 and is
            // skipped, 0x61FFFFFF gives 97 and counts.
            if ((row[x] >> 24) > 96) {
                ++ink.pixels;
                sumX += x;
            }
        }
    }
    // Ink at columns 2, 3 and 7 sums to 12 over 3 pixels, a mean of 4. The guard avoids dividing
    // by zero on a blank surface.
    if (ink.pixels > 0) ink.meanX = sumX / ink.pixels;
    return ink;
}

class TextRendererTest : public testing::Test {
protected:
    // Each step needs the one before: SDL_ttf is up before any font is opened, and the renderer
    // needs its target. A failed ASSERT returns early and leaves the later members null, which is
    // why TearDown tests them.
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        texts = std::make_unique<TextRenderer>(renderer, TextRenderer::SystemFonts());
    }
    // Undoes SetUp backwards. The text renderer was built on the SDL renderer, the renderer draws
    // into the target, and SDL_ttf may only shut down once its fonts are closed.
    void TearDown() override {
        texts.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        TTF_Quit();
    }

    // Drawn at `pixelSize` in the regular font, as a surface the test owns.
    struct Drawn {
        SDL_Surface* surface = nullptr;
        bool rightToLeft = false;
        // SDL_FreeSurface accepts null, so a draw that produced nothing needs no special case.
        // Copying a Drawn would free the surface twice, hence it is handed around by unique_ptr.
        ~Drawn() { SDL_FreeSurface(surface); }
    };
    // A wrapWidth of 0 leaves lines unwrapped, and the outline thickness is fixed at 0. The
    // surface may be null, so tests assert on it before reading its size.
    std::unique_ptr<Drawn> Draw(const std::string& text, int wrapWidth = 0,
                                engine::TextAlignment alignment = engine::TextAlignment::Left) {
        auto drawn = std::make_unique<Drawn>();
        drawn->surface = texts->RenderSurface("", pixelSize, text, wrapWidth, 0, alignment, &drawn->rightToLeft);
        return drawn;
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextRenderer> texts;
};

TEST_F(TextRendererTest, FindsTheFontOfEveryScript) {
    struct Expected {
        FontFamily family;
        const char* fileName;
        // Position of the face within a collection: the four CJK families share one .ttc and
        // differ only here, while a single-face .ttf uses 0.
        long faceIndex;
    };
    const std::vector<Expected> expected = {
        {FontFamily::Latin, "NotoSans-Regular.ttf", 0},     {FontFamily::Japanese, "NotoSansCJK-Regular.ttc", 0},
        {FontFamily::Korean, "NotoSansCJK-Regular.ttc", 1}, {FontFamily::ChineseSm, "NotoSansCJK-Regular.ttc", 2},
        {FontFamily::ChineseTr, "NotoSansCJK-Regular.ttc", 3}, {FontFamily::Thai, "NotoSansThai-Regular.ttf", 0},
        {FontFamily::Arabic, "NotoSansArabic-Regular.ttf", 0},
    };
    for (const Expected& e : expected) {
        // The empty font id asks for the regular weight; "bold" below asks for the other one.
        const std::optional<FontFace> face = texts->FaceOf(e.family, "");
        ASSERT_TRUE(face.has_value()) << FontFamilyName(e.family);
        EXPECT_EQ(face->file.filename(), e.fileName) << FontFamilyName(e.family);
        EXPECT_EQ(face->faceIndex, e.faceIndex) << FontFamilyName(e.family);
    }
    EXPECT_EQ(texts->FaceOf(FontFamily::Thai, "bold")->file.filename(), "NotoSansThai-Bold.ttf");
    EXPECT_EQ(texts->FaceOf(FontFamily::Korean, "bold")->file.filename(), "NotoSansCJK-Bold.ttc");
}

// Every character of every text the game can show, in every language, has a glyph in the font the
// renderer picks for it, regular and bold, and a letter of a script with its own font has it there.
TEST_F(TextRendererTest, EveryCharacterOfEveryTableTextHasAGlyph) {
    for (const std::string fontId : {"", "bold"}) {
        for (int column = 0; column < text_table::columnCount; ++column) {
            // The table has columns beyond the languages; those are drawn with English set, as
            // their index is no valid LanguageType.
            const LanguageType language = column < text_table::languageCount ? static_cast<LanguageType>(column)
                                                                             : LanguageType::English;
            texts->SetLanguage(language);
            for (std::string_view text : text_tables::texts[static_cast<std::size_t>(column)]) {
                if (text.empty()) continue;
                const std::string utf8(text);
                // Comparing the missing characters as text, not just their count, makes a failure
                // print exactly which ones have no glyph.
                EXPECT_EQ(EncodeUtf8(texts->MissingGlyphs(fontId, pixelSize, utf8)), "")
                    << text_table::ColumnName(column) << " " << fontId << ": " << utf8;
                const std::u32string codePoints = DecodeUtf8(utf8);
                // Han characters are shared by Japanese, Korean and both Chinese families, so the
                // family is settled once from the whole text and the language, then used for each
                // character.
                const FontFamily han = HanFamilyOf(codePoints, language);
                for (char32_t c : codePoints) {
                    const std::optional<FontFamily> family = FamilyOfScript(ScriptOf(c), han);
                    // Characters that belong to no particular script have no required family; the
                    // MissingGlyphs check above still covers them.
                    if (!family) continue;
                    EXPECT_TRUE(texts->HasGlyph(*family, fontId, pixelSize, c))
                        << text_table::ColumnName(column) << " U+" << std::hex << static_cast<unsigned>(c) << " in "
                        << FontFamilyName(*family);
                }
            }
        }
    }
}

TEST_F(TextRendererTest, SampleTextsOfEveryLanguageShowInk) {
    const TextMaster master;
    for (LanguageType language : AllLanguages()) {
        texts->SetLanguage(language);
        for (TextCode code : {TextCode::Play, TextCode::NowLoading, TextCode::TitleText, TextCode::Score}) {
            const std::string text(master.GetText(code, language));
            ASSERT_FALSE(text.empty());
            const auto drawn = Draw(text, 400, engine::TextAlignment::Center);
            ASSERT_NE(drawn->surface, nullptr) << ToInt(language) << " " << text;
            // A non-null surface could still be blank, so some visible ink is required as well.
            EXPECT_GT(InkOf(drawn->surface).pixels, 20) << ToInt(language) << " " << text;
            EXPECT_LE(drawn->surface->w, 400) << text;
        }
    }
}

TEST_F(TextRendererTest, ArabicJoinsAndReadsFromTheRight) {
    texts->SetLanguage(LanguageType::Arabic);
    // seven alefs (tall strokes that never join) first, one beh last: read right to left, the
    // alefs' ink is on the right
    const auto drawn = Draw("\u0627\u0627\u0627\u0627\u0627\u0627\u0627 \u0628");
    ASSERT_NE(drawn->surface, nullptr);
    EXPECT_TRUE(drawn->rightToLeft);
    // Seven strokes outweigh the single beh, so the mean follows the alefs. Laid out left to right
    // they would pull it below the middle; 0.55 leaves a margin past the centre.
    EXPECT_GT(InkOf(drawn->surface).meanX, drawn->surface->w * 0.55);
    // joined letters take their narrower connected forms
    const auto one = Draw("\u0628");
    const auto four = Draw("\u0628\u0628\u0628\u0628");
    ASSERT_TRUE(one->surface && four->surface);
    // Four separate letters would be about four times as wide as one, so a smaller width shows
    // that shaping joined them.
    EXPECT_LT(four->surface->w, 4 * one->surface->w);
}

TEST_F(TextRendererTest, ThaiMarksStackOnTheirLetter) {
    texts->SetLanguage(LanguageType::Thai);
    const auto letter = Draw("\u0E01");
    const auto marked = Draw("\u0E01\u0E34\u0E48");  // with sara i and mai ek above
    ASSERT_TRUE(letter->surface && marked->surface);
    // Equal width shows the marks take no space of their own beside the letter; the extra ink
    // checked next shows they were drawn at all.
    EXPECT_EQ(marked->surface->w, letter->surface->w);
    EXPECT_GT(InkOf(marked->surface).pixels, InkOf(letter->surface).pixels);
}

TEST_F(TextRendererTest, LinesAreAlignedInsideTheBlockAndMirroredForArabic) {
    texts->SetLanguage(LanguageType::English);
    const std::string text = "i\nwwwwwwwwwwww";
    const auto left = Draw(text, 0, engine::TextAlignment::Left);
    const auto right = Draw(text, 0, engine::TextAlignment::Right);
    const auto centre = Draw(text, 0, engine::TextAlignment::Center);
    ASSERT_TRUE(left->surface && right->surface && centre->surface);
    // The text has two lines, so the upper half holds only the short "i", whose position reveals
    // the alignment inside a block as wide as the second line.
    const int half = left->surface->h / 2;
    const double width = left->surface->w;
    EXPECT_LT(InkOf(left->surface, 0, half).meanX, width * 0.2);
    EXPECT_GT(InkOf(right->surface, 0, half).meanX, width * 0.8);
    // For a block 200 pixels wide the three checks accept a mean below 40 for left, above 160 for
    // right, and from 80 to 120 for centre.
    EXPECT_NEAR(InkOf(centre->surface, 0, half).meanX, width * 0.5, width * 0.1);

    const TextTexture* english = texts->Render("", pixelSize, "Play", 0, 0, engine::TextAlignment::Left);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->alignment, engine::TextAlignment::Left);
    texts->SetLanguage(LanguageType::Arabic);
    const std::string arabic(TextMaster().GetText(TextCode::Play, LanguageType::Arabic));
    // Pairs of the alignment asked for and the one reported: for right-to-left text left and right
    // swap, while centre stays.
    for (auto [asked, shown] : {std::pair{engine::TextAlignment::Left, engine::TextAlignment::Right},
                                std::pair{engine::TextAlignment::Right, engine::TextAlignment::Left},
                                std::pair{engine::TextAlignment::Center, engine::TextAlignment::Center}}) {
        const TextTexture* rendered = texts->Render("", pixelSize, arabic, 0, 0, asked);
        ASSERT_NE(rendered, nullptr);
        EXPECT_EQ(rendered->alignment, shown);
    }
}

TEST_F(TextRendererTest, WrapsToTheWidthAndOutlinesGrowByTheThicknessOnEverySide) {
    const std::string text(TextMaster().GetText(TextCode::ReviewPopupText, LanguageType::English));
    const TextTexture* line = texts->Render("", pixelSize, "Play", 0);
    const TextTexture* wrapped = texts->Render("", pixelSize, text, 240);
    ASSERT_TRUE(line && wrapped);
    EXPECT_LE(wrapped->width, 240);
    // Guards against a text that fits the width merely by being cut off: it has to occupy at least
    // three lines' worth of height.
    EXPECT_GE(wrapped->height, 3 * line->height);
    const TextTexture* outline = texts->Render("bold", pixelSize, "Play", 0, 3);
    const TextTexture* plain = texts->Render("bold", pixelSize, "Play", 0, 0);
    ASSERT_TRUE(outline && plain);
    // A thickness of 3 is added on both opposite sides, so each dimension grows by 2 * 3 = 6.
    EXPECT_EQ(outline->width, plain->width + 6);
    EXPECT_EQ(outline->height, plain->height + 6);
}

// One open face serves every size of a font: drawn at sizes up and down and back again, each
// text comes out as a fresh font at that size draws it.
TEST_F(TextRendererTest, EverySizeOfAFontDrawsAsAFontOpenedAtThatSize) {
    // Latin and Japanese samples, so that resizing is tried on more than one font file.
    for (const char* sample : {"Play", "プレイ"}) {
        std::vector<int> widths;
        // Goes up, down and back, with 12 and 20 repeated, so a size left over from the previous
        // draw would show.
        for (const int size : {12, 40, 20, 12, 64, 20}) {
            SDL_Surface* surface = texts->RenderSurface("", size, sample, 0);
            ASSERT_NE(surface, nullptr) << size;
            widths.push_back(surface->w);
            // Has never drawn at another size, which makes its result the reference for the reused
            // renderer.
            TextRenderer fresh(renderer, TextRenderer::SystemFonts());
            SDL_Surface* alone = fresh.RenderSurface("", size, sample, 0);
            ASSERT_NE(alone, nullptr) << size;
            EXPECT_EQ(surface->w, alone->w) << sample << " at " << size;
            EXPECT_EQ(surface->h, alone->h) << sample << " at " << size;
            SDL_FreeSurface(alone);
            SDL_FreeSurface(surface);
        }
        // Indexes follow the size list: 0 is 12, 1 is 40, 2 is 20, 3 is 12 and 4 is 64. Widths
        // must therefore rise 12, 20, 40, 64, and both draws at 12 must match.
        EXPECT_LT(widths[0], widths[2]);
        EXPECT_LT(widths[2], widths[1]);
        EXPECT_EQ(widths[0], widths[3]);
        EXPECT_LT(widths[1], widths[4]);
    }
}

TEST_F(TextRendererTest, WrappedLinesOfALeftAlignedTextStartAtTheLeftEdge) {
    texts->SetLanguage(LanguageType::Spanish);
    const std::string text(TextMaster().GetText(TextCode::ReviewPopupText, LanguageType::Spanish));
    const auto drawn = Draw(text, 360, engine::TextAlignment::Left);
    ASSERT_NE(drawn->surface, nullptr);
    SDL_Surface* s = drawn->surface;
    // the leftmost ink of every band of rows that has ink
    int bands = 0;
    int bandLeft = s->w;
    bool inBand = false;
    // Runs one row past the bottom on purpose: that row counts as blank and closes a band touching
    // the last row. With height 80 and ink on rows 5-30 and 45-79, bands close at y = 31 and y =
    // 80.
    for (int y = 0; y <= s->h; ++y) {
        // The full width stands for "no ink in this row", as no real column can reach it.
        int left = s->w;
        if (y < s->h) {
            const Uint32* row = PixelRow(*s, y);
            for (int x = 0; x < s->w; ++x) {
                if ((row[x] >> 24) > 96) { left = x; break; }
            }
        }
        if (left < s->w) {
            inBand = true;
            bandLeft = std::min(bandLeft, left);
        } else if (inBand) {
            // A few pixels are tolerated because a glyph's ink need not begin exactly at its
            // origin.
            EXPECT_LE(bandLeft, 3) << "band " << bands;
            ++bands;
            inBand = false;
            bandLeft = s->w;
        }
    }
    // Without at least two bands the text did not wrap, and the edge check would prove nothing
    // about later lines.
    EXPECT_GE(bands, 2);
}

TEST_F(TextRendererTest, StaticTextsAreRenderedOnceAndTheOldestAreDroppedPastTheCapacity) {
    texts->SetCacheCapacity(2);
    const TextTexture* first = texts->Render("", pixelSize, "one", 0);
    for (int frame = 0; frame < 5; ++frame) {
        // The same pointer back means the cached texture was reused, not an equal one drawn again.
        EXPECT_EQ(texts->Render("", pixelSize, "one", 0), first);
        texts->EndFrame();
    }
    EXPECT_EQ(texts->renderCount(), 1);
    texts->Render("", pixelSize, "two", 0);
    texts->EndFrame();
    texts->Render("", pixelSize, "three", 0);
    texts->Render("", pixelSize, "four", 0);
    texts->EndFrame();  // "one" and "two" are the oldest; the two drawn in this frame stay
    // Four texts were held against a capacity of 2, and EndFrame trimmed them down to "three" and
    // "four".
    EXPECT_EQ(texts->cachedTextCount(), 2u);
    const int rendered = texts->renderCount();
    texts->Render("", pixelSize, "four", 0);
    EXPECT_EQ(texts->renderCount(), rendered);
    texts->Render("", pixelSize, "one", 0);
    // "one" was dropped above, so asking for it again costs exactly one more render.
    EXPECT_EQ(texts->renderCount(), rendered + 1);
    // a change of language is a different text: the font choice may differ
    texts->SetLanguage(LanguageType::Japanese);
    texts->Render("", pixelSize, "one", 0);
    EXPECT_EQ(texts->renderCount(), rendered + 2);
}

TEST_F(TextRendererTest, EmptyTextsAndBadSizesDrawNothing) {
    EXPECT_EQ(texts->Render("", pixelSize, "", 0), nullptr);
    EXPECT_EQ(texts->Render("", 0, "Play", 0), nullptr);
    EXPECT_EQ(texts->Render("", -5, "Play", 0), nullptr);
    // Not an empty string, but its lines hold nothing to draw.
    EXPECT_EQ(texts->Render("", pixelSize, "\n", 0), nullptr);
    // The bytes FF and FE are never valid UTF-8; the readable rest must still produce a texture.
    EXPECT_NE(texts->Render("", pixelSize, "\xFF\xFE broken", 0), nullptr);
}

class FontFallbackTest : public TextRendererTest {
protected:
    void SetUp() override {
        TextRendererTest::SetUp();
        std::filesystem::create_directories(folder / "empty");
        std::filesystem::create_directories(folder / "some");
    }
    // Must stay declared before `folder`, which is initialised from it; members are built in
    // declaration order.
    const engine::TemporaryFolder temp{"berrova-fonts"};
    const std::filesystem::path folder = temp.Path();
};

TEST_F(FontFallbackTest, AMissingFontFallsBackWithOneLogLine) {
    // only the Naskh face is here, in a sub-folder the search has to find
    std::filesystem::create_directories(folder / "some" / "deep");
    std::filesystem::copy_file("/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf",
                               folder / "some" / "deep" / "NotoNaskhArabic-Regular.ttf");
    // Set up before the locator, so that whatever it logs from construction on is counted.
    engine::LogCapture log;
    FontLocator locator({folder / "empty"}, {folder / "some"});
    // Asking repeatedly must give the same face each time, yet leave a single line in the log.
    for (int i = 0; i < 3; ++i) {
        const std::optional<FontFace> face = locator.Find(FontFamily::Arabic, false);
        ASSERT_TRUE(face.has_value());
        EXPECT_EQ(face->file.filename(), "NotoNaskhArabic-Regular.ttf");
    }
    EXPECT_EQ(log.Lines().size(), 1u);
    // The line names the font that was wanted, not the Naskh file used in its place.
    EXPECT_TRUE(log.Contains("NotoSansArabic-Regular.ttf"));
}

TEST_F(FontFallbackTest, NoFontAtAllDrawsNothingAndReportsOnce) {
    engine::LogCapture log;
    // No font files by id and only an empty folder to search, so every family lookup fails.
    TextRenderer bare(renderer, {}, FontLocator({folder / "empty"}, {folder / "empty"}));
    bare.SetLanguage(LanguageType::Thai);
    for (int frame = 0; frame < 3; ++frame) {
        // Mixes Thai and Latin, so neither script may yield a texture.
        EXPECT_EQ(bare.Render("", pixelSize, "\u0E01\u0E34 Play", 0), nullptr);
        bare.EndFrame();
    }
    EXPECT_FALSE(bare.HasGlyph(FontFamily::Thai, "", pixelSize, 0x0E01));
    // Three frames and the HasGlyph call together log one error per family; repeated lookups add
    // none.
    EXPECT_EQ(log.Count(spdlog::level::err), fontFamilyCount) << "one line per family looked for";
}

TEST_F(FontFallbackTest, ScriptsWithoutTheirFontUseAnotherThatHasTheGlyphs) {
    // DejaVu Sans has Latin and Arabic letters: with no other font, Arabic still shows
    TextRenderer dejavu(renderer, {{"", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}},
                        FontLocator({folder / "empty"}, {folder / "empty"}));
    engine::LogCapture log;
    dejavu.SetLanguage(LanguageType::Arabic);
    const std::string arabic(TextMaster().GetText(TextCode::Play, LanguageType::Arabic));
    EXPECT_NE(dejavu.Render("", pixelSize, arabic, 0), nullptr);
    // DejaVu Sans was given as the regular font, not as the Arabic one, so an empty result shows
    // the glyph check accepts a substitute font too.
    EXPECT_EQ(EncodeUtf8(dejavu.MissingGlyphs("", pixelSize, arabic)), "");
}

}  // namespace
}  // namespace berrova
