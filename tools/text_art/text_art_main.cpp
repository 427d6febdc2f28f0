// berrova-text-art: letters the word pictures of the HUD from the word table, or checks that
// the committed pictures are exactly what the table makes.
//   berrova-text-art write|check [--table FILE] [--fonts FOLDER] [--assets FOLDER]
#include <cstdio>
#include <string>
#include <string_view>

#include "text_art_tool.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: berrova-text-art write|check [--table FILE] [--fonts FOLDER] [--assets FOLDER]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace berrova::text_art;
    if (argc < 2) return Usage();
    const std::string_view mode = argv[1];
    if (mode != "write" && mode != "check") return Usage();
    std::string table = BERROVA_TEXT_ART_TABLE;
    std::string fonts = "/usr/share/fonts";
    std::string assets = BERROVA_TEXT_ART_ASSETS;
    for (int i = 2; i < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return Usage();
        if (flag == "--table") table = argv[i + 1];
        else if (flag == "--fonts") fonts = argv[i + 1];
        else if (flag == "--assets") assets = argv[i + 1];
        else return Usage();
    }
    const RunReport report = RunTextArt(mode == "write" ? RunMode::Write : RunMode::Check, table, fonts, assets);
    for (const std::string& problem : report.problems) std::fprintf(stderr, "%s\n", problem.c_str());
    std::printf("%s: %d word pictures in %s\n", std::string(mode).c_str(), report.pictures, assets.c_str());
    return report.problems.empty() ? 0 : 1;
}
