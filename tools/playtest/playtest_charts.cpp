/*
 * Draws a report's charts by writing data files and a gnuplot script, then running gnuplot on
 * them. Data builds the file texts in memory and Script builds plot commands that refer to the
 * same file names, so the names in both must agree. DrawCharts writes everything before gnuplot
 * starts. The script's paths are relative, which is why RunGnuplot enters the report folder first.
 * Files already written stay in place when the drawing fails.
 */
#include "playtest/playtest_charts.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "playtest/playtest_report.h"
#include "stage_data/whole_file.h"

namespace berrova::playtest {
namespace {

// Stages either side of a stage in the running mean drawn over each model's points.
constexpr int kMeanReach = 10;

// Fixed colours keep a model recognisable across the charts; a model not listed here gets the
// fallback colour.
const char* ColourOf(const std::string& model) {
    static const std::map<std::string, const char*> colours{
        {"novice", "#d9762b"}, {"average", "#2f6fb8"}, {"expert", "#3a9447"}, {"greedy", "#777777"}};
    const auto it = colours.find(model);
    return it == colours.end() ? "#aa3377" : it->second;
}

struct ChartData {
    std::vector<std::pair<std::string, std::string>> files;  // name under plot/, text
    std::vector<std::string> models;
    std::string bandModel;
    int lastStage = 1;
};

ChartData Data(const Report& report) {
    ChartData data;
    std::map<std::string, std::vector<const StageStats*>> byModel;
    for (const StageStats& s : report.stages) {
        byModel[s.model].push_back(&s);
        data.lastStage = std::max(data.lastStage, s.stage);
    }
    for (const auto& [model, rows] : byModel) {
        data.models.push_back(model);
        std::string points = "# stage win_rate ci_low ci_high\n";
        std::string mean = "# stage running_mean\n";
        for (size_t i = 0; i < rows.size(); ++i) {
            points += fmt::format("{} {:.4f} {:.4f} {:.4f}\n", rows[i]->stage, rows[i]->winRate, rows[i]->interval.low,
                                  rows[i]->interval.high);
            double sum = 0;
            int count = 0;
            for (const StageStats* other : rows) {
                // The window goes by stage number, not by row: for stage 50 it takes those of
                // stages 40 to 60 that the model has rows for. Near the ends it is simply shorter.
                if (std::abs(other->stage - rows[i]->stage) > kMeanReach) continue;
                sum += other->winRate;
                ++count;
            }
            mean += fmt::format("{} {:.4f}\n", rows[i]->stage, sum / std::max(count, 1));
        }
        data.files.emplace_back("winrate_" + model + ".dat", points);
        data.files.emplace_back("mean_" + model + ".dat", mean);
        std::vector<int> bins(20, 0);
        // Twenty bins of 0.05 each: a rate of 0.93 gives 18.6 and lands in bin 18. A rate of 1.0
        // gives 20, which min() puts into the last bin, 19.
        for (const StageStats* s : rows) ++bins[static_cast<size_t>(std::min(19, static_cast<int>(s->winRate * 20)))];
        std::string histogram = "# bin_centre stages\n";
        // The file holds bin centres, so bin 18 is written as 18.5 / 20 = 0.925.
        for (size_t b = 0; b < bins.size(); ++b) histogram += fmt::format("{:.3f} {}\n", (static_cast<double>(b) + 0.5) / 20, bins[b]);
        data.files.emplace_back("histogram_" + model + ".dat", histogram);
    }
    // The band can be drawn for one model only: average if it was played, else the first in name
    // order. An empty report still needs a name here for the band lookup and the chart titles.
    data.bandModel = byModel.count("average") ? "average" : data.models.empty() ? "average" : data.models.front();
    // At a pixel per stage or less the band's sawtooth would only hatch the chart: it is drawn as
    // what each ten-stage wave of it spans, with the running mean of the aim through it.
    std::string band = "# stage wave_low wave_high aim_mean\n";
    for (int stage = 1; stage <= data.lastStage; ++stage) {
        // First stage of the ten-stage wave: 37 - 36 % 10 = 31, and stage 40 gives 31 as well, so
        // stages 31 to 40 share one span.
        const int first = stage - (stage - 1) % 10;
        // Low starts above high, so a wave in which no stage has a band fails the test below and
        // adds no line.
        double low = 1.0, high = 0.0, aim = 0.0;
        int count = 0;
        for (int s = first; s < first + 10; ++s) {
            const auto b = stagegen::TargetBand(data.bandModel, s);
            if (!b) continue;
            low = std::min(low, b->low);
            high = std::max(high, b->high);
        }
        // The window is cut off at stage 1 but runs past the last stage played, because the aim
        // comes from a function of the stage and needs no plays. Stage 3 averages stages 1 to 13.
        for (int s = std::max(1, stage - kMeanReach); s <= stage + kMeanReach; ++s) {
            aim += stagegen::TargetWinRate(s);
            ++count;
        }
        if (high >= low) band += fmt::format("{} {:.4f} {:.4f} {:.4f}\n", stage, low, high, aim / count);
    }
    data.files.emplace_back("band.dat", band);
    std::string funnel = "# stage reaching\n";
    for (const FunnelPoint& p : report.funnel) funnel += fmt::format("{} {:.5f}\n", p.stage, p.reaching);
    data.files.emplace_back("funnel.dat", funnel);
    std::string walls = "# stage reaching quitting\n";
    for (const FunnelPoint& p : SteepestDrops(report.funnel, 10)) walls += fmt::format("{} {:.5f} {:.4f}\n", p.stage, p.reaching, p.quitting);
    data.files.emplace_back("walls.dat", walls);
    return data;
}

// The rates and means follow the band in one plot command, so each of their pieces begins with a
// comma. The histograms are a plot of their own, and their first piece must not.
std::string Script(const ChartData& data) {
    std::string rates;
    std::string means;
    std::string histograms;
    for (const std::string& model : data.models) {
        rates += fmt::format(", 'plot/winrate_{0}.dat' using 1:2 with points pt 7 ps 0.35 lc rgb '{1}' title '{0}'", model,
                             ColourOf(model));
        means += fmt::format(", 'plot/mean_{0}.dat' using 1:2 with lines lw 2 lc rgb '{1}' notitle", model, ColourOf(model));
        histograms += fmt::format("{0}'plot/histogram_{1}.dat' using 1:2 with histeps lw 2 lc rgb '{2}' title '{1}'",
                                  histograms.empty() ? "" : ", ", model, ColourOf(model));
    }
    // With stage 1 alone the x range would be [1:1], which has no width.
    const int xmax = std::max(data.lastStage, 2);
    // The script passes through fmt, so gnuplot's own braces are doubled and single ones are
    // placeholders. {0} is the width of the running mean, 2 * 10 + 1 = 21 stages. Without models
    // {5} becomes "0 notitle", because a plot command with nothing to plot is an error.
    return fmt::format(R"(# Charts of a berrova-playtest report; redraw with: gnuplot charts.gp
do for [kind in "png svg"] {{
  if (kind eq "png") {{
    set terminal pngcairo size 1600,800 font "DejaVu Sans,12"
  }} else {{
    set terminal svg size 1600,800 dynamic font "DejaVu Sans,12"
  }}
  set grid
  set key outside right top

  set output "winrate.".kind
  set title "Share of attempts won per stage (dots) and its running mean over {0} stages (lines); the {1} model's target band as each ten-stage wave spans it, and its aim"
  set xlabel "stage"
  set ylabel "win rate"
  set xrange [1:{2}]
  set yrange [0:1.02]
  plot 'plot/band.dat' using 1:2:3 with filledcurves fc rgb '#d3ecce' fs solid 1.0 noborder title '{1} target band', \
       'plot/band.dat' using 1:4 with lines lw 2 dt 2 lc rgb '#4f9a46' title '{1} aim'{3}{4}

  set output "histogram.".kind
  set title "Stages by their win rate"
  set xlabel "win rate"
  set ylabel "stages"
  set xrange [0:1]
  set yrange [0:*]
  plot {5}

  set output "funnel.".kind
  set title "Predicted share of starting players who reach each stage; the steepest drops marked"
  set xlabel "stage"
  set ylabel "players reaching the stage"
  set xrange [1:{2}]
  set yrange [0:1.02]
  plot 'plot/funnel.dat' using 1:2 with lines lw 2 lc rgb '#2f6fb8' title 'players', \
       'plot/walls.dat' using 1:2 with points pt 9 ps 1.6 lc rgb '#c0392b' title 'steepest drops', \
       'plot/walls.dat' using 1:2:(sprintf("%d", $1)) with labels offset 0,1 font ",10" notitle
  unset output
}}
)",
                       2 * kMeanReach + 1, data.bandModel, xmax, rates, means, histograms.empty() ? "0 notitle" : histograms);
}

// Runs gnuplot on the script in the folder; its own messages go to standard error.
bool RunGnuplot(const std::filesystem::path& folder, std::ostream& err) {
    const pid_t pid = fork();
    if (pid < 0) {
        err << "berrova-playtest: cannot start gnuplot\n";
        return false;
    }
    // In the child, execlp returns only when it fails. The child leaves through _exit, so it
    // doesn't flush stream buffers copied from the parent or run the parent's exit handlers.
    // Status 127 marks gnuplot as not started and 126 a folder that could not be entered.
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        execlp("gnuplot", "gnuplot", "charts.gp", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait; EINTR means the child has yet to be collected, so the wait
    // is repeated.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) break;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
        err << "berrova-playtest: gnuplot was not found (scripts/install-deps installs gnuplot-nox); the tables are "
               "written, the charts are not\n";
    } else {
        err << "berrova-playtest: gnuplot could not draw the charts of " << (folder / "charts.gp").string() << "\n";
    }
    return false;
}

}  // namespace

// True only when every file was written and gnuplot ended with status 0.
bool DrawCharts(const Report& report, const std::filesystem::path& folder, std::ostream& err) {
    const ChartData data = Data(report);
    std::error_code ec;
    // This form puts a file system error into ec instead of throwing.
    std::filesystem::create_directories(folder / "plot", ec);
    std::string error;
    for (const auto& [name, text] : data.files) {
        if (!WriteWholeFile(folder / "plot" / name, text, error)) {
            err << "berrova-playtest: " << error << "\n";
            return false;
        }
    }
    if (!WriteWholeFile(folder / "charts.gp", Script(data), error)) {
        err << "berrova-playtest: " << error << "\n";
        return false;
    }
    // Pending messages go out before the fork, so they come ahead of gnuplot's own.
    err.flush();
    return RunGnuplot(folder, err);
}

}  // namespace berrova::playtest
