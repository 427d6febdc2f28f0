#include "app/headless/worker_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>

namespace berrova::headless {
namespace {

using Clock = std::chrono::steady_clock;

// Writes all of `text` to a pipe, across short writes and interruptions.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void CloseIfOpen(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

struct Worker {
    pid_t pid = -1;
    int toWorker = -1;            // jobs, one a line
    int fromWorker = -1;          // answers, one a line
    std::optional<size_t> job;    // the index of the job being played
    std::string buffer;           // text read but not yet a whole line
    Clock::time_point handedOut;

    bool Running() const { return fromWorker >= 0; }
};

// The next job from the parent; nothing once the parent has closed the pipe.
std::optional<std::string> NextJob(FILE* in) {
    char* line = nullptr;
    size_t capacity = 0;
    const ssize_t n = getline(&line, &capacity, in);
    std::optional<std::string> job;
    if (n > 0) job = std::string(line, static_cast<size_t>(line[n - 1] == '\n' ? n - 1 : n));
    std::free(line);
    return job;
}

[[noreturn]] void RunWorker(const WorkerPoolCalls& calls, int in, int out) {
    FILE* jobs = fdopen(in, "r");
    if (jobs == nullptr) _exit(3);
    while (const std::optional<std::string> job = NextJob(jobs)) {
        std::string answer = calls.work(*job);
        std::replace(answer.begin(), answer.end(), '\n', ' ');
        if (!WriteAll(out, answer + "\n")) _exit(3);
    }
    close(out);
    // _exit: the parent's buffers and exit handlers are the parent's, not a worker's to flush.
    _exit(0);
}

bool StartWorker(Worker& worker, const WorkerPoolCalls& calls, const std::vector<Worker>& others) {
    int down[2];
    int up[2];
    if (pipe(down) != 0) return false;
    if (pipe(up) != 0) {
        close(down[0]);
        close(down[1]);
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        for (const int fd : {down[0], down[1], up[0], up[1]}) close(fd);
        return false;
    }
    if (pid == 0) {
        close(down[1]);
        close(up[0]);
        for (const Worker& other : others) {
            if (other.toWorker >= 0) close(other.toWorker);
            if (other.fromWorker >= 0) close(other.fromWorker);
        }
        RunWorker(calls, down[0], up[1]);
    }
    close(down[0]);
    close(up[1]);
    worker.pid = pid;
    worker.toWorker = down[1];
    worker.fromWorker = up[0];
    worker.job.reset();
    worker.buffer.clear();
    return true;
}

// A worker that died leaves its pipe without a reader: while the pool runs, writing to it fails
// rather than ending the program with SIGPIPE.
class IgnoreBrokenPipes {
public:
    IgnoreBrokenPipes() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &before_);
    }
    ~IgnoreBrokenPipes() { sigaction(SIGPIPE, &before_, nullptr); }
    IgnoreBrokenPipes(const IgnoreBrokenPipes&) = delete;
    IgnoreBrokenPipes& operator=(const IgnoreBrokenPipes&) = delete;

private:
    struct sigaction before_ {};
};

std::string ExitReason(int status) {
    if (WIFSIGNALED(status)) return "worker killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "worker exited with status " + std::to_string(WEXITSTATUS(status));
    return "worker ended";
}

// Hands answers on in job order: an answer waits until every job before it has one.
class InOrder {
public:
    InOrder(const std::vector<std::string>& jobs, const WorkerPoolCalls& calls) : jobs_(jobs), calls_(calls) {}

    void Answer(size_t job, std::string answer) { Add(job, Entry{false, std::move(answer), {}}); }
    void Lose(size_t job, std::string lost, std::string why) { Add(job, Entry{true, std::move(lost), std::move(why)}); }
    size_t Done() const { return next_ + waiting_.size(); }

private:
    struct Entry {
        bool lost = false;
        std::string text;  // the answer, or how the job was lost
        std::string why;
    };

    void Add(size_t job, Entry entry) {
        waiting_[job] = std::move(entry);
        for (auto it = waiting_.find(next_); it != waiting_.end(); it = waiting_.find(next_)) {
            const Entry& e = it->second;
            if (!e.lost && calls_.answered) calls_.answered(jobs_[next_], e.text);
            if (e.lost && calls_.lost) calls_.lost(jobs_[next_], e.text, e.why);
            waiting_.erase(it);
            ++next_;
        }
    }

    const std::vector<std::string>& jobs_;
    const WorkerPoolCalls& calls_;
    std::map<size_t, Entry> waiting_;
    size_t next_ = 0;
};

}  // namespace

WorkerPoolReport RunWorkerPool(const std::vector<std::string>& jobs, const WorkerPoolSettings& settings,
                               const WorkerPoolCalls& calls) {
    const IgnoreBrokenPipes ignoreBrokenPipes;
    InOrder results(jobs, calls);
    const size_t count = std::clamp<size_t>(static_cast<size_t>(std::max(settings.workers, 1)), 1, std::max<size_t>(jobs.size(), 1));
    std::vector<Worker> workers(count);
    std::chrono::duration<double> busy{};
    std::deque<size_t> queue;
    for (size_t i = 0; i < jobs.size(); ++i) queue.push_back(i);

    // Gives the worker the next job of the queue; a worker with nothing left to play is told so
    // by the end of its pipe and exits. False when the worker cannot be reached.
    auto handOut = [&](Worker& worker) {
        worker.job.reset();
        if (queue.empty()) {
            CloseIfOpen(worker.toWorker);
            return true;
        }
        if (!WriteAll(worker.toWorker, jobs[queue.front()] + "\n")) return false;
        worker.job = queue.front();
        queue.pop_front();
        worker.handedOut = Clock::now();
        return true;
    };
    // A worker that has died or has been stopped: its job is lost as `lost`, and a new worker
    // takes its place while jobs are left.
    auto retire = [&](Worker& worker, const std::string& lost, const std::string& why) {
        CloseIfOpen(worker.toWorker);
        CloseIfOpen(worker.fromWorker);
        int status = 0;
        if (worker.pid > 0) waitpid(worker.pid, &status, 0);
        worker.pid = -1;
        if (worker.job) results.Lose(*worker.job, lost, why.empty() ? ExitReason(status) : why);
        worker.job.reset();
        while (!queue.empty()) {
            if (StartWorker(worker, calls, workers)) {
                if (handOut(worker)) return;
                CloseIfOpen(worker.toWorker);
                CloseIfOpen(worker.fromWorker);
                kill(worker.pid, SIGKILL);
                waitpid(worker.pid, &status, 0);
                worker.pid = -1;
            }
            results.Lose(queue.front(), "failed", "cannot start a worker process");
            queue.pop_front();
        }
    };
    for (Worker& worker : workers) retire(worker, "", "");

    const auto timeout = std::chrono::duration<double>(settings.jobTimeoutSeconds);
    const auto tickEvery = std::chrono::duration<double>(settings.tickSeconds);
    auto lastTick = Clock::now();
    while (std::any_of(workers.begin(), workers.end(), [](const Worker& w) { return w.Running(); })) {
        std::vector<pollfd> polls;
        std::vector<Worker*> polled;
        for (Worker& worker : workers) {
            if (!worker.Running()) continue;
            polls.push_back(pollfd{worker.fromWorker, POLLIN, 0});
            polled.push_back(&worker);
        }
        const double waitSeconds = std::min(settings.jobTimeoutSeconds, std::max(settings.tickSeconds, 0.001));
        const int wait = static_cast<int>(std::clamp(waitSeconds * 1000.0, 1.0, 1000.0));
        const int ready = poll(polls.data(), polls.size(), wait);
        if (ready < 0 && errno != EINTR) break;
        for (size_t i = 0; i < polls.size(); ++i) {
            Worker& worker = *polled[i];
            if (ready > 0 && (polls[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                char chunk[4096];
                const ssize_t n = read(worker.fromWorker, chunk, sizeof chunk);
                if (n > 0) {
                    worker.buffer.append(chunk, static_cast<size_t>(n));
                    for (size_t end; (end = worker.buffer.find('\n')) != std::string::npos;) {
                        std::string line = worker.buffer.substr(0, end);
                        worker.buffer.erase(0, end + 1);
                        if (!worker.job) continue;
                        busy += Clock::now() - worker.handedOut;
                        results.Answer(*worker.job, std::move(line));
                        if (!handOut(worker)) {
                            // Unreachable: it died after its last line; retire() reaps it.
                            retire(worker, "crashed", "");
                            break;
                        }
                    }
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                // End of the pipe: the worker is done, or died part-way through a job.
                retire(worker, "crashed", "");
                continue;
            }
            if (worker.job && Clock::now() - worker.handedOut > timeout) {
                kill(worker.pid, SIGKILL);
                retire(worker, "hung", "no result after " + std::to_string(settings.jobTimeoutSeconds) + " s");
            }
        }
        if (calls.tick && Clock::now() - lastTick >= tickEvery) {
            lastTick = Clock::now();
            calls.tick(results.Done());
        }
    }
    if (calls.tick) calls.tick(results.Done());
    return WorkerPoolReport{count, busy.count()};
}

}  // namespace berrova::headless
