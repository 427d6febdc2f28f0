// Lays out the lines of a word picture with a font and turns every glyph outline into SVG
// path data, in picture units with y down and each line's baseline at its own height.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "word_table.h"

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

// Opens font faces on first use and keeps them for the rest of the run.
class FontShelf {
public:
    explicit FontShelf(std::string fontsFolder);
    ~FontShelf();
    FontShelf(const FontShelf&) = delete;
    FontShelf& operator=(const FontShelf&) = delete;

    // Letters the picture's lines, each centred on x = centreX, baselines LineHeight apart
    // starting at y = baseline. False with a message when the font cannot be opened or lacks
    // a glyph.
    bool Letter(const WordPicture& picture, double centreX, double baseline, Lettering& out, std::string& error);

private:
    struct Face;
    Face* Open(const std::string& file, int faceIndex, std::string& error);

    std::string folder_;
    void* library_ = nullptr;  // FT_Library
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
};

// Distance between the baselines of two lines of a picture.
double LineHeight(const WordPicture& picture);

// A number as the pictures write it: at most two decimals, no trailing zeros, never "-0".
std::string FormatNumber(double value);

}  // namespace berrova::text_art
