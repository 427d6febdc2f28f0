/*
 * FontShelf::Letter decodes each line, lets LayOutText split it into runs, shapes the runs with
 * HarfBuzz and walks the FreeType outline of each glyph into SVG path text and ink bounds.
 * ChooseFamily picks the font of a character by asking HasGlyph, and Open supplies the faces,
 * which stay cached between calls. Two things are shared and overwritten: the size set on a cached
 * face, and the one HarfBuzz buffer of a call. Each run is therefore shaped again right before its
 * glyphs are drawn.
 */
#include "lettering.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include "app/font_layout.h"
#include "app/font_script.h"

namespace berrova::text_art {

// The first point sets both corners; otherwise the default zeros would stretch every box to the
// origin.
void Box::Add(double x, double y) {
    if (empty) {
        minX = maxX = x;
        minY = maxY = y;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

void Box::Add(const Box& other) {
    // The zeros of an empty box are not a point, so it must not widen this one.
    if (other.empty) return;
    Add(other.minX, other.minY);
    Add(other.maxX, other.maxY);
}

double LineHeight(double size) { return size * 1.2; }

// Rounds to hundredths, writes two fixed decimals and strips what is not needed: 12.5 goes through
// "12.50" to "12.5", and -0.004 becomes "0". to_chars ignores the locale, so the decimal sign is a
// point, as SVG needs.
std::string FormatNumber(double value) {
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;  // drops the sign of -0
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 2);
    // The two decimals guarantee a point, which stops the stripping of zeros: 100 goes through
    // "100.00" and "100." to "100".
    std::string text(buffer, result.ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// Owns one FreeType face; a null face is allowed, so a failed open cleans up by itself.
struct FontShelf::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

namespace {

constexpr double kUnits = 64.0;  // FreeType's 26.6 fixed point

// Collects one glyph's contours, offset to its pen position.
struct PathSink {
    // Both belong to the line being lettered and gather all its glyphs; the sink itself lasts for
    // one glyph.
    std::string* path;
    Box* ink;
    double originX, originY;
    // True once a contour has begun and so needs a closing Z.
    bool open = false;

    // FreeType's y grows upwards and the picture's downwards, hence the minus: the point (128,
    // 640) with origin (10, 100) is written as "12 90".
    void Point(const FT_Vector* v) {
        const double x = originX + static_cast<double>(v->x) / kUnits;
        const double y = originY - static_cast<double>(v->y) / kUnits;
        ink->Add(x, y);
        *path += FormatNumber(x);
        *path += ' ';
        *path += FormatNumber(y);
    }
    void Command(char c) {
        if (!path->empty()) *path += ' ';
        *path += c;
    }
};

PathSink& Sink(void* user) { return *static_cast<PathSink*>(user); }

// FreeType reports no end of a contour, so the start of the next one closes the one before. The
// last contour is closed by Letter.
int MoveTo(const FT_Vector* to, void* user) {
    PathSink& s = Sink(user);
    if (s.open) s.Command('Z');
    s.Command('M');
    s.Point(to);
    s.open = true;
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    PathSink& s = Sink(user);
    s.Command('L');
    s.Point(to);
    // Zero tells FreeType to continue; any other value would stop the walk through the outline.
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    PathSink& s = Sink(user);
    s.Command('Q');
    s.Point(control);
    *s.path += ' ';
    s.Point(to);
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    PathSink& s = Sink(user);
    s.Command('C');
    s.Point(c1);
    *s.path += ' ';
    s.Point(c2);
    *s.path += ' ';
    s.Point(to);
    return 0;
}

}  // namespace

FontShelf::FontShelf(std::string fontsFolder)
    : folder_(std::move(fontsFolder)),
      locator_({folder_ + "/truetype/noto", folder_ + "/opentype/noto", folder_ + "/truetype/dejavu"}, {folder_}) {
    // On failure library_ stays null, and Open reports it when a face is first wanted.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) library_ = library;
}

FontShelf::~FontShelf() {
    // The faces must go before the library: FT_Done_FreeType frees the faces it still holds, and
    // FT_Done_Face would then run on freed memory.
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Returns a face the shelf owns, or null with a message in error. A null entry in the map marks a
// family that failed before and is not tried again.
FontShelf::Face* FontShelf::Open(FontFamily family, std::string& error) {
    if (auto found = faces_.find(family); found != faces_.end()) {
        if (!found->second) error = std::string("no font for ") + FontFamilyName(family) + " text under " + folder_;
        return found->second.get();
    }
    std::unique_ptr<Face>& slot = faces_[family];  // a failure is remembered too
    if (!library_) {
        error = "FreeType could not start";
        return nullptr;
    }
    const std::optional<FontFace> file = locator_.Find(family, true);
    if (!file) {
        error = std::string("no font for ") + FontFamilyName(family) + " text under " + folder_;
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    // A face without outlines is refused, since there would be no path to write. On this way out
    // the local face is freed and the slot stays null.
    if (FT_New_Face(static_cast<FT_Library>(library_), file->file.string().c_str(), file->faceIndex, &face->face) != 0 ||
        !FT_IS_SCALABLE(face->face)) {
        error = "cannot open font " + file->file.string() + " face " + std::to_string(file->faceIndex);
        return nullptr;
    }
    slot = std::move(face);
    return slot.get();
}

// Glyph index 0 means the font lacks the character. The message is dropped because a missing
// family here just means trying the next one, while text in Letter's error would end the
// lettering.
bool FontShelf::HasGlyph(FontFamily family, char32_t c) {
    std::string ignored;
    Face* face = Open(family, ignored);
    return face && FT_Get_Char_Index(face->face, static_cast<FT_ULong>(c)) != 0;
}

namespace {

// The font of each character, as the game's text drawing picks it: the family of its script,
// for common characters the font before them, else the language's own family, else the first
// family that has the glyph.
int ChooseFamily(char32_t c, int previous, FontFamily own, FontFamily han,
                 const std::function<bool(FontFamily, char32_t)>& has) {
    // When the script's own family lacks the glyph, the search goes on with the language's family
    // and skips the previous font. A negative previous means there is no font before this
    // character.
    if (const std::optional<FontFamily> family = FamilyOfScript(ScriptOf(c), han)) {
        if (has(*family, c)) return static_cast<int>(*family);
    } else if (previous >= 0 && has(static_cast<FontFamily>(previous), c)) {
        return previous;
    }
    if (has(own, c)) return static_cast<int>(own);
    if (has(han, c)) return static_cast<int>(han);
    for (int f = 0; f < fontFamilyCount; ++f) {
        if (has(static_cast<FontFamily>(f), c)) return f;
    }
    // No family has the glyph: shaping then yields glyph 0, which Letter reports.
    return static_cast<int>(own);
}

}  // namespace

// The error text must be empty on entry, because any text in it after the layout counts as a
// failure. When the result is false, out may hold part of the lines.
bool FontShelf::Letter(const Letters& letters, double centreX, double baseline, Lettering& out, std::string& error) {
    out = {};
    // In 1/64 units: a size of 48 becomes 3072. At the 72 dpi used below, one point is one picture
    // unit.
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(std::lround(letters.size * kUnits));
    // The shaping buffer and the HarfBuzz fonts made for this call, freed on every way out.
    struct Shaper {
        hb_buffer_t* buffer = hb_buffer_create();
        std::vector<hb_font_t*> fonts;
        ~Shaper() {
            hb_buffer_destroy(buffer);
            for (hb_font_t* font : fonts) hb_font_destroy(font);
        }
    } shaper;
    hb_buffer_t* buffer = shaper.buffer;
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;

    // Shapes one run in its font at the letters' size; null glyph infos when the font is missing.
    struct Shaped {
        FT_Face face = nullptr;
        unsigned count = 0;
        const hb_glyph_info_t* infos = nullptr;
        const hb_glyph_position_t* positions = nullptr;
        double advance = 0.0;
    };
    // The infos and positions point into the shared buffer, so a Shaped is valid only until the
    // next call of this lambda.
    auto shape = [&](const LayoutRun& run, Shaped& shaped) {
        const FontFamily family = static_cast<FontFamily>(run.font);
        Face* face = Open(family, error);
        if (!face) return false;
        // Set on every call, since the cached face may carry the size of an earlier lettering, and
        // before the HarfBuzz font is made, which takes its scale from the face.
        if (FT_Set_Char_Size(face->face, 0, size, 72, 72) != 0) {
            error = "cannot set font size " + FormatNumber(letters.size);
            return false;
        }
        hb_font_t* font = hb_ft_font_create_referenced(face->face);
        hb_ft_font_set_load_flags(font, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        shaper.fonts.push_back(font);
        hb_buffer_reset(buffer);
        hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(run.text.data()), static_cast<int>(run.text.size()),
                            0, static_cast<int>(run.text.size()));
        hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        // A run of common characters, such as digits alone, has no script of its own and is shaped
        // under its font's script.
        const char* tag = run.script == Script::Common ? FamilyScriptTag(family) : ScriptTag(run.script);
        hb_buffer_set_script(buffer, hb_script_from_string(tag, -1));
        hb_shape(font, buffer, nullptr, 0);
        shaped.face = face->face;
        shaped.infos = hb_buffer_get_glyph_infos(buffer, &shaped.count);
        shaped.positions = hb_buffer_get_glyph_positions(buffer, &shaped.count);
        shaped.advance = 0.0;
        for (unsigned i = 0; i < shaped.count; ++i) shaped.advance += shaped.positions[i].x_advance / kUnits;
        return true;
    };

    const FontFamily own = FamilyOfLanguage(letters.language);
    const auto has = [this](FontFamily family, char32_t c) { return HasGlyph(family, c); };
    const double lineHeight = LineHeight(letters.size);
    bool ok = true;
    for (std::size_t l = 0; l < letters.lines.size() && ok; ++l) {
        const std::u32string text = DecodeUtf8(letters.lines[l]);
        const FontFamily han = HanFamilyOf(text, letters.language);
        LayoutFonts layoutFonts;
        layoutFonts.fontOf = [&](char32_t c, int previous) { return ChooseFamily(c, previous, own, han, has); };
        // This callback cannot report a failure, so it returns 0 and leaves the message in error,
        // which is checked right after the layout.
        layoutFonts.widthOf = [&](const LayoutRun& run) {
            Shaped shaped;
            return shape(run, shaped) ? static_cast<int>(std::lround(shaped.advance)) : 0;
        };
        const TextLayout layout = LayOutText(text, IsRightToLeft(letters.language), layoutFonts, 0);
        if (!error.empty()) return false;

        LetteredLine line;
        // With size 50 and baseline 100, the lines sit at 100, 160, 220 and so on.
        const double lineBase = baseline + lineHeight * static_cast<double>(l);
        for (const LayoutLine& laid : layout.lines) {
            // The width of the line in picture units, from the same shaping as the glyphs below.
            double width = 0.0;
            for (const LayoutRun& run : laid.runs) {
                Shaped shaped;
                if (!shape(run, shaped)) return false;
                width += shaped.advance;
            }
            double pen = centreX - width / 2.0;
            for (const LayoutRun& run : laid.runs) {
                Shaped shaped;
                // Shaped again because the buffer now holds the last run measured above.
                if (!shape(run, shaped)) return false;
                for (unsigned i = 0; i < shaped.count && ok; ++i) {
                    // After shaping, codepoint holds a glyph index and no longer a character; 0 is
                    // the missing glyph.
                    if (shaped.infos[i].codepoint == 0) {
                        error = "no font has a glyph for a character of \"" + letters.lines[l] + "\"";
                        ok = false;
                        break;
                    }
                    if (FT_Load_Glyph(shaped.face, shaped.infos[i].codepoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
                        shaped.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
                        error = "cannot load a glyph of \"" + letters.lines[l] + "\"";
                        ok = false;
                        break;
                    }
                    // The offsets move this glyph alone, as for a mark over its letter; the pen
                    // moves on by the advance only.
                    PathSink sink{&line.path, &line.ink, pen + shaped.positions[i].x_offset / kUnits,
                                  lineBase - shaped.positions[i].y_offset / kUnits};
                    FT_Outline_Decompose(&shaped.face->glyph->outline, &funcs, &sink);
                    // A space has no contour, so nothing was opened and nothing is closed.
                    if (sink.open) sink.Command('Z');
                    // HarfBuzz returns right-to-left runs in visual order, so the pen moves
                    // rightwards for them too.
                    pen += shaped.positions[i].x_advance / kUnits;
                }
            }
        }
        out.ink.Add(line.ink);
        // A blank line is kept with an empty path, so the index of a line here matches its index
        // in letters.lines.
        out.lines.push_back(std::move(line));
    }
    return ok;
}

}  // namespace berrova::text_art
