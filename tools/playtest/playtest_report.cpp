/*
 * Turns play records into a playtest report: play lines are read, merged into one row per model
 * and stage, and rendered as CSV tables, a text summary and charts. ReadPlays appends records,
 * BuildReport drops repeats, groups the rest and derives the player funnel from the win rates, and
 * WriteReport renders the finished Report to disk. The renderers only read the Report, so they can
 * be called alone and in any order once BuildReport has run.
 */
#include "playtest/playtest_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <set>
#include <tuple>

#include <fmt/format.h>

#include "playtest/playtest_charts.h"
#include "stage_data/whole_file.h"

namespace berrova::playtest {
namespace {

constexpr double kZ95 = 1.959963984540054;
constexpr int kHistogramBins = 20;
constexpr size_t kWallsNamed = 10;
constexpr size_t kOutsideNamed = 60;
// What ends a failed attempt, in the order of the CSV columns.
constexpr const char* kCauses[] = {"limit", "timeBomb", "stuck", "unfinished"};

// Zero for an empty group, so a stage nobody cleared gets a mean limit left and mean continues of
// 0 instead of a division by zero.
double Mean(double sum, int count) { return count > 0 ? sum / count : 0.0; }

std::string Fixed(double value) { return fmt::format("{:.4f}", value); }

// Sums everything in one pass, then divides by two different counts: limit left and continues by
// the cleared plays, the rest by all plays. With 4 plays, 2 won outright and 1 cleared using 2
// continues, the win rate is 2/4 = 0.5 while the mean continues are 2/3 = 0.67. The plays must
// already be free of repeats, as nothing here looks at their seeds.
StageStats Summarise(const std::string& model, int stage, const std::vector<const PlayRecord*>& plays) {
    StageStats s;
    s.model = model;
    s.stage = stage;
    s.band = stagegen::TargetBand(model, stage);
    double stars = 0, moves = 0, limitLeft = 0, continues = 0, seconds = 0;
    for (const PlayRecord* play : plays) {
        ++s.plays;
        s.wins += play->won ? 1 : 0;
        s.broken += play->Broken() ? 1 : 0;
        stars += play->stars;
        moves += play->moves;
        seconds += play->seconds;
        if (play->cleared) {
            ++s.cleared;
            limitLeft += play->limitLeft;
            continues += play->continues;
        }
        // Skipping an empty cause keeps a nameless entry out of the tally. A cleared play that is
        // not won counts here too when it carries a cause.
        if (!play->won && !play->cause.empty()) ++s.causes[play->cause];
    }
    s.winRate = Mean(s.wins, s.plays);
    s.interval = WilsonInterval(s.wins, s.plays);
    s.meanStars = Mean(stars, s.plays);
    s.meanMoves = Mean(moves, s.plays);
    s.meanSeconds = Mean(seconds, s.plays);
    s.meanLimitLeft = Mean(limitLeft, s.cleared);
    s.meanContinues = Mean(continues, s.cleared);
    return s;
}

}  // namespace

// Keeps a width even when every play is won or lost. For 10 wins in 10 plays the centre is
// 1.192/1.384 = 0.861 and the half width 0.139, which gives 0.72-1.00.
Interval WilsonInterval(int wins, int plays) {
    if (plays <= 0) return {};
    const double n = plays;
    const double p = wins / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // With no wins or all wins one end lies exactly on 0 or 1, so rounding could carry it just
    // past; the clamp keeps both ends valid shares.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Both edges belong to the band: a rate equal to its low or high end is "in".
std::string StageStats::Verdict() const {
    if (!band) return "none";
    if (winRate < band->low) return "below";
    if (winRate > band->high) return "above";
    return "in";
}

// The interval must be clear of the band, touching ends not included. Against a band of 0.40-0.60,
// 7 wins in 10 (0.40-0.89) are not beyond it, 10 in 10 (0.72-1.00) are. Without a band this is
// false, so a caller may read the band once it is true.
bool StageStats::BeyondInterval() const {
    return band && (interval.high < band->low || interval.low > band->high);
}

// Null when the model has no row for that stage. The pointer leads into the stages vector, so it
// lasts only as long as the Report lives and that vector is unchanged.
const StageStats* Report::Find(const std::string& model, int stage) const {
    for (const StageStats& s : stages) {
        if (s.model == model && s.stage == stage) return &s;
    }
    return nullptr;
}

std::vector<const StageStats*> Report::BeyondIntervals() const {
    std::vector<const StageStats*> beyond;
    for (const StageStats& s : stages) {
        if (s.BeyondInterval()) beyond.push_back(&s);
    }
    return beyond;
}

Report BuildReport(const std::vector<PlayRecord>& plays) {
    Report report;
    // Holds pointers into the caller's vector instead of copies. An existing entry is left alone
    // by emplace, so the first record read wins and each further one adds to the duplicates: three
    // copies make one play and 2 duplicates.
    std::map<std::tuple<std::string, int, uint64_t>, const PlayRecord*> unique;
    for (const PlayRecord& play : plays) {
        if (!unique.emplace(std::tuple{play.model, play.stage, play.seed}, &play).second) ++report.duplicates;
    }
    // Walking the sorted map puts the plays of a stage in seed order, so the floating-point sums
    // add up the same way whatever order the files came in.
    std::map<std::pair<std::string, int>, std::vector<const PlayRecord*>> byStage;
    for (const auto& [key, play] : unique) byStage[{std::get<0>(key), std::get<1>(key)}].push_back(play);
    WinRates rates;
    for (const auto& [key, stagePlays] : byStage) {
        report.stages.push_back(Summarise(key.first, key.second, stagePlays));
        // Refers into the vector, so it must not be used after the next push_back, which may move
        // the rows.
        const StageStats& s = report.stages.back();
        report.plays += s.plays;
        report.broken += s.broken;
        if (stagegen::TargetBand(s.model, s.stage)) rates[s.model][s.stage] = s.winRate;
    }
    // The funnel is of human players: the greedy bot counts only where no human model played.
    if (rates.empty()) {
        for (const StageStats& s : report.stages) rates[s.model][s.stage] = s.winRate;
    }
    report.funnel = PredictFunnel(rates, DefaultPopulation());
    return report;
}

bool ReadPlays(const std::vector<std::string>& files, std::vector<PlayRecord>& plays, std::istream& in, std::ostream& err) {
    for (const std::string& file : files) {
        std::ifstream opened;
        if (file != "-") {
            opened.open(file, std::ios::binary);
            // On Linux opening a directory can succeed and only the reads fail, which would pass
            // for an empty file, hence the separate test. Records from earlier files stay in plays
            // when this returns false.
            if (!opened || std::filesystem::is_directory(file)) {
                err << "berrova-playtest: cannot read " << file << "\n";
                return false;
            }
        }
        std::istream& source = file == "-" ? in : opened;
        // Blank lines are counted although they are skipped, so the number in the message matches
        // the one an editor shows.
        int lineNumber = 0;
        for (std::string line; std::getline(source, line);) {
            ++lineNumber;
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            if (std::optional<PlayRecord> play = ParsePlayLine(line)) {
                plays.push_back(std::move(*play));
            } else {
                err << "berrova-playtest: " << file << ":" << lineNumber << ": not a play line, skipped\n";
            }
        }
    }
    return true;
}

std::string StagesCsv(const Report& report) {
    std::string csv =
        "model,stage,plays,wins,win_rate,ci_low,ci_high,band_low,band_high,verdict,beyond_ci,cleared_rate,"
        "mean_continues,mean_stars,mean_moves,mean_limit_left,mean_seconds,broken,lost_limit,lost_time_bomb,"
        "lost_stuck,unfinished\n";
    for (const StageStats& s : report.stages) {
        // The 18 values here and the four causes after them must keep the order of the 22 header
        // names. A row without a band gets empty cells, since zeros would read as a real band.
        csv += fmt::format("{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{},{}", s.model, s.stage, s.plays, s.wins,
                           Fixed(s.winRate), Fixed(s.interval.low), Fixed(s.interval.high),
                           s.band ? Fixed(s.band->low) : "", s.band ? Fixed(s.band->high) : "", s.Verdict(),
                           s.BeyondInterval() ? 1 : 0, Fixed(static_cast<double>(s.cleared) / std::max(s.plays, 1)),
                           Fixed(s.meanContinues), Fixed(s.meanStars), Fixed(s.meanMoves), Fixed(s.meanLimitLeft),
                           Fixed(s.meanSeconds), s.broken);
        for (const char* cause : kCauses) {
            // Looks up without inserting, so a cause that did not occur prints 0. Causes outside
            // kCauses, such as "crashed" from a playtest run, have no column of their own.
            const auto it = s.causes.find(cause);
            csv += fmt::format(",{}", it == s.causes.end() ? 0 : it->second);
        }
        csv += "\n";
    }
    return csv;
}

std::string HistogramCsv(const Report& report) {
    std::map<std::string, std::array<int, kHistogramBins>> bins;
    for (const StageStats& s : report.stages) {
        // A rate of 0.5 gives bin 10 (0.50-0.55). A rate of 1.0 would give 20, one past the end,
        // so it joins the last bin, which therefore includes its upper edge.
        const int bin = std::min(kHistogramBins - 1, static_cast<int>(s.winRate * kHistogramBins));
        // The map zeroes the array of a new model, so bins without stages are written as 0.
        ++bins[s.model][static_cast<size_t>(bin)];
    }
    std::string csv = "model,bin_low,bin_high,stages\n";
    for (const auto& [model, counts] : bins) {
        for (int b = 0; b < kHistogramBins; ++b) {
            csv += fmt::format("{},{},{},{}\n", model, Fixed(static_cast<double>(b) / kHistogramBins),
                               Fixed(static_cast<double>(b + 1) / kHistogramBins), counts[static_cast<size_t>(b)]);
        }
    }
    return csv;
}

std::string FunnelCsv(const Report& report) {
    std::string csv = "stage,reaching,quitting\n";
    for (const FunnelPoint& p : report.funnel) csv += fmt::format("{},{},{}\n", p.stage, Fixed(p.reaching), Fixed(p.quitting));
    return csv;
}

std::string SummaryText(const Report& report) {
    std::string text = fmt::format("{} plays", report.plays);
    if (report.duplicates > 0) text += fmt::format(" ({} found twice, counted once)", report.duplicates);
    text += fmt::format("; {} went wrong (crashed, hung, could not start or logged an error)\n\n", report.broken);
    std::set<std::string> models;
    for (const StageStats& s : report.stages) models.insert(s.model);
    for (const std::string& model : models) {
        int stages = 0, in = 0, below = 0, above = 0, beyond = 0, plays = 0;
        double rates = 0;
        std::vector<const StageStats*> outside;
        for (const StageStats& s : report.stages) {
            if (s.model != model) continue;
            ++stages;
            plays += s.plays;
            rates += s.winRate;
            const std::string verdict = s.Verdict();
            in += verdict == "in";
            below += verdict == "below";
            above += verdict == "above";
            if (s.BeyondInterval()) {
                ++beyond;
                outside.push_back(&s);
            }
        }
        // Stages weigh the same whatever their play counts: rates of 0.2 over 10 plays and 0.6
        // over 1000 average 0.400.
        text += fmt::format("{}: {} stages, {} plays, mean win rate {:.3f}\n", model, stages, plays, rates / std::max(stages, 1));
        // Stage 1 stands for the whole model: one without a band there is reported as having none.
        if (!stagegen::TargetBand(model, 1)) {
            text += "  no target band\n\n";
            continue;
        }
        text += fmt::format("  in the band {}, below {}, above {}; outside by more than the interval allows: {}\n", in,
                            below, above, beyond);
        // The band is set for these rows, because BeyondInterval is false without one. With 75
        // rows, 60 are listed and the line after the loop counts the other 15.
        for (size_t i = 0; i < outside.size() && i < kOutsideNamed; ++i) {
            const StageStats& s = *outside[i];
            text += fmt::format("    stage {}: {:.2f} [{:.2f}-{:.2f}] of {} plays, band {:.2f}-{:.2f}\n", s.stage, s.winRate,
                                s.interval.low, s.interval.high, s.plays, s.band->low, s.band->high);
        }
        if (outside.size() > kOutsideNamed) text += fmt::format("    ... and {} more (stages.csv, beyond_ci)\n", outside.size() - kOutsideNamed);
        text += "\n";
    }
    if (!report.funnel.empty()) {
        text += fmt::format("Player funnel: {:.1f} % of the starting players reach stage {}\n",
                            100.0 * report.funnel.back().reaching, report.funnel.back().stage);
        text += "  steepest drops (share of those reaching the stage who quit on it):\n";
        for (const FunnelPoint& p : SteepestDrops(report.funnel, kWallsNamed)) {
            text += fmt::format("    stage {}: {:.1f} % quit, {:.1f} % of all players reach it\n", p.stage,
                                100.0 * p.quitting, 100.0 * p.reaching);
        }
    }
    return text;
}

bool WriteReport(const Report& report, const std::filesystem::path& folder, std::ostream& err) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The second test also catches a path that exists but is not a folder.
    if (ec || !std::filesystem::is_directory(folder)) {
        err << "berrova-playtest: cannot make the report folder " << folder.string() << "\n";
        return false;
    }
    // All texts are built before the first is written. A failed write stops the report there:
    // files already written stay, and no charts are drawn.
    const std::pair<const char*, std::string> files[] = {
        {"stages.csv", StagesCsv(report)},
        {"histogram.csv", HistogramCsv(report)},
        {"funnel.csv", FunnelCsv(report)},
        {"summary.txt", SummaryText(report)},
    };
    for (const auto& [name, text] : files) {
        std::string error;
        if (!WriteWholeFile(folder / name, text, error)) {
            err << "berrova-playtest: " << error << "\n";
            return false;
        }
    }
    return DrawCharts(report, folder, err);
}

}  // namespace berrova::playtest
