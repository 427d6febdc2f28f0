#pragma once
// Builds raw stage table lines cell by cell, independent of the code that reads them.
#include <cstddef>
#include <string>
#include <vector>

namespace berrova::testing {

// A plain valid line: stage `stage`, turn limit 20, five colours of weight 200,
// default letters and codes, 49 balls. Change cells with Set, then Text().
class TableLine {
public:
    explicit TableLine(int stage) : cells_(136, "0") {
        Set(0, stage).Set(1, "M").Set(2, 20);
        for (size_t c = 3; c < 8; ++c) Set(c, 200);
        Set(42, 222222222).Set(45, "0").Set(47, "0").Set(49, 1000000);
        for (size_t c = 90; c < 95; ++c) Set(c, 222222);
        for (size_t c = 116; c < 134; ++c) Set(c, 222222222);
        Set(135, 49);
    }
    TableLine& Set(size_t column, const std::string& text) {
        cells_.at(column) = text;
        return *this;
    }
    TableLine& Set(size_t column, const char* text) { return Set(column, std::string(text)); }
    TableLine& Set(size_t column, int value) { return Set(column, std::to_string(value)); }
    TableLine& Append(const std::string& text) {
        cells_.push_back(text);
        return *this;
    }
    TableLine& DropLast() {
        cells_.pop_back();
        return *this;
    }
    std::string Text() const {
        std::string line;
        for (size_t i = 0; i < cells_.size(); ++i) {
            if (i > 0) line += ',';
            line += cells_[i];
        }
        return line;
    }

private:
    std::vector<std::string> cells_;
};

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

}  // namespace berrova::testing
