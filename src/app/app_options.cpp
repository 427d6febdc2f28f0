/*
 * Turns the command line into an AppOptions, or into an exit code when the program should not run.
 * CLI11 parses first: a few options are bound straight to fields of the result, the others land in
 * local strings and numbers. A second pass then converts those locals one flag at a time with the
 * small readers above it, and the first bad value ends it with a message and code 2. The
 * screenshot settings come last because they depend on the frame count, the script and the size
 * already read.
 */
#include "app/app_options.h"

#include <ostream>

#include "app/headless/headless_game.h"
#include "app/headless/option_values.h"
#include "profile/language_mapping.h"

// GCC 12 reports a null dereference inside CLI11's inlined string splitting (a false alarm in
// the library, not in this file); silence that one warning for this file only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <CLI/CLI.hpp>

namespace berrova {
namespace {

// "01010" or "ababa": the skin of each colour, Yellow first.
std::string ReadSkins(const std::string& text, std::array<int, DataMaster::ColorCount>& skins) {
    // The length is checked first, so the loop can index text and skins with the same i.
    if (text.size() != skins.size()) {
        return "expected one skin per colour, e.g. 01010, got " + headless::QuoteArgument(text);
    }
    // Digits and letters mean the same and may be mixed: "ababa" gives 0, 1, 0, 1, 0. A bad
    // character stops the loop with the earlier entries already written, so the caller passes a
    // scratch array.
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const char c = text[i];
        if (c == '0' || c == 'a' || c == 'A') {
            skins[i] = 0;
        } else if (c == '1' || c == 'b' || c == 'B') {
            skins[i] = 1;
        } else {
            return "skin " + headless::QuoteArgument(std::string_view(&text[i], 1)) + " is not 0/1 (or a/b)";
        }
    }
    // An empty reason means success; the caller tests for exactly that.
    return {};
}

// "450x800".
bool ReadSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t used = 0;
        const int w = std::stoi(text.substr(0, x), &used);
        // stoi stops at the first character it can't use, so the count it consumed must reach the
        // 'x'. "450x800" consumes 3 with the 'x' at 3; "45ax800" consumes 2 and is refused.
        if (used != x) return false;
        const std::string rest = text.substr(x + 1);
        const int h = std::stoi(rest, &used);
        if (used != rest.size() || w < 90 || h < 160 || w > 8192 || h > 8192) return false;
        // Written only after both numbers pass, so a refused size leaves the caller's width and
        // height as they were.
        width = w;
        height = h;
        return true;
    } catch (const std::exception&) {
        // stoi throws when a side has no number, as in "x800", or one too large for int; both
        // count as a bad size.
        return false;
    }
}

// "ko", "pt-BR", "zh-Hant"... Anything that maps to no language of the game is refused.
bool ReadLanguage(const std::string& code, DataMaster::LanguageType& language) {
    language = LanguageFromSystemTag(code);
    if (language != DataMaster::LanguageType::English) return true;
    // English alone doesn't prove the tag was recognised, so it is accepted only when the part
    // before the first separator is "en". "en-GB" passes by its "en"; a tag without a separator is
    // compared whole.
    const std::string primary = code.substr(0, code.find_first_of("-_.@"));
    return primary == "en" || primary == "EN" || primary == "En" || primary == "eN";
}

}  // namespace

ParsedOptions ParseAppOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    AppOptions options;
#ifdef BERROVA_DEFAULT_ASSETS_DIR
    options.assetsDir = BERROVA_DEFAULT_ASSETS_DIR;
#endif
    std::string screenshot;
    std::string gallery;
    std::string skins;
    std::string size;
    std::string dataDir;
    std::string language;
    std::string script;
    std::string seed;
    std::string ads;
    std::string cloudDir;
    // -1 marks the flag as absent. The check below refuses negative input, so it can't be confused
    // with a typed count, and 0 stays a value of its own.
    int frames = -1;

    CLI::App cli{"Berrova: link touching fruit balls of one colour and burst them."};
    cli.add_option("--screenshot", screenshot, "Render headlessly and save the last frame as this PNG file");
    cli.add_option("--gallery", gallery, "Render pictures of a stage in every state into this folder and exit");
    cli.add_option("--frames", frames,
                   "Frames to run before exiting (default: until closed; 180 with --screenshot); with --script, "
                   "frames after the script has played (default with --screenshot: 1, the frame right after it)")
        ->check(CLI::NonNegativeNumber);
    // Two separate ranges are accepted: the ordinary stages from 1, and seven stages starting at
    // firstRankStage. The default 0 is not in the first range, but checks run on typed values
    // only.
    cli.add_option("--stage", options.stage, "Stage to play (default: the first open stage of the profile)")
        ->check(CLI::Range(1, DataMaster::stageCount) |
                CLI::Range(DataMaster::firstRankStage, DataMaster::firstRankStage + 6));
    cli.add_option("--seed", seed, "Seed of the play's random draws (a whole number from 0)");
    cli.add_option("--data-dir", dataDir, "Folder of the player's profile (default: the usual data folder)");
    cli.add_option("--lang", language, "Interface language for this run, e.g. en, ko, pt-BR, zh-Hant");
    cli.add_option("--script", script,
                   "Scripted touches to play (wait/down/move/up/chain/bomb/jump/press/item), e.g. for a screenshot mid-chain");
    cli.add_option("--skins", skins, "Fruit skin per colour, Yellow first: 0 or 1 each, e.g. 01010");
    int items = 0;
    cli.add_option("--items", items, "Set the profile's stock of each item to N before the stage starts (stored)")
        ->check(CLI::Range(0, headless::kMaxItemStock));
    cli.add_option("--assets", options.assetsDir, "Folder of the SVG art")->check(CLI::ExistingDirectory);
    cli.add_option("--size", size, "Window size in pixels, e.g. 450x800");
    cli.add_option("--cloud-dir", cloudDir, "Folder of the cloud saved game (default: \"cloud\" in the data folder)");
    cli.add_option("--ads", ads, "Ads: house (our own, the default), off, or failing (every load fails)");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CLI11's help exception derives from ParseError, so it has to be caught first; otherwise
        // --help would be reported as an error with code 2.
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "berrova: " << headless::OptionErrorText(e.what()) << "\nRun 'berrova --help' for the options.\n";
        return {std::nullopt, 2};
    }
    auto fail = [&err](const std::string& why) {
        err << "berrova: " << why << "\nRun 'berrova --help' for the options.\n";
        return ParsedOptions{std::nullopt, 2};
    };
    // Counting the flag, rather than looking at its value, keeps the default seed when it is
    // absent and sends whatever was typed through ParseSeed.
    if (cli.count("--seed") > 0) {
        const std::optional<uint64_t> chosen = headless::ParseSeed(seed);
        if (!chosen) return fail(headless::SeedError(seed));
        options.seed = *chosen;
    }
    // 0 is a valid stock, so the value can't show whether the flag was given. Without the flag the
    // optional stays unset and the profile's stock is not touched.
    if (cli.count("--items") > 0) options.items = items;
    if (!skins.empty()) {
        std::array<int, DataMaster::ColorCount> chosen{};
        if (const std::string why = ReadSkins(skins, chosen); !why.empty()) return fail("--skins: " + why);
        options.skins = chosen;
    }
    if (cli.count("--data-dir") > 0) {
        if (dataDir.empty()) return fail("--data-dir needs a folder");
        options.dataDir = dataDir;
    }
    if (cli.count("--lang") > 0) {
        DataMaster::LanguageType chosen{};
        if (!ReadLanguage(language, chosen)) {
            return fail("--lang: " + headless::QuoteArgument(language) + " is not a language of the game");
        }
        options.language = chosen;
    }
    if (cli.count("--script") > 0) {
        std::string why;
        // Fills options.script, which must happen before the screenshot block below asks whether a
        // script exists.
        if (!headless::ReadScriptFile(script, options.script, why)) return fail("--script: " + why);
    }
    if (!size.empty() && !ReadSize(size, options.windowWidth, options.windowHeight)) {
        return fail("--size: expected WIDTHxHEIGHT between 90x160 and 8192x8192, got " + headless::QuoteArgument(size));
    }
    if (cli.count("--cloud-dir") > 0) {
        if (cloudDir.empty()) return fail("--cloud-dir needs a folder");
        options.cloudDir = cloudDir;
    }
    if (cli.count("--ads") > 0 && !ParseAdsMode(ads, options.ads)) {
        return fail("--ads: expected house, off or failing, got " + headless::QuoteArgument(ads));
    }
    if (cli.count("--gallery") > 0) {
        if (gallery.empty()) return fail("--gallery needs a folder");
        options.galleryDir = gallery;
    }
    // With a screenshot, --frames 30 gives 30 frames, while 0 counts the same as no flag: 180
    // without a script, 0 with one.
    if (cli.count("--screenshot") > 0) {
        if (screenshot.empty()) return fail("--screenshot needs a file name");
        options.screenshotPath = screenshot;
        // A script decides the length of its own run unless a frame count is given.
        options.frames = frames > 0 ? frames : options.script.empty() ? 180 : 0;
        // The larger default picture keeps the 9:16 shape of the 450x800 window, and a size given
        // by hand wins over it.
        if (size.empty()) {
            options.windowWidth = 720;
            options.windowHeight = 1280;
        }
    } else if (frames >= 0) {
        // Without a screenshot a typed 0 is kept and means running until the window closes.
        options.frames = frames;
    }
    return {options, 0};
}

}  // namespace berrova
