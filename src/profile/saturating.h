#pragma once
// Sums of stored counters. Stored values may come from a damaged store or a cloud
// payload and sit anywhere in the int range, so a counter saturates instead of
// wrapping around (which would also be undefined behaviour).
#include <algorithm>
#include <climits>

namespace berrova {

constexpr int SaturatingAdd(int a, int b) {
    return static_cast<int>(std::clamp(static_cast<long long>(a) + b, static_cast<long long>(INT_MIN),
                                       static_cast<long long>(INT_MAX)));
}

}  // namespace berrova
