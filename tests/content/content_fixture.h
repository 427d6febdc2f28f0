#pragma once
// Stage content on the real play scene: records with goals and obstacles, and
// a few scripted moves on a one-colour field.
#include <functional>

#include "play/play_fixture.h"

namespace berrova::testing {

class ContentTest : public PlayTest {
protected:
    using GoalType = DataMaster::GoalType;
    using LimitType = DataMaster::LimitType;
    using BombType = DataMaster::BombType;

    // `balls` yellow balls, the given limit and no goals yet.
    static StageInfo OneColour(int stage, int balls, LimitType limit, int limitValue);
    // The same with a score goal that one chain of three (30 points) meets.
    static StageInfo WonByOneChain(int stage, int balls, LimitType limit, int limitValue);

    // Pins three touching balls and releases them as one chain, then lets the
    // burst play out.
    void ChainOfThree();
    // Runs frames until `done` holds; false when `seconds` passed first.
    bool RunUntil(const std::function<bool()>& done, double seconds);
};

}  // namespace berrova::testing
