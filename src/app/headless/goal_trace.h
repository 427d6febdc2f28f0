#pragma once
// Goals as the trace shows them: the remaining count of every goal of the mission step in play,
// read after each frame and compared with the last reading, so that the trace says what changed
// without any hook in the play controller.
//
// A count is a list of numbers: one per colour for Star and ClearAllStar (live balls of each
// listed colour still to clear), one per bomb size for Special, [bosses left, boss hp] for Boss,
// and a single number for every other kind (Score and Combo: points or combo steps still
// missing). Stage 1's lesson counts bursts of any colour, so its Star count is a single number.
#include <optional>
#include <vector>

#include "definitions/data_master.h"

namespace berrova::headless {

// The goal kind's enumerator name ("Star", "SpiderWeb", ...); "End" for anything else.
const char* GoalTypeName(DataMaster::GoalType type);

struct GoalCount {
    DataMaster::GoalType kind = DataMaster::GoalType::End;
    std::vector<int> left;
    bool cleared = false;  // the goal's cleared flag

    bool operator==(const GoalCount&) const = default;
};

// Every goal of one mission step, in goal-kind order.
struct GoalSnapshot {
    int step = 0;  // missionStep
    int of = 0;    // missionStepMax
    std::vector<GoalCount> counts;

    const GoalCount* Find(DataMaster::GoalType kind) const;
};

// One goal line of the trace.
struct ProgressEvent {
    enum class Kind {
        Goals,    // every count at the start of a mission step
        Goal,     // one count changed
        Mission,  // the mission step changed
    } kind = Kind::Goals;
    GoalSnapshot goals;  // Goals
    GoalCount goal;      // Goal
    int step = 0;        // Mission
    int of = 0;          // Mission
};

// Turns readings into trace lines. A step is announced once play opens on it (`playable`):
// its counts are loaded by then. Until then its readings are not compared.
class GoalTracker {
public:
    std::vector<ProgressEvent> Observe(const GoalSnapshot& reading, bool playable);
    // The counts last announced or changed; none before play first opened.
    const std::optional<GoalSnapshot>& Current() const { return baseline_; }

private:
    std::optional<int> seenStep_;
    std::optional<GoalSnapshot> baseline_;
};

}  // namespace berrova::headless
