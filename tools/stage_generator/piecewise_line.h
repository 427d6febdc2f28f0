#pragma once
// A curve through points, straight between them and flat beyond the first and the last.
#include <array>
#include <cstddef>

namespace berrova::stagegen {

template <typename Value>
struct CurvePoint {
    int stage;
    Value value;
};

template <typename Value, size_t N>
Value OnCurve(const std::array<CurvePoint<Value>, N>& points, int stage) {
    if (stage <= points.front().stage) return points.front().value;
    for (size_t i = 1; i < N; ++i) {
        const CurvePoint<Value> a = points[i - 1];
        const CurvePoint<Value> b = points[i];
        if (stage <= b.stage) return a.value + (b.value - a.value) * (stage - a.stage) / (b.stage - a.stage);
    }
    return points.back().value;
}

}  // namespace berrova::stagegen
