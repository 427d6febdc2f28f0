#pragma once
// A ball held across a wait or a flight: the ball and the deal it was taken in. A pooled ball can
// go back to its pool and be dealt again meanwhile, as another piece; the reference then answers
// no ball, where a bare pointer would go on pointing at the new piece.
#include <cstdint>
#include <vector>

namespace berrova {

class Ball;

class BallRef {
public:
    BallRef() = default;
    explicit BallRef(Ball* ball);

    // The ball while it is on the field in the same deal; null otherwise.
    Ball* Get() const;
    // Whether this refers to `ball` in its current deal.
    bool Is(const Ball* ball) const { return ball != nullptr && Get() == ball; }

private:
    Ball* ball_ = nullptr;
    uint32_t serial_ = 0;
};

using BallRefList = std::vector<BallRef>;

}  // namespace berrova
