// The bot and the stage sweep of builds without the play controller: both report that they
// cannot play.
#include <iostream>
#include <string_view>

#include "app/headless/bot_player.h"
#include "app/headless/stage_sweep.h"

namespace berrova::headless {

int PlayGreedyBot(HeadlessGame&, HeadlessRunner& runner, const BotLimits&, BotSummary* summary) {
    if (summary != nullptr) *summary = {};
    return runner.Finish();
}

bool IsSweepCommandLine(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr && std::string_view(argv[i]).rfind("--sweep", 0) == 0) return true;
    }
    return false;
}

int RunSweepMain(int, const char* const*) {
    std::cerr << "berrova: this build has no play controller to sweep stages with" << std::endl;
    return 1;
}

}  // namespace berrova::headless
