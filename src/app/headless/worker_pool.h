#pragma once
// Jobs played side by side in worker processes that pull from one shared queue. Each worker is
// forked once and handed one job at a time through its own pipe (a job is one line of text) and
// answers it with one line, so every worker keeps playing until the queue is empty however long
// its jobs take, and whatever the parent read before the fork (a stage table) is shared by all
// of them. A worker that dies, or spends longer than the timeout on one job, is replaced and its
// job reported lost. Answers reach the parent in the order of the jobs, whatever order the
// workers finish in.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace berrova::headless {

struct WorkerPoolSettings {
    int workers = 1;
    double jobTimeoutSeconds = 300.0;  // real seconds one job may take
    double tickSeconds = 1.0;          // how often onTick is called at most
};

struct WorkerPoolCalls {
    // In a worker: the answer to one job, one line without a newline.
    std::function<std::string(const std::string& job)> work;
    // In the parent, in job order: the answer to a job, or why it was lost ("crashed" when its
    // worker died, "hung" when it ran out of time, "failed" when no worker could be started),
    // with a reason.
    std::function<void(const std::string& job, const std::string& answer)> answered;
    std::function<void(const std::string& job, const std::string& lost, const std::string& why)> lost;
    // In the parent, now and then while jobs run: how many have been answered or lost so far.
    std::function<void(size_t done)> tick;
};

// How a run of the pool went.
struct WorkerPoolReport {
    size_t workers = 0;        // workers it ran side by side
    double busySeconds = 0.0;  // the workers' time on jobs that were answered, all together
};

// Runs every job; returns once each has been answered or lost. The number of workers is capped
// by the number of jobs.
WorkerPoolReport RunWorkerPool(const std::vector<std::string>& jobs, const WorkerPoolSettings& settings,
                               const WorkerPoolCalls& calls);

}  // namespace berrova::headless
