/*
 * Checks the rule that picks the data folder from the environment, and the path of the store file
 * inside it. Both variables are overridden for each case, so the result does not depend on the
 * machine that runs the test.
 */
#include "profile/data_dir.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace berrova {
namespace {

// Sets an environment variable for the life of the object, then puts it back.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may stop being
        // valid once setenv or unsetenv runs.
        if (const char* old = getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvOverride() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgDataHomeElseTheHomeFolder) {
    const struct {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/berrova"},
        {nullptr, "/home/ann", "/home/ann/.local/share/berrova"},
        {"", "/home/ann", "/home/ann/.local/share/berrova"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/berrova"},  // ignored, as the XDG rules say
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both overrides end with the loop body, so each case starts from the real environment.
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expected));
    }
}

TEST(DataDir, TheStoreFileSitsInTheDataFolder) {
    EXPECT_EQ(ProfileStorePath("/tmp/given"), std::filesystem::path("/tmp/given/profile.sqlite"));
}

}  // namespace
}  // namespace berrova
