/*
 * Recognises a headless command line and turns it into checked options for one run. CLI11 fills
 * plain locals and the options struct; the code after the parse then applies the remaining rules
 * in order, some of them spanning several flags, and the first one broken ends the parse. A result
 * without options tells the caller to exit at once with the given code, which is 0 for help and 2
 * for an error.
 */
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

#include "app/headless/headless_game.h"
#include "app/headless/option_values.h"
#include "app/headless/player_model_names.h"
#include "definitions/data_master.h"

namespace berrova::headless {
namespace {

// A number outside 1 to stageCount still passes when RankTypeOfStage gives it a ranked mode.
bool IsPlayableStage(int stage) {
    return (stage >= 1 && stage <= DataMaster::stageCount) ||
           DataMaster::RankTypeOfStage(stage) != DataMaster::RankGameType::End;
}

}  // namespace

bool IsHeadlessCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        const std::string_view arg(argv[i]);
        // rfind from position 0 is a prefix test: "--sweep=5" matches, "--sweeper" does not.
        if (arg == "--headless" || arg == "--sweep" || arg.rfind("--sweep=", 0) == 0) return true;
    }
    return false;
}

ParsedHeadlessOptions ParseHeadlessOptions(int argc, const char* const* argv, std::ostream& out,
                                           std::ostream& err) {
    HeadlessOptions options;
    std::string dataDir;
    double seconds = 0.0;
    std::string bot;
    // Kept as text so that ParseSeed judges it and a bad value gets its own message.
    std::string seed;
    bool headless = false;

    CLI::App cli{"Berrova headless run: play a stage from a script and print a JSON Lines trace."};
    cli.add_flag("--headless", headless, "Run without a window, driven by a script");
    cli.add_option("--stage", options.stage, "Stage number: 1-2000, or 9901-9907 for the ranked modes")->required();
    cli.add_option("--seed", seed, "Seed of the play controller's random generator (a whole number from 0)");
    cli.add_option("--script", options.script, "Script file, or - to read commands from standard input");
    cli.add_option("--bot", bot, std::string("Let a bot play instead of a script: ") + PlayerModelNames());
    cli.add_option("--continues", options.continues, "Continues the bot takes before it gives up")->check(CLI::Range(0, 20));
    cli.add_flag("--goals", options.goalLines, "Add the goal, goal-count and mission-step lines to the trace");
    cli.add_option("--data-dir", dataDir, "Folder of the profile store (default: a temporary folder, removed at exit)");
    cli.add_option("--seconds", seconds, "Stop after this many game seconds");
    int items = 0;
    cli.add_option("--items", items, "Set the profile's stock of each item to N before play (stored)")
        ->check(CLI::Range(0, kMaxItemStock));

    auto fail = [&err](const std::string& why) {
        err << "berrova: " << why << "\nRun 'berrova --headless --help' for the options.\n";
        return ParsedHeadlessOptions{std::nullopt, 2};
    };
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to come first or help would be
        // reported as an error.
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        return fail(OptionErrorText(e.what()));
    }
    // Counting occurrences tells a flag that was given from one left at its default, so without
    // --seed the struct's seed of 1 stays.
    if (cli.count("--seed") > 0) {
        const std::optional<uint64_t> chosen = ParseSeed(seed);
        if (!chosen) return fail(SeedError(seed));
        options.seed = *chosen;
    }
    if (!IsPlayableStage(options.stage)) {
        return fail("--stage: " + std::to_string(options.stage) + " is not a stage (1-2000 or 9901-9907)");
    }
    const bool hasScript = cli.count("--script") > 0;
    const bool hasBot = cli.count("--bot") > 0;
    if (hasScript && hasBot) return fail("--script and --bot: give one of them, not both");
    if (!hasScript && !hasBot) return fail("--script is required (or --bot greedy)");
    if (hasBot) {
        // The name is checked here but kept as text; RunHeadless parses it again into a model.
        if (!ParsePlayerModel(bot)) {
            return fail("--bot: unknown bot " + QuoteArgument(bot) + " (known: " + PlayerModelNames() + ")");
        }
        options.bot = bot;
        options.goalLines = true;
    } else if (options.script.empty()) {
        return fail("--script needs a file name, or - for standard input");
    }
    if (cli.count("--data-dir") > 0) {
        if (dataDir.empty()) return fail("--data-dir needs a folder");
        options.dataDir = dataDir;
    }
    if (cli.count("--seconds") > 0) {
        // NaN compares false with everything, so the sign test alone would let it through; 0 is
        // accepted and stops a scripted run before its first command.
        if (!std::isfinite(seconds) || seconds < 0.0) {
            return fail("--seconds: expected a number of game seconds from 0, got " + std::to_string(seconds));
        }
        options.seconds = seconds;
    } else if (options.bot) {
        // Only bots get a default limit; a scripted run without --seconds has none and ends with
        // its commands.
        options.seconds = kBotDefaultSeconds;
    }
    if (cli.count("--items") > 0) options.items = items;
    return {options, 0};
}

}  // namespace berrova::headless
