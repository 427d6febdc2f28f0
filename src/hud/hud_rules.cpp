/*
 * Turns counts, letters, chain lengths and score gaps into positions, table indices and step
 * sizes. The index functions are tied to the table sizes in HudPictures, so a new case here needs
 * a matching entry there. Unknown letters and over lines fall back to entry 0, while -1 stands for
 * showing nothing.
 */
#include "hud/hud_rules.h"

#include <algorithm>

namespace berrova::hud {
namespace {

// Row n sits at index n - 1. Past the last row the caller still gets n values, so a loop over n
// slots stays in range, but the slots lie on top of each other at 0.
std::vector<float> Row(int n, const std::vector<std::vector<float>>& rows) {
    if (n <= 0) return {};
    if (n > static_cast<int>(rows.size())) return std::vector<float>(static_cast<std::size_t>(n), 0.0f);
    return rows[static_cast<std::size_t>(n - 1)];
}

}  // namespace

std::vector<float> SlotRowX(int n) {
    static const std::vector<std::vector<float>> rows{
        {0.0f},
        {-37.5f, 37.5f},
        {-75.0f, 0.0f, 75.0f},
        {-112.5f, -37.5f, 37.5f, 112.5f},
        {-150.0f, -75.0f, 0.0f, 75.0f, 150.0f},
    };
    return Row(n, rows);
}

// The spacing shrinks from 150 to 120 for four icons and 90 for five, so the row never reaches
// beyond 180 on either side.
std::vector<float> InfoRowX(int n) {
    static const std::vector<std::vector<float>> rows{
        {0.0f},
        {-75.0f, 75.0f},
        {-150.0f, 0.0f, 150.0f},
        {-180.0f, -60.0f, 60.0f, 180.0f},
        {-180.0f, -90.0f, 0.0f, 90.0f, 180.0f},
    };
    return Row(n, rows);
}

int OverSpriteIndex(int overLine) {
    if (overLine >= 5 && overLine <= 15) return overLine - 4;
    switch (overLine) {
        case 20: return 12;
        case 25: return 13;
        case 30: return 14;
        default: return 0;
    }
}

int BossSlotIconIndex(char bossLetter) {
    switch (bossLetter) {
        case '1': return 1;
        case '2': return 2;
        case 'A': return 3;
        case 'B': return 4;
        case 'C': return 5;
        default: return 0;
    }
}

// The record's letter wins: ('B', 'C') gives 1. An 'A' there is not matched and leaves the choice
// to the special letter.
int BossInfoIconIndex(char bossLetter, char specialBossLetter) {
    if (bossLetter == 'C') return 2;
    if (bossLetter == 'B') return 1;
    switch (specialBossLetter) {
        case 'C': return 5;
        case 'B': return 4;
        case 'A': return 3;
        default: return 0;
    }
}

// Digits go from the units upward into the visible images: 7 gives {-1, -1, 7}, 47 gives {-1, 7,
// 4} and 305 gives {5, 0, 3}.
std::array<int, 3> DigitImages(int count) {
    const int n = std::clamp(count, 0, 999);
    if (n < 10) return {-1, -1, n};
    if (n < 100) return {-1, n % 10, n / 10};
    return {n % 10, (n / 10) % 10, n / 100};
}

int BornBombIcon(int ballCount) {
    if (ballCount <= 5) return -1;
    if (ballCount < 8) return 0;
    if (ballCount < 10) return 1;
    if (ballCount < 15) return 2;
    return 3;
}

float ClampScoreUpX(float x) { return std::clamp(x, -kScoreUpMaxX, kScoreUpMaxX); }

// Each axis is handled alone. From 0 to 10 with half size 2, 9.5 becomes 8. The width test must
// come first, since std::clamp requires its lower bound not to exceed the upper.
engine::Vec2 KeepInside(engine::Vec2 point, engine::Vec2 half, engine::Vec2 low, engine::Vec2 high) {
    const auto keep = [](float p, float h, float lo, float hi) {
        return hi - lo < 2.0f * h ? (lo + hi) * 0.5f : std::clamp(p, lo + h, hi - h);
    };
    return {keep(point.x, half.x, low.x, high.x), keep(point.y, half.y, low.y, high.y)};
}

// A height inside the span has distance 0. For the span 0 to 10, -2 is 2 away and 13 is 3 away, so
// 13 is returned.
float FartherFromSpan(float a, float b, float low, float high) {
    const auto distance = [&](float y) { return std::max({low - y, y - high, 0.0f}); };
    return distance(b) > distance(a) ? b : a;
}

// For a gap of 1 or more the step never exceeds it, so the count cannot overshoot: 10 closes by 4,
// 2, 1, 1, 1, 1. A gap of 0 still gives 1, so the caller must stop by itself.
int ScoreCountStep(int gap) {
    if (gap > 2048) return 1024;
    if (gap > 1024) return 512;
    if (gap > 512) return 256;
    if (gap > 128) return 64;
    if (gap > 32) return 16;
    if (gap > 8) return 4;
    if (gap < 5) return 1;
    return 2;
}

// 5 gives 3, 1, 0, and 4 gives 2, 0, 0: an even start shows 0 twice.
std::vector<int> LimitDrainSteps(int shown) {
    std::vector<int> steps;
    if (shown <= 0) return steps;
    int value = shown;
    for (int i = 0; i < shown / 2 + 1; ++i) {
        value = std::max(0, value - 2);
        steps.push_back(value);
    }
    return steps;
}

}  // namespace berrova::hud
