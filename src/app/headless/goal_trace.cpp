/*
 * Turns successive readings of a mission step's goal counts into events by comparing each with a
 * stored baseline. A step change drops the baseline, the first playable reading afterwards is
 * reported whole and becomes the new one, and later readings give one event per changed goal.
 * Readings must therefore arrive in play order.
 */
#include "app/headless/goal_trace.h"

#include <array>

namespace berrova::headless {

const char* GoalTypeName(DataMaster::GoalType type) {
    static constexpr std::array<const char*, 19> kNames{
        "Star", "Special", "Score", "Boss",      "Rock", "Jelly",  "Drop",     "UFO", "Over",  "ClearAllStar",
        "Combo", "Frog",   "Ice",   "SpiderWeb", "Jail", "Reaper", "TimeBomb", "Bat", "Ghost",
    };
    const int value = ToInt(type);
    return value >= 0 && static_cast<size_t>(value) < kNames.size() ? kNames[static_cast<size_t>(value)] : "End";
}

const GoalCount* GoalSnapshot::Find(DataMaster::GoalType kind) const {
    for (const GoalCount& count : counts) {
        if (count.kind == kind) return &count;
    }
    return nullptr;
}

std::vector<ProgressEvent> GoalTracker::Observe(const GoalSnapshot& reading, bool playable) {
    std::vector<ProgressEvent> events;
    if (seenStep_ != reading.step) {
        // The first step seen gives no Mission event, as there was no earlier step to leave.
        if (seenStep_) {
            ProgressEvent mission;
            mission.kind = ProgressEvent::Kind::Mission;
            mission.step = reading.step;
            mission.of = reading.of;
            events.push_back(mission);
        }
        seenStep_ = reading.step;
        baseline_.reset();
    }
    if (!baseline_) {
        if (!playable) return events;
        ProgressEvent goals;
        goals.kind = ProgressEvent::Kind::Goals;
        goals.goals = reading;
        events.push_back(goals);
        baseline_ = reading;
        return events;
    }
    for (const GoalCount& count : reading.counts) {
        const GoalCount* before = baseline_->Find(count.kind);
        // Equality covers the whole list and the cleared flag: [5, 3] becoming [5, 2] is one event
        // carrying both numbers, and a kind the baseline lacks counts as changed.
        if (before != nullptr && *before == count) continue;
        ProgressEvent change;
        change.kind = ProgressEvent::Kind::Goal;
        change.goal = count;
        events.push_back(change);
    }
    baseline_ = reading;
    return events;
}

}  // namespace berrova::headless
