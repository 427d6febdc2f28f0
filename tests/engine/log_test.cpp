/*
 * Checks the one shared logger and LogCapture, which records what is logged while it lives. A
 * capture adds one sink to the logger and takes it out again on destruction, so the tests compare
 * sink counts and look at which lines a capture has seen.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

namespace berrova::engine {
namespace {

using Level = spdlog::level::level_enum;

TEST(LogTest, IsTheSharedLoggerNamedBerrova) {
    EXPECT_EQ(&Log(), &Log());
    EXPECT_EQ(Log().name(), "berrova");
    // The logger is also registered with spdlog, so a lookup by name reaches the same object and
    // the same sinks.
    EXPECT_EQ(spdlog::get("berrova").get(), &Log());
}

TEST(LogCaptureTest, RecordsLevelAndFormattedMessageText) {
    LogCapture capture;
    Log().error("stage {} is missing", 42);
    Log().warn("low {}", "memory");
    Log().error("second error");

    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, Level::err);
    EXPECT_EQ(lines[0].text, "stage 42 is missing");  // bare text, no time or level decoration
    EXPECT_EQ(lines[1].level, Level::warn);
    // Count matches one exact level: the warning is not part of the two errors.
    EXPECT_EQ(capture.Count(Level::err), 2);
    EXPECT_EQ(capture.Count(Level::warn), 1);
    EXPECT_EQ(capture.Count(Level::critical), 0);
    EXPECT_TRUE(capture.Contains("is missing"));
    EXPECT_FALSE(capture.Contains("was found"));

    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
    Log().error("after clear");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(LogCaptureTest, TwoCapturesBothSeeLinesAndEachLeavesOnDestruction) {
    // The logger outlives a single test and may have other sinks, so the count is measured first
    // and compared as a difference.
    const size_t sinksBefore = Log().sinks().size();
    LogCapture outer;
    {
        LogCapture inner;
        EXPECT_EQ(Log().sinks().size(), sinksBefore + 2);
        Log().error("seen by both");
        EXPECT_TRUE(inner.Contains("seen by both"));
        EXPECT_TRUE(outer.Contains("seen by both"));
    }
    EXPECT_EQ(Log().sinks().size(), sinksBefore + 1);
    Log().error("seen by outer only");
    EXPECT_TRUE(outer.Contains("seen by outer only"));
    EXPECT_EQ(outer.Count(Level::err), 2);
}

TEST(LogCaptureTest, LinesLoggedBeforeTheCaptureOrAfterItAreNotSeen) {
    Log().error("before");
    const size_t sinksBefore = Log().sinks().size();
    {
        LogCapture capture;
        EXPECT_FALSE(capture.Contains("before"));
    }
    EXPECT_EQ(Log().sinks().size(), sinksBefore);
    // A new capture starts empty, whatever an earlier one recorded.
    LogCapture later;
    EXPECT_TRUE(later.Lines().empty());
}

}  // namespace
}  // namespace berrova::engine
