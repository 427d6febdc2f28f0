/*
 * Gathers the plain balls once, then grows a path from each possible start, stepping back when no
 * ball can follow, until it has the asked length. All starts share one step budget, so an empty
 * result may mean that the search gave up.
 */
#include "app/field_chains.h"

#include <algorithm>
#include <functional>

#include "play/ball.h"
#include "play/game_master.h"
#include "play/link_rule.h"

namespace berrova {
namespace {

constexpr float kReach = 1.2f;
// Long chains on a crowded field: the search gives up rather than take seconds.
constexpr int kSearchBudget = 200000;

}  // namespace

bool IsPlainBall(const Ball* ball) {
    return IsLive(ball) && ball->IsColorBall() && ball->hp == 0 &&
           LinkRoleOf(*ball) == LinkRole::Colour;
}

std::vector<const Ball*> FindChain(const GameMaster& gm, std::size_t length, std::optional<DataMaster::BallType> colour) {
    std::vector<Ball*> balls;
    for (Ball* ball : gm.ballList) {
        if (IsPlainBall(ball)) balls.push_back(ball);
    }
    std::vector<Ball*> path;
    int budget = kSearchBudget;
    // On failure `path` is left as it was found, so the caller pops only its own ball.
    std::function<bool()> extend = [&]() -> bool {
        if (path.size() >= length) return true;
        if (--budget < 0) return false;
        // Refers to the ball, not to the slot in `path`, so growing the vector leaves it valid.
        const Ball& last = *path.back();
        for (Ball* next : balls) {
            if (std::find(path.begin(), path.end(), next) != path.end()) continue;
            const engine::Vec2 d = next->WorldPosition() - last.WorldPosition();
            if (d.x * d.x + d.y * d.y > kReach * kReach) continue;
            if (!MayFollow(last, *next, path)) continue;
            path.push_back(next);
            if (extend()) return true;
            path.pop_back();
        }
        return false;
    };
    for (Ball* start : balls) {
        if (colour && start->ballType != *colour) continue;
        path = {start};
        if (extend()) return {path.begin(), path.end()};
        if (budget < 0) break;
    }
    return {};
}

}  // namespace berrova
