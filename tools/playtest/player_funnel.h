#pragma once
// The player funnel: what share of the players who start the game reach each stage, predicted
// from the per-stage win rates of the player models. Players are of mixed skill (each plays like
// one model) and persistence (how many attempts they give one stage before they quit the game);
// a player of skill k who gives a stage A attempts passes it with 1 - (1 - p)^A, p the share of
// attempts model k wins there. This is the pass-rate-and-persistence model of the published work
// on predicting churn from AI playtests, without any churn that difficulty does not cause, so
// every drop it shows is one the stages make.
#include <map>
#include <string>
#include <vector>

namespace berrova::playtest {

struct PlayerClass {
    std::string model;  // the skill: the model whose win rates this class has
    double share = 0.0;  // of the starting players
    int attempts = 1;    // attempts at one stage before quitting
};
// Three skills (30 % novice, 50 % average, 20 % expert) by three persistences (35 % give a stage
// 2 attempts, 45 % 4, 20 % 8).
std::vector<PlayerClass> DefaultPopulation();

struct FunnelPoint {
    int stage = 0;
    double reaching = 0.0;  // share of the starting players who reach the stage
    double quitting = 0.0;  // share of those reaching it who quit on it
};

// Win rates by model and stage. A class whose model has no rate for a stage plays it like the
// average model, or else like any model that has one; stages no model has are left out.
using WinRates = std::map<std::string, std::map<int, double>>;
std::vector<FunnelPoint> PredictFunnel(const WinRates& rates, const std::vector<PlayerClass>& population);

// The stages where the most of those reaching them quit, steepest first.
std::vector<FunnelPoint> SteepestDrops(const std::vector<FunnelPoint>& funnel, size_t count);

}  // namespace berrova::playtest
