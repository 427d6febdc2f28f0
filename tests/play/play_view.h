#pragma once
// What a test reads of a stage in play: the limits, the play state, the balls on the field and
// what is left of each goal, read through the goal table. Tests read these here instead of the
// controller's fields, so a field that moves (into a family's block, say) changes one line here.
#include <vector>

#include "content/goal_table.h"
#include "definitions/data_master.h"
#include "play/ball.h"
#include "play/game_master.h"

namespace berrova::testing {

class PlayView {
public:
    explicit PlayView(GameMaster& gm) : gm_(gm) {}

    int TurnsLeft() const { return gm_.leftTurn; }
    int TimeLeft() const { return gm_.leftTime; }
    bool Playable() const { return gm_.isPlayable; }
    bool StageClear() const { return gm_.isStageClear; }
    int Combo() const { return gm_.comboCount; }

    // Every ball the controller holds, live or waiting in its pool, in spawn order.
    const std::vector<Ball*>& Balls() const { return gm_.ballList; }
    // The balls on the field (IsOnField), in spawn order.
    std::vector<Ball*> LiveBalls() const {
        std::vector<Ball*> live;
        for (Ball* ball : gm_.ballList) {
            if (IsOnField(ball)) live.push_back(ball);
        }
        return live;
    }

    // What is left of a count goal (rocks, jelly, ice, ...); -1 for a goal with rules of its own.
    int GoalLeft(DataMaster::GoalType kind) const {
        const goal_table::Line& line = goal_table::Of(kind);
        return line.IsCount() ? line.count(gm_) : -1;
    }
    // What is left of the star goal of one colour.
    int StarGoalLeft(DataMaster::BallType colour) const {
        return gm_.starGoalCounts[static_cast<std::size_t>(ToInt(colour))];
    }
    bool GoalCleared(DataMaster::GoalType kind) const { return gm_.*goal_table::Of(kind).cleared; }

private:
    // Held for reading only: the goal table's count accessors take the controller itself.
    GameMaster& gm_;
};

}  // namespace berrova::testing
