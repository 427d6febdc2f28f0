// The table of word pictures: one row per picture, the name of its words in the text tables and
// how they are lettered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace berrova::text_art {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

enum class Plate { None, Pill, Ribbon };

struct WordPicture {
    std::string id;                  // picture id of the English lettering under assets/, e.g. "hud/ready"
    std::string words;               // name of the text in data/text: a text code or one of the HUD's words
    double size = 0.0;               // em size in picture units
    Rgb fillTop, fillBottom;         // top-lit fill: colour at the top and bottom of each line
    Rgb outline;
    double outlineWidth = 0.0;       // visible outline width outside the letters
    Plate plate = Plate::None;
    double widest = 0.0;             // most picture units the letters may span (0: no limit)
    double shiftX = 0.0;             // letters moved right of the canvas centre (left when negative)
    int row = 0;                     // line of the table file, for messages
};

struct WordTable {
    std::vector<WordPicture> pictures;
    std::vector<std::string> errors;  // one message per bad row, "line N: ..."
};

// Reads the table text. Columns, separated by tabs: id, words, size, fill top, fill bottom,
// outline colour, outline width, plate (none, pill or ribbon), widest, and optionally a shift
// of the letters from the canvas centre, for pictures whose centre must stay where the game
// anchors them. Blank lines and lines starting with # are skipped. A bad row is reported in
// errors and left out; the good rows are kept.
WordTable ParseWordTable(std::string_view text);

// "#RRGGBB" as upper-case hex, the way the pictures write colours.
std::string ToHex(Rgb colour);

}  // namespace berrova::text_art
