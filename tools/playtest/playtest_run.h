#pragma once
// A playtest run: every stage of a list played N times by one player model, each play on a fresh
// profile, in worker processes that take plays from one shared queue (the sweep's worker pool);
// the stage table is read once before the workers start. Play j of a stage (0-based) has seed
// `seed + j`, so a play is the same whichever run, shard or worker plays it. A shard I/K plays
// every Kth play of the whole list, from the Ith, so shards of a run take even shares of slow
// and fast stages and together play each play once.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/headless/player_models.h"

namespace berrova::playtest {

struct RunOptions {
    std::vector<int> stages;
    int plays = 1;
    headless::PlayerModel model = headless::PlayerModel::Average;
    int jobs = 1;
    int shard = 1;   // I of --shard I/K
    int shards = 1;  // K
    uint64_t seed = 1;
    int continues = 2;        // continues a model takes before it gives up
    double seconds = 600.0;   // game seconds a play may last (as a bot run of berrova --headless)
    int moves = 200;          // moves a play may last (as a bot run)
    double playTimeoutSeconds = 300.0;  // real seconds one play may take in a worker
    std::filesystem::path stageTable;   // empty: the game's own
    bool progress = true;               // the progress line on standard error
};

struct PlayJob {
    int stage = 0;
    uint64_t seed = 0;
};

// The plays of this shard of the run, in order.
std::vector<PlayJob> ShardJobs(const RunOptions& options);

// Runs this shard and writes one play line per play to `out`, in the order of the jobs; the
// progress line goes to `err`. Returns 1 when a play crashed, hung, could not start or logged an
// error, else 0.
int RunPlaytest(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace berrova::playtest
