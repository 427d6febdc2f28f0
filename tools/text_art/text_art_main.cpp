// berrova-text-art: letters the word pictures of the HUD in every language from the word table
// and the game's text tables, or checks that the committed pictures are exactly what they make.
//   berrova-text-art write|check [--table FILE] [--texts FOLDER] [--fonts FOLDER] [--assets FOLDER]
#include <cstdio>
#include <string>
#include <string_view>

#include "text_art_tool.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: berrova-text-art write|check [--table FILE] [--texts FOLDER] [--fonts FOLDER] [--assets FOLDER]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace berrova::text_art;
    if (argc < 2) return Usage();
    const std::string_view mode = argv[1];
    if (mode != "write" && mode != "check") return Usage();
    RunFolders folders{BERROVA_TEXT_ART_TABLE, BERROVA_TEXT_ART_TEXTS, "/usr/share/fonts", BERROVA_TEXT_ART_ASSETS};
    for (int i = 2; i < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return Usage();
        if (flag == "--table") folders.table = argv[i + 1];
        else if (flag == "--texts") folders.texts = argv[i + 1];
        else if (flag == "--fonts") folders.fonts = argv[i + 1];
        else if (flag == "--assets") folders.assets = argv[i + 1];
        else return Usage();
    }
    const RunReport report = RunTextArt(mode == "write" ? RunMode::Write : RunMode::Check, folders);
    for (const std::string& problem : report.problems) std::fprintf(stderr, "%s\n", problem.c_str());
    std::printf("%s: %d word pictures in %s\n", std::string(mode).c_str(), report.pictures, folders.assets.c_str());
    return report.problems.empty() ? 0 : 1;
}
