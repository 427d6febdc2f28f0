/*
 * Keeps each ranked board as one comma-separated text value in the preference store. Board reads
 * and parses that text, Post inserts into the parsed list, and Format turns it back into text for
 * the write and save. No list is cached between calls, so the stored text is the only state.
 */
#include "profile/local_leaderboards.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <string_view>

#include "engine/preferences.h"
#include "profile/preference_keys.h"

namespace berrova {

std::vector<int64_t> LocalLeaderboards::Parse(const std::string& text) {
    std::vector<int64_t> scores;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        // With no comma left, comma is npos and substr takes the whole remainder.
        const std::string_view item = rest.substr(0, comma);
        int64_t value = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        // Anything but a whole non-negative number is skipped.
        if (error == std::errc{} && end == item.data() + item.size() && !item.empty() && value >= 0) {
            scores.push_back(value);
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    // Post searches by descending order, so a text stored out of order is put right here: "5,x,9"
    // gives 9, 5.
    std::stable_sort(scores.begin(), scores.end(), std::greater<>());
    if (scores.size() > static_cast<size_t>(kKept)) scores.resize(static_cast<size_t>(kKept));
    return scores;
}

std::string LocalLeaderboards::Format(const std::vector<int64_t>& scores) {
    std::string text;
    for (const int64_t score : scores) {
        if (!text.empty()) text += ',';
        text += std::to_string(score);
    }
    return text;
}

void LocalLeaderboards::Post(RankGameType type, int64_t score) {
    if (!IsRankMode(type) || score < 0) return;
    std::vector<int64_t> scores = Board(type);
    // After every equal result already there.
    const auto at = std::upper_bound(scores.begin(), scores.end(), score, std::greater<>());
    // With ten results of 100 kept, another 100 lands at position 10 and is dropped without a
    // write.
    if (at - scores.begin() >= kKept) return;
    scores.insert(at, score);
    if (scores.size() > static_cast<size_t>(kKept)) scores.resize(static_cast<size_t>(kKept));
    Write(*prefs_, LocalBoardKey(type), Format(scores));
    prefs_->Save();
}

std::vector<int64_t> LocalLeaderboards::Board(RankGameType type) const {
    if (!IsRankMode(type)) return {};
    return Parse(Read(*prefs_, LocalBoardKey(type)));
}

}  // namespace berrova
