/*
 * Checks LayOutText and the UTF-8 helpers with made-up font callbacks, so no result depends on a
 * real font file. Text goes in with a language direction, the callbacks and a wrap width, and
 * comes back as lines of runs. Two helpers flatten those lines into what a reader sees from left
 * to right, which the ordering and wrapping tests compare; the font-splitting test looks at the
 * runs themselves.
 */
#include "app/font_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace berrova {
namespace {

// One font, every character 10 pixels wide: what is left to check is the order and the breaks.
LayoutFonts EvenFonts() {
    LayoutFonts fonts;
    fonts.fontOf = [](char32_t, int) { return 0; };
    // Width counts code points, so a combining mark takes 10 pixels too and a wrap width of 30
    // holds three characters.
    fonts.widthOf = [](const LayoutRun& run) { return 10 * static_cast<int>(run.text.size()); };
    return fonts;
}

// The characters of a line in the order they appear on screen from left to right.
std::u32string OnScreen(const LayoutLine& line) {
    std::u32string out;
    for (const LayoutRun& run : line.runs) {
        std::u32string piece = run.text;
        // A run keeps its text in reading order even when it goes right to left, so its characters
        // are turned round here. The runs themselves are joined as given and must already be in
        // screen order.
        if (run.rightToLeft) std::reverse(piece.begin(), piece.end());
        out += piece;
    }
    return out;
}

std::vector<std::u32string> Lines(const TextLayout& layout) {
    std::vector<std::u32string> lines;
    for (const LayoutLine& line : layout.lines) lines.push_back(OnScreen(line));
    return lines;
}

// Arabic letters alef, beh, teh, theh, jeem, hah.
constexpr char32_t A = 0x0627, B = 0x0628, T = 0x062A, TH = 0x062B, J = 0x062C, H = 0x062D;

struct OrderCase {
    const char* name;
    std::u32string text;
    bool languageRightToLeft;
    std::u32string onScreen;
    bool paragraphRightToLeft;
};

TEST(FontLayoutTest, ArabicRunsRightToLeftAndNumbersAndLatinKeepTheirOrder) {
    const std::u32string abt = {A, B, T};
    const std::u32string tba = {T, B, A};
    const std::u32string thjh = {TH, J, H};
    const std::u32string hjth = {H, J, TH};
    // Digits keep their order inside a number, but separate numbers follow the paragraph: right to
    // left, "12 / 30" shows as "30 / 12", while "3/5" without spaces is one number and is not
    // swapped.
    const std::vector<OrderCase> cases = {
        {"latin stays as written", U"Score 100!", false, U"Score 100!", false},
        {"arabic word is mirrored", abt, true, tba, true},
        {"two arabic words swap places", abt + U" " + thjh, true, hjth + U" " + tba, true},
        {"number after arabic reads left to right", abt + U" 123", true, U"123 " + tba, true},
        {"thousands separator stays in the number", abt + U" 1,000", true, U"1,000 " + tba, true},
        {"latin word inside arabic", abt + U" OK " + thjh, true, hjth + U" OK " + tba, true},
        {"arabic word inside latin", U"Hi " + abt + U"!", false, U"Hi " + tba + U"!", false},
        {"first letter decides over the language", U"Stage " + abt, true, U"Stage " + tba, false},
        {"no letters: the language decides", U"12 / 30", true, U"30 / 12", true},
        {"no letters in a left-to-right language", U"12 / 30", false, U"12 / 30", false},
        {"a slash after a space stays after it", U"3 /5", false, U"3 /5", false},
        {"latin then a number and a sign", U"Level 3 -5", false, U"Level 3 -5", false},
        {"a count without spaces is one number", U"3/5", true, U"3/5", true},
        {"a count without spaces after arabic", abt + U" 3/5", true, U"3/5 " + tba, true},
    };
    for (const OrderCase& c : cases) {
        const TextLayout layout = LayOutText(c.text, c.languageRightToLeft, EvenFonts(), 0);
        ASSERT_EQ(layout.lines.size(), 1u) << c.name;
        EXPECT_EQ(OnScreen(layout.lines[0]), c.onScreen) << c.name;
        // The paragraph's direction can differ from the language's: "Stage" followed by Arabic is
        // left to right even when the language passed in is not.
        EXPECT_EQ(layout.rightToLeft, c.paragraphRightToLeft) << c.name;
    }
}

struct WrapCase {
    const char* name;
    std::u32string text;
    int wrapWidth;
    std::vector<std::u32string> lines;
};

TEST(FontLayoutTest, BreaksLinesAtNewlinesSpacesAndBetweenCjkCharacters) {
    const std::vector<WrapCase> cases = {
        {"no wrap width keeps one line", U"aaa bbb ccc", 0, {U"aaa bbb ccc"}},
        {"greedy at spaces", U"aaa bbb ccc", 75, {U"aaa bbb", U"ccc"}},
        {"a line exactly full", U"aaa bbb", 70, {U"aaa bbb"}},
        {"newline always breaks, empty lines kept", U"a\n\nb", 0, {U"a", U"", U"b"}},
        {"carriage return before newline dropped", U"a\r\nb", 0, {U"a", U"b"}},
        {"long word broken between letters", U"abcdefgh", 30, {U"abc", U"def", U"gh"}},
        {"kana break anywhere", U"あいうえお", 30, {U"あいう", U"えお"}},
        {"no line starts with a full stop", U"あいう。", 30, {U"あい", U"う。"}},
        {"no line starts with a small kana", U"あいっと", 30, {U"あいっ", U"と"}},
        {"spaces at the break vanish", U"ab    cd", 40, {U"ab", U"cd"}},
    };
    // At 75 pixels "aaa bbb" takes 70 and fits, while adding " ccc" would need 110. At 30 pixels
    // the three kana before a full stop would fit, but the third moves down so that the stop does
    // not start a line.
    for (const WrapCase& c : cases) {
        EXPECT_EQ(Lines(LayOutText(c.text, false, EvenFonts(), c.wrapWidth)), c.lines) << c.name;
    }
}

TEST(FontLayoutTest, ThaiMarksStayWithTheirLetterWhenAWordIsBroken) {
    // ko kai with sara i above, four times: 8 characters, 4 clusters
    std::u32string word;
    for (int i = 0; i < 4; ++i) word += U"\u0E01\u0E34";
    // Each cluster is 20 pixels wide and two need 40, so a width of 30 leaves one per line. A
    // break by characters alone would put three on a line and part a mark from its letter.
    const std::vector<std::u32string> lines = Lines(LayOutText(word, false, EvenFonts(), 30));
    ASSERT_EQ(lines.size(), 4u);
    for (const std::u32string& line : lines) EXPECT_EQ(line, U"\u0E01\u0E34");
}

TEST(FontLayoutTest, WrappedArabicStartsEachLineOnTheRight) {
    const std::u32string text = {A, B, T, U' ', TH, J, H};
    const TextLayout layout = LayOutText(text, true, EvenFonts(), 35);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(OnScreen(layout.lines[0]), (std::u32string{T, B, A}));
    EXPECT_EQ(OnScreen(layout.lines[1]), (std::u32string{H, J, TH}));
    // The three letters without the space at the break; counting that space would give 40.
    EXPECT_EQ(layout.lines[0].width, 30);
}

TEST(FontLayoutTest, RunsSplitWhereTheFontChangesAndCarryTheirWidth) {
    LayoutFonts fonts = EvenFonts();
    // digits in font 1, the rest in font 0; neutrals follow the font before them
    fonts.fontOf = [](char32_t c, int previous) {
        if (c >= U'0' && c <= U'9') return 1;
        if (c == U' ' && previous >= 0) return previous;
        return 0;
    };
    const TextLayout layout = LayOutText(U"ab 12 cd", false, fonts, 0);
    ASSERT_EQ(layout.lines.size(), 1u);
    const std::vector<LayoutRun>& runs = layout.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, U"ab ");
    EXPECT_EQ(runs[1].text, U"12 ");
    EXPECT_EQ(runs[1].font, 1);
    EXPECT_EQ(runs[2].text, U"cd");
    EXPECT_EQ(runs[0].script, Script::Latin);
    EXPECT_EQ(layout.lines[0].width, 80);
}

TEST(FontLayoutTest, Utf8RoundTripsAndMalformedBytesBecomeReplacementCharacters) {
    const std::string mixed = "a\xC3\xA9\xE0\xB8\x81\xF0\x9F\x8D\x93";  // a, e acute, ko kai, strawberry
    EXPECT_EQ(DecodeUtf8(mixed), (std::u32string{U'a', 0xE9, 0x0E01, 0x1F353}));
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(mixed)), mixed);
    // Every byte that cannot be part of a valid sequence gives its own U+FFFD, so the three bytes
    // of a surrogate give three. The literal before the letter a is split because a hex escape
    // would otherwise swallow that letter as another digit.
    const std::vector<std::pair<std::string, std::u32string>> malformed = {
        {"\xC3", {0xFFFD}},                      // cut short at the end
        {"\xE0\xB8" "a", {0xFFFD, 0xFFFD, U'a'}},  // cut short before a letter
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},          // overlong slash
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xFF", {0xFFFD}},
    };
    for (const auto& [bytes, expected] : malformed) EXPECT_EQ(DecodeUtf8(bytes), expected);
}

}  // namespace
}  // namespace berrova
