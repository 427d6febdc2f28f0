// Writes every picture of the word table in every language under an assets folder, or checks
// that the folder already holds exactly those files.
#pragma once

#include <string>
#include <vector>

namespace berrova::text_art {

struct RunReport {
    int pictures = 0;                  // pictures written or found equal
    std::vector<std::string> problems;  // one message each; empty when all went well
};

enum class RunMode { Write, Check };

struct RunFolders {
    std::string table;   // the word table
    std::string texts;   // the game's text tables, <texts>/<Language>.tsv
    std::string fonts;   // where the Noto fonts are found (usually /usr/share/fonts)
    std::string assets;  // picture "hud/ready" is <assets>/hud/ready.svg, in Thai <assets>/hud/th/ready.svg
};

// A bad table row, a text missing in a language or a picture that cannot be lettered is a
// problem; the other pictures are still written, and a problem never leaves a half-written
// file. Check also reports a picture in a language folder that the table does not make; write
// removes it.
RunReport RunTextArt(RunMode mode, const RunFolders& folders);

}  // namespace berrova::text_art
