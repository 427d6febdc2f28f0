/*
 * Turns a small table of per-stage corrections into a lookup by stage, writes it back as text, and
 * applies one correction to a designed mission step. Text goes through Parse, which splits each
 * line into cells, checks them and hands them to Set; ReadCalibrationFile does the same for a file
 * and puts its path before the error. ApplyAdjustment works apart from the table: it scales the
 * step's goals first and moves the limit afterwards, because the lowest limit allowed depends on
 * the scaled colour goals.
 */
#include "stage_generator/stage_calibration.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

#include <fmt/format.h>

#include "definitions/data_master.h"
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

constexpr std::string_view kHeading = "stage,limit,goals";

// The whole cell must be one number once blanks are trimmed: "12x", "+4", an empty cell and a
// value too large for int all give false. `value` may already be overwritten then, so callers use
// it only on true.
bool ParseInt(std::string_view text, int& value) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Empty cells are kept, so "57,-2," gives three cells and the last one fails in ParseInt. The
// views point into `line` and live no longer than its text.
std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return cells;
        start = comma + 1;
    }
}

// For values of zero or more, to the nearest multiple: with step 5, 12 gives 10 and 13 gives 15.
// Step 1 changes nothing.
int RoundTo(int value, int step) { return (value + step / 2) / step * step; }

// Zero stays zero, so a goal the step doesn't have is not created, and a positive one never drops
// below one step. 37 at 800 permille in fives: 29, then 30.
int Scaled(int value, int permille, int step) {
    if (value <= 0) return value;
    return std::max(step, RoundTo(static_cast<int>(static_cast<int64_t>(value) * permille / 1000), step));
}

int ColorCount(const StageInfo& r) {
    return static_cast<int>(std::count_if(r.starPers.begin(), r.starPers.end(), [](int32_t w) { return w > 0; }));
}

// The least limit the design rules allow for the record's colour goals.
int LeastLimitForColours(const StageInfo& r) {
    // Colour goals may take at most 80 % of the balls the turns are expected to burst, rounded up
    // to whole turns. With 60 balls wanted and 4 a turn: (600 + 31) / 32 = 19 turns, or 48 seconds
    // on a clock.
    const int starTotal = std::accumulate(r.starGoals.begin(), r.starGoals.end(), 0);
    const int perTurn = std::max(1, BallsPerTurn(ColorCount(r)));
    // starTotal * 10 <= turns * perTurn * 8
    const int turns = (starTotal * 10 + perTurn * 8 - 1) / (perTurn * 8);
    // A clock is worth two turns in five seconds.
    return r.limitType == DataMaster::LimitType::Time ? (turns * 5 + 1) / 2 : turns;
}

}  // namespace

StageAdjustment StageCalibration::For(int stage) const {
    const auto it = stages_.find(stage);
    return it == stages_.end() ? StageAdjustment{} : it->second;
}

void StageCalibration::Set(int stage, StageAdjustment adjustment) {
    // Only departures from the design are stored, so setting a stage back to the design removes
    // its line from Text.
    if (adjustment.IsDesign()) {
        stages_.erase(stage);
    } else {
        stages_[stage] = adjustment;
    }
}

std::optional<StageCalibration> StageCalibration::Parse(std::string_view text, std::string& error) {
    StageCalibration calibration;
    bool headed = false;
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        // Without a final newline, `end` is the text's size and `start` moves past it, which ends
        // the loop.
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // The heading is compared exactly, so a Windows line ending has to go first.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        if (!headed) {
            if (line != kHeading) {
                error = fmt::format("line {}: expected the heading '{}'", lineNumber, kHeading);
                return std::nullopt;
            }
            headed = true;
            continue;
        }
        const std::vector<std::string_view> cells = Cells(line);
        int stage = 0;
        StageAdjustment adjustment;
        if (cells.size() != 3 || !ParseInt(cells[0], stage) || !ParseInt(cells[1], adjustment.limit) ||
            !ParseInt(cells[2], adjustment.goalPermille)) {
            error = fmt::format("line {}: expected stage,limit,goals as three whole numbers", lineNumber);
            return std::nullopt;
        }
        if (stage < 1 || stage > DataMaster::stageCount) {
            error = fmt::format("line {}: stage {} is not within 1-{}", lineNumber, stage, DataMaster::stageCount);
            return std::nullopt;
        }
        if (calibration.stages_.count(stage) > 0) {
            error = fmt::format("line {}: stage {} a second time", lineNumber, stage);
            return std::nullopt;
        }
        if (adjustment.limit < -1000 || adjustment.limit > 1000 || adjustment.goalPermille < kLeastGoalPermille ||
            adjustment.goalPermille > kMostGoalPermille) {
            error = fmt::format("line {}: a limit within -1000..1000 and goals within {}..{} permille", lineNumber,
                                kLeastGoalPermille, kMostGoalPermille);
            return std::nullopt;
        }
        calibration.Set(stage, adjustment);
    }
    // Empty or comment-only text is an error, while a heading with no stages below it is a valid,
    // empty calibration.
    if (!headed) {
        error = fmt::format("no heading '{}'", kHeading);
        return std::nullopt;
    }
    return calibration;
}

std::string StageCalibration::Text(const std::string& comment) const {
    std::string text;
    std::istringstream lines(comment);
    for (std::string line; std::getline(lines, line);) text += "# " + line + "\n";
    text += std::string(kHeading) + "\n";
    // The map is ordered, so stages come out ascending and equal calibrations give equal text.
    for (const auto& [stage, adjustment] : stages_) {
        text += fmt::format("{},{},{}\n", stage, adjustment.limit, adjustment.goalPermille);
    }
    return text;
}

void ApplyAdjustment(const StageAdjustment& adjustment, StageInfo& r) {
    // Leaves the step wholly as designed: even the least limit below is not enforced here.
    if (adjustment.IsDesign()) return;
    // Set does not check ranges as Parse does. The clamp also keeps the fuse division below from
    // dividing by zero.
    const int permille = std::clamp(adjustment.goalPermille, kLeastGoalPermille, kMostGoalPermille);
    if (permille != 1000) {
        for (int32_t& goal : r.starGoals) goal = Scaled(goal, permille, 5);
        r.scoreGoal = Scaled(r.scoreGoal, permille, 500);
        r.bossHp = Scaled(r.bossHp, permille, 1);
        r.ufoHp = Scaled(r.ufoHp, permille, 1);
        // What the pieces ask of a chain or of the whole stage: bombs and long chains to make,
        // the fruit a reaper's locks want; a time bomb's fuse grows as the goals shrink.
        for (int32_t& goal : r.specialGoals) goal = Scaled(goal, permille, 1);
        r.comboGoal = Scaled(r.comboGoal, permille, 1);
        r.overGoal = Scaled(r.overGoal, permille, 1);
        // The design rules keep a reaper's locks within 3-7 and a fuse at 8 or more.
        for (int32_t& locks : r.reaperLockCounts) {
            // 5 locks at 400 permille scale to 2 and are raised to 3; an entry of 0 stays 0.
            if (locks > 0) locks = std::clamp(Scaled(locks, permille, 1), 3, 7);
        }
        for (int32_t& fuse : r.timeBombHps) {
            // The inverse scale: 800 permille becomes 1250, so a fuse of 10 grows to 12.
            if (fuse > 0) fuse = std::max(8, Scaled(fuse, 1000 * 1000 / permille, 1));
        }
        // Ice and frogs spread from the pieces placed at the start: fewer of them to begin with
        // (each kind placed keeps one), and the goal is still every piece.
        if (permille < 1000) {
            for (int32_t& count : r.iceCounts) count = Scaled(count, permille, 1);
            for (int32_t& count : r.frogCounts) count = Scaled(count, permille, 1);
            // Summed after scaling, because each count rounds by itself: two counts of 3 at 500
            // permille become 1 and 1, a goal of 2, where scaling the total of 6 would ask for 3.
            r.iceGoal = std::accumulate(r.iceCounts.begin(), r.iceCounts.end(), 0);
            r.frogGoal = std::accumulate(r.frogCounts.begin(), r.frogCounts.end(), 0);
        }
    }
    const bool timed = r.limitType == DataMaster::LimitType::Time;
    const int least = std::max(timed ? kLeastSeconds : kLeastTurns, LeastLimitForColours(r));
    r.limit = std::max(least, r.limit + adjustment.limit);
}

std::filesystem::path CommittedCalibrationFile() { return BERROVA_STAGE_CALIBRATION_FILE; }

std::optional<StageCalibration> ReadCalibrationFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open shows up here, after the read. A directory is tested separately because some
    // platforms let it be opened like a file. An empty file passes and is rejected by Parse for
    // its missing heading.
    if (!in || std::filesystem::is_directory(file)) {
        error = "cannot read the calibration file " + file.string();
        return std::nullopt;
    }
    std::string why;
    std::optional<StageCalibration> calibration = StageCalibration::Parse(text.str(), why);
    if (!calibration) error = file.string() + ": " + why;
    return calibration;
}

}  // namespace berrova::stagegen
