/*
 * Builds one-colour stage records and plays scripted moves on them, so a content test sets only
 * the goals and obstacles it is about. The record won by one chain starts from the goalless one
 * and adds a score goal of 30.
 */
#include "content/content_fixture.h"

#include <vector>

#include "play/ball.h"

namespace berrova::testing {

StageInfo ContentTest::OneColour(int stage, int balls, LimitType limit, int limitValue) {
    StageInfo info = Record(stage, balls, {200, 0, 0, 0, 0}, limit, limitValue);
    info.goalTypes = {};
    info.scoreGoal = 0;
    return info;
}

StageInfo ContentTest::WonByOneChain(int stage, int balls, LimitType limit, int limitValue) {
    StageInfo info = OneColour(stage, balls, limit, limitValue);
    info.goalTypes = {GoalType::Score};
    info.scoreGoal = 30;
    return info;
}

void ContentTest::ChainOfThree() {
    // Three plain live balls, pinned so that they touch.
    std::vector<int> nums;
    for (Ball* ball : view().Balls()) {
        if (nums.size() == 3) break;
        if (ball == nullptr || !ball->IsActive() || ball->IsDead() || !ball->IsColorBall() || ball->Hp() > 0) continue;
        Pin(ball, SnakePosition(static_cast<int>(nums.size())));
        nums.push_back(ball->ballNum);
    }
    Steps();
    DragChain(nums);
    RunSeconds(1.0);
}

bool ContentTest::RunUntil(const std::function<bool()>& done, double seconds) {
    const int frames = static_cast<int>(seconds / engine::MainLoop::kFixedStep);
    // Asks before each frame and once more after the last, so zero seconds still tests the
    // condition once without stepping.
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        Steps();
    }
    return done();
}

}  // namespace berrova::testing
