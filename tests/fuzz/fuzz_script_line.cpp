// Script lines of headless and window runs: any text gives a command within its limits or an
// error that quotes the line short and printable.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/script.h"
#include "fuzz_check.h"

using namespace berrova;
using namespace berrova::headless;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

// Parses the same text twice: line by line, checking each result against the limits for its kind,
// then as a whole script. A failed check aborts, so returning 0 means that all of them held.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with an explicit size, since the input has no terminator and may contain zero bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        // The number rises before the call, so lines count from 1, and lines that give no command
        // are counted as well.
        const ParsedLine parsed = ParseScriptLine(line, ++lineNumber);
        if (parsed.IsError()) {
            fuzz::Check(!parsed.command.has_value(), "an error gives no command");
            fuzz::Check(fuzz::IsShortPrintable(parsed.error, 400), "an error quotes the line short and printable");
            continue;
        }
        // A line may give neither an error nor a command.
        if (!parsed.command) continue;
        const ScriptCommand& command = *parsed.command;
        fuzz::Check(command.line == lineNumber, "a command keeps its line");
        switch (command.kind) {
            case CommandKind::Wait:
                // Infinity and NaN are ruled out along with values outside the range.
                fuzz::Check(std::isfinite(command.seconds) && command.seconds >= 0.0 && command.seconds <= kMaxWaitSeconds,
                            "a wait is 0-3600 seconds");
                break;
            case CommandKind::Down:
            case CommandKind::Move:
                fuzz::Check(std::isfinite(command.point.x) && std::isfinite(command.point.y), "a position is finite");
                break;
            case CommandKind::Chain:
            case CommandKind::Bomb:
                fuzz::Check(!command.balls.empty(), "a chain or bomb names balls");
                for (const int ball : command.balls) fuzz::Check(ball >= 0, "spawn numbers are from 0");
                break;
            case CommandKind::Press:
                fuzz::Check(!command.name.empty(), "a press names a button");
                break;
            default:
                break;
        }
    }
    // A fresh stream is needed because the loop has read the first one to its end.
    std::istringstream whole(text);
    std::vector<ScriptCommand> commands;
    std::string error;
    // The limit is 20 bytes above that for a single line's error. When parsing succeeds, the
    // commands are not looked at again.
    if (!ParseScript(whole, commands, error)) fuzz::Check(fuzz::IsShortPrintable(error, 420), "a script error is short");
    return 0;
}
