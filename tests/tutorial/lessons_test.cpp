// Which stage runs which lesson, and the rules keyed on the lesson's stage or step.
#include "tutorial/lessons.h"

#include <gtest/gtest.h>

#include <set>

#include "tutorial/lesson_rules.h"

namespace berrova::lessons {
namespace {

TEST(LessonsTest, EachLessonStageStartsItsScript) {
    struct Case {
        int stage;
        Script script;
        int panel;
        bool runsStart;
    };
    const Case cases[] = {
        {1, Script::First, -1, false},      {5, Script::Panel, 18, false},      {8, Script::Ufo, -1, true},
        {12, Script::Boss, -1, true},       {17, Script::SmallPanel, 5, false}, {25, Script::ForceButton, -1, false},
        {139, Script::ForceButton, -1, false}, {42, Script::ReaperFirst, -1, false}, {49, Script::Focus, -1, false},
        {262, Script::Panel, 31, false},
    };
    for (const Case& c : cases) {
        const auto lesson = LessonOfStage(c.stage);
        ASSERT_TRUE(lesson.has_value()) << c.stage;
        EXPECT_EQ(lesson->script, c.script) << c.stage;
        EXPECT_EQ(lesson->panel, c.panel) << c.stage;
        EXPECT_EQ(lesson->runsStart, c.runsStart) << c.stage;
    }
    for (int stage : {0, 2, 3, 10, 23, 141, 2000, 9901}) EXPECT_FALSE(LessonOfStage(stage).has_value()) << stage;
}

TEST(LessonsTest, OnlyTheUfoAndBossLessonsRunTheStartThemselves) {
    int lessons = 0;
    std::set<int> runStart;
    for (int stage = 1; stage <= 2000; ++stage) {
        const auto lesson = LessonOfStage(stage);
        if (!lesson) continue;
        ++lessons;
        if (lesson->runsStart) runStart.insert(stage);
    }
    EXPECT_EQ(lessons, 36);
    EXPECT_EQ(runStart, (std::set<int>{8, 12}));
}

TEST(LessonRulesTest, BombsAreMadeAndGoOffOnlyWhereTheLessonsSay) {
    const std::set<int> bombStages{1, 9, 11, 13, 22, 29, 37};
    const std::set<int> bombSteps{23, 43, 44, 45, 52, 53, 54, 55, 56, 57, 63, 81, 92};
    for (int n = 0; n <= 200; ++n) {
        EXPECT_EQ(StageMakesBombs(n), bombStages.count(n) == 1) << "stage " << n;
        EXPECT_EQ(StepLetsBombGoOff(n), bombSteps.count(n) == 1) << "step " << n;
    }
}

}  // namespace
}  // namespace berrova::lessons
