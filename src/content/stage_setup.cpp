// GameMaster: what a stage step's record says about the field before any ball
// falls: map type, limit type, goal set, the inner walls and the sectors each
// obstacle kind may be placed in; the balls obstacles may be placed on.
#include "content/field_codes.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "play/wall.h"
#include "stage_data/db_manager.h"

namespace berrova {

// The stage step's record is read from DBManager and turned into play state: map type, limit and
// goals with their displays, the inner walls, and a sector set for each obstacle code. Without a
// DBManager the readers fall back to defaults, such as a normal map and a turn limit. CreateWall
// shows pieces and lists them in wallList until ClearAllWall hides them, while wallPieces_ keeps
// owning them for later stages. The functions at the end answer questions about single balls:
// whether one lies in a sector set, can take an obstacle, or has a given spawn number.
void GameMaster::SetMapType() {
    const DBManager* db = DBManager::getInstance();
    const int value = db != nullptr ? db->GetMapType(StageNum(), missionStep) : 0;
    // A value outside 1 to 3, such as 0 or 7, becomes Normal, so the cast is never made from a
    // number out of range. The frames below are each switched on or off, which also hides one left
    // from an earlier step.
    mapType = (value >= 1 && value <= 3) ? static_cast<MapType>(value) : MapType::Normal;
    if (objBG1Frame != nullptr) objBG1Frame->SetActive(mapType == MapType::Special1);
    if (objBG2Frame != nullptr) objBG2Frame->SetActive(mapType == MapType::Special2);
    if (objBG3Frame != nullptr) objBG3Frame->SetActive(mapType == MapType::Special3);
}

void GameMaster::SetGameLimitType() {
    const DBManager* db = DBManager::getInstance();
    limitType = db != nullptr ? db->GetLimitType(StageNum(), missionStep) : LimitType::Turn;
    Hud().SetGameLimitUI(limitType);
    // Set for both limits, so a gauge hidden by an earlier step comes back when the limit is turns
    // again.
    if (objShuffleGauge != nullptr) objShuffleGauge->SetActive(limitType == LimitType::Turn);
}

void GameMaster::SetGameGoalTypeMode() {
    const DBManager* db = DBManager::getInstance();
    goalTypes = db != nullptr ? db->GetGoalType(StageNum(), missionStep) : GoalSet{};
    UIManager& ui = Hud();
    ui.SetGameGoalUI(goalTypes);
    ui.SetRankGameGoalUI(rankGameType);
}

// ---------------------------------------------------------------------------
// Inner walls
// ---------------------------------------------------------------------------

void GameMaster::WallDeleter::operator()(Wall* wall) const { delete wall; }

// Run ClearAllWall before showing another code. Pieces are taken from index 0 on each call, so a
// second call without clearing would move walls already shown and list them twice.
void GameMaster::CreateWall(int code) {
    if (objField == nullptr) return;
    const std::vector<field_codes::WallPlacement> walls = field_codes::ParseWallCode(code);
    // Up to three pieces, made once and reused by every stage.
    while (wallPieces_.size() < walls.size()) {
        // The new wall needs the field by reference, which is why a missing field ends the method
        // at the top.
        wallPieces_.emplace_back(new Wall(*objField, scene_->GetPhysics()));
    }
    for (size_t i = 0; i < walls.size(); ++i) {
        Wall* wall = wallPieces_[i].get();
        const char look = walls[i].look == field_codes::WallLook::Skull  ? '2'
                          : walls[i].look == field_codes::WallLook::Gear ? '3'
                                                                         : '1';
        wall->SetWallType(look);
        wall->SetLocalPosition(walls[i].position);
        wall->SetActive(true);
        wallList.push_back(wall);
    }
}

// Pieces are hidden, not deleted: wallList holds plain pointers, and the objects belong to
// wallPieces_.
void GameMaster::ClearAllWall() {
    for (Wall* wall : wallList) {
        if (wall != nullptr) wall->SetActive(false);
    }
    wallList.clear();
}

// ---------------------------------------------------------------------------
// Sectors
// ---------------------------------------------------------------------------

void GameMaster::SetConvertibleSectors() {
    const DBManager* db = DBManager::getInstance();
    const StageInfo info = db != nullptr ? db->GetStageInfo(StageNum(), missionStep) : StageInfo{};
    // Each row pairs a code from the record with the set it fills, so a new sector code needs its
    // own row. The names on the two sides differ in places: the Water codes fill the frog sets,
    // and the snow set is kept with the ice state.
    const std::pair<int32_t, SectorFlags*> codes[] = {
        {info.blockSectorBox, &rocks.convertibleSectorBatBox},
        {info.blockSectorBat, &rocks.convertibleSectorBat},
        {info.blockSectorGhost, &rocks.convertibleSectorGhost},
        {info.blockSectorJelly, &jelly.convertibleSectorJelly},
        {info.blockSectorBoss, &boss.convertibleSectorBoss},
        {info.blockSectorUFO, &ufos.convertibleSectorUFO},
        {info.blockSectorWater1, &frogs.convertibleSectorFrog1},
        {info.blockSectorWater2, &frogs.convertibleSectorFrog2},
        {info.blockSectorWater3, &frogs.convertibleSectorFrog3},
        {info.blockSectorIce1, &ice.convertibleSectorIce1},
        {info.blockSectorIce2, &ice.convertibleSectorIce2},
        {info.blockSectorIce3, &ice.convertibleSectorIce3},
        {info.blockSectorWeb, &webs.convertibleSectorSpiderWeb},
        {info.blockSectorJail, &jails.convertibleSectorJail},
        {info.blockSectorTimeBomb1, &timeBombs.convertibleSectorTimeBomb1},
        {info.blockSectorTimeBomb2, &timeBombs.convertibleSectorTimeBomb2},
        {info.blockSectorTimeBomb3, &timeBombs.convertibleSectorTimeBomb3},
        {info.blockSectorSnow, &ice.convertibleSectorSnowBall},
    };
    for (const auto& [code, flags] : codes) field_codes::ApplySectorCode(code, *flags);
}

bool GameMaster::IsInConvertibleSector(int ballNum, const SectorFlags& flags) const {
    return field_codes::IsInConvertibleSector(ballNum, flags);
}

// A null ball counts as outside each sector set.
bool GameMaster::IsInConvertibleSector(const Ball* ball, const SectorFlags& flags) const {
    return ball != nullptr && IsInConvertibleSector(ball->ballNum, flags);
}

// The ball must be live, of a plain colour and without hit points left; one with Hp 1 is refused.
bool GameMaster::IsEligibleForObstacle(const Ball* ball) {
    return IsLive(ball) && DataMaster::IsColor(ball->BallKind()) && ball->Hp() < 1;
}

// A linear search that returns the first match, or null when no ball on the field has the number.
Ball* GameMaster::FindBallBySpawnNumber(int ballNum) const {
    for (Ball* ball : ballList) {
        if (ball != nullptr && ball->ballNum == ballNum) return ball;
    }
    return nullptr;
}

}  // namespace berrova
