#pragma once
// The over line: the family's own rules. Its state and operations are the play controller's over
// line block (play/game_master.h); their bodies are in over_line.cpp.
namespace berrova::obstacles::over_line {

// The chain length that counts: the record's, where a 0 means no chain ever counts.
inline constexpr int kNoLine = 99;
constexpr int LineOfRecord(int overCount) { return overCount == 0 ? kNoLine : overCount; }

}  // namespace berrova::obstacles::over_line
