#pragma once
// Lays a text out in lines of runs: pieces drawn with one font in one direction, listed in the
// order they appear from left to right. Lines end at '\n' and, with a wrap width, where the next
// word would not fit. The fonts and the measuring are the caller's, so this stays plain logic.
//
// Direction: a paragraph runs right to left when its first letter is Arabic, left to right when it
// is any other letter, and as the language says when it has no letters. Inside it, Arabic words
// run right to left and other words and numbers left to right; spaces and punctuation between two
// pieces of the same direction take that direction, otherwise the paragraph's.
#include <functional>
#include <string>
#include <vector>

#include "app/font_script.h"

namespace berrova {

struct LayoutRun {
    std::u32string text;  // in reading order; a right-to-left run is drawn reversed by the shaper
    int font = 0;
    Script script = Script::Common;  // the first letter's script, for shaping
    bool rightToLeft = false;
    int width = 0;
};

struct LayoutLine {
    std::vector<LayoutRun> runs;  // left to right on screen
    int width = 0;
};

struct TextLayout {
    std::vector<LayoutLine> lines;
    bool rightToLeft = false;  // of the first paragraph: mirrors "left" and "right" alignment
};

struct LayoutFonts {
    // The font of a character, given the font of the character before it (-1 at a line start).
    std::function<int(char32_t c, int previousFont)> fontOf;
    // Width in pixels of a run drawn on one line.
    std::function<int(const LayoutRun& run)> widthOf;
};

// wrapWidth <= 0 breaks only at '\n'. A word longer than the wrap width is broken between
// characters (never before a combining mark).
TextLayout LayOutText(std::u32string_view text, bool languageRightToLeft, const LayoutFonts& fonts, int wrapWidth);

// Whether a paragraph starting this way runs right to left (see above).
bool ParagraphIsRightToLeft(std::u32string_view paragraph, bool languageRightToLeft);

}  // namespace berrova
