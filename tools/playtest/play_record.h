#pragma once
// One play of a playtest, as one JSON line:
//   {"stage":12,"seed":3,"model":"average","won":true,"cleared":true,"stars":3,"limitLeft":4,
//    "continues":0,"moves":11,"seconds":74.35,"cause":null,"timed":false,"errors":0}
// won: the stage was cleared within its own limit; cleared: cleared at all, `continues` being the
// continues it needed (the model takes up to a set number); limitLeft: turns or seconds left at
// the end; seconds: game seconds played; cause: what ended the first failed attempt ("limit",
// "timeBomb", "stuck"), or how the play itself went wrong ("unfinished" when the play's cap came
// first, "crashed", "hung", "failed"), null when won; errors: error lines the game logged, the
// first of them in "error".
#include <cstdint>
#include <optional>
#include <string>

namespace berrova::playtest {

struct PlayRecord {
    int stage = 0;
    uint64_t seed = 0;
    std::string model;
    bool won = false;
    bool cleared = false;
    int stars = 0;
    int limitLeft = 0;
    int continues = 0;
    int moves = 0;
    double seconds = 0.0;
    std::string cause;  // empty when won
    bool timed = false;
    int errors = 0;
    std::string error;

    // The play itself went wrong: it crashed, hung, could not start or logged an error.
    bool Broken() const;
    // Extra limit (turns, or seconds on a timed stage) the play needed to clear the stage:
    // negative when it won with limit to spare, none when it never cleared it.
    std::optional<int> ExtraLimitNeeded() const;
};

std::string PlayLine(const PlayRecord& play);
// None when the line is not a play line.
std::optional<PlayRecord> ParsePlayLine(const std::string& line);

}  // namespace berrova::playtest
