#pragma once
// What the renderer needs to know about a character: which writing system it belongs to (to pick
// a font), which way it runs (for right-to-left lines), and whether a line may break around it.
#include <cstdint>
#include <string>
#include <string_view>

namespace berrova {

enum class Script {
    Common,  // spaces, digits, punctuation, symbols: shown in the font of the text around them
    Latin,   // Latin, Greek and Cyrillic letters, Vietnamese included
    Hangul,
    Kana,
    Han,
    Thai,
    Arabic,
};

// Bidirectional class, reduced to what game texts need.
enum class BidiClass {
    LeftToRight,  // letters of every script but Arabic
    RightToLeft,  // Arabic letters
    Number,       // digits: always read left to right, also inside Arabic text
    Neutral,      // spaces, punctuation: take the direction of the text around them
};

Script ScriptOf(char32_t c);
BidiClass BidiClassOf(char32_t c);

// A mark drawn on the character before it (Thai vowels and tone marks, Arabic harakat, combining
// accents): never separated from that character.
bool IsCombiningMark(char32_t c);
// Characters that may not start a line (closing brackets, CJK full stops, small kana).
bool IsNoBreakBefore(char32_t c);

// UTF-8 to code points and back. A malformed byte decodes as U+FFFD, never read past the end.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// The four-letter ISO 15924 tag HarfBuzz shapes a script with.
const char* ScriptTag(Script script);

}  // namespace berrova
