#pragma once
// The language of headless run scripts: one command per line, '#' starts a comment, blank lines
// are allowed. Positions are world units of the field; times are game seconds.
//
//   wait SECONDS      run the loop for that long (60 frames per second)
//   down X Y          finger down at (X, Y)
//   move X Y          finger moves to (X, Y)
//   up                finger lifted
//   chain N1 N2 ...   drag through the live balls with these spawn numbers, then lift
//   bomb N            touch and release the bomb with spawn number N
//   jump              press the jump button (shakes every ball; may cost a turn), then one frame
//   press NAME        press and release the active UI button whose scene object is named NAME
//                     (e.g. buttonPause, buttonResume, buttonClearNext); window runs only:
//                     headless runs have no UI and skip it
//   item NAME [N]     press the item bar's button of NAME (Hammer, Rainbow, Pallette, Bomb, BombM);
//                     with N, then touch the live ball with spawn number N, once NAME is armed
//                     (pressing first only when it is not armed yet)
//   dump              print every live ball; headless runs only: window runs skip it
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/data_master.h"
#include "engine/vec2.h"

namespace berrova::headless {

enum class CommandKind { Wait, Down, Move, Up, Chain, Bomb, Dump, Jump, Press, Item };

// The longest single wait a script may ask for, in game seconds.
inline constexpr double kMaxWaitSeconds = 3600.0;

struct ScriptCommand {
    CommandKind kind = CommandKind::Dump;
    int line = 0;                // 1-based line number in the script
    double seconds = 0.0;        // Wait
    engine::Vec2 point;          // Down, Move
    std::vector<int> balls;      // Chain: spawn numbers in drag order; Bomb: one number; Item: none or one
    std::string name;            // Press: the button's scene object name
    DataMaster::ItemType item = DataMaster::ItemType::End;  // Item
};

// The scene object name of the item bar's button of `item` ("buttonItemHammer", ...).
std::string ItemButtonName(DataMaster::ItemType item);

// The outcome of reading one line: a command, nothing (blank or comment), or an error.
struct ParsedLine {
    std::optional<ScriptCommand> command;
    std::string error;  // empty unless the line is bad; says what is wrong, without the line number

    bool IsError() const { return !error.empty(); }
};

ParsedLine ParseScriptLine(std::string_view text, int lineNumber);

// Reads a whole script; on the first bad line returns false with "line N: ..." in `error`.
bool ParseScript(std::istream& in, std::vector<ScriptCommand>& commands, std::string& error);

// Reads every line of a script file. False with a message when the file cannot be read (a
// folder is not a script) or a line is bad: "FILE: line 7: <error>".
bool ReadScriptFile(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error);

// "line 7: <error>", the form every script error is reported in.
std::string ScriptErrorMessage(int lineNumber, std::string_view error);

// The command's name as written in scripts.
const char* CommandName(CommandKind kind);

}  // namespace berrova::headless
