#pragma once
// The report's charts, drawn by gnuplot (Debian's gnuplot-nox): the win rate of each model
// against the stage over the target band, a histogram of the per-stage win rates and the player
// funnel with its steepest drops marked, each as PNG and SVG. The data go to plot/ and the
// script to charts.gp in the report folder, so a designer can change the script and redraw.
#include <filesystem>
#include <iosfwd>

namespace berrova::playtest {

struct Report;

// False, with the reason on `err`, when a file cannot be written or gnuplot cannot draw.
bool DrawCharts(const Report& report, const std::filesystem::path& folder, std::ostream& err);

}  // namespace berrova::playtest
