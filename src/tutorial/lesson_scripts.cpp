// GameMaster: the lesson scripts a stage start or play begins, and the lesson switches of a start.
// The scripts themselves are still to come: until then every stage plays as one without a lesson.
#include "engine/preferences.h"
#include "engine/scene.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "profile/preference_keys.h"
#include "tutorial/lessons.h"

namespace berrova {

void GameMaster::ResetLessonSwitches() {
    const int stage = StageNum();
    isFirstTutoBomb = false;
    const engine::Preferences* prefs = GetScene().GetPreferences();
    isFirstTutoRainbow = prefs == nullptr || Read(*prefs, keys::TutoRainbowCount) == 0;
    tutoBombCount = 1;
    isTutoAllClear = stage == lessons::kAllClearStage;
    isTutoBomb = stage == lessons::kFirstBombStage;
}

// Filled in when lessons land: the stage's lesson (lessons::LessonOfStage) is to start here.
bool GameMaster::StartTutorialOfStage() { return false; }

// Filled in when lessons land.
void GameMaster::PlayTutorialBomb(Ball* /*bomb*/, BombType /*type*/) {}

}  // namespace berrova
