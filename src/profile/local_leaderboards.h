#pragma once
// The ranked modes' boards as this device keeps them, until the game services provider keeps the
// real ones: each mode's best results posted here, best first. One text key of the profile store
// per mode (LocalBoardKey: "LocalBoardTurnScore" ... "LocalBoardTimeDrop"), holding up to kKept
// results as decimal numbers separated by commas ("12040,9810,9810"). Every post commits.
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/data_master.h"

namespace berrova {

namespace engine {
class Preferences;
}

class LocalLeaderboards {
public:
    using RankGameType = DataMaster::RankGameType;

    static constexpr int kKept = 10;

    explicit LocalLeaderboards(engine::Preferences& prefs) : prefs_(&prefs) {}

    // Puts a result on the mode's board when it is among the best kKept (equal results all stand,
    // the earlier first) and commits. Negative results and modes outside the seven do nothing.
    void Post(RankGameType type, int64_t score);
    // The mode's results, best first; empty for a mode outside the seven. A damaged text keeps
    // the numbers it can still read.
    std::vector<int64_t> Board(RankGameType type) const;

    // The text form of a board and back; exposed for tests.
    static std::vector<int64_t> Parse(const std::string& text);
    static std::string Format(const std::vector<int64_t>& scores);

private:
    engine::Preferences* prefs_;
};

}  // namespace berrova
