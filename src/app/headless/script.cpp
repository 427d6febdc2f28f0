/*
 * Turns script text into checked ScriptCommand values. A file goes from ReadScriptFile to
 * ParseScript, which hands each line to ParseScriptLine; that strips the comment, splits the
 * words, finds the command in kCommands and checks its arguments. Errors travel back as text: the
 * line parser gives the bare reason, ParseScript puts the line number in front and ReadScriptFile
 * the path. Only form and ranges are checked here; whether a ball or a button exists is left to
 * whoever runs the command.
 */
#include "app/headless/script.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "app/headless/option_values.h"
#include "engine/printable.h"

namespace berrova::headless {
namespace {

// Both directions of the name lookup read this table, so a new command needs a row here as well as
// a case in ParseScriptLine. Without the row the parser calls the word unknown and CommandName
// answers "?".
constexpr std::array<std::pair<const char*, CommandKind>, 10> kCommands{{
    {"wait", CommandKind::Wait},
    {"down", CommandKind::Down},
    {"move", CommandKind::Move},
    {"up", CommandKind::Up},
    {"chain", CommandKind::Chain},
    {"bomb", CommandKind::Bomb},
    {"dump", CommandKind::Dump},
    {"jump", CommandKind::Jump},
    {"press", CommandKind::Press},
    {"item", CommandKind::Item},
}};

// '\r' counts as a blank because getline splits only at '\n': a line with a Windows ending would
// otherwise carry it in its last word.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words are views into `text`, so they are valid only as long as the caller's buffer is.
std::vector<std::string_view> SplitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        // Trailing blanks bring `start` to the end of the text; the test keeps them from adding an
        // empty word.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

std::string Quoted(std::string_view word) { return QuoteArgument(word); }

// The whole word must be the number: "1.5s" stops at the 's' and fails. from_chars also reads
// "inf" and "nan", which isfinite then refuses, so callers can compare the value without thinking
// of them.
std::optional<double> ReadNumber(std::string_view word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A number too large for int sets `ec` and is refused, not wrapped; "-3" parses and is caught by
// the sign test.
std::optional<int> ReadSpawnNumber(std::string_view word) {
    int value = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0) return std::nullopt;
    return value;
}

ParsedLine Fail(std::string error) { return ParsedLine{std::nullopt, std::move(error)}; }

std::string ArgumentCountError(CommandKind kind, size_t given) {
    const std::string name = CommandName(kind);
    switch (kind) {
        case CommandKind::Wait: return "'wait' takes one number of seconds, got " + std::to_string(given) + " arguments";
        case CommandKind::Down:
        case CommandKind::Move: return "'" + name + "' takes two numbers X Y, got " + std::to_string(given) + " arguments";
        case CommandKind::Bomb: return "'bomb' takes one spawn number, got " + std::to_string(given) + " arguments";
        case CommandKind::Chain: return "'chain' needs at least one spawn number";
        case CommandKind::Press: return "'press' takes one button name, got " + std::to_string(given) + " arguments";
        case CommandKind::Item:
            return "'item' takes an item name and at most one spawn number, got " + std::to_string(given) + " arguments";
        case CommandKind::Up:
        case CommandKind::Dump:
        case CommandKind::Jump: return "'" + name + "' takes no arguments, got " + std::to_string(given);
    }
    return "wrong number of arguments";
}

}  // namespace

const char* CommandName(CommandKind kind) {
    for (const auto& [name, k] : kCommands) {
        if (k == kind) return name;
    }
    return "?";
}

std::string ItemButtonName(DataMaster::ItemType item) { return std::string("buttonItem") + DataMaster::ItemTypeName(item); }

std::string ScriptErrorMessage(int lineNumber, std::string_view error) {
    return "line " + std::to_string(lineNumber) + ": " + std::string(error);
}

ParsedLine ParseScriptLine(std::string_view text, int lineNumber) {
    // Cut before the words are split, so '#' ends the line even inside a word: "press a#b" presses
    // "a".
    if (const size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
    const std::vector<std::string_view> words = SplitWords(text);
    // Neither a command nor an error: ParseScript passes over such a line but still counts it,
    // which keeps later line numbers right.
    if (words.empty()) return {};

    std::optional<CommandKind> kind;
    for (const auto& [name, k] : kCommands) {
        if (words[0] == name) kind = k;
    }
    if (!kind) return Fail("unknown command " + Quoted(words[0]));

    ScriptCommand command;
    command.kind = *kind;
    command.line = lineNumber;
    const size_t argc = words.size() - 1;
    switch (*kind) {
        case CommandKind::Wait: {
            if (argc != 1) return Fail(ArgumentCountError(*kind, argc));
            const std::optional<double> seconds = ReadNumber(words[1]);
            if (!seconds) return Fail("'wait' needs a number of seconds, got " + Quoted(words[1]));
            if (*seconds < 0.0) return Fail("'wait' cannot go back in time: " + Quoted(words[1]));
            // The limit itself is allowed: 3600 passes, 3600.5 does not. The message spells the
            // number out, so it has to change together with kMaxWaitSeconds.
            if (*seconds > kMaxWaitSeconds) {
                return Fail("'wait' of " + Quoted(words[1]) + " seconds is longer than the limit of 3600");
            }
            command.seconds = *seconds;
            break;
        }
        case CommandKind::Down:
        case CommandKind::Move: {
            if (argc != 2) return Fail(ArgumentCountError(*kind, argc));
            const std::optional<double> x = ReadNumber(words[1]);
            const std::optional<double> y = ReadNumber(words[2]);
            if (!x) return Fail(std::string("'") + CommandName(*kind) + "' needs a number for X, got " + Quoted(words[1]));
            if (!y) return Fail(std::string("'") + CommandName(*kind) + "' needs a number for Y, got " + Quoted(words[2]));
            constexpr double kFar = 1e6;  // far beyond any field; keeps the float conversion exact enough
            if (std::abs(*x) > kFar || std::abs(*y) > kFar) return Fail("position is far outside the field");
            command.point = engine::Vec2{static_cast<float>(*x), static_cast<float>(*y)};
            break;
        }
        case CommandKind::Chain:
        case CommandKind::Bomb: {
            // A chain takes one number or more, a bomb exactly one. The numbers are kept in the
            // order written, repeats included.
            if (argc == 0 || (*kind == CommandKind::Bomb && argc != 1)) return Fail(ArgumentCountError(*kind, argc));
            for (size_t i = 1; i < words.size(); ++i) {
                const std::optional<int> number = ReadSpawnNumber(words[i]);
                if (!number) return Fail("spawn numbers are whole numbers from 0, got " + Quoted(words[i]));
                command.balls.push_back(*number);
            }
            break;
        }
        case CommandKind::Press:
            if (argc != 1) return Fail(ArgumentCountError(*kind, argc));
            command.name = std::string(words[1]);
            break;
        case CommandKind::Item: {
            if (argc < 1 || argc > 2) return Fail(ArgumentCountError(*kind, argc));
            std::string known;
            for (int i = 0; i < DataMaster::ItemButtonCount; ++i) {
                const auto item = static_cast<DataMaster::ItemType>(i);
                if (words[1] == DataMaster::ItemTypeName(item)) command.item = item;
                known += (i == 0 ? "" : ", ") + std::string(DataMaster::ItemTypeName(item));
            }
            // command.item starts as End, so End still standing after the loop means that no name
            // matched.
            if (command.item == DataMaster::ItemType::End) {
                return Fail("unknown item " + Quoted(words[1]) + " (known: " + known + ")");
            }
            // Without the second argument `balls` stays empty, which is how the two forms of the
            // command are told apart later.
            if (argc == 2) {
                const std::optional<int> number = ReadSpawnNumber(words[2]);
                if (!number) return Fail("spawn numbers are whole numbers from 0, got " + Quoted(words[2]));
                command.balls.push_back(*number);
            }
            break;
        }
        case CommandKind::Up:
        case CommandKind::Dump:
        case CommandKind::Jump:
            if (argc != 0) return Fail(ArgumentCountError(*kind, argc));
            break;
    }
    return ParsedLine{std::move(command), {}};
}

// Appends to `commands` without clearing it; on a bad line the commands read before it stay there,
// so the list is complete only when the result is true.
bool ParseScript(std::istream& in, std::vector<ScriptCommand>& commands, std::string& error) {
    std::string text;
    int lineNumber = 0;
    // The loop ends the same way at the end of the input and on a read failure; ReadScriptFile
    // tells the two apart afterwards.
    while (std::getline(in, text)) {
        ++lineNumber;
        ParsedLine parsed = ParseScriptLine(text, lineNumber);
        if (parsed.IsError()) {
            error = ScriptErrorMessage(lineNumber, parsed.error);
            return false;
        }
        if (parsed.command) commands.push_back(std::move(*parsed.command));
    }
    return true;
}

bool ReadScriptFile(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error) {
    std::error_code ec;
    // On some systems a folder opens like a file and fails only when read, so it is caught first
    // with its own message. The overload with `ec` does not throw: a path that cannot be looked up
    // counts as no folder and goes on to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = QuoteArgument(path) + " is a folder, not a script";
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + QuoteArgument(path);
        return false;
    }
    if (!ParseScript(in, commands, error)) {
        error = engine::Printable(path, 200) + ": " + error;
        return false;
    }
    // Reaching the end sets failbit too, so testing `!in` here would refuse good files; badbit
    // marks a read that broke off.
    if (in.bad()) {
        error = "cannot read the script " + QuoteArgument(path);
        return false;
    }
    return true;
}

}  // namespace berrova::headless
