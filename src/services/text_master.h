#pragma once
// The localized text table: turns a text code and a language into the string
// shown to the player. It holds no state; the texts are constants built into the
// program from data/text/*.tsv.
#include <string_view>

#include "definitions/data_master.h"
#include "services/text_code.h"

namespace berrova {

class TextMaster {
public:
    // The scene's text controller, or null when the live scene has none.
    static TextMaster* getInstance();

    // The text of `code` in `lang`. Both may hold any 32-bit value: a language
    // without its own text reads English, an unknown code reads "". The view
    // points at constant storage and stays valid for the whole run.
    std::string_view GetText(TextCode code, DataMaster::LanguageType lang) const;
};

}  // namespace berrova
