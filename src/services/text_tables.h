#pragma once
// The translation tables, generated at build time from data/text/*.tsv.
#include <array>
#include <string_view>

#include "definitions/data_master.h"

#include "services/text_code.h"
#include "services/text_table_format.h"

namespace berrova::text_tables {

// texts[column][code number], columns as in text_table_format.h. Only the code
// that owns a row has texts; an empty view means the file had no line for it.
using Columns = std::array<std::array<std::string_view, textCodeEnd>, text_table::columnCount>;
extern const Columns texts;

// words[language][word]: the HUD's own words (services/fixed_texts.h), every one in every language.
using WordColumns = std::array<std::array<std::string_view, kFixedTextCount>, text_table::languageCount>;
extern const WordColumns words;

// The rules of TextMaster::GetText applied to any set of columns: a language
// without its own text reads the English column, a language value outside the
// known ones reads English (or, for codes with a text per language, the
// fallback column), and a code without texts reads "".
std::string_view LookUp(const Columns& columns, TextCode code, DataMaster::LanguageType lang);

}  // namespace berrova::text_tables
