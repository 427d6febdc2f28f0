/*
 * Predicts how many players reach each stage by walking the stages in ascending order with the
 * share of each player class still playing. RateOf supplies the win rate for a class, and what
 * survives one stage is what reaches the next, so the order of the walk matters.
 */
#include "playtest/player_funnel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace berrova::playtest {
namespace {

std::optional<double> RateOf(const WinRates& rates, const std::string& model, int stage) {
    for (const std::string& tried : {model, std::string("average")}) {
        const auto m = rates.find(tried);
        if (m == rates.end()) continue;
        const auto s = m->second.find(stage);
        if (s != m->second.end()) return s->second;
    }
    // The last resort takes the first model in name order that has the stage.
    for (const auto& [other, byStage] : rates) {
        const auto s = byStage.find(stage);
        if (s != byStage.end()) return s->second;
    }
    return std::nullopt;
}

}  // namespace

std::vector<PlayerClass> DefaultPopulation() {
    std::vector<PlayerClass> population;
    // Both sets of shares add up to 1, so the nine products do too: novices with 2 attempts are
    // 0.30 * 0.35 = 0.105 of the players.
    for (const auto& [model, skillShare] : {std::pair{"novice", 0.30}, std::pair{"average", 0.50}, std::pair{"expert", 0.20}}) {
        for (const auto& [attempts, persistence] : {std::pair{2, 0.35}, std::pair{4, 0.45}, std::pair{8, 0.20}}) {
            population.push_back(PlayerClass{model, skillShare * persistence, attempts});
        }
    }
    return population;
}

std::vector<FunnelPoint> PredictFunnel(const WinRates& rates, const std::vector<PlayerClass>& population) {
    std::set<int> stages;
    for (const auto& [model, byStage] : rates) {
        for (const auto& [stage, rate] : byStage) stages.insert(stage);
    }
    std::vector<double> still(population.size());  // share of each class still playing
    for (size_t c = 0; c < population.size(); ++c) still[c] = population[c].share;
    std::vector<FunnelPoint> funnel;
    for (const int stage : stages) {
        FunnelPoint point;
        point.stage = stage;
        double passing = 0.0;
        for (size_t c = 0; c < population.size(); ++c) {
            point.reaching += still[c];
            const double p = std::clamp(RateOf(rates, population[c].model, stage).value_or(1.0), 0.0, 1.0);
            // A player quits after losing every attempt: with p = 0.5 and 2 attempts, 1 - 0.25 =
            // 0.75 of the class goes on.
            still[c] *= 1.0 - std::pow(1.0 - p, population[c].attempts);
            passing += still[c];
        }
        point.quitting = point.reaching > 0.0 ? 1.0 - passing / point.reaching : 0.0;
        funnel.push_back(point);
    }
    return funnel;
}

std::vector<FunnelPoint> SteepestDrops(const std::vector<FunnelPoint>& funnel, size_t count) {
    std::vector<FunnelPoint> drops = funnel;
    // The stable sort leaves equally steep drops in stage order.
    std::stable_sort(drops.begin(), drops.end(), [](const FunnelPoint& a, const FunnelPoint& b) { return a.quitting > b.quitting; });
    if (drops.size() > count) drops.resize(count);
    return drops;
}

}  // namespace berrova::playtest
