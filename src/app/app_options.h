#pragma once
// Command line of the game program.
#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/script.h"
#include "definitions/data_master.h"
#include "scene/ads_scene_builder.h"

namespace berrova {

struct AppOptions {
    // Render this many frames headlessly (offscreen video, software renderer), save the last one
    // as a PNG here and exit.
    std::optional<std::string> screenshotPath;
    // Write pictures of a stage in each of its states into this folder and exit (app/gallery.h).
    std::optional<std::string> galleryDir;
    // Frames to run before exiting; with a script, frames after the script has played. 0 runs
    // until the window closes (a screenshot: 180 frames, or with a script the frame right after it).
    int frames = 0;
    uint64_t seed = 1;
    // Stage to play; 0 opens the profile's first open stage.
    int stage = 0;
    // Folder of the player's profile store; empty: the player's usual data folder.
    std::filesystem::path dataDir;
    // Interface language for this run only.
    std::optional<DataMaster::LanguageType> language;
    // Fruit skins for this run only; unset keeps the profile's choice.
    std::optional<std::array<int, DataMaster::ColorCount>> skins;
    // Scripted touches played from the first frame (headless script language: wait, down,
    // move, up, chain, bomb, jump, press, item), read from --script.
    std::vector<headless::ScriptCommand> script;
    // The profile's stock of each item, set (and stored) before the stage starts.
    std::optional<int> items;
    // The ad network: house ads unless --ads says otherwise.
    AdsMode ads = AdsMode::House;
    // Analytics to "analytics.jsonl", push messages from "inbox/" (both in the data folder) and
    // desktop notifications.
    bool analytics = true;
    // The game services' local account (beside the profile) and the cloud folder of the saved
    // game: --cloud-dir, else the profile store's "CloudFolder", else "cloud" in the data folder.
    bool gameServices = true;
    std::filesystem::path cloudDir;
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
