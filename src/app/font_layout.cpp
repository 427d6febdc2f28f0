/*
 * Splits text at line feeds and lays each paragraph out as lines of runs, the runs ordered from
 * left to right as seen. A paragraph's direction is settled first, then its characters get levels
 * and fonts once, and the line breaker measures ranges of them against the wrap width. Runs are
 * put in visual order only after a line's ends are known, because the reordering works on one line
 * at a time. Fonts and widths come from the caller through LayoutFonts.
 */
#include "app/font_layout.h"

#include <algorithm>

namespace berrova {
namespace {

struct Glyph {
    char32_t c;
    int font;
    int level;  // even: left to right, odd: right to left
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0; }

// Lets a line break on either side of these characters without a space, though MayBreakBefore asks
// IsNoBreakBefore first.
bool BreaksAnywhere(char32_t c) {
    const Script script = ScriptOf(c);
    return script == Script::Han || script == Script::Kana || c == 0x3001 || c == 0x3002 || c == 0xFF0C;
}

// Embedding levels of a paragraph: 0/1 for the paragraph direction, one or two above for the
// pieces that run the other way (numbers inside right-to-left text sit at an even level above).
std::vector<int> ResolveLevels(std::u32string_view text, bool rtl) {
    const int base = rtl ? 1 : 0;
    std::vector<BidiClass> classes(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) classes[i] = BidiClassOf(text[i]);
    // The direction each character gives the neutrals around it (-1: none). A number counts as
    // left to right after a left-to-right letter or at the start of a left-to-right paragraph,
    // otherwise as right to left; so "3 /5" stays as written in English.
    std::vector<int> strong(text.size(), -1);
    {
        // This pass is finished before any level is given, because a neutral looks ahead as well
        // as back.
        int letter = base;
        for (std::size_t i = 0; i < text.size(); ++i) {
            switch (classes[i]) {
                case BidiClass::LeftToRight: strong[i] = letter = 0; break;
                case BidiClass::RightToLeft: strong[i] = letter = 1; break;
                case BidiClass::Number: strong[i] = letter == 0 ? 0 : 1; break;
                case BidiClass::Neutral: break;
            }
        }
    }
    auto strongOf = [&](std::size_t i) { return strong[i]; };
    std::vector<int> levels(text.size(), base);
    int lastLetter = base;  // direction of the last letter, for numbers in left-to-right text
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (classes[i]) {
            case BidiClass::LeftToRight: levels[i] = rtl ? 2 : 0; lastLetter = 0; break;
            case BidiClass::RightToLeft: levels[i] = 1; lastLetter = 1; break;
            // After a right-to-left letter in left-to-right text the number moves with that
            // letter's stretch, yet its even level keeps its digits in reading order.
            case BidiClass::Number: levels[i] = (rtl || lastLetter == 1) ? 2 : 0; break;
            case BidiClass::Neutral: {
                int before = base;
                for (std::size_t k = i; k-- > 0;) {
                    if (const int s = strongOf(k); s >= 0) { before = s; break; }
                }
                int after = base;
                for (std::size_t k = i + 1; k < text.size(); ++k) {
                    if (const int s = strongOf(k); s >= 0) { after = s; break; }
                }
                // Neighbours that agree pull the neutral in: in a left-to-right paragraph a space
                // between two right-to-left words gets level 1, so both words move as one stretch.
                // Where they differ, it takes the paragraph's direction. Past either end of the
                // paragraph, that direction stands in for the missing neighbour.
                const int direction = before == after ? before : base;
                levels[i] = direction == 1 ? 1 : (rtl ? 2 : 0);
                break;
            }
        }
    }
    // a number between two right-to-left letters in left-to-right text keeps its level 2; a
    // neutral inside a number ("1,000") joins it
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        // Without this, "1,000" after a right-to-left letter in left-to-right text would have
        // levels 2, 1, 2 and show as "000,1". Only a single neutral joins, and a space never does.
        if (classes[i] == BidiClass::Neutral && classes[i - 1] == BidiClass::Number &&
            classes[i + 1] == BidiClass::Number && !IsSpace(text[i])) {
            levels[i] = levels[i - 1];
        }
    }
    return levels;
}

// Cuts the range into runs of one font and one level, still in reading order. `runLevels` must
// come in empty and grows in step with the runs.
std::vector<LayoutRun> Itemize(const std::vector<Glyph>& glyphs, std::size_t begin, std::size_t end,
                               std::vector<int>* runLevels) {
    std::vector<LayoutRun> runs;
    for (std::size_t i = begin; i < end; ++i) {
        const Glyph& g = glyphs[i];
        const bool rtl = (g.level % 2) == 1;
        // Levels are compared rather than directions, since 0 and 2 both run left to right but are
        // reordered differently.
        if (runs.empty() || runs.back().font != g.font || runLevels->back() != g.level) {
            runs.push_back(LayoutRun{{}, g.font, Script::Common, rtl, 0});
            runLevels->push_back(g.level);
        }
        runs.back().text.push_back(g.c);
        // The first character with a script of its own decides, so leading digits or spaces that
        // count as Common do not fix the run's script.
        if (runs.back().script == Script::Common) runs.back().script = ScriptOf(g.c);
    }
    return runs;
}

// Trailing spaces are not counted, so they never push a word onto the next line. The runs can stay
// in reading order, as their order does not change the sum.
int MeasureRange(const std::vector<Glyph>& glyphs, std::size_t begin, std::size_t end, const LayoutFonts& fonts) {
    while (end > begin && IsSpace(glyphs[end - 1].c)) --end;
    std::vector<int> levels;
    int width = 0;
    for (const LayoutRun& run : Itemize(glyphs, begin, end, &levels)) width += fonts.widthOf(run);
    return width;
}

LayoutLine MakeLine(const std::vector<Glyph>& glyphs, std::size_t begin, std::size_t end, const LayoutFonts& fonts,
                    bool trimTrailingSpace) {
    if (trimTrailingSpace) {
        while (end > begin && IsSpace(glyphs[end - 1].c)) --end;
    }
    std::vector<int> levels;
    LayoutLine line;
    line.runs = Itemize(glyphs, begin, end, &levels);
    // reverse every stretch at or above each level, from the highest down to the lowest odd one
    const int highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    // Starting above the highest level leaves the reversing loop nothing to do when no run goes
    // right to left.
    int lowestOdd = highest + 1;
    for (int level : levels) {
        if (level % 2 == 1) lowestOdd = std::min(lowestOdd, level);
    }
    std::vector<std::size_t> order(line.runs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Runs A, B, 12, C with levels 0, 1, 2, 1: level 2 reverses 12 alone, then level 1 reverses B
    // 12 C, giving A, C, 12, B. The characters inside a run stay in reading order.
    for (int level = highest; level >= lowestOdd; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && levels[order[j]] >= level) ++j;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    std::vector<LayoutRun> visual;
    visual.reserve(order.size());
    for (std::size_t index : order) {
        // `order` holds each index once, so no run is moved from twice.
        LayoutRun run = std::move(line.runs[index]);
        run.width = fonts.widthOf(run);
        line.width += run.width;
        visual.push_back(std::move(run));
    }
    line.runs = std::move(visual);
    return line;
}

// Needs `i` to be at least 1. Refusing a break before a space keeps spaces at the end of the line
// they follow, where they are trimmed.
bool MayBreakBefore(const std::vector<Glyph>& glyphs, std::size_t i) {
    const char32_t before = glyphs[i - 1].c;
    const char32_t c = glyphs[i].c;
    if (IsNoBreakBefore(c) || IsSpace(c)) return false;
    return IsSpace(before) || BreaksAnywhere(before) || BreaksAnywhere(c);
}

void LayOutParagraph(std::u32string_view paragraph, bool rtl, const LayoutFonts& fonts, int wrapWidth,
                     std::vector<LayoutLine>& lines) {
    const std::vector<int> levels = ResolveLevels(paragraph, rtl);
    std::vector<Glyph> glyphs(paragraph.size());
    int previousFont = -1;
    for (std::size_t i = 0; i < paragraph.size(); ++i) {
        // Each choice of font is given the one before it, so the characters must be taken in
        // order.
        glyphs[i] = Glyph{paragraph[i], fonts.fontOf(paragraph[i], previousFont), levels[i]};
        previousFont = glyphs[i].font;
    }
    // Without a wrap width the paragraph stays one line and keeps its trailing spaces.
    if (wrapWidth <= 0) {
        lines.push_back(MakeLine(glyphs, 0, glyphs.size(), fonts, false));
        return;
    }
    std::size_t start = 0;
    while (start < glyphs.size()) {
        if (MeasureRange(glyphs, start, glyphs.size(), fonts) <= wrapWidth) {
            lines.push_back(MakeLine(glyphs, start, glyphs.size(), fonts, true));
            return;
        }
        // Zero can stand for no break found, because a real one lies after `start`.
        std::size_t breakAt = 0;
        for (std::size_t i = start + 1; i < glyphs.size(); ++i) {
            if (!MayBreakBefore(glyphs, i)) continue;
            // Stops at the first break whose line is too wide, leaving `breakAt` at the last one
            // that fitted.
            if (MeasureRange(glyphs, start, i, fonts) > wrapWidth) break;
            breakAt = i;
        }
        if (breakAt == 0) {  // no word fits: break between characters, at least one per line
            // The first character is taken even when wider than the wrap width, so every turn of
            // the loop moves `start` on. Combining marks stay with the character they follow, here
            // and below.
            breakAt = start + 1;
            while (breakAt < glyphs.size() && IsCombiningMark(glyphs[breakAt].c)) ++breakAt;
            for (std::size_t i = breakAt + 1; i < glyphs.size(); ++i) {
                if (IsCombiningMark(glyphs[i].c)) continue;
                if (MeasureRange(glyphs, start, i, fonts) > wrapWidth) break;
                breakAt = i;
            }
        }
        lines.push_back(MakeLine(glyphs, start, breakAt, fonts, true));
        // Spaces at the break belong to neither line. Those that open the paragraph are kept.
        start = breakAt;
        while (start < glyphs.size() && IsSpace(glyphs[start].c)) ++start;
    }
}

}  // namespace

// The first letter with a direction decides; numbers and neutrals before it are passed over, and a
// paragraph without such a letter follows the language.
bool ParagraphIsRightToLeft(std::u32string_view paragraph, bool languageRightToLeft) {
    for (char32_t c : paragraph) {
        switch (BidiClassOf(c)) {
            case BidiClass::RightToLeft: return true;
            case BidiClass::LeftToRight: return false;
            default: break;
        }
    }
    return languageRightToLeft;
}

TextLayout LayOutText(std::u32string_view text, bool languageRightToLeft, const LayoutFonts& fonts, int wrapWidth) {
    TextLayout layout;
    bool first = true;
    std::size_t begin = 0;
    // The equality lets a last empty paragraph through: "a\n" gives two lines and an empty text
    // gives one.
    while (begin <= text.size()) {
        std::size_t end = text.find(U'\n', begin);
        if (end == std::u32string_view::npos) end = text.size();
        std::u32string_view paragraph = text.substr(begin, end - begin);
        if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
        const bool rtl = ParagraphIsRightToLeft(paragraph, languageRightToLeft);
        // The layout as a whole takes the first paragraph's direction, even when later ones
        // differ.
        if (first) layout.rightToLeft = rtl;
        first = false;
        if (paragraph.empty()) {
            // Added here because the wrapping loop in LayOutParagraph would add no line for an
            // empty paragraph.
            layout.lines.push_back({});
        } else {
            LayOutParagraph(paragraph, rtl, fonts, wrapWidth, layout.lines);
        }
        begin = end + 1;
    }
    return layout;
}

}  // namespace berrova
