/*
 * Turns a system language tag such as "pt-BR" or "zh_TW.UTF-8" into one of the game's languages.
 * The tag is cut into lower-case parts; the first picks the language from a table, while Chinese
 * goes on to its script and region parts. Whatever matches nothing becomes English.
 */
#include "profile/language_mapping.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace berrova {

namespace {

using Lang = DataMaster::LanguageType;

// Changes ASCII letters alone, so the result does not depend on the process locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::vector<std::string> Subtags(std::string_view tag) {
    // POSIX names carry an encoding and a modifier after the region: drop them.
    const size_t cut = tag.find_first_of(".@");
    if (cut != std::string_view::npos) tag = tag.substr(0, cut);
    std::vector<std::string> parts;
    std::string current;
    for (char c : tag) {
        if (c == '-' || c == '_') {
            parts.push_back(Lower(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // The last part has no separator after it and is added here. This also means the list is never
    // empty: an empty tag gives one empty part, so front() is valid.
    parts.push_back(Lower(current));
    return parts;
}

// Script is searched through all parts before region, so "zh-Hans-HK" is simplified despite its
// region. A plain "zh" matches neither loop and is simplified too.
Lang ChineseScript(const std::vector<std::string>& parts) {
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "hant") return Lang::ChineseTr;
        if (parts[i] == "hans") return Lang::ChineseSm;
    }
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return Lang::ChineseTr;
    }
    return Lang::ChineseSm;
}

}  // namespace

DataMaster::LanguageType LanguageFromSystemTag(std::string_view tag) {
    static constexpr std::array<std::pair<std::string_view, Lang>, 14> kByLanguage{{
        {"ko", Lang::Korean},     {"ja", Lang::Japanese},   {"es", Lang::Spanish},
        {"pt", Lang::Portuguese}, {"ru", Lang::Russian},    {"it", Lang::Italian},
        {"de", Lang::German},     {"fr", Lang::French},     {"id", Lang::Indonesian},
        {"in", Lang::Indonesian},  // the old code some platforms still report
        {"th", Lang::Thai},       {"ar", Lang::Arabic},     {"vi", Lang::Vietnamese},
        {"en", Lang::English},
    }};
    const std::vector<std::string> parts = Subtags(tag);
    const std::string& language = parts.front();
    if (language == "zh") return ChineseScript(parts);
    for (const auto& [code, lang] : kByLanguage) {
        if (language == code) return lang;
    }
    return Lang::English;
}

}  // namespace berrova
