#pragma once
// The sixteen achievements by number: 1-5 for the burst total reaching each fruit milestone,
// 6-16 for clearing each milestone stage. The game services' catalogue names them, the stage
// end reports them and the achievements screen captions them from these lists.
#include <array>
#include <cstddef>

namespace berrova::achievements {

inline constexpr std::array<int, 5> kFruitMilestones{100, 500, 1000, 5000, 10000};
inline constexpr std::array<int, 11> kStageMilestones{10, 50, 100, 200, 300, 700, 1000, 1300, 1500, 1700, 2000};
inline constexpr int kCount = static_cast<int>(kFruitMilestones.size() + kStageMilestones.size());

// The achievement of clearing `stage` (6-16), or 0 for a stage that is no milestone.
constexpr int OfStageClear(int stage) {
    for (std::size_t i = 0; i < kStageMilestones.size(); ++i) {
        if (kStageMilestones[i] == stage) return static_cast<int>(kFruitMilestones.size() + i) + 1;
    }
    return 0;
}

// The highest achievement the burst total has reached (1-5), or 0 below the first milestone.
constexpr int OfBurstTotal(int total) {
    int reached = 0;
    for (std::size_t i = 0; i < kFruitMilestones.size(); ++i) {
        if (total >= kFruitMilestones[i]) reached = static_cast<int>(i) + 1;
    }
    return reached;
}

}  // namespace berrova::achievements
