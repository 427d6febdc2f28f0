// Lays out the lines of a word picture in the fonts of its language and turns every glyph
// outline into SVG path data, in picture units with y down and each line's baseline at its own
// height. Fonts, scripts and direction follow the game's own text drawing (app/font_table.h,
// app/font_layout.h): Arabic is joined and runs right to left with its numbers left to right,
// Thai marks sit on their letters, CJK takes the Noto face of its language.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/font_table.h"
#include "definitions/data_master.h"

namespace berrova::text_art {

struct Box {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool empty = true;
    void Add(double x, double y);
    void Add(const Box& other);
    double Width() const { return empty ? 0.0 : maxX - minX; }
    double Height() const { return empty ? 0.0 : maxY - minY; }
};

struct LetteredLine {
    std::string path;  // SVG path data of every glyph of the line
    Box ink;           // bounds of the outline points (control points included)
};

struct Lettering {
    std::vector<LetteredLine> lines;
    Box ink;  // every line
};

// What to letter: the lines, the language they are in and the em size.
struct Letters {
    std::vector<std::string> lines;
    DataMaster::LanguageType language = DataMaster::LanguageType::English;
    double size = 0.0;
};

// Finds the bold Noto faces under a fonts folder, opens them on first use and keeps them for the
// rest of the run.
class FontShelf {
public:
    explicit FontShelf(std::string fontsFolder);
    ~FontShelf();
    FontShelf(const FontShelf&) = delete;
    FontShelf& operator=(const FontShelf&) = delete;

    // Letters the lines, each centred on x = centreX, baselines LineHeight apart starting at
    // y = baseline. False with a message when a font cannot be found or no font has a glyph.
    bool Letter(const Letters& letters, double centreX, double baseline, Lettering& out, std::string& error);

private:
    struct Face;
    Face* Open(FontFamily family, std::string& error);
    bool HasGlyph(FontFamily family, char32_t c);

    std::string folder_;
    FontLocator locator_;
    void* library_ = nullptr;  // FT_Library
    std::map<FontFamily, std::unique_ptr<Face>> faces_;
};

// Distance between the baselines of two lines lettered at this em size.
double LineHeight(double size);

// A number as the pictures write it: at most two decimals, no trailing zeros, never "-0".
std::string FormatNumber(double value);

}  // namespace berrova::text_art
