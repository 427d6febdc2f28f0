// Build step: reads data/text/<Column>.tsv for every column and writes the C++
// source of the constant text tables. Any problem in a file stops the build with
// "file:line: error: ..." so the translator sees exactly which line to fix.
//
// Usage: berrova_text_table_generator <text folder> <output .cpp>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "services/text_table_format.h"

namespace {

using namespace berrova;

// Binary mode hands the bytes to the parser unchanged, line endings included. An empty file still
// counts as read: content becomes "" and the parser judges what is absent.
bool ReadFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    content = buffer.str();
    return true;
}

bool WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 marks a wrong call, 1 a problem with the files, and 0 a written table.
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <text folder> <output .cpp>\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::string output = argv[2];

    text_table::Columns texts;
    text_table::WordColumns words;
    // Counted across all columns, so one run reports the problems of every file before the build
    // stops.
    int problemCount = 0;
    for (int column = 0; column < text_table::columnCount; ++column) {
        const std::string path = folder + "/" + std::string(text_table::ColumnName(column)) + ".tsv";
        std::string content;
        if (!ReadFile(path, content)) {
            std::cerr << path << ": error: cannot read the file\n";
            ++problemCount;
            // An unreadable file counts as one problem, and the remaining columns are still
            // checked.
            continue;
        }
        const text_table::ParsedTable table = text_table::ParseTextTable(content, column);
        for (const text_table::Problem& problem : table.problems) {
            std::cerr << path;
            if (problem.lineNumber > 0) std::cerr << ":" << problem.lineNumber;
            std::cerr << ": error: " << problem.message << "\n";
            ++problemCount;
        }
        for (const text_table::Entry& entry : table.entries) {
            texts[static_cast<std::size_t>(column)][static_cast<std::size_t>(entry.code)] = entry.text;
        }
        for (const text_table::WordEntry& entry : table.words) {
            // words has 15 rows against the 16 columns of texts, so this index holds only while
            // the parser returns no words for column 15.
            words[static_cast<std::size_t>(column)][static_cast<std::size_t>(entry.word)] = entry.text;
        }
    }
    // Checked before the output is opened, because opening it truncates the file; a failed run
    // leaves the previous one as it was.
    if (problemCount > 0) {
        std::cerr << "text tables: " << problemCount << " problem(s); nothing written\n";
        return 1;
    }
    if (!WriteFile(output, text_table::GenerateTextTableSource(texts, words))) {
        std::cerr << output << ": error: cannot write the file\n";
        return 1;
    }
    return 0;
}
