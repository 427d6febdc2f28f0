#pragma once
// Command line of a headless run:
//   berrova --headless --stage N [--seed S] --script FILE|- [--data-dir DIR] [--seconds T]
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace berrova::headless {

struct HeadlessOptions {
    int stage = 1;
    uint64_t seed = 1;
    std::string script;                  // a file, or "-" for standard input
    std::optional<std::string> dataDir;  // the profile store's folder; a temporary one when unset
    std::optional<double> seconds;       // game seconds after which the run stops
    bool ReadsStdin() const { return script == "-"; }
};

struct ParsedHeadlessOptions {
    std::optional<HeadlessOptions> options;  // set when the run should go ahead
    int exitCode = 0;                        // otherwise: 0 after --help, 2 after a bad command line
};

// Whether the command line asks for a headless run (it holds --headless).
bool IsHeadlessCommandLine(int argc, const char* const* argv);

// Reads the command line of a headless run. Help goes to `out`; a bad flag or value gets a
// one-line reason on `err`.
ParsedHeadlessOptions ParseHeadlessOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace berrova::headless
