#include "lettering.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

namespace berrova::text_art {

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
    if (other.empty) return;
    Add(other.minX, other.minY);
    Add(other.maxX, other.maxY);
}

double LineHeight(const WordPicture& picture) { return picture.size * 1.2; }

std::string FormatNumber(double value) {
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0.0) rounded = 0.0;  // drops the sign of -0
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 2);
    std::string text(buffer, result.ptr);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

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
    std::string* path;
    Box* ink;
    double originX, originY;
    bool open = false;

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

FontShelf::FontShelf(std::string fontsFolder) : folder_(std::move(fontsFolder)) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) library_ = library;
}

FontShelf::~FontShelf() {
    faces_.clear();
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

FontShelf::Face* FontShelf::Open(const std::string& file, int faceIndex, std::string& error) {
    const auto key = std::make_pair(file, faceIndex);
    if (auto found = faces_.find(key); found != faces_.end()) return found->second.get();
    if (!library_) {
        error = "FreeType could not start";
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    const std::string path = folder_ + "/" + file;
    if (FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), faceIndex, &face->face) != 0) {
        face->face = nullptr;
        error = "cannot open font " + path + " face " + std::to_string(faceIndex);
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face->face)) {
        error = "font " + path + " has no outlines";
        return nullptr;
    }
    return faces_.emplace(key, std::move(face)).first->second.get();
}

bool FontShelf::Letter(const WordPicture& picture, double centreX, double baseline, Lettering& out,
                       std::string& error) {
    out = {};
    Face* face = Open(picture.fontFile, picture.faceIndex, error);
    if (!face) return false;
    FT_Face ft = face->face;
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(std::lround(picture.size * kUnits));
    if (FT_Set_Char_Size(ft, 0, size, 72, 72) != 0) {
        error = "cannot set font size " + FormatNumber(picture.size);
        return false;
    }
    hb_font_t* font = hb_ft_font_create_referenced(ft);
    hb_ft_font_set_load_flags(font, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    hb_buffer_t* buffer = hb_buffer_create();

    const double lineHeight = LineHeight(picture);
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;

    bool ok = true;
    for (std::size_t l = 0; l < picture.lines.size() && ok; ++l) {
        const std::string& text = picture.lines[l];
        hb_buffer_reset(buffer);
        hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);

        double advance = 0.0;
        for (unsigned i = 0; i < count; ++i) advance += positions[i].x_advance / kUnits;

        LetteredLine line;
        const double lineBase = baseline + lineHeight * static_cast<double>(l);
        double pen = centreX - advance / 2.0;
        for (unsigned i = 0; i < count && ok; ++i) {
            if (infos[i].codepoint == 0) {
                error = "font " + picture.fontFile + " has no glyph for a character of \"" + text + "\"";
                ok = false;
                break;
            }
            if (FT_Load_Glyph(ft, infos[i].codepoint, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
                ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
                error = "cannot load a glyph of \"" + text + "\"";
                ok = false;
                break;
            }
            PathSink sink{&line.path, &line.ink, pen + positions[i].x_offset / kUnits,
                          lineBase - positions[i].y_offset / kUnits};
            FT_Outline_Decompose(&ft->glyph->outline, &funcs, &sink);
            if (sink.open) sink.Command('Z');
            pen += positions[i].x_advance / kUnits;
        }
        out.ink.Add(line.ink);
        out.lines.push_back(std::move(line));
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    return ok;
}

}  // namespace berrova::text_art
