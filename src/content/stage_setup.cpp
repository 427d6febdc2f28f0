// GameMaster: stage setup and the opening layout, and the calls play makes into
// the obstacle families, the ranked modes and the lessons. The opening deals the
// stage's balls in its colour mix on the spawn grid; obstacles, walls and lessons
// are marked where they are still to come.
#include <string_view>

#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "play/wall.h"
#include "stage_data/db_manager.h"

namespace berrova {
namespace {

// Stages whose opening colours are fixed (lessons), as one digit per ball.
std::string_view FixedOpeningColours(int stage) {
    switch (stage) {
        case 1: return "00000004444444111111122222224444444";
        case 2: return "1111111000222222233333332222222000022211133331111";
        case 11: return "0000000111111122222223333333000000011111112222222";
        case 22: return "0000000111111022222223333333000000011111112222222";
        case 23: return "0000002322422334444432200022044044002202200333330";
        case 26: return "1110000222442224020042414020240402200022411212411";
        case 31: return "1111444444222233333331111222222444433333331114444";
        case 42: return "4444444222222233333332222222444444422222223333333";
        case 70: return "0003111111311122212224444444000300011131112223222";
        default: return {};
    }
}

}  // namespace

void GameMaster::SetMapType() {
    const DBManager* db = DBManager::getInstance();
    const int value = db != nullptr ? db->GetMapType(StageNum(), missionStep) : 0;
    mapType = (value >= 1 && value <= 3) ? static_cast<MapType>(value) : MapType::Normal;
    // Backgrounds and frames: filled in when stage setup lands.
}

void GameMaster::SetGameLimitType() {
    const DBManager* db = DBManager::getInstance();
    limitType = db != nullptr ? db->GetLimitType(StageNum(), missionStep) : LimitType::Turn;
    Hud().SetGameLimitUI(limitType);
}

void GameMaster::SetGameGoalTypeMode() {
    const DBManager* db = DBManager::getInstance();
    goalTypes = db != nullptr ? db->GetGoalType(StageNum(), missionStep) : GoalSet{};
    UIManager& ui = Hud();
    ui.SetGameGoalUI(goalTypes);
    ui.SetRankGameGoalUI(rankGameType);
}

// Filled in when stage setup lands.
void GameMaster::CreateWall(int /*code*/) {}

void GameMaster::ClearAllWall() {
    for (Wall* wall : wallList) {
        if (wall != nullptr) wall->SetActive(false);
    }
    wallList.clear();
}

engine::Sequence GameMaster::CreateBalls() {
    const int stage = StageNum();
    std::vector<int> colours;
    const std::string_view fixed = FixedOpeningColours(stage);
    if (!fixed.empty()) {
        for (char c : fixed) colours.push_back(c - '0');
        co_await engine::WaitGame(0.05);
    } else {
        // Each ball takes the colour still owed most (the lower colour on a tie).
        std::array<int, 5> owed = ballTypeNumList;
        int last = ToInt(lastBallType);
        for (int i = 0; i < totalBallCount; ++i) {
            int best = -1;
            for (int c = 0; c < 5; ++c) {
                if (owed[static_cast<size_t>(c)] > 0 && (best < 0 || owed[static_cast<size_t>(c)] > owed[static_cast<size_t>(best)])) {
                    best = c;
                }
            }
            if (best >= 0) {
                owed[static_cast<size_t>(best)] -= 1;
                last = best;
            }
            colours.push_back(last);
        }
        co_await engine::WaitGame(0.05);
        Shuffle(colours);
        co_await engine::WaitGame(0.05);
        Shuffle(colours);
    }
    co_await engine::WaitGame(0.05);

    if (missionStep == 0 || stage == 1) {
        for (int colour : colours) ballList.push_back(CreateTypeBall(static_cast<BallType>(colour)));
    }
    // Later mission steps keep the field and only top it up.
    size_t next = ballList.size();
    while (static_cast<int>(ballList.size()) < totalBallCount && !colours.empty()) {
        const int colour = next < colours.size() ? colours[next] : colours.back();
        ballList.push_back(CreateTypeBall(static_cast<BallType>(colour)));
        ++next;
        if (ballList.back() == nullptr) break;  // the pool ran dry
    }
    // Obstacle placement: filled in when stage setup lands.
}

// Filled in when stage setup lands.
void GameMaster::SetConvertibleSectors() {}
// Filled in when stage setup lands.
bool GameMaster::IsInConvertibleSector(int /*ballNum*/, const SectorFlags& /*flags*/) const { return false; }

// ---------------------------------------------------------------------------
// Obstacles: filled in when the obstacle families land.
// ---------------------------------------------------------------------------

// Filled in when bosses land.
void GameMaster::CheckAllAttackBoss() {}
// Filled in when rocks land.
void GameMaster::CheckAllAttackRock() {}
// Filled in when drop balls land.
void GameMaster::CheckAllAttackSeed() {}
// Filled in when drop balls land.
void GameMaster::CancelAttackSeed() {}
// Filled in when jelly lands.
void GameMaster::AttackJelly(Ball* /*ball*/, bool /*isMatch*/) {}
// Filled in when rocks land.
void GameMaster::AttackRock(Ball* /*ball*/) {}
// Filled in when rocks land.
void GameMaster::PlayRockHitEffect(Ball* /*ball*/) {}
// Filled in when rocks land.
void GameMaster::ShowRockHitEffect(Ball* /*ball*/) {}
// Filled in when reapers land.
void GameMaster::PlayDamageToReaper(Ball* /*ball*/, BallType /*matchType*/) {}
// Filled in when bosses land.
void GameMaster::HitBoss(int /*damage*/) {}
// Filled in when bosses land.
void GameMaster::PlayHitBossBomb(BombType /*size*/) {}
// Filled in when UFOs land.
void GameMaster::PlayDamageUFO(Ball* /*ball*/, int /*damageCount*/) {}
// Filled in when ice lands.
void GameMaster::ChangeRandomStarToIce(Ball* /*pivotBall*/, int /*count*/) {}
// Filled in when frogs and ice land.
void GameMaster::CheckDiffuceBlock() {}
// Filled in when bosses land.
void GameMaster::CreateBossBall() {}
void GameMaster::ClearBossBall() { bossBall = nullptr; }
// Filled in when drop balls land.
void GameMaster::CreateDropBall(bool /*isBigSize*/, bool /*isRank*/) {}
// Filled in when drop balls land.
void GameMaster::ClearAllSeedBall() { seedBallList.clear(); }
// Filled in when jail balls land.
void GameMaster::ClearAllJail() {}
// Filled in when UFOs and jail balls land.
void GameMaster::ResetUFOAndJailUI() {}
// Filled in when drop balls land.
void GameMaster::OnColEnterDropBall(Ball* /*ball*/) {}
// Filled in when drop balls land.
void GameMaster::OnColExitDropBall(Ball* /*ball*/) {}
// Filled in when ranked modes land.
void GameMaster::FinishRankGame() {}

// ---------------------------------------------------------------------------
// Lessons: filled in when lessons land.
// ---------------------------------------------------------------------------

// Filled in when lessons land.
bool GameMaster::StartTutorialOfStage() { return false; }
// Filled in when lessons land.
bool GameMaster::IsTutorialAllowBall(const Ball* /*ball*/) const { return true; }
// Filled in when lessons land.
bool GameMaster::IsTutorialAllowMatch() const { return true; }
// Filled in when lessons land.
void GameMaster::PlayTutorialBomb(Ball* /*bomb*/, BombType /*type*/) {}

}  // namespace berrova
