#pragma once
// Command line of the game program.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "definitions/data_master.h"

namespace berrova {

struct AppOptions {
    // Render this many frames headlessly (offscreen video, software renderer), save the last one
    // as a PNG here and exit.
    std::optional<std::string> screenshotPath;
    // Frames to run before exiting; 0 runs until the window closes. A screenshot defaults to 180.
    int frames = 0;
    uint64_t seed = 1;
    std::array<int, DataMaster::ColorCount> skins{};
    std::string assetsDir;
    int windowWidth = 450;
    int windowHeight = 800;
};

struct ParsedOptions {
    std::optional<AppOptions> options;  // set when the program should run
    int exitCode = 0;                   // otherwise: 0 after --help, 2 after a bad command line
};

// Reads the command line. Help goes to `out`; a bad flag or value gets a one-line reason and a
// hint on `err`.
ParsedOptions ParseAppOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace berrova
