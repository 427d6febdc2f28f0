// GameMaster: the hint, the stuck-field check, the jump button and the shuffle gauge.
//
// Both scans examine a ball by running the touch group search from it without glow into
// recommandList, so after a scan that found nothing the list holds a group smaller than a chain;
// IsNotAbleToConnect and IsEndAllClearMission read it that way. The scans stop as soon as a finger
// is down: the chain being drawn owns recommandList (its glow) from then on.
#include <algorithm>

#include "engine/input.h"
#include "engine/main_loop.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {
namespace {

using BallType = DataMaster::BallType;
using BombType = DataMaster::BombType;
using GoalType = DataMaster::GoalType;

// The height the jump throws balls away from: below it up and right, above it down and left.
constexpr float kJumpPivotHeight = 3.5f;
// A jump turns every ball by this many degrees per second of one physics step.
constexpr float kJumpTurnPerStep = 10.0f;
// Group sizes the bomb goals look for.
constexpr int kBombLGroup = 10;
constexpr int kBombMGroupMin = 8;
constexpr int kBombMGroupMax = 9;
constexpr int kBombSGroupMin = 6;
constexpr int kBombSGroupMax = 7;

bool IsLiveColour(const Ball* ball) { return IsLive(ball) && ball->IsColorBall(); }
bool IsUfoType(const Ball& ball) { return ball.ballType == BallType::UFO; }
bool IsReaper(const Ball& ball) { return ball.ballType == BallType::Link && ball.isReaperBall; }

// Balls of a group that count towards a chain's length, as the release counts them.
int CountableSize(const GameMaster::BallList& group) {
    return static_cast<int>(std::count_if(group.begin(), group.end(), [](const Ball* ball) {
        return ball != nullptr && !IsUfoType(*ball) && !IsReaper(*ball) && ball->lockCount == 0;
    }));
}

bool IsClearAllStage(const GameMaster& gm) { return gm.goalTypes.Contains(GoalType::ClearAllStar); }

bool HasStarsLeft(const GameMaster& gm, const Ball& ball) {
    return ball.IsColorBall() && gm.starGoalCounts[static_cast<size_t>(ball.ballType)] >= 1;
}

bool IsBombWanted(const GameMaster& gm, BombType type) {
    return gm.bombGoalCounts[static_cast<size_t>(type)] >= 1;
}

// What the goal choice notes of one examined group.
struct GroupTraits {
    bool covered = false;  // a covered colour ball, while a cover goal is open
    bool ufo = false;      // a UFO-type ball the open UFO, jail or time-bomb goal wants
    bool rock = false;     // a ball next to a rock, while a rock, bat, ghost or ice goal is open
};

struct OpenGoals {
    bool star = false;
    bool cover = false;
    bool ufo = false;
    bool rock = false;
};

OpenGoals OpenGoalsOf(const GameMaster& gm) {
    OpenGoals open;
    open.star = !gm.isClearStarGoal;
    open.cover = !gm.isClearJellyGoal || !gm.isClearWebGoal || !gm.isClearFrogGoal;
    open.ufo = !gm.isClearUFOGoal || !gm.isClearJailGoal || !gm.isClearTimeBombGoal;
    open.rock = !gm.isClearRockGoal || !gm.isClearBatGoal || !gm.isClearGhostGoal || !gm.isClearIceGoal;
    return open;
}

GroupTraits TraitsOf(const GameMaster& gm, const GameMaster::BallList& group, const OpenGoals& open) {
    GroupTraits traits;
    for (const Ball* ball : group) {
        if (ball == nullptr) continue;
        if (open.cover && ball->IsColorBall() && ball->hp > 0) traits.covered = true;
        if (IsUfoType(*ball)) {
            if ((!gm.isClearUFOGoal && ball->hp > 0) || (!gm.isClearJailGoal && ball->lockCount > 0) ||
                (!gm.isClearTimeBombGoal && ball->timeCount > 0)) {
                traits.ufo = true;
            }
        }
        if (open.rock && !traits.rock && gm.IsAttackRock(*ball)) traits.rock = true;
    }
    return traits;
}

}  // namespace

// ---------------------------------------------------------------------------
// Hint timer and the shown group
// ---------------------------------------------------------------------------

void GameMaster::ResetFindMatchWaitTime(bool isLong) {
    autoFindTime = std::max(autoFindTime, autoFindTimeMax + (isLong ? 2 : 0));
    HideAllGlowBall();
}

bool GameMaster::IsMatchedBalls(Ball* ball) {
    recommandListTemp.clear();
    StartIsMatchedBalls(ball);
    return recommandListTemp.size() == recommandList.size();
}

bool GameMaster::IsNotAbleToConnect() const {
    if (static_cast<int>(recommandList.size()) >= matchSuccessCount) return false;
    return std::none_of(ballList.begin(), ballList.end(), [](const Ball* ball) {
        return IsLive(ball) && (ball->ballType == BallType::Bomb || ball->ballType == BallType::Link);
    });
}

// ---------------------------------------------------------------------------
// Stuck-field check
// ---------------------------------------------------------------------------

engine::Sequence GameMaster::PlayFindNotAbleConnect() {
    UIManager& ui = Hud();
    if (autoFindTime > 4) {
        ui.SetActiveForceButtonEffect(false);
        co_return;
    }
    const auto isFingerDown = [this] { return isTouched || scene_->GetInput().IsDown(); };
    if (isFingerDown()) co_return;

    recommandList.clear();
    bool isFound = false;
    for (size_t i = 0; i < ballList.size(); ++i) {
        Ball* ball = ballList[i];
        if (!IsLive(ball)) continue;
        FindMatchBalls(ball, false);
        if (CountableSize(recommandList) >= matchSuccessCount) {
            isFound = true;
            break;
        }
        co_await engine::NextFrame();
        if (isFingerDown()) co_return;
    }
    if (!isFound && !IsClearAllStage(*this) && IsNotAbleToConnect()) ui.SetActiveForceButtonEffect(true);
}

// ---------------------------------------------------------------------------
// Hint search
// ---------------------------------------------------------------------------

engine::Sequence GameMaster::PlayAutoFindMatchBall() {
    UIManager& ui = Hud();
    const auto isFingerDown = [this] { return isTouched || scene_->GetInput().IsDown(); };
    // A touch raises the timer above 2: the player is back, the hint is not wanted.
    const auto isCancelled = [&] {
        if (autoFindTime > 2) {
            ui.SetActiveForceButtonEffect(false);
            return true;
        }
        return isFingerDown();
    };
    const auto isPlaying = [this] { return isPlayable && !isWaitGameOver && isGameMode; };
    const auto loseStuckField = [this] {
        CancelUseItem();
        retryCount = -1;
        StartSequence(GameSetReady(), kGameSetReady);
    };

    if (isCancelled()) co_return;
    // The stuck-field check writes the same list; the hint takes over.
    StopSequence(kFindNotAbleConnect);

    // Held across frames by its deal: a ball that burst meanwhile is no key any more.
    BallRef keyBall;
    int keySize = 0;
    int lastSize = 0;
    bool isFoundStar = false;
    bool isFoundCovered = false;
    bool isFoundUfo = false;
    bool isFoundRock = false;
    recommandList.clear();

    const auto examine = [&](Ball* ball) {
        FindMatchBalls(ball, false);
        lastSize = CountableSize(recommandList);
        return lastSize;
    };
    const auto show = [&] {
        HideAllGlowBall();
        for (Ball* ball : recommandList) {
            if (IsLive(ball)) ball->ShowGlowEffect(true);
        }
        ui.SetActiveForceButtonEffect(false);
    };

    const bool isClearAll = IsClearAllStage(*this);
    if (isClearAll) {
        // Colours that still need bursting first, then any group at all.
        for (size_t i = 0; i < ballList.size(); ++i) {
            Ball* ball = ballList[i];
            if (!IsLiveColour(ball) || !HasStarsLeft(*this, *ball)) continue;
            if (examine(ball) >= matchSuccessCount) {
                show();
                co_return;
            }
            co_await engine::NextFrame();
            if (isCancelled()) co_return;
        }
        for (size_t i = 0; i < ballList.size(); ++i) {
            Ball* ball = ballList[i];
            if (!IsLiveColour(ball)) continue;
            if (examine(ball) >= matchSuccessCount) {
                show();
                co_return;
            }
            co_await engine::NextFrame();
            if (isCancelled()) co_return;
        }
        if (IsEndAllClearMission() && isPlaying()) loseStuckField();
    }

    if (!isClearSpecialGoal) {
        // Bomb goals: a group long enough to leave the wanted bomb.
        if (IsBombWanted(*this, BombType::BombL)) {
            for (Ball* ball : ballList) {
                if (IsLiveColour(ball) && examine(ball) >= kBombLGroup) {
                    show();
                    co_return;
                }
            }
        }
        bool isShown = false;
        if (IsBombWanted(*this, BombType::BombM)) {
            for (Ball* ball : ballList) {
                if (!IsLiveColour(ball)) continue;
                const int size = examine(ball);
                if (size >= kBombMGroupMin && size <= kBombMGroupMax) break;
            }
            if (lastSize >= matchSuccessCount) {
                show();
                isShown = true;
            }
        }
        if (!isShown && IsBombWanted(*this, BombType::BombS)) {
            for (Ball* ball : ballList) {
                if (!IsLiveColour(ball)) continue;
                const int size = examine(ball);
                if (size >= kBombSGroupMin && size <= kBombSGroupMax) break;
            }
            if (lastSize >= kBombSGroupMin) {
                show();
                isShown = true;
            }
        }
        if (isShown) co_return;
    }

    // The group that serves the open goals best.
    const OpenGoals open = OpenGoalsOf(*this);
    for (size_t i = 0; i < ballList.size(); ++i) {
        Ball* ball = ballList[i];
        if (!IsLiveColour(ball)) continue;
        const bool hasStars = HasStarsLeft(*this, *ball);
        if (isFoundStar && open.star && !hasStars) continue;

        const int size = examine(ball);
        const GroupTraits traits = TraitsOf(*this, recommandList, open);
        const bool isPassedOver = (isFoundCovered && open.cover && !traits.covered) ||
                                  (isFoundUfo && open.ufo && !traits.ufo) ||
                                  (isFoundRock && open.rock && !traits.rock);
        if (!isPassedOver && size >= matchSuccessCount) {
            bool isTaken = false;
            if (open.star) {
                if (hasStars && !isFoundStar) isTaken = isFoundStar = true;
            } else if (open.cover) {
                if (traits.covered && !isFoundCovered) isTaken = isFoundCovered = true;
            } else if (open.ufo) {
                if (traits.ufo && !isFoundUfo) isTaken = isFoundUfo = true;
            } else if (open.rock) {
                if (traits.rock && !isFoundRock) isTaken = isFoundRock = true;
            }
            if (isTaken || size > keySize) {
                keyBall = BallRef(ball);
                keySize = size;
            }
        }
        co_await engine::NextFrame();
        if (isCancelled()) co_return;
    }

    if (Ball* key = keyBall.Get(); IsLive(key) && examine(key) >= matchSuccessCount) {
        show();
        co_return;
    }

    for (size_t i = 0; i < ballList.size(); ++i) {
        Ball* ball = ballList[i];
        if (!IsLive(ball)) continue;
        if (examine(ball) >= matchSuccessCount) {
            show();
            co_return;
        }
        co_await engine::NextFrame();
        if (isCancelled()) co_return;
    }

    // Nothing can be linked.
    if (!isClearAll) {
        if (IsNotAbleToConnect()) ui.SetActiveForceButtonEffect(true);
        co_return;
    }
    if (!IsEndAllClearMission() || !isPlaying()) co_return;
    co_await engine::WaitGame(1.0);
    // Play may have ended during the wait (the limit, a clear): end it only once.
    if (isPlaying()) loseStuckField();
}

// ---------------------------------------------------------------------------
// Jump button and shuffle gauge
// ---------------------------------------------------------------------------

void GameMaster::OnClickedAddForceButton(bool /*isCost*/) {
    UIManager& ui = Hud();
    if (PassJumpLessonStep()) {
        // The jump lesson waited for this press; the jump itself is free.
    } else {
        if (!isPlayable || !isGameMode || isTouched || !checkList.empty() || isStageClear ||
            isWaitGameOver || IsSequenceRunning(kWaitCheckGameOver)) {
            return;
        }
        if (StageNum() >= 10 && !ui.IsActivedForceButtonEffect()) {
            ui.ShowMoveMinusEffect(true);
            FinishTurn();
        }
    }

    autoFindTime = std::max(autoFindTime, autoFindTimeMax + 2);
    HideAllGlowBall();
    ui.SetActiveForceButtonEffect(false);

    const float turn = kJumpTurnPerStep * static_cast<float>(engine::MainLoop::kFixedStep);
    for (Ball* ball : ballList) {
        if (!IsOnField(ball)) continue;
        engine::Body& body = ball->rigid();
        const float a = ball->LocalPosition().y - kJumpPivotHeight;
        body.AddForce({-0.75f * a, -1.5f * a});
        body.SetAngleDegrees(body.AngleDegrees() - turn);
    }
}

void GameMaster::ResetShuffleGauge() {
    shuffleGaugeValue = DataMaster::shuffleValueMax;
    Hud().DrawShuffleGauge(shuffleGaugeValue);
}

}  // namespace berrova
