#pragma once
// Which stage runs which lesson, and the lesson stages other rules ask about. Lessons are timed
// scripts of the play controller (tutorial/lesson_scripts.cpp); the rules play follows while one
// holds control are in tutorial/lesson_rules.cpp.
#include <optional>

namespace berrova::lessons {

// Stage 1, the all-clear lesson: its star goal is 24 balls of any colour, and every mission step
// starts again on an emptied field with the same opening.
inline constexpr int kAllClearStage = 1;
// The stage whose first bomb made by a chain starts the bomb lesson.
inline constexpr int kFirstBombStage = 13;
// Stages whose opening puts the first piece of a kind at a fixed ball for the lesson about it:
// a UFO above spawn number 8, a web on 4, a green jail on 5.
inline constexpr int kUfoStage = 23;
inline constexpr int kWebStage = 26;
inline constexpr int kJailStage = 31;

// The lesson scripts a stage start can begin.
enum class Script {
    First,        // PlayTutorialFirst
    Panel,        // PlayTutorial(panel)
    SmallPanel,   // PlayTutorialSmall(panel)
    Ufo,          // PlayTutorialUFO
    Boss,         // PlayTutorialBoss
    ForceButton,  // PlayTutorialForceButton
    ReaperFirst,  // PlayTutorialReaperFirst
    Focus,        // PlayTutorialFocus
};

struct StageLesson {
    int stage = 0;
    Script script = Script::Panel;
    int panel = -1;           // the panel of Panel and SmallPanel
    bool replacesStart = false;  // the lesson sets the stage up itself; the start sequence is not run
};

// The lesson a start of `stage` begins; nullopt for a stage without one.
std::optional<StageLesson> LessonOfStage(int stage);

}  // namespace berrova::lessons
