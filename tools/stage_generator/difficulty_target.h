#pragma once
// The difficulty curve the stages are calibrated to, as the share of attempts a player model
// wins (see DIFFICULTY.md beside this file for the reasons behind each number). The average model
// carries the curve: a gentle start, then a sawtooth over each ten stages that falls slowly
// towards one win in two by stage 1000, with breathers back above 80 %. The novice and expert
// models are held to what the curve promises them: a start novices get through, and no stage up
// to the last one on the map that even an expert rarely wins.
#include <optional>
#include <string_view>

namespace berrova::stagegen {

struct WinBand {
    double low = 0.0;   // least share of attempts won
    double high = 1.0;  // most
    bool Holds(double rate) const { return rate >= low && rate <= high; }
};

// What the average model should win of a stage: the middle of its band, which the calibration
// aims at.
double TargetWinRate(int stage);
// The band of a model ("novice", "average", "expert") on a stage; none for models without a
// target (the greedy bot is no player).
std::optional<WinBand> TargetBand(std::string_view model, int stage);

}  // namespace berrova::stagegen
