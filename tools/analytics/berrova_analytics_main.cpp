// berrova-analytics LOG...: sums up the game's analytics logs (analytics.jsonl in the data
// folder, and its older parts analytics.jsonl.1 ...) per stage.
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "analytics_summary.h"

namespace {

// CLI11_PARSE returns from this function itself, with CLI11's exit code, on --help or wrong
// arguments.
int Run(int argc, char** argv) {
    std::vector<std::string> logs;
    CLI::App cli{
        "Sums up Berrova's analytics logs per stage: starts, clears, fails, continues, retries, item uses "
        "and how many of a stage's starts the next stage saw."};
    cli.add_option("LOG", logs, "analytics.jsonl files (the data folder's, and its older parts)")->required();
    CLI11_PARSE(cli, argc, argv);

    // One summary takes in every log, so a stage whose events are spread over several parts still
    // gets a single row.
    berrova::analytics::Summary summary;
    for (const std::string& log : logs) {
        std::ifstream in(log, std::ios::binary);
        // An unreadable log ends the run before the table is printed, so totals that lack a log
        // never appear.
        if (!in) {
            std::cerr << "berrova-analytics: cannot read " << log << "\n";
            return 1;
        }
        berrova::analytics::ReadLog(in, summary);
    }
    berrova::analytics::WriteSummary(summary, std::cout);
    return 0;
}

}  // namespace

// An exception becomes a message and exit status 1.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "berrova-analytics: " << e.what() << "\n";
        return 1;
    }
}
