/*
 * Turns the text of the word table into checked WordPicture records. ParseWordTable walks the
 * lines and hands each one that is neither blank nor a comment to ParseRow, which splits it at the
 * tabs and puts every column through a small parser with its own limits. ParseRow reports through
 * its returned string, where empty means the row is good. A row joins the pictures only if it
 * parses whole and its id is new; otherwise it leaves one message in errors.
 */
#include "word_table.h"

#include <algorithm>
#include <cstddef>
#include <charconv>
#include <set>

namespace berrova::text_art {
namespace {

// Empty fields are kept so that columns hold their positions: two tabs in a row give an empty
// field between them, and a tab at the end of the line gives an empty last one. The views point
// into the caller's text and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

bool ParseColour(std::string_view text, Rgb& colour) {
    if (text.size() != 7 || text[0] != '#') return false;
    uint8_t parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const char* first = text.data() + 1 + std::ptrdiff_t{2} * i;
        const auto [end, ec] = std::from_chars(first, first + 2, parts[i], 16);
        // Both digits must be consumed, so a pair such as "1G" fails although from_chars reads the
        // 1. The colour is assigned only after all three pairs pass: "#FF8000" gives 255, 128, 0.
        if (ec != std::errc() || end != first + 2) return false;
    }
    colour = {parts[0], parts[1], parts[2]};
    return true;
}

// The whole field must be a number within the limits, both ends included: "40px", an empty field
// and a leading space all fail, and "nan" fails the comparisons. The value may already be
// overwritten when this returns false.
bool ParseNumber(std::string_view text, double low, double high, double& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool ParsePlate(std::string_view text, Plate& plate) {
    if (text == "none") plate = Plate::None;
    else if (text == "pill") plate = Plate::Pill;
    else if (text == "ribbon") plate = Plate::Ribbon;
    else return false;
    return true;
}

// The id becomes part of a file path. A leading slash would make that path absolute, and joining
// an absolute path drops the assets folder.
bool ValidId(std::string_view id) {
    if (id.empty() || id.front() == '/' || id.back() == '/' || id.find("..") != std::string_view::npos) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '/';
    });
}

bool ValidWordsName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Stops at the first bad column, so a row gives one message however many faults it has, and the
// picture is then only partly filled and must be dropped.
std::string ParseRow(std::string_view line, WordPicture& p) {
    const std::vector<std::string_view> f = SplitTabs(line);
    if (f.size() != 9 && f.size() != 10) return "expected 9 or 10 tab-separated columns, found " + std::to_string(f.size());
    p.id = std::string(f[0]);
    if (!ValidId(p.id)) return "bad picture id \"" + p.id + "\" (lower case, digits, _ and /)";
    p.words = std::string(f[1]);
    if (!ValidWordsName(p.words)) return "bad words \"" + p.words + "\" (a name of the text tables)";
    if (!ParseNumber(f[2], 4.0, 400.0, p.size)) return "bad size \"" + std::string(f[2]) + "\" (4 to 400)";
    if (!ParseColour(f[3], p.fillTop)) return "bad fill top colour \"" + std::string(f[3]) + "\" (#RRGGBB)";
    if (!ParseColour(f[4], p.fillBottom)) return "bad fill bottom colour \"" + std::string(f[4]) + "\" (#RRGGBB)";
    if (!ParseColour(f[5], p.outline)) return "bad outline colour \"" + std::string(f[5]) + "\" (#RRGGBB)";
    if (!ParseNumber(f[6], 0.0, 40.0, p.outlineWidth)) return "bad outline width \"" + std::string(f[6]) + "\" (0 to 40)";
    if (!ParsePlate(f[7], p.plate)) return "bad plate \"" + std::string(f[7]) + "\" (none, pill or ribbon)";
    if (!ParseNumber(f[8], 0.0, 720.0, p.widest)) return "bad widest \"" + std::string(f[8]) + "\" (0 to 720)";
    p.shiftX = 0.0;
    if (f.size() == 10 && !ParseNumber(f[9], -400.0, 400.0, p.shiftX)) return "bad shift \"" + std::string(f[9]) + "\" (-400 to 400)";
    return {};
}

}  // namespace

WordTable ParseWordTable(std::string_view text) {
    WordTable table;
    std::set<std::string> seen;
    int row = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // an editor.
        ++row;
        // In a file with CRLF endings the carriage return would otherwise stick to the last column
        // and make its number fail.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        WordPicture picture;
        picture.row = row;
        std::string error = ParseRow(line, picture);
        // The id is recorded only for a row that parsed, so a bad row does not block a later good
        // one with the same id; of two good rows the first is kept.
        if (error.empty() && !seen.insert(picture.id).second) error = "picture id \"" + picture.id + "\" listed twice";
        if (!error.empty()) {
            table.errors.push_back("line " + std::to_string(row) + ": " + error);
            continue;
        }
        table.pictures.push_back(std::move(picture));
    }
    return table;
}

// Each byte gives its high four bits, then its low four: 128 is 8 and 0, so it is written "80".
std::string ToHex(Rgb colour) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (uint8_t part : {colour.r, colour.g, colour.b}) {
        hex += kDigits[part >> 4];
        hex += kDigits[part & 15];
    }
    return hex;
}

}  // namespace berrova::text_art
