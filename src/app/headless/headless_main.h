#pragma once
// The whole headless run behind `berrova --headless`: options, the script, the profile folder,
// the stage and the runner. Exit status: 0 after a run, 2 after a bad command line or script,
// 1 when the stage cannot be started.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/headless/headless_game.h"
#include "app/headless/headless_options.h"

namespace berrova::headless {

inline constexpr int kExitStartFailed = 1;

// Makes the game for a run whose profile store lives in `dataDir`; null (with a reason) when
// it cannot.
using GameFactory =
    std::function<std::unique_ptr<HeadlessGame>(const std::filesystem::path& dataDir, std::string& error)>;

// The stage played by the real play controller (null with a reason in builds without it).
GameFactory DefaultGameFactory();

int RunHeadless(const HeadlessOptions& options, const GameFactory& factory, std::istream& in, std::ostream& out,
                std::ostream& err);

// From the program's command line, with the standard streams.
int RunHeadlessMain(int argc, const char* const* argv);

}  // namespace berrova::headless
