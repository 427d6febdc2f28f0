/*
 * Converts a leftover limit into whole units, then splits them into at most five bombs of one size
 * or two neighbouring sizes.
 */
#include "play/limit_bombs.h"

#include <algorithm>
#include <cmath>

namespace berrova::limit_bombs {

int RoundHalfToEven(double value) {
    // Floor, not a cast, keeps the fraction in 0 to 1 for negatives: -2.5 gives -3 and 0.5, so -2.
    const double down = std::floor(value);
    const double fraction = value - down;
    int result = static_cast<int>(down);
    if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
    return result;
}

int LeftoverUnits(DataMaster::LimitType limitType, int leftTurn, int leftTime) {
    if (limitType == DataMaster::LimitType::Turn) return std::max(leftTurn, 0);
    if (leftTime < -2) return 0;
    return leftTime / 3;
}

LeftoverBombs BombsForUnits(int units) {
    LeftoverBombs bombs;
    bombs.units = units;
    if (units > 16) {
        // 17 units give 1 BombL and 4 BombM; from 25 units on all five are BombL.
        bombs.bombL = std::clamp(RoundHalfToEven((units - 15) * 0.5), 0, 5);
        bombs.bombM = 5 - bombs.bombL;
    } else if (units >= 7) {
        bombs.bombM = std::clamp(RoundHalfToEven((units - 5) * 0.5), 0, 5);
        bombs.bombS = 5 - bombs.bombM;
    } else {
        bombs.bombS = units == 6 ? 5 : std::max(units, 0);
    }
    return bombs;
}

}  // namespace berrova::limit_bombs
