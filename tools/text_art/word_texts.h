// The words of the pictures in every language, read from the game's text tables (data/text), so
// a picture says what the rest of the screen says.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "definitions/data_master.h"

namespace berrova::text_art {

class WordTexts {
public:
    // Reads <folder>/<Language>.tsv for the fifteen languages; every problem of a file is kept in
    // problems() ("file:line: message").
    explicit WordTexts(const std::string& folder);

    // The lines of `name` (a text code or one of the HUD's words) in `language`, or false with a
    // message when the name is unknown or the language has no text of its own for it.
    bool Lines(const std::string& name, DataMaster::LanguageType language, std::vector<std::string>& lines,
               std::string& error) const;

    const std::vector<std::string>& problems() const { return problems_; }

private:
    // texts_[language][name]
    std::vector<std::map<std::string, std::string>> texts_;
    std::vector<std::string> problems_;
};

}  // namespace berrova::text_art
