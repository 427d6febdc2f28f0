#include "text_art_tool.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "lettering.h"
#include "svg_picture.h"
#include "word_table.h"

namespace berrova::text_art {
namespace {

namespace fs = std::filesystem;

bool ReadText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return !in.bad();
}

// Writes next to the target and renames over it, so a failed write leaves the old file.
bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

RunReport RunTextArt(RunMode mode, const std::string& tablePath, const std::string& fontsFolder,
                     const std::string& assetsFolder) {
    RunReport report;
    std::string tableText;
    if (!ReadText(tablePath, tableText)) {
        report.problems.push_back("cannot read the word table " + tablePath);
        return report;
    }
    const WordTable table = ParseWordTable(tableText);
    for (const std::string& error : table.errors) report.problems.push_back(tablePath + " " + error);

    FontShelf fonts(fontsFolder);
    for (const WordPicture& picture : table.pictures) {
        std::string svg, error;
        if (!MakeWordSvg(picture, fonts, svg, error)) {
            report.problems.push_back(picture.id + " (line " + std::to_string(picture.row) + "): " + error);
            continue;
        }
        const fs::path file = fs::path(assetsFolder) / (picture.id + ".svg");
        if (mode == RunMode::Write) {
            if (!WriteText(file, svg, error)) {
                report.problems.push_back(error);
                continue;
            }
        } else {
            std::string stored;
            if (!ReadText(file, stored)) {
                report.problems.push_back(file.string() + " is missing; run write");
                continue;
            }
            if (stored != svg) {
                report.problems.push_back(file.string() + " differs from what the table makes; run write");
                continue;
            }
        }
        ++report.pictures;
    }
    return report;
}

}  // namespace berrova::text_art
