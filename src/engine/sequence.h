#pragma once
// Timed sequences: C++20 coroutines that wait in game time, real time, frames or
// until a condition holds, run by a Sequencer on the main thread.
//
//   Sequence PlayBanner() {
//       banner.SetActive(true);
//       co_await WaitGame(1.5);
//       banner.SetActive(false);
//   }
//   sequencer.Start(this, PlayBanner(), "PlayBanner");
//
// Wait rules (every wait is resumed only from Sequencer::Tick):
// - WaitGame(s) / WaitReal(s) issued at clock time T resume in the first Tick
//   whose game / real time is >= T + s (with a 1e-9 s allowance for rounding),
//   and never in the Tick they were issued in: a wait of 0 (or less) resumes on
//   the next Tick. T is the time of the Tick in progress, or of the last Tick
//   when issued outside a Tick (e.g. from a physics step or from Start).
// - NextFrame() resumes on the next Tick.
// - WaitUntil(cond) is first checked on the next Tick, then once every Tick; it
//   resumes in the first Tick where cond() returns true.
// - co_await childSequence runs the child at once, up to its first wait; the
//   parent resumes as soon as the child finishes (in the same Tick, or at once
//   if the child never waits). The child belongs to the parent: stopping the
//   parent destroys the child. An exception leaving the child is rethrown in
//   the parent at the co_await.
//
// A stopped sequence never resumes; its frame is destroyed so its locals'
// destructors run. Stopping the sequence whose body is running right now (the
// body stops itself or its own owner) takes effect at its next suspension: the
// code up to the next co_await still runs, then the frame is destroyed.
// An exception escaping a started sequence is logged and that sequence dropped.
//
// Coroutines that are member functions capture `this`: an owner stops its
// sequences before it dies (SequenceOwner does so in its destructor).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"

namespace berrova::engine {

class Sequencer;

// The coroutine return type. Move-only; owns its coroutine frame. The body does
// not run until the Sequence is started by a Sequencer or awaited by a parent.
class [[nodiscard]] Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Game, Real, Frame, Until, Child };

    struct promise_type {
        Sequencer* sequencer = nullptr;  // set when started or awaited
        WaitKind waitKind = WaitKind::None;
        double waitTarget = 0;           // clock time the wait ends at (Game / Real)
        uint64_t waitIssuedTick = 0;     // Tick number the wait was issued in
        std::function<bool()> waitCondition;  // Until
        Handle child;                    // the child being awaited (Child)
        std::coroutine_handle<> continuation;  // parent to resume when this finishes
        std::exception_ptr exception;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept;
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }
    Handle Release();

private:
    Handle handle_;
};

// Awaiting a child sequence (see the wait rules above): `co_await Child();`
// owns the child for the duration of the await; `co_await child;` awaits a
// Sequence kept by the caller.
struct ChildAwaiter {
    Sequence::Handle child;
    Sequence::Handle parent;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Sequence::Handle awaitingParent);
    void await_resume();
};

struct OwningChildAwaiter : ChildAwaiter {
    Sequence owned;
};

inline OwningChildAwaiter operator co_await(Sequence&& child) {
    OwningChildAwaiter a;
    a.child = child.GetHandle();
    a.owned = std::move(child);
    return a;
}

inline ChildAwaiter operator co_await(Sequence& child) { return ChildAwaiter{child.GetHandle(), {}}; }

// Awaitables for use inside a Sequence body.
struct WaitGame {
    explicit WaitGame(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitReal {
    explicit WaitReal(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

using SequenceId = uint64_t;  // 0 is never a valid id

// Runs started sequences. Every sequence belongs to an owner (any pointer,
// usually a controller) and may carry a name.
class Sequencer {
public:
    Sequencer();
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // Runs the body at once up to its first wait. Returns the new sequence's id
    // (0 when `seq` is empty). A body that finishes at once is not kept.
    SequenceId Start(const void* owner, Sequence seq, std::string name = {});
    // Stops every sequence of `owner`.
    void StopAll(const void* owner);
    // Stops every sequence of `owner` called `name`.
    void Stop(const void* owner, const std::string& name);
    void Stop(SequenceId id);
    // Stop(owner, name), then Start(owner, seq, name).
    SequenceId Restart(const void* owner, const std::string& name, Sequence seq);
    // Stops everything (every owner).
    void Clear();

    bool IsRunning(const void* owner, const std::string& name) const;
    bool IsRunning(SequenceId id) const;
    int Count(const void* owner) const;
    int TotalCount() const;

    // Resumes the sequences whose wait is over, in the order they were started.
    // Sequences started during this Tick first resume in the next one.
    void Tick(const Clock& clock);

    // Clock values as of the last Tick; the base of waits issued outside a Tick.
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    // Number of Ticks run so far (the Tick in progress included).
    uint64_t TickNumber() const { return tickNumber_; }

private:
    struct Entry;
    void Run(Entry& entry, std::coroutine_handle<> handle);
    void StopMatching(const void* owner, const std::string* name, SequenceId id, bool everyOwner);
    void DestroyFrame(Entry& entry);
    bool IsRunningNow(const Entry& entry) const;
    void Compact();

    // Entries are erased only when nothing is running (busyDepth_ == 0), so a
    // reference to an entry stays valid while its body runs.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> runningStack_;
    SequenceId nextId_ = 1;
    uint64_t tickNumber_ = 0;
    int busyDepth_ = 0;
    bool ticking_ = false;
    double gameTime_ = 0;
    double realTime_ = 0;
};

// Convenience base for controllers: runs sequences under `this` as owner and
// stops them all when destroyed.
class SequenceOwner {
public:
    explicit SequenceOwner(Sequencer& sequencer) : sequencer_(&sequencer) {}
    virtual ~SequenceOwner() { StopAllSequences(); }
    SequenceOwner(const SequenceOwner&) = delete;
    SequenceOwner& operator=(const SequenceOwner&) = delete;

    SequenceId StartSequence(Sequence seq, std::string name = {}) {
        return sequencer_->Start(this, std::move(seq), std::move(name));
    }
    void StopSequence(const std::string& name) { sequencer_->Stop(this, name); }
    SequenceId RestartSequence(const std::string& name, Sequence seq) {
        return sequencer_->Restart(this, name, std::move(seq));
    }
    void StopAllSequences() { sequencer_->StopAll(this); }
    bool IsSequenceRunning(const std::string& name) const { return sequencer_->IsRunning(this, name); }
    int SequenceCount() const { return sequencer_->Count(this); }
    Sequencer& GetSequencer() const { return *sequencer_; }

private:
    Sequencer* sequencer_;
};

}  // namespace berrova::engine
