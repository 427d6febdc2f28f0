/*
 * Turns a ranked-mode value into a grade by scanning that mode's table of minimums from the best
 * grade down. The profile's method adds the case where the player's own stored record is graded.
 */
#include "profile/rank_grade.h"

#include <array>

#include "profile/player_info_manager.h"

namespace berrova {

namespace {

using Minimums = std::array<int, 9>;  // minimum of grades 0 ... 8

// Each table must stay in descending order, because the scan stops at the first minimum reached.
constexpr Minimums kTurnScore{30000, 21000, 15000, 10000, 8000, 6000, 5000, 4000, 3500};
constexpr Minimums kTimeScore{15000, 11000, 8000, 6500, 5500, 4500, 3500, 2500, 1500};
constexpr Minimums kLink{41, 35, 30, 26, 22, 19, 17, 15, 11};
constexpr Minimums kCombo{115, 95, 80, 65, 50, 40, 35, 30, 25};
constexpr Minimums kDrop{26, 23, 20, 15, 10, 8, 6, 4, 3};

const Minimums* MinimumsOf(DataMaster::RankGameType type) {
    using Rank = DataMaster::RankGameType;
    switch (type) {
        case Rank::TurnScore: return &kTurnScore;
        case Rank::TimeScore: return &kTimeScore;
        case Rank::TurnLink:
        case Rank::TimeLink: return &kLink;
        case Rank::Combo: return &kCombo;
        case Rank::TurnDrop:
        case Rank::TimeDrop: return &kDrop;
        default: return nullptr;
    }
}

}  // namespace

int GradeRankValue(DataMaster::RankGameType type, int value) {
    const Minimums* minimums = MinimumsOf(type);
    if (minimums == nullptr) return 9;
    // For TurnScore, 9000 misses 30000, 21000, 15000 and 10000 but reaches 8000 at index 4, giving
    // grade 4.
    for (size_t grade = 0; grade < minimums->size(); ++grade) {
        if (value >= (*minimums)[grade]) return static_cast<int>(grade);
    }
    return 9;
}

// A scoreRank of -1 selects the stored record; a record of 0 then yields -1, meaning no grade.
int PlayerInfoManager::GetRankGrade(RankGameType type, int scoreRank) const {
    if (MinimumsOf(type) == nullptr) return 9;
    if (scoreRank == -1) {
        const int record = RankRecord(type);
        if (record == 0) return -1;
        return GradeRankValue(type, record);
    }
    return GradeRankValue(type, scoreRank);
}

}  // namespace berrova
