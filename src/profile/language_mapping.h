#pragma once
// Maps the device's language tag to the interface language on a first run.
#include <string_view>

#include "definitions/data_master.h"

namespace berrova {

// Accepts BCP-47 tags ("ko", "zh-Hans", "zh-TW", "pt-BR") and POSIX locale names
// ("zh_TW.UTF-8", "de_DE@euro"), in any letter case. Chinese picks the traditional
// script for "Hant" or the regions TW, HK and MO, the simplified one otherwise.
// Anything unknown, empty or malformed gives English.
DataMaster::LanguageType LanguageFromSystemTag(std::string_view tag);

}  // namespace berrova
