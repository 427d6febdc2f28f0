#pragma once
// Reads the game's analytics log (JSON Lines: event, parameter, value, time, stage) and sums it
// up per stage as designers read it: starts, clears, fails, continues and item uses, and how
// many of a stage's starts the next stage saw (the drop-off along the map).
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace berrova::analytics {

struct StageCounts {
    int starts = 0;
    int clears = 0;
    int fails = 0;                     // first failures of an attempt (the continue offer), and failures after it
    int continues = 0;                 // continues bought with gold
    int retries = 0;                   // the game-over popup's retry
    std::map<std::string, int> items;  // item name -> uses ("Hammer", "Rainbow"...)
};

struct Summary {
    std::map<int, StageCounts> stages;
    int lines = 0;
    int badLines = 0;
    std::vector<int> badLineNumbers;  // the first few
};

// Adds the lines of one log; a line that is not an event is counted and skipped.
void ReadLog(std::istream& in, Summary& summary);

// The table: one row per stage in order, then the totals.
void WriteSummary(const Summary& summary, std::ostream& out);

}  // namespace berrova::analytics
