/*
 * Checks the preference store through its public calls and by reopening its file. One table of
 * awkward keys and values feeds both the plain reopen test and the kill test: Store writes each
 * entry with the setter for its type, and ExpectStored reads it back. Values become durable only
 * at Save, so most tests close one store in an inner block and open a second on the same path. The
 * kill test does the writing in a forked child, ends it with SIGKILL and checks the file from the
 * parent.
 */
#include "engine/preferences.h"

#include <cfloat>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/preferences_fixture.h"

namespace berrova::engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct StoredCase {
    std::string key;
    Value value;
};

const std::vector<StoredCase>& StoredCases() {
    // Built once and returned by reference. The list holds the limits of int and float, an empty
    // key, an empty string, quotes and SQL text used as a key. The string with an embedded NUL is
    // given its length of 3, since a plain literal would end after the first letter.
    static const std::vector<StoredCase> cases{
        {"Gold", 1250},
        {"Negative", -17},
        {"IntMax", INT_MAX},
        {"IntMin", INT_MIN},
        {"Zero", 0},
        {"DisplayRatio", 1.78f},
        {"NegativeFloat", -0.001f},
        {"FloatMax", FLT_MAX},
        {"FloatTiny", FLT_MIN},
        {"LastSaveDay", std::string("2024-05-01")},
        {"EmptyString", std::string()},
        {"Unicode", std::string("\xEB\xB2\x84\xEB\xA1\x9C\xEB\xB0\x94 \xF0\x9F\x8D\x93 caf\xC3\xA9")},
        {"EmbeddedNul", std::string("a\0b", 3)},
        {"Quote's \"key\"", 5},
        {"'); DROP TABLE preferences; --", std::string("still here")},
        {"key with % and _ and ?1", 6},
        {"", 7},
        {"Stage_2000_Star", 3},
    };
    return cases;
}

void Store(Preferences& prefs, const StoredCase& c) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The types must match exactly: an int passed to SetFloat would convert silently and
            // be stored as the wrong kind.
            if constexpr (std::is_same_v<T, int>) prefs.SetInt(c.key, v);
            if constexpr (std::is_same_v<T, float>) prefs.SetFloat(c.key, v);
            if constexpr (std::is_same_v<T, std::string>) prefs.SetString(c.key, v);
        },
        c.value);
}

void ExpectStored(const Preferences& prefs, const StoredCase& c) {
    SCOPED_TRACE("key: " + c.key);
    // Stops this entry if the key is missing, as the reads below would only return defaults. The
    // trace adds the key to each failure message.
    ASSERT_TRUE(prefs.HasKey(c.key));
    if (const int* i = std::get_if<int>(&c.value)) {
        // The defaults here and below differ from every value in the table, so a getter that falls
        // back to its default can't pass.
        EXPECT_EQ(prefs.GetInt(c.key, -999), *i);
    }
    if (const float* f = std::get_if<float>(&c.value)) {
        EXPECT_EQ(prefs.GetFloat(c.key, -999.0f), *f);
    }
    if (const auto* s = std::get_if<std::string>(&c.value)) {
        EXPECT_EQ(prefs.GetString(c.key, "default"), *s);
    }
}

TEST_F(PreferencesTest, CommittedValuesSurviveAReopen) {
    {
        Preferences prefs(path_);
        for (const auto& c : StoredCases()) Store(prefs, c);
        prefs.Save();
    }
    Preferences reopened(path_);
    for (const auto& c : StoredCases()) ExpectStored(reopened, c);
    EXPECT_EQ(reopened.Path(), path_);
}

TEST_F(PreferencesTest, MissingKeysAndOtherKindsGiveTheReadersDefault) {
    Preferences prefs(path_);
    prefs.SetInt("AnInt", 5);
    prefs.SetFloat("AFloat", 2.5f);
    prefs.SetString("AString", "12");

    EXPECT_EQ(prefs.GetInt("Missing", -1), -1);
    EXPECT_EQ(prefs.GetFloat("Missing", 1.78f), 1.78f);
    EXPECT_EQ(prefs.GetString("Missing", "none"), "none");
    EXPECT_EQ(prefs.GetInt("Missing"), 0);

    // The key exists but holds another kind, which must count the same as a missing key: no
    // parsing of text and no conversion between int and float.
    EXPECT_EQ(prefs.GetInt("AString", -1), -1);  // not read as 12
    EXPECT_EQ(prefs.GetInt("AFloat", -1), -1);
    EXPECT_EQ(prefs.GetFloat("AnInt", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("AnInt", "d"), "d");

    prefs.SetString("AnInt", "now text");  // a key changes kind when set with another type
    EXPECT_EQ(prefs.GetInt("AnInt", -1), -1);
    EXPECT_EQ(prefs.GetString("AnInt"), "now text");
}

TEST_F(PreferencesTest, GettersSeeUncommittedValuesButAReopenLosesThem) {
    {
        Preferences prefs(path_);
        prefs.SetInt("Gold", 100);
        prefs.SetString("Kept", "yes");
        prefs.Save();

        // From here on nothing is saved: an overwrite, a new key and a deletion. The reopened
        // store must undo all three.
        prefs.SetInt("Gold", 999);
        prefs.SetInt("NeverSaved", 1);
        prefs.DeleteKey("Kept");
        EXPECT_EQ(prefs.GetInt("Gold"), 999);
        EXPECT_TRUE(prefs.HasKey("NeverSaved"));
        EXPECT_FALSE(prefs.HasKey("Kept"));
    }
    Preferences reopened(path_);
    EXPECT_EQ(reopened.GetInt("Gold"), 100);
    EXPECT_FALSE(reopened.HasKey("NeverSaved"));
    EXPECT_EQ(reopened.GetString("Kept"), "yes");
}

TEST_F(PreferencesTest, HasKeyDeleteKeyAndDeleteAll) {
    {
        Preferences prefs(path_);
        EXPECT_FALSE(prefs.HasKey("A"));
        prefs.SetInt("A", 1);
        prefs.SetFloat("B", 2.0f);
        prefs.SetString("C", "3");
        EXPECT_TRUE(prefs.HasKey("A"));
        EXPECT_FALSE(prefs.HasKey("a"));  // keys are case-sensitive

        prefs.DeleteKey("A");
        // Deleting a key that isn't there must do nothing.
        prefs.DeleteKey("NotThere");
        EXPECT_FALSE(prefs.HasKey("A"));
        EXPECT_EQ(prefs.GetInt("A", 42), 42);
        prefs.Save();
    }
    {
        Preferences prefs(path_);
        EXPECT_FALSE(prefs.HasKey("A"));
        EXPECT_TRUE(prefs.HasKey("B"));
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("B"));
        EXPECT_FALSE(prefs.HasKey("C"));
        // Set after DeleteAll and before the same Save, so one commit must carry both the clearing
        // and the new key.
        prefs.SetInt("AfterDeleteAll", 1);
        prefs.Save();
    }
    Preferences prefs(path_);
    EXPECT_FALSE(prefs.HasKey("B"));
    EXPECT_FALSE(prefs.HasKey("C"));
    EXPECT_TRUE(prefs.HasKey("AfterDeleteAll"));
}

TEST_F(PreferencesTest, SavingWithNothingSetAndSavingTwiceAreHarmless) {
    LogCapture capture;
    Preferences prefs(path_);
    // Nothing has been set yet, so this save has no change to commit.
    prefs.Save();
    prefs.SetInt("A", 1);
    prefs.Save();
    prefs.Save();
    prefs.SetInt("A", 2);
    prefs.Save();
    EXPECT_EQ(prefs.GetInt("A"), 2);
    EXPECT_EQ(capture.Count(spdlog::level::err), 0);
}

TEST_F(PreferencesTest, AMissingFolderIsCreated) {
    // Neither a nor b exists; the store has to create both levels.
    const std::string nested = (folder_ / "a" / "b" / "prefs.db").string();
    {
        Preferences prefs(nested);
        prefs.SetInt("A", 3);
        prefs.Save();
    }
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(Preferences(nested).GetInt("A"), 3);
}

TEST_F(PreferencesTest, AStoreThatCannotBeOpenedWorksInMemoryAndTouchesNothing) {
    fs::create_directories(path_);  // a folder where the file should be
    LogCapture capture;
    Preferences prefs(path_);
    prefs.SetInt("A", 4);
    prefs.Save();
    EXPECT_EQ(prefs.GetInt("A"), 4);
    EXPECT_TRUE(capture.Contains("in memory"));
    EXPECT_TRUE(fs::is_directory(path_));
    // A folder in the way is not a damaged file, so it must not be renamed either.
    EXPECT_FALSE(fs::exists(path_ + ".damaged-1"));
}

TEST_F(PreferencesTest, EachDamagedFileGetsTheFirstFreeNumber) {
    // Number 1 is taken from the start, so the two files damaged below must get 2 and 3, and the
    // older copy must keep its contents.
    WriteFile(path_ + ".damaged-1", "an older damaged copy");
    WriteFile(path_, "not a database, first");
    { Preferences prefs(path_); }
    // Replaces the contents of whatever the first opening left at the path.
    WriteFile(path_, "not a database, second");
    { Preferences prefs(path_); }

    EXPECT_EQ(ReadFile(path_ + ".damaged-1"), "an older damaged copy");
    EXPECT_EQ(ReadFile(path_ + ".damaged-2"), "not a database, first");
    EXPECT_EQ(ReadFile(path_ + ".damaged-3"), "not a database, second");
}

// The child commits a known set, then keeps writing until the parent kills it.
// `withCommits` makes the child commit pairs of keys as it goes; otherwise it
// overwrites the known set without ever committing.
[[noreturn]] void WriteUntilKilled(const std::string& path, int readyPipe, bool withCommits) {
    Preferences prefs(path);
    for (const auto& c : StoredCases()) Store(prefs, c);
    prefs.Save();
    const char ready = 'r';
    // Sent only after the known set is committed. _exit leaves at once, without running the test
    // program's exit handlers in the child.
    if (write(readyPipe, &ready, 1) != 1) _exit(1);
    for (int i = 0;; ++i) {
        prefs.SetString("Junk_" + std::to_string(i), std::string(512, 'x'));
        if (withCommits) {
            prefs.SetInt("PairA", i);
            prefs.SetInt("PairB", i);
            prefs.Save();
        } else {
            // Neither change is ever committed, so the parent must still find Gold at 1250 and the
            // Unicode key present.
            prefs.SetInt("Gold", -i);
            prefs.DeleteKey("Unicode");
        }
        // By now 51 rounds are done, 0 to 50. With commits, the pair for 50 is already saved,
        // which gives the parent its lower bound.
        if (i == 50) {
            const char busy = 'b';
            if (write(readyPipe, &busy, 1) != 1) _exit(1);
        }
    }
}

class PreferencesKillTest : public PreferencesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PreferencesKillTest, AProcessKilledWhileWritingLosesNoCommittedValue) {
    const bool withCommits = GetParam();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // Never returns, so the child can't run on into the parent's checks.
        WriteUntilKilled(path_, fds[1], withCommits);
    }
    // With its own write end closed, the parent's read reports end of file if the child dies
    // early, instead of waiting forever.
    close(fds[1]);
    char signal[2] = {};
    // Waits for the ready byte and then the busy byte, so the kill lands while the child is in its
    // write loop.
    const bool childGotBusy = read(fds[0], &signal[0], 1) == 1 && read(fds[0], &signal[1], 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the store opens, so that it no longer writes to the file or
    // holds a lock on it. The assertions come after this, so a failure leaves no child running.
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(childGotBusy);
    // False if the child left through _exit, which means that it was not killed while writing.
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture capture;
    Preferences prefs(path_);
    EXPECT_EQ(capture.Count(spdlog::level::err), 0);
    EXPECT_FALSE(fs::exists(path_ + ".damaged-1"));
    for (const auto& c : StoredCases()) ExpectStored(prefs, c);
    if (withCommits) {
        EXPECT_GE(prefs.GetInt("PairA", -1), 50);
        // The two defaults differ, so a pair missing altogether fails as well.
        EXPECT_EQ(prefs.GetInt("PairA", -1), prefs.GetInt("PairB", -2));  // a commit is all or nothing
    } else {
        // The first junk key was written right after the only commit, so finding it would mean
        // uncommitted data had survived.
        EXPECT_FALSE(prefs.HasKey("Junk_0"));
    }
}

INSTANTIATE_TEST_SUITE_P(Kill, PreferencesKillTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "WithCommits" : "WithoutCommits"; });

}  // namespace
}  // namespace berrova::engine
