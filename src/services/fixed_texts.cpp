/*
 * Finds a word by language row, then label column; an unknown language falls back to row 0, and
 * End fails the bounds check.
 */
#include "services/fixed_texts.h"

#include "services/text_tables.h"

namespace berrova {

std::string_view GetFixedText(FixedText label, DataMaster::LanguageType lang) {
    const auto index = static_cast<std::size_t>(label);
    if (index >= kFixedTextCount) return {};
    const int32_t language = ToInt(lang);
    const bool known = language >= 0 && language < text_table::languageCount;
    return text_tables::words[static_cast<std::size_t>(known ? language : 0)][index];
}

}  // namespace berrova
