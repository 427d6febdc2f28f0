/*
 * Loads one text table per language and answers lookups by name. The constructor files codes and
 * HUD words in the same map, each under its name, and Lines turns a requested name into the one
 * its text is stored under, then splits that text into lines. Problems with the files are gathered
 * while loading, whereas a failed lookup reports through its own error string.
 */
#include "word_texts.h"

#include <fstream>
#include <sstream>

#include "services/text_table_format.h"

namespace berrova::text_art {

WordTexts::WordTexts(const std::string& folder) : texts_(text_table::languageCount) {
    for (int column = 0; column < text_table::languageCount; ++column) {
        const std::string path = folder + "/" + std::string(text_table::ColumnName(column)) + ".tsv";
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            // The map of this language stays empty, so each later lookup of a known name in it
            // fails with a message and the other languages still work.
            problems_.push_back(path + ": cannot read the file");
            continue;
        }
        std::ostringstream content;
        content << in.rdbuf();
        const text_table::ParsedTable table = text_table::ParseTextTable(content.str(), column);
        for (const text_table::Problem& problem : table.problems) {
            problems_.push_back(path + ":" + std::to_string(problem.lineNumber) + ": " + problem.message);
        }
        // The file's column number is also the index that Lines gets from the language value, so
        // the two numberings must agree.
        auto& texts = texts_[static_cast<std::size_t>(column)];
        for (const text_table::Entry& entry : table.entries) texts[std::string(TextCodeName(entry.code))] = entry.text;
        for (const text_table::WordEntry& entry : table.words) {
            texts[std::string(FixedTextName(entry.word))] = entry.text;
        }
    }
}

bool WordTexts::Lines(const std::string& name, DataMaster::LanguageType language, std::vector<std::string>& lines,
                      std::string& error) const {
    const int32_t column = ToInt(language);
    // Checked before the number is used as an index into texts_.
    if (column < 0 || column >= text_table::languageCount) {
        error = "no language " + std::to_string(column);
        return false;
    }
    const std::string_view languageName = text_table::ColumnName(column);
    const TextCodeInfo* code = FindTextCodeNamed(name);
    // A name may be a code or a HUD word; FixedText::End is the answer for a name that is no word.
    if (code == nullptr && FixedTextFromName(name) == FixedText::End) {
        error = "\"" + name + "\" is no name of the text tables";
        return false;
    }
    // A code that shows another code's text is written under that one's name.
    const std::string owner = code != nullptr ? std::string(TextCodeName(code->row)) : name;
    const auto& texts = texts_[static_cast<std::size_t>(column)];
    const auto found = texts.find(owner);
    // There is no fallback to another language, so a gap in the translation is reported.
    if (found == texts.end()) {
        error = "\"" + name + "\" has no " + std::string(languageName) + " text";
        return false;
    }
    // Starting with one empty line means the result is never empty: "A\nB" gives two lines, and an
    // empty text gives one empty line.
    lines.assign(1, std::string());
    for (const char c : found->second) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return true;
}

}  // namespace berrova::text_art
