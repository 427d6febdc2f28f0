/*
 * Sets up and plays one headless run, from the command line to an exit status. RunHeadlessMain
 * hands sweeps to their own entry point and parses the rest; RunHeadless then reads the script,
 * settles the profile folder, builds and starts the game, and lets a bot, standard input or the
 * parsed script drive it through one runner. A setup step that fails returns early with its own
 * message, so nothing later runs on it.
 */
#include "app/headless/headless_main.h"

#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "app/headless/bot_player.h"
#include "app/headless/headless_runner.h"
#include "app/headless/option_values.h"
#include "app/headless/player_models.h"
#include "app/headless/stage_sweep.h"
#include "engine/temporary_folder.h"

namespace berrova::headless {

int RunHeadless(const HeadlessOptions& options, const GameFactory& factory, std::istream& in, std::ostream& out,
                std::ostream& err) {
    // A script file is read whole first, so a bad line is reported before anything runs.
    std::vector<ScriptCommand> commands;
    if (!options.ReadsStdin() && !options.bot) {
        std::string error;
        if (!ReadScriptFile(options.script, commands, error)) {
            err << "berrova: " << error << std::endl;
            return kExitScriptError;
        }
    }

    std::optional<engine::TemporaryFolder> temporary;
    std::filesystem::path dataDir;
    if (options.dataDir) {
        dataDir = *options.dataDir;
        // A folder that already exists is not an error here; this overload reports failure through
        // ec instead of throwing.
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (ec || !std::filesystem::is_directory(dataDir)) {
            err << "berrova: --data-dir: cannot use the folder " << QuoteArgument(dataDir.string()) << std::endl;
            return kExitScriptError;
        }
    } else {
        temporary.emplace("berrova-headless");
        dataDir = temporary->Path();
        if (dataDir.empty()) {
            err << "berrova: cannot create a temporary folder for the profile" << std::endl;
            return kExitStartFailed;
        }
    }

    // The game goes before the temporary folder: its store is closed before the folder is removed.
    std::string error;
    // An empty factory counts as a null game; error is then still empty, which gives the "no game"
    // text.
    std::unique_ptr<HeadlessGame> game = factory ? factory(dataDir, error) : nullptr;
    if (!game) {
        err << "berrova: cannot start a headless run: " << (error.empty() ? "no game" : error) << std::endl;
        return kExitStartFailed;
    }
    if (!game->Start(options.stage, options.seed, error)) {
        err << "berrova: cannot start stage " << options.stage << ": " << error << std::endl;
        return kExitStartFailed;
    }
    if (options.items) game->SetItemStock(*options.items);
    HeadlessRunner runner(*game, out, err, RunSettings{options.stage, options.seed, options.seconds, options.goalLines});
    if (options.bot) {
        // ParseHeadlessOptions has already rejected unknown model names, so the Greedy fallback
        // serves only callers that fill the options themselves. limits keeps a raw pointer, so
        // policy has to outlive the bot's run.
        const std::unique_ptr<MovePolicy> policy = MakeMovePolicy(
            ParsePlayerModel(*options.bot).value_or(PlayerModel::Greedy), options.stage, options.seed, options.continues);
        BotLimits limits;
        limits.policy = policy.get();
        return PlayGreedyBot(*game, runner, limits);
    }
    return options.ReadsStdin() ? runner.RunInteractive(in) : runner.Run(commands);
}

int RunHeadlessMain(int argc, const char* const* argv) {
    // Tested first because the run parser demands --stage and declares no --sweep option.
    if (IsSweepCommandLine(argc, argv)) return RunSweepMain(argc, argv);
    const ParsedHeadlessOptions parsed = ParseHeadlessOptions(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    return RunHeadless(*parsed.options, DefaultGameFactory(), std::cin, std::cout, std::cerr);
}

}  // namespace berrova::headless
