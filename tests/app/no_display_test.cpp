// The berrova program started for a window where there is no screen: it says so, points at the
// runs that need none, and ends with a failure status instead of running unseen.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/temporary_folder.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Outcome {
    bool ended = false;  // false: still running after the wait, then killed
    int status = -1;     // the exit status when it ended normally
    std::string errors;  // standard error
};

// Runs berrova with `args` and no display: no X11 or Wayland socket, and the video driver SDL
// takes when there is none.
Outcome RunWithoutDisplay(const fs::path& dir, std::vector<std::string> args, const std::string& driver) {
    const fs::path errors = dir / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!freopen(errors.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
        std::string program = BERROVA_PROGRAM;
        std::vector<char*> argv{program.data()};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    Outcome outcome;
    if (pid < 0) return outcome;
    int status = 0;
    for (int waited = 0; waited < 300; ++waited) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            outcome.ended = true;
            break;
        }
        usleep(50 * 1000);
    }
    if (!outcome.ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    } else if (WIFEXITED(status)) {
        outcome.status = WEXITSTATUS(status);
    }
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    outcome.errors = text.str();
    return outcome;
}

TEST(NoDisplay, AWindowRunWithoutAScreenSaysSoAndFails) {
    const engine::TemporaryFolder folder("berrova-no-display");
    const fs::path& dir = folder.Path();
    for (const char* driver : {"offscreen", "dummy"}) {
        SCOPED_TRACE(driver);
        const Outcome run = RunWithoutDisplay(dir, {"--data-dir", (dir / "profile").string()}, driver);
        ASSERT_TRUE(run.ended) << "berrova kept running with no window to show";
        EXPECT_NE(run.status, 0);
        EXPECT_THAT(run.errors, HasSubstr("no display was found"));
        EXPECT_THAT(run.errors, HasSubstr("--screenshot"));
        EXPECT_THAT(run.errors, HasSubstr("--headless"));
    }
    // The runs that need no screen still work there.
    const Outcome shot = RunWithoutDisplay(dir, {"--data-dir", (dir / "profile").string(), "--screenshot",
                                                 (dir / "shot.png").string(), "--frames", "2"}, "offscreen");
    ASSERT_TRUE(shot.ended);
    EXPECT_EQ(shot.status, 0) << shot.errors;
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
}

}  // namespace
}  // namespace berrova
