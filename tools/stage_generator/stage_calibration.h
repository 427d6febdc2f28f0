#pragma once
// What playtests asked of each stage beyond its design: turns or seconds added to (or taken
// from) the limit of every mission step, and, where the limit alone could not bring a stage into
// its band, its goals scaled. The committed file (tools/stage_generator/calibration.csv) is
// written by `berrova-playtest calibrate` from a playtest and read by the generator, so the stage
// table is reproducible from the design seed and that file. Text form, one stage a line, stages
// without a line as designed:
//   # comments
//   stage,limit,goals
//   57,-2,1000
//   112,4,800
// limit: turns (seconds on a timed stage) added to each step's designed limit; goals: goal sizes
// in permille of the design.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "stage_data/stage_info.h"

namespace berrova::stagegen {

struct StageAdjustment {
    int limit = 0;           // added to each step's limit
    int goalPermille = 1000;  // goal sizes, in permille of the design

    bool IsDesign() const { return limit == 0 && goalPermille == 1000; }
    bool operator==(const StageAdjustment&) const = default;
};

class StageCalibration {
public:
    // The adjustment of a stage; the design's own for a stage without one.
    StageAdjustment For(int stage) const;
    void Set(int stage, StageAdjustment adjustment);
    const std::map<int, StageAdjustment>& Stages() const { return stages_; }

    // Reads the text form; none, with the line and what is wrong with it in `error`, when it is not that.
    static std::optional<StageCalibration> Parse(std::string_view text, std::string& error);
    // The text form, `comment` lines first (each written after "# ").
    std::string Text(const std::string& comment = {}) const;

private:
    std::map<int, StageAdjustment> stages_;
};

// Bounds the generator keeps whatever a calibration asks: a limit never below these, goals
// between 40 % and 250 % of the design.
inline constexpr int kLeastTurns = 5;
inline constexpr int kLeastSeconds = 20;
inline constexpr int kLeastGoalPermille = 400;
inline constexpr int kMostGoalPermille = 2500;

// Applies a stage's adjustment to one designed mission step: its goals scaled (colour counts to
// fives, the score to 500s, boss and UFO hit points, the bombs, combos and long chains to make,
// the reapers' locks; time bombs' fuses the other way; fewer spreading ice blocks and frogs to
// start with when the goals shrink), then its limit moved, never below the least limit nor below
// what its colour goals need by the design rules.
void ApplyAdjustment(const StageAdjustment& adjustment, StageInfo& record);

// The calibration file the committed stage table is generated with.
std::filesystem::path CommittedCalibrationFile();
// Reads a calibration file; none, with the reason, when it cannot be read or is not one.
std::optional<StageCalibration> ReadCalibrationFile(const std::filesystem::path& file, std::string& error);

}  // namespace berrova::stagegen
