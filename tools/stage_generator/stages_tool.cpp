/*
 * RunStagesTool binds the command line to local variables and passes them to Generate or Check,
 * whose return value becomes the exit code. Results go to out and failures to err, both supplied
 * by the caller. Generate settles the calibration first, then builds the whole table in memory and
 * writes it to a file or to out. Check reads a whole file and lists its problems; when it finds
 * none, it loads the table to count the records.
 */
#include "stage_generator/stages_tool.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "stage_data/db_manager.h"
#include "stage_data/stage_table_checks.h"
#include "stage_data/whole_file.h"
#include "stage_generator/stage_generator.h"

namespace berrova::stagegen {
namespace {

constexpr int kProblemsFound = 1;
constexpr int kUsageOrFileError = 2;

// The whole file, or why it cannot be read.
std::string ReadWholeFile(const std::string& path, std::string& text) {
    std::error_code ec;
    // Checked first because on Linux opening a folder for reading can succeed and fail only at the
    // read. A missing path is no folder here and gets its message from the failed open below.
    if (std::filesystem::is_directory(path, ec)) return path + " is a folder, not a table file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path;
    std::ostringstream buffer;
    // An empty file sets only the buffer's failbit, so it is returned as empty text and not as an
    // error.
    buffer << in.rdbuf();
    if (in.bad()) return "cannot read " + path;
    text = std::move(buffer).str();
    return {};
}

int Generate(uint64_t seed, const std::string& calibrationFile, const std::string& file, std::ostream& out,
             std::ostream& err) {
    StageCalibration calibration;
    // The word none is reserved: it keeps the default calibration and reads nothing, so a file of
    // that name has to be given with a path, such as ./none.
    if (calibrationFile != "none") {
        std::string error;
        const std::optional<StageCalibration> read = ReadCalibrationFile(calibrationFile, error);
        if (!read) {
            err << "berrova-stages: " << error << "\n";
            return kUsageOrFileError;
        }
        calibration = *read;
    }
    const std::string table = GenerateStageTable(seed, calibration);
    if (file.empty()) {
        out << table;
        return 0;
    }
    if (std::string error; !WriteWholeFile(file, table, error)) {
        err << "berrova-stages: " << error << "\n";
        return kUsageOrFileError;
    }
    return 0;
}

int Check(const std::string& file, StageCheckRules rules, std::ostream& out, std::ostream& err) {
    std::string text;
    if (const std::string why = ReadWholeFile(file, text); !why.empty()) {
        err << "berrova-stages: " << why << "\n";
        return kUsageOrFileError;
    }
    const auto problems = FindAllStageTableProblems(text, rules);
    for (const auto& p : problems) {
        // A problem without a positive line number is printed without one, as in "FILE: stage 7:
        // ...".
        if (p.line > 0) {
            out << fmt::format("{}:{}: stage {}: {}: {}\n", file, p.line, p.key, p.check, p.detail);
        } else {
            out << fmt::format("{}: stage {}: {}: {}\n", file, p.key, p.check, p.detail);
        }
    }
    if (!problems.empty()) {
        out << fmt::format("{}: {} problem{}\n", file, problems.size(), problems.size() == 1 ? "" : "s");
        return kProblemsFound;
    }
    DBManager db;
    db.InputDBData(text);
    const size_t records = db.StageInfos().Size() + db.StageInfosTwo().Size() + db.StageInfosThree().Size();
    out << fmt::format("{}: {} records of {} stages, no problems\n", file, records, db.StageInfos().Size());
    return 0;
}

}  // namespace

int RunStagesTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Generates and checks the Berrova stage table.", "berrova-stages"};
    app.require_subcommand(1);

    uint64_t seed = kDefaultStageSeed;
    std::string generateFile;
    CLI::App* generate = app.add_subcommand("generate", "Write the stage table (to stdout without FILE).");
    generate->add_option("--seed", seed, "Design seed")->capture_default_str();
    generate->add_option("FILE", generateFile, "Table file to write");
    std::string calibrationFile = CommittedCalibrationFile().string();
    generate->add_option("--calibration", calibrationFile,
                         "Playtest calibration to apply (default: the committed one; none: the design alone)");

    std::string checkFile;
    std::string rulesName = "strict";
    CLI::App* check = app.add_subcommand("check", "List every problem of a stage table.");
    check->add_option("FILE", checkFile, "Table file to check")->required();
    check->add_option("--rules", rulesName, "Rule set: basic or strict")
        ->check(CLI::IsMember({"basic", "strict"}))
        ->capture_default_str();

    // Runs before the parser so that a mistyped command is named together with the valid ones.
    // Anything that starts with a dash, such as --help, is left to the parser.
    if (argc > 1) {
        const std::string_view command = argv[1];
        if (!command.starts_with('-') && command != "generate" && command != "check") {
            err << "berrova-stages: unknown command '" << command << "' (commands: generate, check)\n";
            return kUsageOrFileError;
        }
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        // Help also arrives here as a ParseError, with code 0; the parser's other codes are folded
        // into 2.
        return code == 0 ? 0 : kUsageOrFileError;
    }
    // The parser demands exactly one subcommand, so when it is not generate it is check.
    if (*generate) return Generate(seed, calibrationFile, generateFile, out, err);
    return Check(checkFile, rulesName == "basic" ? StageCheckRules::Basic : StageCheckRules::Strict, out, err);
}

}  // namespace berrova::stagegen
