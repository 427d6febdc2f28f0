// Resolving a released chain: grade, bombs, goals, score, the destroy sequence
// with its refills, the combo window and the score roll-up of the HUD.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene.h"
#include "play/ball.h"
#include "play/ball_destroy_effect.h"
#include "play/game_master.h"
#include "play/hud_flights.h"
#include "play/play_events.h"
#include "play/play_outside.h"
#include "profile/player_info_manager.h"

namespace berrova {
namespace {

using BallType = DataMaster::BallType;
using BombType = DataMaster::BombType;
using KillEffectType = DataMaster::KillEffectType;

bool IsUfoType(const Ball& ball) { return ball.ballType == BallType::UFO; }
bool IsReaper(const Ball& ball) { return ball.ballType == BallType::Link && ball.isReaperBall; }
bool IsPlainLink(const Ball& ball) { return ball.ballType == BallType::Link && !ball.isReaperBall; }

struct Grade {
    KillEffectType effect = KillEffectType::End;
    BombType bomb = BombType::End;
};

// Tested from the longest chain down, so the first threshold reached is the highest; below
// bombSChain both fields stay End.
Grade GradeOf(int matchDamageCount) {
    if (matchDamageCount >= DataMaster::bombXLChain) return {KillEffectType::Perfect, BombType::BombXL};
    if (matchDamageCount >= DataMaster::bombLChain) return {KillEffectType::Amazing, BombType::BombL};
    if (matchDamageCount >= DataMaster::bombMChain) return {KillEffectType::Excellent, BombType::BombM};
    if (matchDamageCount >= DataMaster::bombSChain) return {KillEffectType::Good, BombType::BombS};
    return {};
}

}  // namespace

// The first matchSuccessCount balls score ballScore each, then the factor grows by one per ball
// from 2. With matchSuccessCount 3, five balls give 1+1+1+2+3 = 8 times ballScore.
int GameMaster::GetBallsScore(int matchBallCount) const {
    int total = 0;
    for (int i = 0; i < matchBallCount; ++i) {
        total += i < matchSuccessCount ? DataMaster::ballScore : DataMaster::ballScore * (i - matchSuccessCount + 2);
    }
    return total;
}

void GameMaster::KillBall(Ball* ball) {
    if (ball != nullptr) ball->Dead();
}

void GameMaster::AddScore(int value) {
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) profile->AddScore(value);
}

void GameMaster::ShowSparkEffect(float pos_x, float pos_y, BallType type, int skinType) {
    if (!DataMaster::IsColor(type) || sparkPool == nullptr) return;
    BallDestroyEffect* spark = sparkPool->Pop();
    if (spark == nullptr) return;
    spark->StartDestroyEffect(sparkPool, type, skinType);
    spark->object().SetWorldPosition({pos_x, pos_y});
    destroyEffectList.push_back(spark);
}

// Takes a released chain through counting, hits, bomb, goals and score, and leaves the bursting to
// the DestroyBallPlay sequence. checkList must stay filled until UnMarkAll, since the hits, the
// bomb's place and the report all read it. CountChain comes first because HitChainBalls,
// GradeChain and the score use matchDamageCount.
void GameMaster::MatchCheck() {
    const HitCauseScope cause(*this, HitCause::Chain);
    // 1-2. Count the chain and find its colour.
    const BallType matchType = CountChain();

    // 3. A lesson in control decides whether the chain counts.
    if (isTutorialMission && !IsTutorialAllowMatch()) return;

    // 4. Covers take a hit, reapers are attacked, bare balls die.
    const ColourTally tally = HitChainBalls(matchType);

    // 5. Plain balls of the attempt.
    rescueStarCount += matchDamageCount;

    // 6. Grade and bomb size.
    const ChainGrade grade = GradeChain(matchType);

    // 7-8. The bomb, in the place of the chain's last dead ball (else its last ball).
    Ball* place = BombPlaceOfChain();
    MakeChainBomb(place, grade.bomb);

    // 9. Colours to the goals.
    for (const auto& [kind, count] : tally) ChangeGoalCount(kind, count);

    // 10. The over line.
    CountChainOverLine();

    // 11. Score.
    const int gain = GetBallsScore(matchDamageCount);
    // Only bare colour balls score, as matchDamageCount leaves out covered and locked ones.
    AddScore(gain);
    if (place != nullptr) Hud().DrawScoreUpExpect(gain, place->WorldPosition(), ToInt(matchType));

    // 12. The dead balls leave one by one.
    StartSequence(DestroyBallPlay(deadList, boss.isTargetBoss, grade.bomb != BombType::End), kDestroyBallPlay);

    // 13-15. The boss and the rocks next to the chain, the UFO-type balls in it.
    HitBossNextToChain();
    HitUfosOfChain();
    HitRocksNextToChain();

    // 16. Goals.
    if (!isStageClear) CheckCompleteAll();

    // 17. The chain is gone. Its spawn numbers are kept for the report.
    const ChainResolved report = ReportOfChain(matchType, gain, grade);
    UnFocusAllCheckedBall();
    UnMarkAll();

    // 18. Frogs and ice spread.
    CheckDiffuceBlock();

    // 19. Longest chain.
    RecordLongestChain();

    // 20. A turn is used on a turn-limited stage.
    if (limitType == LimitType::Turn) {
        // FinishTurn reads isStageClear, so it follows the goal check: a stage already cleared on
        // its last turn starts no end-of-limit wait.
        FinishTurn();
        Hud().SetVisibleMoveMinusMark(false);
    }
    ReportChainResolved(*scene_, report);
}

// matchCheckCount takes every unlocked ball except UFO types and reapers; matchDamageCount only
// those of them that are colour balls with hp 0 and no web or frog. Three bare colour balls and
// one unlocked ball under a web give 4 and 3. The chain's colour is that of its first colour ball,
// covered or not, and stays End without one.
GameMaster::BallType GameMaster::CountChain() {
    matchCheckCount = 0;
    matchDamageCount = 0;
    BallType matchType = BallType::End;
    for (const Ball* ball : checkList) {
        if (ball == nullptr) continue;
        if (!IsUfoType(*ball) && !IsReaper(*ball) && ball->lockCount == 0) {
            ++matchCheckCount;
            if (ball->hp == 0 && ball->IsColorBall() && !ball->isCoverWeb && !ball->isCoverFrog) ++matchDamageCount;
        }
        if (matchType == BallType::End && ball->IsColorBall()) matchType = ball->ballType;
    }
    return matchType;
}

// Gives each ball the first treatment that fits and returns how many balls of each kind died, for
// the goals. hp is tested first, so a reaper or UFO-type ball with hp left is passed over here.
GameMaster::ColourTally GameMaster::HitChainBalls(BallType matchType) {
    ColourTally tally;  // kinds in the order they first burst
    for (Ball* ball : checkList) {
        if (ball == nullptr) continue;
        if (ball->hp > 0) {
            if (ball->IsColorBall()) {
                if (ball->isCoverFrog) frogs.isHitFrog = true;
                AttackJelly(ball, true);
            }
        } else if (IsUfoType(*ball)) {
            // UFO-type balls are hit after the chain is gone (HitUfosOfChain).
        } else if (IsReaper(*ball)) {
            // A reaper is hit only by a chain with at least reaperLockCount bare balls; a shorter
            // one leaves it as it is.
            if (matchDamageCount >= ball->reaperLockCount) PlayDamageToReaper(ball, matchType);
        } else {
            KillBall(ball);
            deadList.push_back(ball);
            if (IsPlainLink(*ball)) continue;
            auto entry = std::find_if(tally.begin(), tally.end(), [&](const auto& e) { return e.first == ball->ballType; });
            if (entry == tally.end()) {
                tally.emplace_back(ball->ballType, 1);
            } else {
                ++entry->second;
            }
        }
    }
    return tally;
}

GameMaster::ChainGrade GameMaster::GradeChain(BallType matchType) {
    ChainGrade grade;
    if (matchDamageCount < DataMaster::bombSChain) return grade;
    const Grade ofLength = GradeOf(matchDamageCount);
    grade.effect = ofLength.effect;
    switch (grade.effect) {
        case KillEffectType::Perfect: Sound([](AudioManager& a) { a.PlayAmagingSE(); }); break;
        case KillEffectType::Amazing: Sound([](AudioManager& a) { a.PlayPerfectSE(); }); break;
        case KillEffectType::Excellent: Sound([](AudioManager& a) { a.PlayGoodSE(); }); break;
        default:
            // The lowest grade's cheer plays on every other such chain.
            if (seCount % 2 == 0) Sound([](AudioManager& a) { a.PlayNiceSE(); });
            seCount += 1;
            break;
    }
    Hud().ShowChainEffect(grade.effect, matchType);
    // A tutorial still shows the cheer and the effect, but gives the bomb only in lessons that
    // make one.
    if (!isTutorialMission || LessonMakesBombs()) grade.bomb = ofLength.bomb;
    return grade;
}

// Searches from the end for a dead ball, so it must run after HitChainBalls. When none died the
// last entry is returned, or null for an empty chain; MatchCheck then draws no score text.
Ball* GameMaster::BombPlaceOfChain() const {
    Ball* place = checkList.empty() ? nullptr : checkList.back();
    for (auto it = checkList.rbegin(); it != checkList.rend(); ++it) {
        if (*it != nullptr && (*it)->isDead) return *it;
    }
    return place;
}

void GameMaster::MakeChainBomb(Ball* place, BombType bombType) {
    if (bombType == BombType::End) return;
    Sound([](AudioManager& a) { a.PlayBombBornSE(); });
    CreateBomb(place, bombType);
    ChangeBombGoalCount(bombType, 1);
    if (!isClearSpecialGoal) ShowGoalChangeEffect(Hud(), place, bombType);
}

// Copies ball numbers rather than pointers, so the report does not depend on balls that are
// destroyed or reborn later.
ChainResolved GameMaster::ReportOfChain(BallType matchType, int gain, const ChainGrade& grade) const {
    ChainResolved report;
    report.kind = matchType;
    report.score = gain;
    report.matchCheckCount = matchCheckCount;
    report.matchDamageCount = matchDamageCount;
    report.bomb = grade.bomb;
    report.grade = grade.effect;
    for (const Ball* ball : checkList) {
        if (ball != nullptr) report.balls.push_back(ball->ballNum);
    }
    return report;
}

// Equalling the record changes nothing. Length here is matchCheckCount, so unlocked balls under a
// cover count too.
void GameMaster::RecordLongestChain() {
    if (matchCheckCount <= maxLinkCount) return;
    maxLinkCount = matchCheckCount;
    if (rankGameType == RankGameType::TurnLink || rankGameType == RankGameType::TimeLink) {
        Hud().SetTargetRankLink(maxLinkCount);
    }
}

// Bursts the balls one at a time, 0.1 s apart or without delay when isFastAni. The list is a
// reference emptied on the way: it must outlive the sequence, and balls pushed meanwhile are burst
// as well. It pops from the back, where HitChainBalls put the chain's last dead ball, the one
// BombPlaceOfChain picks; hence only the first ball can give way to the bomb.
engine::Sequence GameMaster::DestroyBallPlay(BallStack& balls, bool isFastAni, bool isCreateBomb) {
    UIManager& ui = Hud();
    isDestroyPlaying = true;
    // ComboCounter takes off 1 every 0.05 s, so 999 holds the window open for about 50 s; the real
    // length is set after the last ball.
    if (isComboMode && !isStageClear) comboTimeCounter = 999;  // the window stays open while balls burst
    // Drawn once, so all balls of the chain get the same side.
    const bool isGoToLeft = rand.Next(0, 2) == 1;

    bool isFirst = true;
    while (!balls.empty()) {
        Ball* ball = balls.back();
        balls.pop_back();
        if (ball == nullptr) continue;
        Sound([](AudioManager& a) { a.PlayFruitSmashSE(); });
        if (ball->IsColorBall()) ShowReleaseEffect_2(ui, ball, nullptr, isGoToLeft, false, BombType::End, 0, isTutoAllClear);
        if (ball->ballType == BallType::Rock) ShowRockHitEffect(ball);
        if (ball->IsColorBall()) {
            const engine::Vec2 pos = ball->WorldPosition();
            ShowSparkEffect(pos.x, pos.y, ball->ballType, ball->skinType);
        }
        // Colour balls, plain links and rocks that are not snowballs can be reborn as refills;
        // everything else is destroyed.
        const bool isRefilled = ball->IsColorBall() || (ball->ballType == BallType::Rock && !ball->isSnowBall) ||
                                IsPlainLink(*ball);
        // The first ball of a chain that made a bomb gives its place to the bomb.
        const bool isBombPlace = isFirst && isCreateBomb;
        if (!isEnableRebornBall || !isRefilled || isBombPlace) {
            DestroyBall(ball);
        } else {
            RebornBall(ball);
        }
        isFirst = false;
        co_await engine::WaitGame(isFastAni ? 0.0 : 0.1);
    }

    if (isComboMode && !isStageClear) {
        // The full window starts only now, so a long chain does not eat into it.
        comboTimeCounter = comboTimeMax;
        RestartComboCounter();
    }
    if (isFastAni) Sound([](AudioManager& a) { a.PlayGetCoinSE(); });
    // PlayWaitCheckGameOver polls this flag, so it drops only after the last ball.
    isDestroyPlaying = false;
}

void GameMaster::RestartComboCounter() { RestartSequence(kComboCounter, ComboCounter()); }

// Each start adds one to comboCount, and the count falls back only when a run sees its window
// lapse. Starting anew before that therefore lengthens the combo. comboCountTemp keeps the best
// count.
engine::Sequence GameMaster::ComboCounter() {
    UIManager& ui = Hud();
    comboCount += 1;
    if (comboCount > comboCountTemp) {
        comboCountTemp = comboCount;
        if (rankGameType == RankGameType::Combo) ui.SetTargetRankCombo(comboCount);
    }
    if (comboCount > 0) {
        if (comboGoalCountMax > 0 || rankGameType == RankGameType::Combo) {
            const int index = comboCount - 1;
            Sound([index](AudioManager& a) { a.PlayComboSE(index); });
        }
        ui.SetComboEffect(true, comboCount);
    }
    if (rankGameType == RankGameType::End) CheckCompleteAll();

    // The window pauses with the game.
    while (comboTimeCounter > 0) {
        co_await engine::WaitGame(0.05);
        // Checked again after the wait, as the value may have changed meanwhile. A value of 40
        // lasts about 2 s of playable time.
        if (isPlayable && comboTimeCounter > 0) comboTimeCounter -= 1;
    }
    // After a continue a lapsed combo falls back to the best one of the attempt.
    comboCount = retryCount != 0 ? std::max(comboCountTemp, 0) : 0;
    if (leftTime >= 1) ui.SetComboEffect(false, 0);
}

// Moves the shown score towards the real one every 0.04 s in steps that shrink with the gap: 600
// gives 256, 100 gives 16, 6 gives 2. No step exceeds the gap, so the display does not overshoot.
// A score that fell is drawn at once.
engine::Sequence GameMaster::ScoreCounter() {
    UIManager& ui = Hud();
    while (isGameMode) {
        const int score = Score();
        const int d = score - ui.uiScore;
        if (d > 0) {
            int step = 1;
            if (d > 2048) {
                step = 1024;
            } else if (d > 1024) {
                step = 512;
            } else if (d > 512) {
                step = 256;
            } else if (d > 128) {
                step = 64;
            } else if (d > 32) {
                step = 16;
            } else if (d > 8) {
                step = 4;
            } else if (d >= 5) {
                step = 2;
            }
            ui.DrawScoreWithEffect(step);
        } else if (d < 0) {
            ui.DrawScore(score);
        }
        co_await engine::WaitGame(0.04);
    }
}

}  // namespace berrova
