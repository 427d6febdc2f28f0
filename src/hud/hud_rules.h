#pragma once
// The small computed rules of the HUD: slot rows, sprite choices by number, digit images and
// the score count-up step. Pure functions, so the panel code only places what they decide.
#include <array>
#include <vector>

#include "engine/vec2.h"

namespace berrova::hud {

// x positions of the goal-panel row for n visible slots (spacing 75, centred); n outside 1-5
// gives n zeros (none for n <= 0).
std::vector<float> SlotRowX(int n);
// x positions of the icon row of the mission-information popup.
std::vector<float> InfoRowX(int n);
// Entry of the over-goal sprite table for an over line: 5-15 -> 1-11, 20 -> 12, 25 -> 13,
// 30 -> 14, anything else -> 0.
int OverSpriteIndex(int overLine);
// Entry of the boss icon table for the boss letter of the goal slot: '1' -> 1, '2' -> 2,
// 'A' -> 3, 'B' -> 4, 'C' -> 5, anything else -> 0.
int BossSlotIconIndex(char bossLetter);
// Entry for the information popup: the record's boss letter 'C' -> 2, 'B' -> 1, otherwise the
// special boss letter 'C' -> 5, 'B' -> 4, 'A' -> 3, anything else -> 0.
int BossInfoIconIndex(char bossLetter, char specialBossLetter);

// The digit each of the three digit images shows (-1 = hidden). Image 2 carries the leading
// digit; counts of 1000 or more show 999, counts below 0 show 0.
std::array<int, 3> DigitImages(int count);

// Expected-bomb icon for a chain length: -1 (none) up to 5 balls, then 0 for 6-7, 1 for 8-9,
// 2 for 10-14, 3 for 15 or more.
int BornBombIcon(int ballCount);

// The x of a score-gain pop-up, kept within the field (world units).
inline constexpr float kScoreUpMaxX = 2.2f;
float ClampScoreUpX(float x);

// A point moved just far enough that a box of half size `half` around it lies within the box
// from `low` to `high` (a box too small for it centres it).
engine::Vec2 KeepInside(engine::Vec2 point, engine::Vec2 half, engine::Vec2 low, engine::Vec2 high);

// Of two heights `a` and `b`, the one farther from the span [low, high] (`a` on a tie).
float FartherFromSpan(float a, float b, float low, float high);

// Step the score count-up adds for a gap d between the shown value and its target.
int ScoreCountStep(int gap);

// Numbers the limit counter shows while it drains at the clear: from L, ⌊L / 2⌋ + 1 steps of
// minus 2, never below 0. Empty for L <= 0.
std::vector<int> LimitDrainSteps(int shown);

}  // namespace berrova::hud
