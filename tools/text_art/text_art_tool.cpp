/*
 * Letters each picture of the word table in every language, then either stores the SVG files or
 * compares them with those on disk. RunTextArt parses the table, loads the texts and takes each
 * picture and language through the text lookup and MakeWordSvg; the two modes part only once the
 * SVG text exists. A failure adds a message to the report and the run goes on, except that an
 * unreadable table ends it at once. A last pass over the language folders looks for SVG files that
 * no row accounts for.
 */
#include "text_art_tool.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <system_error>

#include "app/font_table.h"
#include "app/localized_pictures.h"

#include "lettering.h"
#include "svg_picture.h"
#include "word_table.h"
#include "word_texts.h"

namespace berrova::text_art {
namespace {

namespace fs = std::filesystem;

// RunTextArt casts 0 to 14 straight to LanguageType, so it relies on the languages being numbered
// from 0 without gaps.
constexpr int kLanguageCount = 15;

// Binary mode here and in WriteText leaves line endings untouched, so check compares the exact
// bytes that write stored.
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
        // The inner block closes the stream before the rename, so the file is complete and no
        // longer open when it takes the target's place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Output is buffered, so a full disk may show only at the flush; testing the stream
        // earlier could let a cut-off file replace a good one.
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

// Letters look about as large in every script: the CJK faces fill more of their em square
// than Latin, Thai and Arabic letters do.
double ScaleFor(DataMaster::LanguageType language) {
    // A table size of 40 becomes 36 for these four families and stays 40 for the others.
    switch (FamilyOfLanguage(language)) {
        case FontFamily::Korean:
        case FontFamily::Japanese:
        case FontFamily::ChineseSm:
        case FontFamily::ChineseTr: return 0.9;
        default: return 1.0;
    }
}

}  // namespace

RunReport RunTextArt(RunMode mode, const RunFolders& folders) {
    RunReport report;
    std::string tableText;
    if (!ReadText(folders.table, tableText)) {
        report.problems.push_back("cannot read the word table " + folders.table);
        return report;
    }
    const WordTable table = ParseWordTable(tableText);
    for (const std::string& error : table.errors) report.problems.push_back(folders.table + " " + error);
    const WordTexts texts(folders.texts);
    for (const std::string& problem : texts.problems()) report.problems.push_back(problem);

    FontShelf fonts(folders.fonts);
    std::set<fs::path> made;
    std::set<fs::path> languageFolders;
    for (const WordPicture& picture : table.pictures) {
        for (int l = 0; l < kLanguageCount; ++l) {
            const auto language = static_cast<DataMaster::LanguageType>(l);
            const std::string id = LocalizedPictureId(picture.id, language);
            const fs::path file = fs::path(folders.assets) / (id + ".svg");
            // Recorded before the lettering is tried, so a picture that fails below still counts
            // as made and the last pass keeps its earlier file.
            made.insert(file);
            if (language != DataMaster::LanguageType::English) languageFolders.insert(file.parent_path());
            const std::string where = id + " (line " + std::to_string(picture.row) + "): ";
            Letters letters;
            letters.language = language;
            letters.size = picture.size * ScaleFor(language);
            std::string svg, error;
            // The order matters: Lines fills letters.lines, which MakeWordSvg needs, and a failed
            // lookup skips the drawing, so error holds the message of the step that failed.
            if (!texts.Lines(picture.words, language, letters.lines, error) ||
                !MakeWordSvg(picture, letters, fonts, svg, error)) {
                report.problems.push_back(where + error);
                continue;
            }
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
    }
    // Letterings of pictures the table no longer has.
    for (const fs::path& folder : languageFolders) {
        std::error_code ec;
        // With the error code, a folder that cannot be opened gives an empty loop instead of an
        // exception.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
            // The iterator yields the folder joined with the file name, the same form as the paths
            // in made, so the set lookup needs no normalising.
            if (entry.path().extension() != ".svg" || made.contains(entry.path())) continue;
            if (mode == RunMode::Write) {
                fs::remove(entry.path(), ec);
            } else {
                report.problems.push_back(entry.path().string() + " is made by no row of the table; run write");
            }
        }
    }
    return report;
}

}  // namespace berrova::text_art
