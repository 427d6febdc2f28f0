/*
 * Classifies characters by fixed code point ranges and converts text between UTF-8 and code
 * points. The direction class is built on the script and combining-mark tests, and the line-start
 * rule on the mark test, so moving a range in one of them also changes the answers built on it.
 * Nothing here keeps state between calls. Input outside the ranges still gets an answer: an
 * unlisted character counts as Common, and a malformed sequence or value becomes U+FFFD.
 */
#include "app/font_script.h"

#include <algorithm>
#include <array>

namespace berrova {
namespace {

// Both ends are inclusive, so a range is written with its last member, not one past it.
constexpr bool In(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

}  // namespace

Script ScriptOf(char32_t c) {
    if (In(c, 0xAC00, 0xD7A3) || In(c, 0x1100, 0x11FF) || In(c, 0x3130, 0x318F) || In(c, 0xA960, 0xA97F) ||
        In(c, 0xD7B0, 0xD7FF)) {
        return Script::Hangul;
    }
    if (In(c, 0x3040, 0x30FF) || In(c, 0x31F0, 0x31FF) || In(c, 0xFF66, 0xFF9F)) return Script::Kana;
    if (In(c, 0x4E00, 0x9FFF) || In(c, 0x3400, 0x4DBF) || In(c, 0xF900, 0xFAFF) || In(c, 0x20000, 0x2FA1F)) {
        return Script::Han;
    }
    if (In(c, 0x0E00, 0x0E7F)) return Script::Thai;
    if (In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) || In(c, 0xFB50, 0xFDFF) ||
        In(c, 0xFE70, 0xFEFF)) {
        // Arabic-Indic digits and the Arabic comma and full stop belong with the common characters
        if (In(c, 0x0660, 0x0669) || In(c, 0x06F0, 0x06F9) || c == 0x060C || c == 0x061F || c == 0x06D4) {
            return Script::Common;
        }
        return Script::Arabic;
    }
    if (In(c, 'A', 'Z') || In(c, 'a', 'z') || In(c, 0x00C0, 0x024F) || c == 0x00AA || c == 0x00BA ||
        In(c, 0x0370, 0x03FF) || In(c, 0x0400, 0x052F) || In(c, 0x1E00, 0x1EFF) || In(c, 0x0250, 0x02AF)) {
        // Both signs sit inside the 0x00C0 to 0x024F range accepted above, among the accented
        // letters.
        if (c == 0x00D7 || c == 0x00F7) return Script::Common;  // multiplication and division signs
        return Script::Latin;
    }
    return Script::Common;
}

BidiClass BidiClassOf(char32_t c) {
    // Digits are tested before the script because ScriptOf gives Common for all four ranges, which
    // the switch below would turn into Neutral.
    if (In(c, '0', '9') || In(c, 0x0660, 0x0669) || In(c, 0x06F0, 0x06F9) || In(c, 0xFF10, 0xFF19)) {
        return BidiClass::Number;
    }
    switch (ScriptOf(c)) {
        // Harakat lie in the Arabic ranges but are not letters: U+064E is Neutral, while U+0628 is
        // RightToLeft. Thai marks get no such exception and go through the default as LeftToRight.
        case Script::Arabic: return IsCombiningMark(c) ? BidiClass::Neutral : BidiClass::RightToLeft;
        case Script::Common: return BidiClass::Neutral;
        default: return BidiClass::LeftToRight;
    }
}

bool IsCombiningMark(char32_t c) {
    return In(c, 0x0300, 0x036F) || c == 0x0E31 || In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E) ||
           In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06ED) || In(c, 0x1AB0, 0x1AFF) ||
           In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) || In(c, 0xFE20, 0xFE2F) || In(c, 0x3099, 0x309A) ||
           c == 0x200D || In(c, 0xFE00, 0xFE0F);
}

bool IsNoBreakBefore(char32_t c) {
    // The size is written out and must follow the list: one entry too many does not compile, and
    // one too few leaves a zero element that would match U+0000.
    static constexpr std::array<char32_t, 40> closers = {
        U'!', U'%', U')', U',', U'.', U':', U';', U'?', U']', U'}', U'…', U'、', U'。', U'〉', U'》', U'」', U'』',
        U'】', U'〕', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ',
        U'ッ', U'ャ', U'ュ', U'ョ', U'ー', U'！', U'？'};
    return IsCombiningMark(c) || std::find(closers.begin(), closers.end(), c) != closers.end() || c == U'，' ||
           c == U'）' || c == U'：' || c == U'；' || c == U'～';
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Enough for any input, since each pass uses up at least one byte and adds one code point.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length. A stray continuation byte or
        // 0xF8 and above gives 0, which is rejected below.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
        // Checked before the loop reads further bytes, so a sequence cut off at the end of the
        // text is not followed past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0u) != 0x80u) valid = false;
            // Each continuation byte adds six bits: E3 81 82 starts as 0x3, becomes 0xC1, then
            // 0x3042.
            c = (c << 6) | (next & 0x3Fu);
        }
        // overlong forms, surrogates and values past U+10FFFF are malformed too
        static constexpr std::array<char32_t, 5> smallest = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (c < smallest[static_cast<std::size_t>(length)] || c > 0x10FFFF || In(c, 0xD800, 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding can pick up again at a valid character inside
            // the broken sequence. C0 80 therefore yields two U+FFFD, one for each byte.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Changes the loop's copy, not the caller's text. The replacement then takes the
        // three-byte branch as EF BF BD.
        if (c > 0x10FFFF || In(c, 0xD800, 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            // The top five bits go into the lead byte and the low six into the next: U+00E9
            // becomes C3 A9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

const char* ScriptTag(Script script) {
    switch (script) {
        case Script::Latin: return "Latn";
        case Script::Hangul: return "Hang";
        case Script::Kana: return "Kana";
        case Script::Han: return "Hani";
        case Script::Thai: return "Thai";
        case Script::Arabic: return "Arab";
        case Script::Common: return "Zyyy";
    }
    return "Zyyy";
}

}  // namespace berrova
