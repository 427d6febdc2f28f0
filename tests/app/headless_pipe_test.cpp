// The berrova program itself in headless mode, driven through pipes as another program would
// drive it: ask for a dump, read it, answer with a chain; and its exit status on bad input.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/temporary_folder.h"
#include "app/headless_chain_finder.h"

namespace berrova::headless {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// A child process running berrova with its standard streams on pipes.
class Program {
public:
    // Starts the child and wraps the parent's pipe ends in streams. Failures are not reported
    // here: the fields keep values that make Started return false, so tests check that first.
    explicit Program(std::vector<std::string> args) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            // The originals must go once copied to 0, 1 and 2. If the child kept in[1], it would
            // hold its own input open and never see the end of it. This counts on the six
            // descriptors being above 2, as they are when the test has its own standard streams
            // open.
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            std::vector<char*> argv;
            // A named copy, because execv wants writable char pointers that stay alive until the
            // call; the list must also end with a null pointer.
            std::string program = BERROVA_PROGRAM;
            argv.push_back(program.data());
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            // Reached only if execv fails. _exit skips the exit handlers and stream buffers copied
            // from the test process. Started is still true then, and the failure shows as status
            // 127 from Wait.
            _exit(127);
        }
        // The parent drops the child's ends. With out[1] or err[1] still open here, reads would
        // never reach the end after the child exits.
        close(in[0]);
        close(out[1]);
        close(err[1]);
        toChild_ = fdopen(in[1], "w");
        fromChild_ = fdopen(out[0], "r");
        errFromChild_ = fdopen(err[0], "r");
    }
    ~Program() {
        CloseInput();
        // A negative status_ means Wait was never called, for example after a failed ASSERT, so
        // the child is killed and reaped here instead of being left behind.
        if (pid_ > 0 && status_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (fromChild_) fclose(fromChild_);
        if (errFromChild_) fclose(errFromChild_);
    }

    bool Started() const { return pid_ > 0 && toChild_ && fromChild_ && errFromChild_; }

    void Send(const std::string& line) {
        fputs((line + "\n").c_str(), toChild_);
        // Streams on pipes are fully buffered, so without the flush the line would stay here while
        // the test blocks waiting for the answer.
        fflush(toChild_);
    }
    void CloseInput() {
        if (toChild_) fclose(toChild_);
        // Clearing the pointer makes a second call harmless; Wait and the destructor both call
        // this.
        toChild_ = nullptr;
    }
    // One line of standard output without its newline; empty at the end.
    std::string ReadLine() { return Read(fromChild_); }
    std::string ReadAllErrors() {
        std::string all;
        // An empty line ends the reading just as the end of the stream does.
        for (std::string line = Read(errFromChild_); !line.empty(); line = Read(errFromChild_)) all += line + "\n";
        return all;
    }
    // Input is closed first, since a child still reading commands would otherwise never finish. A
    // child ended by a signal gives 128. Output can be read afterwards because a pipe keeps its
    // data, as long as it all fits in the pipe's buffer.
    int Wait() {
        CloseInput();
        int status = 0;
        waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        return status_;
    }

private:
    static std::string Read(FILE* from) {
        std::string line;
        // c is an int so that EOF stays distinct from every byte value.
        for (int c = fgetc(from); c != EOF && c != '\n'; c = fgetc(from)) line += static_cast<char>(c);
        return line;
    }

    pid_t pid_ = -1;
    int status_ = -1;
    FILE* toChild_ = nullptr;
    FILE* fromChild_ = nullptr;
    FILE* errFromChild_ = nullptr;
};

std::vector<std::string> Args(const std::string& stage, const std::string& script) {
    return {"--headless", "--stage", stage, "--seed", "7", "--script", script};
}

TEST(HeadlessProgram, InteractiveRunAnswersEachDumpBeforeTheNextCommand) {
    Program berrova(Args("40", "-"));
    ASSERT_TRUE(berrova.Started());
    berrova.Send("wait 4");
    berrova.Send("dump");
    // Blocks until a full line arrives, so the program has to flush each answer while its input is
    // still open.
    const std::string dump = berrova.ReadLine();
    ASSERT_THAT(dump, HasSubstr(R"({"event":"dump")"));

    const std::vector<int> chain = testing::ChainFinder(dump).Longest(5);
    ASSERT_GE(chain.size(), 3u) << dump;
    std::string command = "chain";
    // Spawn numbers 4, 9 and 12 would give "chain 4 9 12".
    for (const int num : chain) command += " " + std::to_string(num);
    berrova.Send(command);
    berrova.Send("dump");
    const Json resolved = Json::parse(berrova.ReadLine());
    EXPECT_EQ(resolved["event"], "chain");
    EXPECT_EQ(resolved["balls"].get<std::vector<int>>(), chain);
    EXPECT_THAT(berrova.ReadLine(), HasSubstr(R"({"event":"dump")"));

    // End of input ends the script and brings the final line. The empty read after it shows that
    // nothing else follows.
    berrova.CloseInput();
    const Json final = Json::parse(berrova.ReadLine());
    EXPECT_EQ(final["event"], "final");
    EXPECT_EQ(final["stage"], 40);
    EXPECT_EQ(final["seed"], 7);
    EXPECT_EQ(final["score"], resolved["score"]);
    EXPECT_EQ(berrova.ReadLine(), "");
    EXPECT_EQ(berrova.Wait(), 0);
}

TEST(HeadlessProgram, BadLineOnStandardInputExitsTwoNamingTheLine) {
    Program berrova(Args("40", "-"));
    ASSERT_TRUE(berrova.Started());
    berrova.Send("wait 0.5");
    berrova.Send("# about to go wrong");
    berrova.Send("chain 3 three");
    EXPECT_EQ(berrova.Wait(), 2);
    EXPECT_EQ(berrova.ReadLine(), "");  // no final state after a script error
    EXPECT_THAT(berrova.ReadAllErrors(), HasSubstr("line 3: spawn numbers are whole numbers from 0, got 'three'"));
}

TEST(HeadlessProgram, BadScriptFileAndBadFlagsExitTwo) {
    engine::TemporaryFolder folder;
    const std::string script = (folder.Path() / "run.txt").string();
    std::ofstream(script) << "wait 1\nchain 999\n";
    // The first case is well formed and fails only against the balls in play; the others fail on a
    // missing file or a bad flag value.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {Args("40", script), "line 2: 'chain': no live ball has spawn number 999"},
        {Args("40", (folder.Path() / "missing.txt").string()), "cannot read the script"},
        {Args("4000", script), "4000 is not a stage"},
        {{"--headless", "--stage", "40", "--script", script, "--seconds", "soon"}, "--seconds"},
    };
    for (const auto& [args, message] : cases) {
        Program berrova(args);
        ASSERT_TRUE(berrova.Started());
        EXPECT_EQ(berrova.Wait(), 2) << message;
        EXPECT_THAT(berrova.ReadAllErrors(), HasSubstr(message));
    }
}

TEST(HeadlessProgram, GivenDataDirKeepsTheProfileStore) {
    engine::TemporaryFolder folder;
    const std::string script = (folder.Path() / "run.txt").string();
    std::ofstream(script) << "wait 0.5\n";
    std::vector<std::string> args = Args("40", script);
    args.insert(args.end(), {"--data-dir", (folder.Path() / "profile").string(), "--seconds", "0.25"});
    // Declared after folder, so it is destroyed first and the child is gone before its files are
    // removed.
    Program berrova(args);
    ASSERT_TRUE(berrova.Started());
    const Json final = Json::parse(berrova.ReadLine());
    // The limit of 0.25 cuts the script's 0.5 second wait short, and the final line is still
    // printed with status 0.
    EXPECT_EQ(final["time"], 0.25);
    EXPECT_EQ(berrova.Wait(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "profile" / "profile.sqlite"));
}

}  // namespace
}  // namespace berrova::headless
