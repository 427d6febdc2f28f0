// GameMaster: the calls play makes into the obstacle families, the ranked modes
// and the lessons, marked where they are still to come.
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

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
// Filled in when ranked modes land.
void GameMaster::ResetRankScoreCountUI() {}
// Filled in when ranked modes land.
void GameMaster::PlayRankGameResultEffect() {}
// Filled in when UFOs land: draws a count on the badge of a UFO, jail or time bomb.
void GameMaster::ChangeUFOHpUI(Ball* /*ufoBall*/, int /*hp*/) {}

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
