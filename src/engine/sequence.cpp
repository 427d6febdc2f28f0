/*
 * Drives coroutine sequences from one Sequencer. Start stores a sequence as an Entry and runs its
 * body until the first wait; awaiters write what they wait for into the coroutine's promise, and
 * Tick compares that with the clocks, finds the innermost awaited child and resumes it through
 * Run. Bodies, wait conditions and frame destructors may all call back into the Sequencer, so
 * stopping marks an entry first, the frame is destroyed when its body is not on the running stack,
 * and Compact erases entries once busyDepth_ is back at 0.
 */
#include "engine/sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace berrova::engine {

namespace {

// Allowance for rounding when comparing clock times against a wait's end.
constexpr double kTimeEpsilon = 1e-9;

// NaN would make the wait's target NaN, and a comparison with NaN is false, so the wait would
// never end. Treated as 0, it ends on the next Tick.
double SafeSeconds(double seconds) { return std::isnan(seconds) ? 0.0 : seconds; }

// An exception_ptr can't be inspected directly, so the exception is rethrown here to reach its
// message.
void LogFailure(const std::string& name, const std::exception_ptr& error) {
    const std::string shown = name.empty() ? std::string("(unnamed)") : name;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log().error("sequence {} stopped by an exception: {}", shown, e.what());
    } catch (...) {
        Log().error("sequence {} stopped by an unknown exception", shown);
    }
}

// Records the wait in the promise, where Tick reads it. The Tick number keeps a wait from ending
// in the Tick that issued it: one issued before the first Tick stores 0, and the first Tick is
// number 1.
void BeginWait(Sequence::Handle h, Sequence::WaitKind kind, double target) {
    auto& p = h.promise();
    p.waitKind = kind;
    p.waitTarget = target;
    p.waitIssuedTick = p.sequencer ? p.sequencer->TickNumber() : 0;
}

}  // namespace

// --- Sequence ---------------------------------------------------------------

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Returning the parent's handle resumes it directly, inside the same resume() call in Run.
    // Without a parent, the no-op coroutine makes that resume() return. The finished frame stays
    // suspended here, so Done() can still be read until the owner destroys it.
    if (auto next = h.promise().continuation) return next;
    return std::noop_coroutine();
}

Sequence::Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        // The new handle is in place before the old frame is destroyed, so destructors running in
        // that frame never find a dying handle in this object.
        Handle old = std::exchange(handle_, std::exchange(other.handle_, {}));
        if (old) old.destroy();
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) std::exchange(handle_, {}).destroy();
}

// Gives up ownership: the caller must now destroy the frame.
Sequence::Handle Sequence::Release() { return std::exchange(handle_, {}); }

std::coroutine_handle<> ChildAwaiter::await_suspend(Sequence::Handle awaitingParent) {
    parent = awaitingParent;
    auto& pp = parent.promise();
    auto& cp = child.promise();
    // The child needs the sequencer before it runs, because its own waits take their base time and
    // Tick number from it.
    cp.sequencer = pp.sequencer;
    cp.continuation = parent;
    pp.waitKind = Sequence::WaitKind::Child;
    // Tick follows this link down to the coroutine that is really waiting.
    pp.child = child;
    return child;  // run the child now, up to its first wait
}

void ChildAwaiter::await_resume() {
    // parent is null when await_ready() was true, for an empty or finished child: await_suspend
    // never ran, so there is no link to undo.
    if (parent) {
        parent.promise().child = {};
        parent.promise().waitKind = Sequence::WaitKind::None;
    }
    if (child && child.promise().exception) {
        // Taking the exception out of the promise delivers it once; awaiting the same kept child
        // again does not throw it a second time.
        std::rethrow_exception(std::exchange(child.promise().exception, nullptr));
    }
}

void WaitGame::await_suspend(Sequence::Handle h) const {
    // GameTime() is the time of the latest Tick, so waits issued in one Tick share a base. With a
    // game time of 2.0, WaitGame(1.5) gets the target 3.5.
    const double base = h.promise().sequencer ? h.promise().sequencer->GameTime() : 0.0;
    BeginWait(h, Sequence::WaitKind::Game, base + SafeSeconds(seconds));
}

void WaitReal::await_suspend(Sequence::Handle h) const {
    const double base = h.promise().sequencer ? h.promise().sequencer->RealTime() : 0.0;
    BeginWait(h, Sequence::WaitKind::Real, base + SafeSeconds(seconds));
}

void NextFrame::await_suspend(Sequence::Handle h) const { BeginWait(h, Sequence::WaitKind::Frame, 0.0); }

void WaitUntil::await_suspend(Sequence::Handle h) {
    BeginWait(h, Sequence::WaitKind::Until, 0.0);
    h.promise().waitCondition = std::move(condition);
}

// --- Sequencer --------------------------------------------------------------

struct Sequencer::Entry {
    SequenceId id = 0;
    const void* owner = nullptr;
    std::string name;
    Sequence seq;
    bool stopped = false;
};

Sequencer::Sequencer() = default;

Sequencer::~Sequencer() {
    // A dying frame's destructors may start new sequences; give those a few
    // rounds to wind down too.
    for (int round = 0; round < 8 && TotalCount() > 0; ++round) Clear();
    if (TotalCount() > 0) Log().error("Sequencer destroyed while its sequences keep starting new ones");
}

SequenceId Sequencer::Start(const void* owner, Sequence seq, std::string name) {
    // Covers both an empty sequence and one that has already finished; resuming a finished
    // coroutine is undefined behaviour.
    if (seq.Done()) return 0;
    seq.GetHandle().promise().sequencer = this;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->name = std::move(name);
    entry->seq = std::move(seq);
    Entry& ref = *entry;
    const SequenceId id = ref.id;
    // Stored before the body runs, so the body can already find or stop itself by owner and name.
    // The Entry is held by pointer, so ref survives the vector growing when the body starts
    // further sequences.
    entries_.push_back(std::move(entry));
    Run(ref, ref.seq.GetHandle());
    Compact();
    return id;
}

// Resumes handle, which may be a child deep inside entry, and returns when the chain suspends
// again or finishes. Completion is judged by the entry's outermost sequence, since a finishing
// child passes control on to its parent within the same call.
void Sequencer::Run(Entry& entry, std::coroutine_handle<> handle) {
    runningStack_.push_back(&entry);
    ++busyDepth_;
    handle.resume();
    --busyDepth_;
    runningStack_.pop_back();

    if (!entry.stopped && entry.seq.Done()) {
        // Marked before logging and destruction, so the entry no longer counts as running from
        // here on.
        entry.stopped = true;
        if (auto error = std::exchange(entry.seq.GetHandle().promise().exception, nullptr)) {
            LogFailure(entry.name, error);
        }
    }
    // Also reached when the body was stopped while it ran: StopMatching left the frame alone, and
    // now that it is suspended it can be destroyed.
    if (entry.stopped) DestroyFrame(entry);
}

void Sequencer::DestroyFrame(Entry& entry) {
    // Moved out first: the frame's destructors may call back into the Sequencer.
    Sequence dying = std::move(entry.seq);
    // Keeps a Compact called by those destructors from erasing the entry still in use here.
    ++busyDepth_;
    dying = Sequence();
    --busyDepth_;
}

bool Sequencer::IsRunningNow(const Entry& entry) const {
    // Looks through the whole stack, not just its top: a body that starts another sequence is
    // still in progress beneath it.
    return std::find(runningStack_.begin(), runningStack_.end(), &entry) != runningStack_.end();
}

// Selects by id when id is not 0, otherwise by owner and optional name, or takes all entries when
// everyOwner is set. Targets are all marked before the first frame is destroyed, so destructors
// already see the whole group as stopped, and may append to entries_ without disturbing a loop
// over it.
void Sequencer::StopMatching(const void* owner, const std::string* name, SequenceId id, bool everyOwner) {
    ++busyDepth_;
    std::vector<Entry*> targets;
    for (auto& e : entries_) {
        if (e->stopped) continue;
        if (id != 0) {
            if (e->id != id) continue;
        } else if (!everyOwner) {
            if (e->owner != owner) continue;
            if (name && e->name != *name) continue;
        }
        e->stopped = true;
        targets.push_back(e.get());
    }
    // A body that is running right now is destroyed when it next suspends (see Run).
    for (Entry* e : targets) {
        if (!IsRunningNow(*e)) DestroyFrame(*e);
    }
    --busyDepth_;
    Compact();
}

void Sequencer::StopAll(const void* owner) { StopMatching(owner, nullptr, 0, false); }

void Sequencer::Stop(const void* owner, const std::string& name) { StopMatching(owner, &name, 0, false); }

void Sequencer::Stop(SequenceId id) {
    // In StopMatching an id of 0 means that no id was given, so passing it on would stop the
    // sequences whose owner is null.
    if (id != 0) StopMatching(nullptr, nullptr, id, false);
}

void Sequencer::Clear() { StopMatching(nullptr, nullptr, 0, true); }

SequenceId Sequencer::Restart(const void* owner, const std::string& name, Sequence seq) {
    // If the old sequence is the one calling, it is only marked here: the new body runs to its
    // first wait before the old one reaches its next suspension.
    Stop(owner, name);
    return Start(owner, std::move(seq), name);
}

bool Sequencer::IsRunning(const void* owner, const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->stopped && e->owner == owner && e->name == name;
    });
}

bool Sequencer::IsRunning(SequenceId id) const {
    return id != 0 && std::any_of(entries_.begin(), entries_.end(),
                                  [&](const auto& e) { return !e->stopped && e->id == id; });
}

int Sequencer::Count(const void* owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [&](const auto& e) { return !e->stopped && e->owner == owner; }));
}

int Sequencer::TotalCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

void Sequencer::Compact() {
    // Nested calls leave the work to the outermost one, whose Compact runs after the depth has
    // dropped to 0. Erasing keeps the order of the rest, which is the order Tick resumes them in.
    if (busyDepth_ > 0) return;
    std::erase_if(entries_, [](const auto& e) { return e->stopped; });
}

void Sequencer::Tick(const Clock& clock) {
    if (ticking_) {
        Log().error("Sequencer::Tick called from inside a sequence; ignored");
        return;
    }
    ticking_ = true;
    ++tickNumber_;
    // Set before any body is resumed, so waits issued during this Tick count from its time.
    gameTime_ = clock.gameTime;
    realTime_ = clock.realTime;
    ++busyDepth_;
    // Entries are never erased while busy, so indices stay valid; entries
    // appended by bodies run in this Tick lie past `count` and wait for the next.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.seq.Done()) continue;

        // Only the innermost coroutine has a wait of its own; its ancestors are suspended on their
        // children and go on when those finish.
        Sequence::Handle leaf = entry.seq.GetHandle();
        while (leaf.promise().waitKind == Sequence::WaitKind::Child && leaf.promise().child &&
               !leaf.promise().child.done()) {
            leaf = leaf.promise().child;
        }
        auto& p = leaf.promise();
        const bool newTick = tickNumber_ > p.waitIssuedTick;
        bool ready = false;
        switch (p.waitKind) {
            case Sequence::WaitKind::Game: ready = newTick && gameTime_ >= p.waitTarget - kTimeEpsilon; break;
            case Sequence::WaitKind::Real: ready = newTick && realTime_ >= p.waitTarget - kTimeEpsilon; break;
            case Sequence::WaitKind::Frame: ready = newTick; break;
            case Sequence::WaitKind::Until:
                if (newTick) {
                    // Held outside the frame while it runs: the condition may stop
                    // this sequence, which destroys the frame.
                    auto condition = std::move(p.waitCondition);
                    try {
                        ready = !condition || condition();
                    } catch (...) {
                        // The condition runs outside the coroutine body, so its exception never
                        // reaches the promise and has to be logged and the sequence stopped here.
                        LogFailure(entry.name, std::current_exception());
                        StopMatching(nullptr, nullptr, entry.id, false);
                        continue;
                    }
                    // The stopped check must come before p is touched: if the condition stopped
                    // the sequence, p refers to a destroyed frame.
                    if (!ready && !entry.stopped) p.waitCondition = std::move(condition);
                }
                break;
            case Sequence::WaitKind::None:
            // A body suspended on an awaitable that records no wait, such as std::suspend_always,
            // is at None and goes on at the next visit.
            case Sequence::WaitKind::Child: ready = true; break;
        }
        // The condition may have stopped this very sequence.
        if (!ready || entry.stopped) continue;
        // Cleared before resuming, since the body may set its next wait during Run.
        p.waitKind = Sequence::WaitKind::None;
        Run(entry, leaf);
    }
    --busyDepth_;
    ticking_ = false;
    Compact();
}

}  // namespace berrova::engine
