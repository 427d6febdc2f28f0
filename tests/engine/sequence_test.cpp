/*
 * Checks the Sequencer, which runs coroutines as game sequences: Start runs a body up to its first
 * wait, and each Tick then resumes those whose wait has ended, in the order they were started.
 * Ticker supplies the clock and counts the ticks, so tests can state the exact tick in which
 * something happens. Guard shows when a coroutine frame is destroyed, which has to happen as soon
 * as a suspended sequence is stopped or its Sequencer goes. The remaining groups cover restarting,
 * awaiting child sequences and exceptions, where one failing sequence must not disturb the others.
 */
#include "engine/sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log.h"

namespace berrova::engine {
namespace {

// Drives a Sequencer with a hand-advanced clock, one Tick per frame.
struct Ticker {
    Sequencer sequencer;
    Clock clock;
    // Raised before the Sequencer runs, so a body resumed by the first Tick reads 1, and code run
    // inside Start before any frame reads 0.
    int tick = 0;

    void Frame(double realSeconds = 1.0 / 60) {
        clock.realTime += realSeconds;
        // Only game time is scaled. A timeScale of 0 freezes it while real time goes on, which is
        // how the cases below pause the game.
        clock.gameTime += realSeconds * clock.timeScale;
        ++clock.frameCount;
        ++tick;
        sequencer.Tick(clock);
    }
    void Frames(int n, double realSeconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(realSeconds);
    }
};

// Sets a flag when destroyed: shows that a dropped sequence's frame was destroyed.
struct Guard {
    bool* destroyed;
    explicit Guard(bool* d) : destroyed(d) {}
    // Not copyable, because the end of a copy would set the flag while the original is still
    // alive.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { *destroyed = true; }
};

char kOwnerA = 0;  // owners are only compared by address
char kOwnerB = 0;

// ---------------------------------------------------------------------------
// Which Tick each kind of wait resumes in.

struct WaitCase {
    const char* name;
    float timeScale;
    double frameSeconds;
    // Builds the body; it must call done() right after its wait(s).
    std::function<Sequence(const int& tick, std::function<void()> done)> body;
    int expectedTick;  // -1: must not resume within the frames run
};

// Runs one body per case and compares the tick in which it resumed; a case is one way of waiting
// at one time scale and frame length.
class WaitResumeTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitResumeTest, ResumesOnTheExpectedTick) {
    const WaitCase& c = GetParam();
    Ticker t;
    t.clock.timeScale = c.timeScale;
    int resumedAt = -1;
    t.sequencer.Start(&kOwnerA, c.body(t.tick, [&] { resumedAt = t.tick; }));
    EXPECT_EQ(resumedAt, -1) << "a wait never ends inside Start";
    // Well beyond the latest tick expected in the table, so a resumedAt of -1 means the wait did
    // not end at all.
    t.Frames(30, c.frameSeconds);
    EXPECT_EQ(resumedAt, c.expectedTick);
}

// Both arguments are taken by value: a coroutine keeps its parameters in its frame, so done is
// still there when the wait ends.
Sequence WaitGameFor(double s, std::function<void()> done) {
    co_await WaitGame(s);
    done();
}
Sequence WaitRealFor(double s, std::function<void()> done) {
    co_await WaitReal(s);
    done();
}

INSTANTIATE_TEST_SUITE_P(
    Waits, WaitResumeTest,
    ::testing::Values(
        WaitCase{"game_tenth_second", 1.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) { return WaitGameFor(0.1, std::move(d)); }, 6},
        WaitCase{"game_wait_at_half_speed", 0.5f, 1.0 / 60,
                 [](const int&, std::function<void()> d) { return WaitGameFor(0.05, std::move(d)); }, 6},
        WaitCase{"game_wait_while_paused", 0.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) { return WaitGameFor(0.05, std::move(d)); }, -1},
        WaitCase{"real_wait_while_paused", 0.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) { return WaitRealFor(0.1, std::move(d)); }, 6},
        WaitCase{"game_wait_zero", 1.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) { return WaitGameFor(0.0, std::move(d)); }, 1},
        WaitCase{"game_wait_negative", 1.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) { return WaitGameFor(-3.0, std::move(d)); }, 1},
        WaitCase{"real_wait_zero_while_paused", 0.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) { return WaitRealFor(0.0, std::move(d)); }, 1},
        WaitCase{"next_frame", 1.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) -> Sequence {
                     co_await NextFrame();
                     d();
                 },
                 1},
        WaitCase{"next_frame_while_paused", 0.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) -> Sequence {
                     // Counts frames and not time, so it goes on while game time stands still.
                     co_await NextFrame();
                     d();
                 },
                 1},
        WaitCase{"until_already_true_waits_a_frame", 1.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) -> Sequence {
                     // Even a condition that already holds costs one tick; the wait does not end
                     // inside Start.
                     co_await WaitUntil([] { return true; });
                     d();
                 },
                 1},
        WaitCase{"until_polled_every_tick", 1.0f, 1.0 / 60,
                 [](const int& tick, std::function<void()> d) -> Sequence {
                     // The lambda holds a reference to the Ticker's counter, which outlives the
                     // sequence.
                     co_await WaitUntil([&tick] { return tick >= 4; });
                     d();
                 },
                 4},
        // A wait issued inside Tick 1 at game time 1/60 ends at 4/60.
        WaitCase{"wait_issued_mid_run_counts_from_that_tick", 1.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) -> Sequence {
                     co_await NextFrame();
                     co_await WaitGame(0.05);
                     d();
                 },
                 4},
        WaitCase{"zero_wait_after_a_frame_still_takes_a_tick", 1.0f, 1.0 / 60,
                 [](const int&, std::function<void()> d) -> Sequence {
                     co_await NextFrame();
                     // Issued during tick 1, it ends in tick 2: a zero wait does not let a
                     // sequence run twice within one tick.
                     co_await WaitGame(0);
                     d();
                 },
                 2},
        WaitCase{"long_frames_end_a_wait_in_one_tick", 1.0f, 0.5,
                 [](const int&, std::function<void()> d) { return WaitGameFor(0.3, std::move(d)); }, 1}),
    [](const ::testing::TestParamInfo<WaitCase>& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------
// Stopping.

Sequence GuardedWait(bool* destroyed, bool* resumed) {
    Guard guard(destroyed);
    co_await WaitGame(0.05);
    *resumed = true;
}

TEST(SequencerStop, StoppedMidWaitNeverResumesAndItsLocalsAreDestroyed) {
    using StopFn = std::function<void(Sequencer&, SequenceId)>;
    // The four ways to end a sequence from outside; each must leave the same state behind.
    const std::vector<std::pair<const char*, StopFn>> stops = {
        {"StopAll", [](Sequencer& s, SequenceId) { s.StopAll(&kOwnerA); }},
        {"Stop by name", [](Sequencer& s, SequenceId) { s.Stop(&kOwnerA, "wait"); }},
        {"Stop by id", [](Sequencer& s, SequenceId id) { s.Stop(id); }},
        {"Clear", [](Sequencer& s, SequenceId) { s.Clear(); }},
    };
    for (const auto& [label, stop] : stops) {
        SCOPED_TRACE(label);
        Ticker t;
        bool destroyed = false, resumed = false;
        const SequenceId id = t.sequencer.Start(&kOwnerA, GuardedWait(&destroyed, &resumed), "wait");
        // One frame is 1/60 s, so the sequence is still in the middle of its wait when it is
        // stopped.
        t.Frame();
        ASSERT_TRUE(t.sequencer.IsRunning(id));
        stop(t.sequencer, id);
        // Checked before another Tick: the frame is destroyed within the stop call itself and not
        // at the next update.
        EXPECT_TRUE(destroyed);
        EXPECT_FALSE(t.sequencer.IsRunning(id));
        EXPECT_FALSE(t.sequencer.IsRunning(&kOwnerA, "wait"));
        EXPECT_EQ(t.sequencer.Count(&kOwnerA), 0);
        t.Frames(10);
        EXPECT_FALSE(resumed);
    }
}

TEST(SequencerStop, StopsOnlyTheMatchingOwnerAndName) {
    Ticker t;
    bool d1 = false, d2 = false, d3 = false, r1 = false, r2 = false, r3 = false;
    // The three cover the same owner with another name, and the same name with another owner, so a
    // stop that compares just one of the two would take too many.
    t.sequencer.Start(&kOwnerA, GuardedWait(&d1, &r1), "x");
    t.sequencer.Start(&kOwnerA, GuardedWait(&d2, &r2), "y");
    t.sequencer.Start(&kOwnerB, GuardedWait(&d3, &r3), "x");
    t.sequencer.Stop(&kOwnerA, "x");
    EXPECT_TRUE(d1);
    EXPECT_FALSE(d2);
    EXPECT_FALSE(d3);
    EXPECT_EQ(t.sequencer.Count(&kOwnerA), 1);
    EXPECT_EQ(t.sequencer.Count(&kOwnerB), 1);
    // Five frames are about 0.083 s, more than the 0.05 s the two remaining sequences wait for.
    t.Frames(5);
    EXPECT_FALSE(r1);
    EXPECT_TRUE(r2);
    EXPECT_TRUE(r3);
}

TEST(SequencerStop, StopAllFromInsideTheBodyOfOneOfTheOwnersSequences) {
    Ticker t;
    std::vector<std::string> log;
    bool peerDestroyed = false, peerResumed = false, otherResumed = false;

    // Stops its owner's sequences, itself included, from inside its own body. A running
    // coroutine's frame cannot be destroyed under it, so it runs on to its next wait and is not
    // resumed from there. Its suspended peer can be destroyed right away.
    auto stopper = [&]() -> Sequence {
        co_await NextFrame();
        t.sequencer.StopAll(&kOwnerA);
        log.push_back("after StopAll");  // runs on until the next wait
        co_await NextFrame();
        log.push_back("resumed after StopAll");
    };
    auto other = [&]() -> Sequence {
        co_await WaitGame(0.05);
        otherResumed = true;
    };

    t.sequencer.Start(&kOwnerA, stopper(), "stopper");
    t.sequencer.Start(&kOwnerA, GuardedWait(&peerDestroyed, &peerResumed), "peer");
    t.sequencer.Start(&kOwnerB, other(), "other");
    t.Frames(10);

    EXPECT_EQ(log, std::vector<std::string>{"after StopAll"});
    EXPECT_TRUE(peerDestroyed);
    EXPECT_FALSE(peerResumed);
    EXPECT_TRUE(otherResumed) << "other owners are untouched";
    // The stopper no longer counts either, though it was executing when it was stopped.
    EXPECT_EQ(t.sequencer.Count(&kOwnerA), 0);
}

TEST(SequencerStop, SequenceStoppingItselfByNameThenFinishing) {
    Ticker t;
    int steps = 0;
    auto self = [&]() -> Sequence {
        co_await NextFrame();
        // The body ends without another wait after this, so the stop and the normal finish meet in
        // the same sequence; it must be removed once and leave nothing behind.
        t.sequencer.Stop(&kOwnerA, "self");
        ++steps;
    };
    t.sequencer.Start(&kOwnerA, self(), "self");
    t.Frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(t.sequencer.TotalCount(), 0);
}

TEST(SequencerStop, StopAllInsideStartBeforeTheFirstWait) {
    Ticker t;
    bool resumed = false;
    auto body = [&]() -> Sequence {
        // The body runs inside Start up to its first wait, so this stops a sequence whose Start
        // call has not returned yet. Start must not keep it as a live one afterwards.
        t.sequencer.StopAll(&kOwnerA);
        co_await NextFrame();
        resumed = true;
    };
    t.sequencer.Start(&kOwnerA, body());
    EXPECT_EQ(t.sequencer.Count(&kOwnerA), 0);
    t.Frames(3);
    EXPECT_FALSE(resumed);
}

TEST(SequencerStop, DestructorsOfADroppedFrameMayUseTheSequencer) {
    Ticker t;
    bool restarted = false;
    // Starts a new sequence from its destructor, so the Sequencer is called again while it is
    // still removing the frame that holds this object.
    struct StartsOnDestroy {
        Ticker* t;
        bool* flag;
        ~StartsOnDestroy() {
            // The flag is passed as a parameter and not captured: the closure is a temporary that
            // is gone after this statement, while parameters are kept in the coroutine's frame.
            t->sequencer.Start(&kOwnerB, [](bool* f) -> Sequence {
                co_await NextFrame();
                *f = true;
            }(flag));
        }
    };
    auto body = [&]() -> Sequence {
        StartsOnDestroy s{&t, &restarted};
        co_await WaitGame(10);
    };
    t.sequencer.Start(&kOwnerA, body());
    t.sequencer.Start(&kOwnerA, body());
    t.sequencer.StopAll(&kOwnerA);
    // One new sequence for each of the two destroyed frames. They belong to the other owner, so
    // the StopAll that caused them does not touch them.
    EXPECT_EQ(t.sequencer.Count(&kOwnerB), 2);
    t.Frame();
    EXPECT_TRUE(restarted);

    // The same while the Sequencer itself goes: what the dying frames start is dropped too.
    bool neverRuns = false;
    {
        Ticker dying;
        // The frame is still waiting when dying goes out of scope, so its destructor calls Start
        // on a Sequencer that is itself being destroyed. The sequence begun there reaches its
        // NextFrame at most, so the flag stays false.
        dying.sequencer.Start(&kOwnerA, [](Ticker* d, bool* flag) -> Sequence {
            StartsOnDestroy s{d, flag};
            co_await WaitGame(10);
        }(&dying, &neverRuns));
    }
    EXPECT_FALSE(neverRuns);
}

TEST(SequencerStop, DestroyingTheSequencerDestroysLiveFrames) {
    bool destroyed = false, resumed = false;
    {
        Sequencer s;
        // No Tick is needed: Start has already run the body to its first wait, so the guard exists
        // when the Sequencer goes.
        s.Start(&kOwnerA, GuardedWait(&destroyed, &resumed));
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(resumed);
}

TEST(SequenceOwnerTest, DestroyingTheOwnerStopsItsSequences) {
    Ticker t;
    bool destroyed = false, resumed = false;
    {
        // Must not outlive the Sequencer it was given, because its destructor stops its sequences
        // there; hence t is declared outside the block.
        SequenceOwner owner(t.sequencer);
        owner.StartSequence(GuardedWait(&destroyed, &resumed), "wait");
        EXPECT_TRUE(owner.IsSequenceRunning("wait"));
        EXPECT_EQ(owner.SequenceCount(), 1);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(t.sequencer.TotalCount(), 0);
}

// ---------------------------------------------------------------------------
// Restart, start order and sequences starting sequences.

TEST(SequencerRestart, RestartByNameReplacesTheRunningOne) {
    Ticker t;
    std::vector<std::string> log;
    auto say = [&](std::string word) -> Sequence {
        co_await WaitGame(0.05);
        log.push_back(word);
    };
    t.sequencer.Start(&kOwnerA, say("first"), "say");
    t.Frame();
    // The first sequence still has about 0.033 s to wait. Replacing it must drop it, so that only
    // "second" is logged and the name refers to one sequence.
    t.sequencer.Restart(&kOwnerA, "say", say("second"));
    EXPECT_EQ(t.sequencer.Count(&kOwnerA), 1);
    EXPECT_TRUE(t.sequencer.IsRunning(&kOwnerA, "say"));
    t.Frames(10);
    EXPECT_EQ(log, std::vector<std::string>{"second"});
    EXPECT_FALSE(t.sequencer.IsRunning(&kOwnerA, "say"));
}

TEST(SequencerRestart, RestartFromInsideItselfLeavesExactlyTheNewOne) {
    Ticker t;
    int generations = 0;
    // A std::function and not auto, because the body calls loop itself to build its successor.
    std::function<Sequence()> loop = [&]() -> Sequence {
        ++generations;
        co_await NextFrame();
        // Stops the sequence that is running this line and starts a new one under the same name.
        // The old body then finishes, which must not remove its successor. Generations 1, 2 and 3
        // each start another, so the count ends at 4.
        if (generations < 4) t.sequencer.Restart(&kOwnerA, "loop", loop());
    };
    t.sequencer.Start(&kOwnerA, loop(), "loop");
    t.Frames(10);
    EXPECT_EQ(generations, 4);
    EXPECT_EQ(t.sequencer.TotalCount(), 0);
}

TEST(SequencerOrder, ResumesInStartOrderEveryTick) {
    Ticker t;
    std::vector<std::pair<int, int>> log;  // (tick, index)
    auto body = [&](int index) -> Sequence {
        // Different lengths so that sequences leave and the rest keep their order.
        for (int round = 0; round <= index % 4; ++round) {
            // The waits last 0, 0.02 or 0.04 s and there are one to four rounds. The slowest, such
            // as index 11, needs three ticks for each of four rounds, 12 in all, so 20 frames are
            // enough for all 40.
            co_await WaitGame(0.02 * (index % 3));
            log.emplace_back(t.tick, index);
        }
    };
    for (int i = 0; i < 40; ++i) t.sequencer.Start(&kOwnerA, body(i));
    t.Frames(20);
    ASSERT_FALSE(log.empty());
    for (size_t i = 1; i < log.size(); ++i) {
        if (log[i].first == log[i - 1].first) {
            // Strictly rising indices within one tick show both the start order and that no
            // sequence resumed twice in that tick.
            EXPECT_LT(log[i - 1].second, log[i].second) << "entry " << i;
        }
        EXPECT_LE(log[i - 1].first, log[i].first);
    }
    EXPECT_EQ(t.sequencer.TotalCount(), 0);
}

TEST(SequencerOrder, StartedDuringATickFirstResumesInTheNext) {
    Ticker t;
    std::vector<std::string> log;
    auto child = [&]() -> Sequence {
        log.push_back("child body at " + std::to_string(t.tick));
        co_await WaitGame(0);
        log.push_back("child resumed at " + std::to_string(t.tick));
    };
    auto starter = [&]() -> Sequence {
        co_await NextFrame();
        // Runs the child's body at once, nested in the starter's, up to its first wait. The child
        // joins while the Sequencer is still in tick 1, and even its zero wait must not be served
        // before tick 2.
        t.sequencer.Start(&kOwnerB, child());
        log.push_back("starter continues at " + std::to_string(t.tick));
    };
    t.sequencer.Start(&kOwnerA, starter());
    t.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child body at 1", "starter continues at 1",
                                             "child resumed at 2"}));
}

// ---------------------------------------------------------------------------
// Awaiting a child sequence.

TEST(SequenceChild, ChildThatNeverWaitsContinuesTheParentAtOnce) {
    Ticker t;
    std::vector<std::string> log;
    auto child = [&]() -> Sequence {
        log.push_back("child");
        // Makes the lambda a coroutine although it does not wait for anything.
        co_return;
    };
    auto parent = [&]() -> Sequence {
        log.push_back("parent before");
        co_await child();
        log.push_back("parent after");
    };
    t.sequencer.Start(&kOwnerA, parent());
    // No frame has run: the child completes inside Start and the parent goes straight on, without
    // the tick a wait would have cost.
    EXPECT_EQ(log, (std::vector<std::string>{"parent before", "child", "parent after"}));
    EXPECT_EQ(t.sequencer.TotalCount(), 0);
}

TEST(SequenceChild, ParentResumesInTheTickTheChildFinishes) {
    Ticker t;
    std::vector<std::string> log;
    auto grandchild = [&]() -> Sequence {
        co_await NextFrame();
        log.push_back("grandchild done at " + std::to_string(t.tick));
    };
    auto child = [&]() -> Sequence {
        co_await WaitGame(0.05);  // ends at tick 3
        log.push_back("child waited at " + std::to_string(t.tick));
        co_await grandchild();
        log.push_back("child done at " + std::to_string(t.tick));
    };
    auto parent = [&]() -> Sequence {
        // When the innermost sequence finishes, the ones awaiting it continue in the same tick.
        // The grandchild ends in tick 4, and child and parent follow there. The second round
        // counts from tick 4: the 0.05 s end in tick 7 and the extra frame in tick 8.
        co_await child();
        log.push_back("parent after at " + std::to_string(t.tick));
        // Lives in the parent's frame across the wait, so the awaited sequence stays valid until
        // the parent goes on.
        Sequence kept = child();
        co_await kept;  // awaiting one held by the caller
        log.push_back("parent end at " + std::to_string(t.tick));
    };
    t.sequencer.Start(&kOwnerA, parent());
    t.Frames(12);
    EXPECT_EQ(log, (std::vector<std::string>{"child waited at 3", "grandchild done at 4", "child done at 4",
                                             "parent after at 4", "child waited at 7", "grandchild done at 8",
                                             "child done at 8", "parent end at 8"}));
}

TEST(SequenceChild, StoppingTheParentDestroysTheChild) {
    Ticker t;
    bool childDestroyed = false, childResumed = false, parentResumed = false;
    auto parent = [&]() -> Sequence {
        // The awaited child is held by the parent's frame, so stopping the parent destroys it too;
        // the child has no entry of its own to stop.
        co_await GuardedWait(&childDestroyed, &childResumed);
        parentResumed = true;
    };
    t.sequencer.Start(&kOwnerA, parent(), "parent");
    t.Frame();
    t.sequencer.Stop(&kOwnerA, "parent");
    EXPECT_TRUE(childDestroyed);
    t.Frames(10);
    EXPECT_FALSE(childResumed);
    EXPECT_FALSE(parentResumed);
}

TEST(SequenceChild, ExceptionInAChildReachesTheParent) {
    Ticker t;
    std::string caught;
    auto child = [&]() -> Sequence {
        co_await NextFrame();
        throw std::runtime_error("child broke");
    };
    auto parent = [&]() -> Sequence {
        try {
            // The child throws during a later Tick, long after this expression began, yet the
            // exception comes out of the co_await here and an ordinary try block catches it.
            co_await child();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    t.sequencer.Start(&kOwnerA, parent());
    t.Frames(2);
    EXPECT_EQ(caught, "child broke");
    EXPECT_EQ(t.sequencer.TotalCount(), 0);
}

// ---------------------------------------------------------------------------
// Failures.

TEST(SequencerFailure, ExceptionsAreLoggedAndOnlyThatSequenceIsDropped) {
    struct FailCase {
        const char* label;
        // A factory, because a sequence runs only once and each case builds its own inside the
        // loop.
        std::function<Sequence()> body;
    };
    const std::vector<FailCase> cases = {
        {"throws in Start", []() -> Sequence {
             throw std::runtime_error("boom at start");
             // Not reached, but without it the lambda would be an ordinary function and would
             // throw into the test before Start is called.
             co_return;
         }},
        {"throws after a wait", []() -> Sequence {
             co_await NextFrame();
             throw std::runtime_error("boom later");
         }},
        {"uncaught child exception", []() -> Sequence {
             // The parent does not catch the child's exception, so it ends the parent too; that
             // must still give a single log entry.
             co_await []() -> Sequence {
                 co_await NextFrame();
                 // Not a std::exception, so a handler for that type alone would miss it.
                 throw 42;
             }();
         }},
        {"condition throws", []() -> Sequence {
             co_await WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
         }},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Created before Start, because the first case already fails there and its error has to be
        // counted.
        LogCapture capture;
        Ticker t;
        int healthyTicks = 0;
        // Loops for as long as the Sequencer lives. Started ahead of the failing sequence, it must
        // still get exactly one resume per tick.
        auto healthy = [&]() -> Sequence {
            for (;;) {
                co_await NextFrame();
                ++healthyTicks;
            }
        };
        t.sequencer.Start(&kOwnerB, healthy());
        t.sequencer.Start(&kOwnerA, c.body(), "failing");
        t.Frames(3);
        EXPECT_EQ(t.sequencer.Count(&kOwnerA), 0);
        EXPECT_EQ(healthyTicks, 3);
        EXPECT_TRUE(capture.Contains("failing")) << "the log names the sequence";
        EXPECT_EQ(capture.Count(spdlog::level::err), 1);
    }
}

TEST(SequencerFailure, EmptySequenceIsIgnored) {
    Sequencer s;
    // A default-constructed Sequence has no coroutine to run. Start answers with id 0, which
    // stands for nothing started, and keeps no entry.
    EXPECT_EQ(s.Start(&kOwnerA, Sequence()), 0u);
    EXPECT_EQ(s.TotalCount(), 0);
}

}  // namespace
}  // namespace berrova::engine
