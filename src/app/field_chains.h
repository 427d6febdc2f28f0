#pragma once
// Chains a player could draw on the live field right now, for the programs and tests that
// drive the window with a pointer (the gallery, the window's input tests).
#include <cstddef>
#include <optional>
#include <vector>

#include "definitions/data_master.h"

namespace berrova {

class Ball;
class GameMaster;

// A live colour ball with nothing on it that a chain may start on or pass through.
bool IsPlainBall(const Ball* ball);

// A chain of exactly `length` touching plain balls the link rule allows (starting on `colour`
// when given), found by a depth-first search in the controller's list order; empty when none.
// "Touching" is a little closer than the link rule allows, since balls drift while a chain is
// drawn.
std::vector<const Ball*> FindChain(const GameMaster& gm, std::size_t length,
                                   std::optional<DataMaster::BallType> colour = {});

}  // namespace berrova
