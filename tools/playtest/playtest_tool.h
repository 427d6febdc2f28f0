#pragma once
// berrova-playtest: player models play stages many times, and the plays become a report.
//   berrova-playtest run --stages A-B --plays N --model M [--jobs J] [--shard I/K] [--out FILE] ...
//   berrova-playtest report FILES... --out DIR [--check]
//   berrova-playtest check --stages LIST --plays N --model M [--jobs J] [--out DIR]
//   berrova-playtest calibrate FILES... [--model average] [--calibration FILE] [--out FILE]
// Exit status: 0; 1 when a play went wrong or (report --check, check) a stage lies outside its
// band by more than its interval allows; 2 after a bad command line or a file that cannot be
// read or written.
#include <iosfwd>

namespace berrova::playtest {

int RunPlaytestTool(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace berrova::playtest
