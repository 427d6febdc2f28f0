#pragma once
// What a won stage makes of the limit left over: a number b of limit units worth
// 200 points each and up to five bombs dropped on the field before the final
// cascade. Pure arithmetic, shared by the stage-clear sequence and its tests.
#include "definitions/data_master.h"

namespace berrova::limit_bombs {

struct LeftoverBombs {
    int units = 0;   // b
    int bombL = 0;
    int bombM = 0;
    int bombS = 0;
    int Total() const { return bombL + bombM + bombS; }
};

// Round half to even: 2.5 -> 2, 3.5 -> 4, 5.5 -> 6.
int RoundHalfToEven(double value);

// b for the limit left: the turns left (not below 0) on a turn stage; a third
// of the seconds left (integer division) on a time stage, 0 below -2 s.
int LeftoverUnits(DataMaster::LimitType limitType, int leftTurn, int leftTime);

// The bombs for b units:
//   b > 16:      BombL x L = clamp(round((b - 15) / 2), 0, 5), BombM x (5 - L);
//   7 <= b <= 16: BombM x M = clamp(round((b - 5) / 2), 0, 5), BombS x (5 - M);
//   b <= 6:      BombS x b, but 5 for b = 6 (never below 0).
LeftoverBombs BombsForUnits(int units);

inline constexpr int kPointsPerUnit = 200;

}  // namespace berrova::limit_bombs
