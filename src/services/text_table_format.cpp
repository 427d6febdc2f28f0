/*
 * Reads the tab-separated text file of one column and, as a separate step, prints complete columns
 * as C++ source for the program to compile in. ParseTextTable checks each line, sorts it into a
 * text code or a word of the HUD, and collects problems with their line numbers instead of
 * stopping at the first. After the last line it reports what the column still lacks. Entries are
 * filled in even when there are problems, so a caller has to look at both. GenerateTextTableSource
 * does no checking and simply leaves empty texts as empty slots.
 */
#include "services/text_table_format.h"

#include <cstdint>
#include <cstdio>
#include <map>

namespace berrova::text_table {
namespace {

// The position is the column number, and LookUp uses the language's number as that index, so the
// order must not change on its own.
constexpr std::array<std::string_view, columnCount> columnNames{
    "English", "Korean", "ChineseSm", "ChineseTr", "Japanese", "Spanish", "Portuguese", "Russian",
    "Italian", "German", "French", "Indonesian", "Thai", "Arabic", "Vietnamese", "Fallback",
};

// Positions in columnNames, counted from English at 0; they have to move with the array.
constexpr int koreanColumn = 1;
constexpr int japaneseColumn = 4;

// Whether a file of this column may give a text for a code of this shape.
bool ColumnShows(TextRowShape shape, int column) {
    // Mirrors the choices LookUp makes, so that a file cannot contain a text the game would not
    // show. The two must be changed together.
    switch (shape) {
        case TextRowShape::Translated: return column < languageCount;
        case TextRowShape::AllLanguages: return true;
        case TextRowShape::KoreanJapanese:
            return column == 0 || column == koreanColumn || column == japaneseColumn;
        case TextRowShape::None: return false;
    }
    // Reached only by a shape value that is none of the enumerators.
    return false;
}

// Whether the column must give the code's text: a language column every text it shows, the
// fallback column the texts it is the last resort for.
bool ColumnRequires(TextRowShape shape, int column) {
    // A missing translation counts as a problem even though LookUp would fall back to English at
    // run time.
    if (column == fallbackColumn) return shape == TextRowShape::AllLanguages;
    return ColumnShows(shape, column);
}

// Expects a code that ColumnShows has refused. None comes first because it holds for all columns;
// after the fallback test, what remains is a KoreanJapanese code in another language's file.
std::string NotShownMessage(const TextCodeInfo& info, int column) {
    std::string name(info.name);
    if (info.shape == TextRowShape::None) return "'" + name + "' has no text in any language";
    if (column == fallbackColumn) return "'" + name + "' has no separate text for unknown languages";
    return "'" + name + "' is shown in English in this language; leave it out";
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not valid UTF-8.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // Plain char may be signed, which would turn bytes from 0x80 up into negative numbers and
    // break the range tests.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    uint32_t point = 0;
    // C0 and C1 are left out because they could only begin overlong forms, and leads above F4
    // would pass 0x10FFFF. The mask keeps the lead's payload bits.
    if (lead >= 0xC2 && lead <= 0xDF) { length = 2; point = lead & 0x1Fu; }
    else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; point = lead & 0x0Fu; }
    else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; point = lead & 0x07u; }
    else return 0;
    // Must come before the loop, which would otherwise read beyond a sequence cut off at the end.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3, becomes 0xC0 after the shift,
        // and ends as 0xE9.
        point = (point << 6) | (byte(i + k) & 0x3Fu);
    }
    // E0 80 80 has the right bit pattern but decodes to 0, below 0x800, so it is refused as
    // overlong.
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (overlong || surrogate || point > 0x10FFFF) return 0;
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        // A length of 0 has to leave here, since adding it to i would loop forever.
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// Turns the written form of a text into the text; returns an error message or "".
std::string Unescape(std::string_view written, std::string& text) {
    text.clear();
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        // The caller splits the line at its first tab, so a tab found here is a second one.
        if (c == '\t') return "a raw tab inside the text; write \\t";
        if (c != '\\') {
            text += c;
            continue;
        }
        if (i + 1 == written.size()) return "a lone '\\' at the end of the line; write \\\\";
        // Consuming the escaped character here keeps it from being read again: two backslashes
        // followed by n give a backslash and an n, not a newline.
        const char next = written[++i];
        if (next == 'n') text += '\n';
        else if (next == 't') text += '\t';
        else if (next == '\\') text += '\\';
        else return std::string("unknown escape '\\") + next + "'; only \\n, \\t and \\\\ are known";
    }
    return {};
}

// Appends the text as a quoted C++ literal in plain ASCII, so the generated source does not depend
// on the compiler's source encoding.
void AppendLiteral(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || c == '?') {  // '?' so that no "??x" can read as a trigraph
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte >= 0x7F) {
            // Three octal digits are the most such an escape can take, so a digit that follows in
            // the text stays separate: byte C3 becomes \303 even before a 1. The buffer needs five
            // characters with the terminator.
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(byte));
            out += octal;
        } else {
            out += c;
        }
    }
    out += '"';
}

// One line giving a word of the HUD: its text, once per file.
void ReadWord(FixedText word, std::string_view name, std::string_view written, int lineNumber,
              std::map<std::size_t, int>& seenOnLine, ParsedTable& result) {
    const auto problem = [&](std::string message) { result.problems.push_back({lineNumber, std::move(message)}); };
    std::string text;
    if (std::string error = Unescape(written, text); !error.empty()) {
        problem(std::move(error));
        return;
    }
    if (text.empty()) {
        problem("empty text for '" + std::string(name) + "'");
        return;
    }
    // emplace leaves an existing entry alone, so seen still holds the first line for the message.
    // Only an accepted text gets this far; a word whose one line was faulty is reported again at
    // the end as missing.
    const auto [seen, inserted] = seenOnLine.emplace(static_cast<std::size_t>(word), lineNumber);
    if (!inserted) {
        problem("'" + std::string(name) + "' already given on line " + std::to_string(seen->second));
        return;
    }
    result.words.push_back({word, std::move(text), lineNumber});
}

}  // namespace

std::string_view ColumnName(int column) {
    // Checked before the cast, which would turn a negative column into a huge index.
    if (column < 0 || column >= columnCount) return {};
    return columnNames[static_cast<std::size_t>(column)];
}

ParsedTable ParseTextTable(std::string_view content, int column) {
    ParsedTable result;
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first line's name or hide its leading '#'.
    if (content.starts_with(byteOrderMark)) content.remove_prefix(byteOrderMark.size());

    std::map<int32_t, int> seenOnLine;
    std::map<std::size_t, int> seenWordOnLine;
    int lineNumber = 0;
    while (!content.empty()) {
        // Counted before blank and comment lines are skipped, so the numbers match those in an
        // editor.
        ++lineNumber;
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // A last line without a newline has to use up everything; npos + 1 would wrap to 0 and the
        // loop would not end.
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        // Accepts files with Windows line ends, where the '\r' would otherwise become part of the
        // text.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const auto problem = [&](std::string message) {
            result.problems.push_back({lineNumber, std::move(message)});
        };
        // Comes before the name is copied into a message, so the messages below quote valid text
        // only.
        if (!IsValidUtf8(line)) {
            problem("not valid UTF-8; save the file as UTF-8");
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            problem("expected CodeName, a tab, then the text");
            continue;
        }
        const std::string_view name = line.substr(0, tab);
        const TextCodeInfo* found = FindTextCodeNamed(name);
        // Text codes are tried first, so a name that is also a HUD word would be read as the code.
        if (!found) {
            const FixedText word = FixedTextFromName(name);
            if (word == FixedText::End) {
                problem("unknown text code '" + std::string(name) + "'");
            } else if (column == fallbackColumn) {
                problem("'" + std::string(name) + "' is one of the HUD's words; unknown languages read English");
            } else {
                ReadWord(word, name, line.substr(tab + 1), lineNumber, seenWordOnLine, result);
            }
            continue;
        }
        const TextCodeInfo& info = *found;
        // A text for Confirm belongs on the line for OK, because LookUp reads the slot of OK for
        // both.
        if (info.row != info.code) {
            problem("'" + std::string(name) + "' shows the text of '" +
                    std::string(TextCodeName(info.row)) + "'; give that one instead");
            continue;
        }
        if (!ColumnShows(info.shape, column)) {
            problem(NotShownMessage(info, column));
            continue;
        }
        std::string text;
        if (std::string error = Unescape(line.substr(tab + 1), text); !error.empty()) {
            problem(std::move(error));
            continue;
        }
        if (text.empty()) {
            problem("empty text for '" + std::string(name) + "'; leave the line out instead");
            continue;
        }
        // Recorded only once the line has passed the other checks, so the closing pass knows which
        // texts were really accepted.
        const auto [seen, inserted] = seenOnLine.emplace(static_cast<int32_t>(info.code), lineNumber);
        if (!inserted) {
            problem("'" + std::string(name) + "' already given on line " + std::to_string(seen->second));
            continue;
        }
        result.entries.push_back({info.code, std::move(text), lineNumber});
    }

    // Missing texts can be known only after the last line. They carry line number 0, as no line is
    // at fault, and shared codes are skipped because their owner is checked.
    for (const TextCodeInfo& info : textCodeTable) {
        if (info.row != info.code || !ColumnRequires(info.shape, column)) continue;
        if (!seenOnLine.contains(static_cast<int32_t>(info.code))) {
            result.problems.push_back({0, "no text for '" + std::string(info.name) + "'"});
        }
    }
    // The fallback column has no HUD words, and the loop above refuses them there.
    if (column != fallbackColumn) {
        for (std::size_t word = 0; word < kFixedTextCount; ++word) {
            if (!seenWordOnLine.contains(word)) {
                result.problems.push_back({0, "no text for '" + std::string(fixedTextNames[word]) + "'"});
            }
        }
    }
    return result;
}

// The result depends on the arguments alone, so the same texts give the same source.
std::string GenerateTextTableSource(const Columns& texts, const WordColumns& words) {
    std::string out;
    out += "// Generated from data/text/*.tsv at build time. Edit those files, not this one.\n";
    out += "#include \"services/text_tables.h\"\n\n";
    out += "namespace berrova::text_tables {\n\n";
    // constinit makes the compiler reject the table unless it is initialised at compile time, so
    // other static initialisers can already read it.
    out += "constinit const Columns texts{{\n";
    for (int column = 0; column < columnCount; ++column) {
        out += "    // ";
        out += ColumnName(column);
        out += "\n    std::array<std::string_view, textCodeEnd>{{\n";
        const auto& columnTexts = texts[static_cast<std::size_t>(column)];
        // Writes a slot for gaps too, so that the index equals the code. Leaving out number 3
        // would shift each later text by one.
        for (int32_t code = 0; code < textCodeEnd; ++code) {
            const std::string& text = columnTexts[static_cast<std::size_t>(code)];
            out += "        /* " + std::to_string(code) + " ";
            out += TextCodeName(static_cast<TextCode>(code));
            out += " */ ";
            // An empty slot is what makes LookUp fall back to English.
            if (text.empty()) out += "{}";
            else AppendLiteral(out, text);
            out += ",\n";
        }
        out += "    }},\n";
    }
    out += "}};\n\n";
    out += "constinit const WordColumns words{{\n";
    // Stops at languageCount, since the words have no fallback column.
    for (int column = 0; column < languageCount; ++column) {
        out += "    // ";
        out += ColumnName(column);
        out += "\n    std::array<std::string_view, kFixedTextCount>{{\n";
        for (std::size_t word = 0; word < kFixedTextCount; ++word) {
            out += "        /* " + std::string(fixedTextNames[word]) + " */ ";
            const std::string& text = words[static_cast<std::size_t>(column)][word];
            if (text.empty()) out += "{}";
            else AppendLiteral(out, text);
            out += ",\n";
        }
        out += "    }},\n";
    }
    out += "}};\n\n}  // namespace berrova::text_tables\n";
    return out;
}

}  // namespace berrova::text_table
