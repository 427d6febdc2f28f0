// Writes every picture of the word table under an assets folder, or checks that the folder
// already holds exactly those files.
#pragma once

#include <string>
#include <vector>

namespace berrova::text_art {

struct RunReport {
    int pictures = 0;                  // pictures written or found equal
    std::vector<std::string> problems;  // one message each; empty when all went well
};

enum class RunMode { Write, Check };

// tablePath: the word table; fontsFolder: where the table's font files are found (usually
// /usr/share/fonts); assetsFolder: picture "hud/ready" is the file <assetsFolder>/hud/ready.svg.
// A bad table row or a picture that cannot be lettered is a problem; the other pictures are
// still written, and a problem never leaves a half-written file.
RunReport RunTextArt(RunMode mode, const std::string& tablePath, const std::string& fontsFolder,
                     const std::string& assetsFolder);

}  // namespace berrova::text_art
