#include "app/headless/headless_options.h"

#include <cmath>
#include <ostream>
#include <string_view>

// GCC 12 reports a null dereference inside CLI11's inlined string splitting (a false alarm in
// the library); silence that one warning for this file only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <CLI/CLI.hpp>

#include "definitions/data_master.h"

namespace berrova::headless {
namespace {

bool IsPlayableStage(int stage) {
    return (stage >= 1 && stage <= DataMaster::stageCount) ||
           DataMaster::RankTypeOfStage(stage) != DataMaster::RankGameType::End;
}

}  // namespace

bool IsHeadlessCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr && std::string_view(argv[i]) == "--headless") return true;
    }
    return false;
}

ParsedHeadlessOptions ParseHeadlessOptions(int argc, const char* const* argv, std::ostream& out,
                                           std::ostream& err) {
    HeadlessOptions options;
    std::string dataDir;
    double seconds = 0.0;
    bool headless = false;

    CLI::App cli{"Berrova headless run: play a stage from a script and print a JSON Lines trace."};
    cli.add_flag("--headless", headless, "Run without a window, driven by a script");
    cli.add_option("--stage", options.stage, "Stage number: 1-2000, or 9901-9907 for the ranked modes")->required();
    cli.add_option("--seed", options.seed, "Seed of the play controller's random generator")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--script", options.script, "Script file, or - to read commands from standard input")->required();
    cli.add_option("--data-dir", dataDir, "Folder of the profile store (default: a temporary folder, removed at exit)");
    cli.add_option("--seconds", seconds, "Stop after this many game seconds");

    auto fail = [&err](const std::string& why) {
        err << "berrova: " << why << "\nRun 'berrova --headless --help' for the options.\n";
        return ParsedHeadlessOptions{std::nullopt, 2};
    };
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }
    if (!IsPlayableStage(options.stage)) {
        return fail("--stage: " + std::to_string(options.stage) + " is not a stage (1-2000 or 9901-9907)");
    }
    if (options.script.empty()) return fail("--script needs a file name, or - for standard input");
    if (cli.count("--data-dir") > 0) {
        if (dataDir.empty()) return fail("--data-dir needs a folder");
        options.dataDir = dataDir;
    }
    if (cli.count("--seconds") > 0) {
        if (!std::isfinite(seconds) || seconds < 0.0) {
            return fail("--seconds: expected a number of game seconds from 0, got " + std::to_string(seconds));
        }
        options.seconds = seconds;
    }
    return {options, 0};
}

}  // namespace berrova::headless
