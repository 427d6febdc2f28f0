// Which stage runs which lesson, and the rules keyed on the lesson's stage or step.
#include "tutorial/lessons.h"

#include <gtest/gtest.h>

#include <set>

#include "tutorial/lesson_rules.h"

namespace berrova::lessons {
namespace {

// Each row gives a stage and the lesson expected for it. The panel is -1 except in rows whose
// script shows a panel: stages 5, 17 and 262.
TEST(LessonsTest, EachLessonStageStartsItsScript) {
    struct Case {
        int stage;
        Script script;
        int panel;
        bool replacesStart;
    };
    const Case cases[] = {
        {1, Script::First, -1, false},      {5, Script::Panel, 18, false},      {8, Script::Ufo, -1, true},
        {12, Script::Boss, -1, true},       {17, Script::SmallPanel, 5, false}, {25, Script::ForceButton, -1, false},
        {139, Script::ForceButton, -1, false}, {42, Script::ReaperFirst, -1, false}, {49, Script::Focus, -1, false},
        {262, Script::Panel, 31, false},
    };
    for (const Case& c : cases) {
        // The ASSERT ends the whole test at the first stage without a lesson, since the lines
        // after it read through the optional. The EXPECTs let the remaining rows run, and the
        // streamed stage number tells which row failed.
        const auto lesson = LessonOfStage(c.stage);
        ASSERT_TRUE(lesson.has_value()) << c.stage;
        EXPECT_EQ(lesson->script, c.script) << c.stage;
        EXPECT_EQ(lesson->panel, c.panel) << c.stage;
        EXPECT_EQ(lesson->replacesStart, c.replacesStart) << c.stage;
    }
    // Stages without a lesson must give an empty optional, including 0 and numbers far above the
    // last lesson in the table.
    for (int stage : {0, 2, 3, 10, 23, 141, 2000, 9901}) EXPECT_FALSE(LessonOfStage(stage).has_value()) << stage;
}

TEST(LessonsTest, OnlyTheUfoAndBossLessonsSetTheStageUpInPlaceOfTheStartSequence) {
    int lessons = 0;
    std::set<int> replaceStart;
    // The sweep looks at stages 1 to 2000, so a lesson added or removed there changes the count of
    // 36, even when the table above doesn't list its stage.
    for (int stage = 1; stage <= 2000; ++stage) {
        const auto lesson = LessonOfStage(stage);
        if (!lesson) continue;
        ++lessons;
        if (lesson->replacesStart) replaceStart.insert(stage);
    }
    EXPECT_EQ(lessons, 36);
    EXPECT_EQ(replaceStart, (std::set<int>{8, 12}));
}

TEST(LessonRulesTest, BombsAreMadeAndGoOffOnlyWhereTheLessonsSay) {
    const std::set<int> bombStages{1, 9, 11, 13, 22, 29, 37};
    const std::set<int> bombSteps{23, 43, 44, 45, 52, 53, 54, 55, 56, 57, 63, 81, 92};
    // Checking every number from 0 to 200 against the sets catches an extra entry in the rules as
    // well as a missing one.
    for (int n = 0; n <= 200; ++n) {
        EXPECT_EQ(StageMakesBombs(n), bombStages.count(n) == 1) << "stage " << n;
        EXPECT_EQ(StepLetsBombGoOff(n), bombSteps.count(n) == 1) << "step " << n;
    }
}

// The web lesson (step 96) lets only balls 2-4 join; its chain of three counts. The boss lesson
// (step 51) wants seven; a chain of six there has no effect.
TEST(LessonRulesTest, TheTaughtChainIsTheOnlyOneThatCounts) {
    struct Case {
        const char* name;
        int step;
        LessonBall ball;
        bool joins;
    };
    const Case joins[] = {
        {"web lesson refuses ball 5", 96, {5}, false},
        {"web lesson takes ball 4", 96, {4}, true},
        {"jail lesson takes its jail", 97, {40, true, 0, 2}, true},
        {"jail lesson refuses a freed UFO", 97, {40, true, 0, 0}, false},
        {"reaper lesson takes a reaper", 98, {50, false, 0, 0, true}, true},
        {"reaper lesson refuses ball 29", 98, {29}, false},
        {"a step without rule takes any ball", 1, {77}, true},
    };
    for (const Case& c : joins) EXPECT_EQ(StepLetsBallJoin(c.step, c.ball), c.joins) << c.name;
    // Starting and joining are separate rules: step 96 refused ball 5 as a joiner above, yet a
    // chain may start with it.
    EXPECT_TRUE(StepLetsBallStart(96, {5})) << "only step 93 limits where a chain starts";
    EXPECT_FALSE(StepLetsBallStart(93, {9}));

    EXPECT_TRUE(StepLetsChainCount(96, {3}));
    EXPECT_FALSE(StepLetsChainCount(96, {2}));
    EXPECT_FALSE(StepLetsChainCount(51, {6}));
    EXPECT_TRUE(StepLetsChainCount(51, {7}));
    // At step 41 the length doesn't decide: five balls with the second value false don't count,
    // while three with it true do. The same three fail at step 42.
    EXPECT_FALSE(StepLetsChainCount(41, {5, false}));
    EXPECT_TRUE(StepLetsChainCount(41, {3, true}));
    EXPECT_FALSE(StepLetsChainCount(42, {3, true}));
    EXPECT_FALSE(StepLetsChainCount(97, {3, false, false}));
    EXPECT_TRUE(StepLetsChainCount(97, {3, false, true}));
    // Step 91 sets no least length, so even a chain of 0 counts.
    EXPECT_TRUE(StepLetsChainCount(91, {0}));
    EXPECT_FALSE(StepLetsChainCount(2, {10})) << "a panel step lets no chain count";
}

}  // namespace
}  // namespace berrova::lessons
