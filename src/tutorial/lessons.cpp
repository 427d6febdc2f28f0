/*
 * Ties stage numbers to their lessons in one fixed table and looks a stage up in it;
 * StartTutorialOfStage turns the row it gets back into a running script.
 */
#include "tutorial/lessons.h"

#include <array>

namespace berrova::lessons {
namespace {

using S = Script;

// The size must follow the rows: a 37th row does not compile at 36, and a missing one leaves a
// default row for stage 0.
constexpr std::array<StageLesson, 36> kStageLessons{{
    {1, S::First, -1, false}, {5, S::Panel, 18, false}, {8, S::Ufo, -1, true},
    {9, S::SmallPanel, 16, false}, {11, S::Panel, 1, false}, {12, S::Boss, -1, true},
    {16, S::Panel, 7, false}, {17, S::SmallPanel, 5, false}, {19, S::Panel, 13, false},
    {21, S::Panel, 34, false}, {22, S::Panel, 2, false}, {25, S::ForceButton, -1, false},
    {26, S::Panel, 19, false}, {27, S::SmallPanel, 10, false}, {29, S::Panel, 3, false},
    {31, S::Panel, 22, false}, {32, S::Panel, 23, false}, {37, S::Panel, 3, false},
    {38, S::SmallPanel, 3, false}, {42, S::ReaperFirst, -1, false}, {49, S::Focus, -1, false},
    {54, S::Panel, 14, false}, {56, S::Panel, 20, false}, {57, S::SmallPanel, 11, false},
    {67, S::Panel, 10, false}, {68, S::SmallPanel, 7, false}, {70, S::Panel, 27, false},
    {81, S::Panel, 29, false}, {113, S::Panel, 24, false}, {114, S::SmallPanel, 26, false},
    {122, S::Panel, 11, false}, {131, S::Panel, 12, false}, {139, S::ForceButton, -1, false},
    {140, S::ForceButton, -1, false}, {163, S::Panel, 30, false}, {262, S::Panel, 31, false},
}};

}  // namespace

std::optional<StageLesson> LessonOfStage(int stage) {
    for (const StageLesson& lesson : kStageLessons) {
        // The first matching row wins, so a second row for a stage would never be reached. Stage 6
        // matches none and gives nullopt.
        if (lesson.stage == stage) return lesson;
    }
    return std::nullopt;
}

}  // namespace berrova::lessons
