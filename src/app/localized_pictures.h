#pragma once
// Word pictures are lettered once per language (tools/text_art). The game names each by the id
// of its English lettering, "hud/ready"; the other languages' letterings sit in a folder per
// language beside it, "hud/th/ready" for Thai. The window draws the player's.
#include <array>
#include <string>
#include <string_view>

#include "definitions/data_master.h"

namespace berrova {

// The folder name of a language's letterings; empty for English and unknown values.
constexpr std::string_view PictureLanguageTag(DataMaster::LanguageType language) {
    constexpr std::array<std::string_view, 15> tags{"",   "ko", "zh_hans", "zh_hant", "ja", "es", "pt", "ru",
                                                    "it", "de", "fr",      "id",      "th", "ar", "vi"};
    const int32_t index = ToInt(language);
    return index >= 0 && index < static_cast<int32_t>(tags.size()) ? tags[static_cast<std::size_t>(index)]
                                                                   : std::string_view{};
}

// The id of `id`'s lettering in `language` ("hud/ready" in Thai: "hud/th/ready"); English keeps
// the id itself.
inline std::string LocalizedPictureId(std::string_view id, DataMaster::LanguageType language) {
    const std::string_view tag = PictureLanguageTag(language);
    if (tag.empty()) return std::string(id);
    const std::size_t slash = id.rfind('/');
    const std::size_t cut = slash == std::string_view::npos ? 0 : slash + 1;
    return std::string(id.substr(0, cut)) + std::string(tag) + "/" + std::string(id.substr(cut));
}

}  // namespace berrova
