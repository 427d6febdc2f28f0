#include "services/text_master.h"

#include <cstddef>

#include "engine/scene.h"
#include "services/text_tables.h"

namespace berrova {

namespace text_tables {
namespace {

std::string_view At(const Columns& columns, int column, TextCode row) {
    return columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

// The language's own text, or the English one when it was not translated.
std::string_view OwnOrEnglish(const Columns& columns, int column, TextCode row) {
    const std::string_view own = At(columns, column, row);
    return own.empty() ? At(columns, 0, row) : own;
}

}  // namespace

std::string_view LookUp(const Columns& columns, TextCode code, DataMaster::LanguageType lang) {
    using LanguageType = DataMaster::LanguageType;
    const TextCodeInfo* info = FindTextCode(ToInt(code));
    if (!info) return {};
    const int32_t language = ToInt(lang);
    const bool known = language >= 0 && language < text_table::languageCount;
    switch (info->shape) {
        case TextRowShape::Translated:
            return known ? OwnOrEnglish(columns, language, info->row) : At(columns, 0, info->row);
        case TextRowShape::AllLanguages:
            return known ? OwnOrEnglish(columns, language, info->row)
                         : At(columns, text_table::fallbackColumn, info->row);
        case TextRowShape::KoreanJapanese:
            if (lang == LanguageType::Korean || lang == LanguageType::Japanese) {
                return OwnOrEnglish(columns, language, info->row);
            }
            return At(columns, 0, info->row);
        case TextRowShape::None: return {};
    }
    return {};
}

}  // namespace text_tables

// Looked up on every call rather than cached: a cached pointer would outlive
// its scene, and the scene holds only a handful of controllers.
TextMaster* TextMaster::getInstance() { return engine::FindInCurrentScene<TextMaster>(); }

std::string_view TextMaster::GetText(TextCode code, DataMaster::LanguageType lang) const {
    return text_tables::LookUp(text_tables::texts, code, lang);
}

}  // namespace berrova
