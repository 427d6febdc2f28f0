#pragma once
// The goal icons of one mission step of an ordinary stage, filled the same way on the mission
// card at the start of a stage and on the lobby's stage information popup.
#include <array>

#include "hud/hud_elements.h"
#include "hud/hud_pictures.h"
#include "stage_data/goal_set.h"

namespace berrova {
class DBManager;
}

namespace berrova::hud {

// Shows the goal groups and slots of (stage, missionStep) with their counts and lays the slots out
// in one row. Stage 1 shows only the all-colours slot with 24. Without a stage table only the
// groups of `fallbackGoals` show.
void FillInfoGoals(const MissionInfoElements& info, const HudPictures& pictures, const DBManager* db, int stage,
                   int missionStep, const GoalSet& fallbackGoals);

// Three digit pictures for a count (image 2 the leading digit; 1000 or more shows 999).
void DrawDigits(const std::array<HudObject, 3>& images, const HudPictures& pictures, int count);

}  // namespace berrova::hud
