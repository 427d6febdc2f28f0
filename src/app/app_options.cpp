#include "app/app_options.h"

#include <ostream>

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
    if (text.size() != skins.size()) return "expected one skin per colour, e.g. 01010";
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const char c = text[i];
        if (c == '0' || c == 'a' || c == 'A') {
            skins[i] = 0;
        } else if (c == '1' || c == 'b' || c == 'B') {
            skins[i] = 1;
        } else {
            return std::string("skin '") + c + "' is not 0/1 (or a/b)";
        }
    }
    return {};
}

// "450x800".
bool ReadSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        std::size_t used = 0;
        const int w = std::stoi(text.substr(0, x), &used);
        if (used != x) return false;
        const std::string rest = text.substr(x + 1);
        const int h = std::stoi(rest, &used);
        if (used != rest.size() || w < 90 || h < 160 || w > 8192 || h > 8192) return false;
        width = w;
        height = h;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

ParsedOptions ParseAppOptions(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    AppOptions options;
#ifdef BERROVA_DEFAULT_ASSETS_DIR
    options.assetsDir = BERROVA_DEFAULT_ASSETS_DIR;
#endif
    std::string screenshot;
    std::string skins;
    std::string size;
    int frames = -1;

    CLI::App cli{"Berrova: link touching fruit balls of one colour and burst them."};
    cli.add_option("--screenshot", screenshot, "Render headlessly and save the last frame as this PNG file");
    cli.add_option("--frames", frames, "Frames to run before exiting (default: until closed; 180 with --screenshot)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the ball colours");
    cli.add_option("--skins", skins, "Fruit skin per colour, Yellow first: 0 or 1 each, e.g. 01010");
    cli.add_option("--assets", options.assetsDir, "Folder of the SVG art")->check(CLI::ExistingDirectory);
    cli.add_option("--size", size, "Window size in pixels, e.g. 450x800");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "berrova: " << e.what() << "\nRun 'berrova --help' for the options.\n";
        return {std::nullopt, 2};
    }
    auto fail = [&err](const std::string& why) {
        err << "berrova: " << why << "\nRun 'berrova --help' for the options.\n";
        return ParsedOptions{std::nullopt, 2};
    };
    if (!skins.empty()) {
        if (const std::string why = ReadSkins(skins, options.skins); !why.empty()) return fail("--skins: " + why);
    }
    if (!size.empty() && !ReadSize(size, options.windowWidth, options.windowHeight)) {
        return fail("--size: expected WIDTHxHEIGHT between 90x160 and 8192x8192, got '" + size + "'");
    }
    if (cli.count("--screenshot") > 0) {
        if (screenshot.empty()) return fail("--screenshot needs a file name");
        options.screenshotPath = screenshot;
        options.frames = frames > 0 ? frames : 180;
        if (size.empty()) {
            options.windowWidth = 720;
            options.windowHeight = 1280;
        }
    } else if (frames >= 0) {
        options.frames = frames;
    }
    return {options, 0};
}

}  // namespace berrova
