/*
 * Tallies logged events per stage and prints the tallies as a text table. ReadLog parses one line
 * at a time and hands it to Count, which raises the matching counter in the Summary's stage map;
 * unusable lines are tallied there too. ReadLog only adds to the Summary it is given, so several
 * logs can be read into one before WriteSummary prints it. The map is sorted by stage number,
 * which gives the rows their order.
 */
#include "analytics_summary.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace berrova::analytics {
namespace {

using nlohmann::json;

// Limits the line numbers kept, not the count: with 8 bad lines all 8 are counted, five numbers
// are listed and ", ..." follows them.
constexpr std::size_t kBadLinesKept = 5;

// "Stage_item_03Thunder" -> "Thunder".
std::string ItemName(const std::string& parameter) {
    const std::string prefix = "Stage_item_";
    // The prefix has 11 characters, so a name needs at least 14: the prefix, two for the number
    // and one of the item's own. "Stage_item_03" has 13 and comes back whole.
    if (parameter.rfind(prefix, 0) != 0 || parameter.size() < prefix.size() + 3) return parameter;
    return parameter.substr(prefix.size() + 2);
}

// False means the line isn't an event. An event whose parameter matches no counter still returns
// true, and its stage gets a row, if only of zeros.
bool Count(const json& line, Summary& summary) {
    if (!line.is_object()) return false;
    const auto event = line.find("event");
    const auto parameter = line.find("parameter");
    const auto stage = line.find("stage");
    // The tests for end() come before the type tests, which would otherwise read a missing field.
    // The types are settled here because get() throws on a mismatch.
    if (event == line.end() || !event->is_string() || parameter == line.end() || !parameter->is_string() ||
        stage == line.end() || !stage->is_number_integer()) {
        return false;
    }
    const std::string name = event->get<std::string>();
    const std::string param = parameter->get<std::string>();
    const int stageNum = stage->get<int>();
    if (stageNum <= 0) return true;  // lobby events belong to no stage
    StageCounts& counts = summary.stages[stageNum];
    if (param == "stage_Start_Event")
        ++counts.starts;
    else if (param == "stage_Clear_Event")
        ++counts.clears;
    else if (param == "stage_Gameover_Event")
        ++counts.fails;
    else if (param == "Stage_Continue_UI_gold")
        ++counts.continues;
    else if (param == "Stage_Fail_UI_ReGame")
        ++counts.retries;
    else if (name == "Stage_item")
        ++counts.items[ItemName(param)];
    return true;
}

// Without starts there is no rate, hence "-". 3 of 4 gives "75%", and 5 of 4 gives "125%", which
// next-saw can reach when the next stage has more starts.
std::string Percent(int part, int whole) {
    return whole > 0 ? fmt::format("{:.0f}%", 100.0 * part / whole) : std::string("-");
}

std::string Items(const std::map<std::string, int>& items) {
    std::string text;
    for (const auto& [name, uses] : items) text += fmt::format("{}{} {}", text.empty() ? "" : ", ", name, uses);
    return text.empty() ? "-" : text;
}

}  // namespace

void ReadLog(std::istream& in, Summary& summary) {
    std::string text;
    while (std::getline(in, text)) {
        // Blank lines are counted before they are skipped, so the reported numbers match positions
        // in the log. The count runs on through further logs read into the same summary.
        ++summary.lines;
        if (text.empty()) continue;
        // With exceptions turned off, malformed JSON comes back as a discarded value, and one
        // broken line doesn't end the reading.
        const json line = json::parse(text, nullptr, false);
        if (!line.is_discarded() && Count(line, summary)) continue;
        ++summary.badLines;
        if (summary.badLineNumbers.size() < kBadLinesKept) summary.badLineNumbers.push_back(summary.lines);
    }
}

void WriteSummary(const Summary& summary, std::ostream& out) {
    out << fmt::format("{:>6} {:>7} {:>7} {:>6} {:>6} {:>8} {:>7} {:>10}  {}\n", "stage", "starts", "clears", "fails",
                       "conts", "retries", "cleared", "next-saw", "items");
    StageCounts total;
    for (auto it = summary.stages.begin(); it != summary.stages.end(); ++it) {
        const auto& [stage, c] = *it;
        // The drop-off: how many of this stage's starts the stage after it saw.
        const auto next = summary.stages.find(stage + 1);
        // The lookup goes by stage number, not by the next row: with stages 12 and 14 logged but
        // not 13, stage 12 shows "-".
        const std::string nextSaw = next != summary.stages.end() ? Percent(next->second.starts, c.starts) : "-";
        out << fmt::format("{:>6} {:>7} {:>7} {:>6} {:>6} {:>8} {:>7} {:>10}  {}\n", stage, c.starts, c.clears, c.fails,
                           c.continues, c.retries, Percent(c.clears, c.starts), nextSaw, Items(c.items));
        total.starts += c.starts;
        total.clears += c.clears;
        total.fails += c.fails;
        total.continues += c.continues;
        total.retries += c.retries;
        for (const auto& [name, uses] : c.items) total.items[name] += uses;
    }
    out << fmt::format("{:>6} {:>7} {:>7} {:>6} {:>6} {:>8} {:>7} {:>10}  {}\n", "all", total.starts, total.clears,
                       total.fails, total.continues, total.retries, Percent(total.clears, total.starts), "",
                       Items(total.items));
    if (summary.badLines > 0) {
        std::string numbers;
        for (int n : summary.badLineNumbers) numbers += fmt::format("{}{}", numbers.empty() ? "" : ", ", n);
        out << fmt::format("{} of {} lines were not events and were skipped (lines {}{})\n", summary.badLines,
                           summary.lines, numbers,
                           summary.badLines > static_cast<int>(summary.badLineNumbers.size()) ? ", ..." : "");
    }
}

}  // namespace berrova::analytics
