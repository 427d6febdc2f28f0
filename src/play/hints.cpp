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

// What one hint search carries from step to step.
struct GameMaster::HintSearch {
    explicit HintSearch(GameMaster& master) : gm(master), ui(Hud()) {}

    bool IsFingerDown() const { return gm.isTouched || gm.scene_->GetInput().IsDown(); }
    // A touch raises the timer above 2: the player is back, the hint is not wanted.
    bool IsCancelled() const {
        if (gm.autoFindTime > 2) {
            ui.SetActiveForceButtonEffect(false);
            return true;
        }
        return IsFingerDown();
    }
    bool IsPlaying() const { return gm.isPlayable && !gm.isWaitGameOver && gm.isGameMode; }
    // A clear-all-colours field that can no longer be cleared ends the attempt, with no continue.
    void LoseStuckField() const {
        gm.CancelUseItem();
        gm.retryCount = -1;
        gm.StartSequence(gm.GameSetReady(), kGameSetReady);
    }
    // The group of `ball` into recommandList, without glow; its size as a chain would count it.
    int Examine(Ball* ball) {
        gm.FindMatchBalls(ball, false);
        lastSize = CountableSize(gm.recommandList);
        return lastSize;
    }
    // The group in recommandList glows as the hint, and the search is over.
    void Show() {
        gm.HideAllGlowBall();
        for (Ball* ball : gm.recommandList) {
            if (IsLive(ball)) ball->ShowGlowEffect(true);
        }
        ui.SetActiveForceButtonEffect(false);
        isOver = true;
    }

    GameMaster& gm;
    UIManager& ui;
    // Held across frames by its deal: a ball that burst meanwhile is no key any more.
    BallRef keyBall;
    int keySize = 0;
    int lastSize = 0;
    bool isOver = false;  // shown, or given up: the search ends
};

engine::Sequence GameMaster::PlayAutoFindMatchBall() {
    HintSearch search(*this);

    // 1. Not wanted while the player is back; the stuck-field check writes the same list, so the
    // hint takes over from it.
    if (search.IsCancelled()) co_return;
    StopSequence(kFindNotAbleConnect);
    recommandList.clear();

    // 2. On a clear-all-colours stage: the colours that still need bursting, then any group; a
    // field that can no longer be cleared is lost.
    const bool isClearAll = IsClearAllStage(*this);
    if (isClearAll) {
        co_await ScanForHint(search, HintScan::ColoursWithStarsLeft);
        if (search.isOver) co_return;
        co_await ScanForHint(search, HintScan::AnyColour);
        if (search.isOver) co_return;
        if (IsEndAllClearMission() && search.IsPlaying()) search.LoseStuckField();
    }

    // 3. Bomb goals: a group long enough to leave the wanted bomb.
    if (!isClearSpecialGoal && ShowBombGoalHint(search)) co_return;

    // 4-5. The group that serves the open goals best.
    co_await FindKeyGroup(search);
    if (search.isOver) co_return;
    if (Ball* key = search.keyBall.Get(); IsLive(key) && search.Examine(key) >= matchSuccessCount) {
        search.Show();
        co_return;
    }

    // 6. Any group at all.
    co_await ScanForHint(search, HintScan::AnyBall);
    if (search.isOver) co_return;

    // 7. Nothing can be linked: the jump button glows, or a clear-all-colours field is lost.
    if (!isClearAll) {
        if (IsNotAbleToConnect()) search.ui.SetActiveForceButtonEffect(true);
        co_return;
    }
    if (!IsEndAllClearMission() || !search.IsPlaying()) co_return;
    co_await engine::WaitGame(1.0);
    // Play may have ended during the wait (the limit, a clear): end it only once.
    if (search.IsPlaying()) search.LoseStuckField();
}

engine::Sequence GameMaster::ScanForHint(HintSearch& search, HintScan scan) {
    const auto isScanned = [this, scan](const Ball* ball) {
        switch (scan) {
            case HintScan::ColoursWithStarsLeft: return IsLiveColour(ball) && HasStarsLeft(*this, *ball);
            case HintScan::AnyColour: return IsLiveColour(ball);
            case HintScan::AnyBall: return IsLive(ball);
        }
        return false;
    };
    // One ball a frame; the list is walked by index, as it may change between frames.
    for (size_t i = 0; i < ballList.size(); ++i) {
        Ball* ball = ballList[i];
        if (!isScanned(ball)) continue;
        if (search.Examine(ball) >= matchSuccessCount) {
            search.Show();
            co_return;
        }
        co_await engine::NextFrame();
        if (search.IsCancelled()) {
            search.isOver = true;
            co_return;
        }
    }
}

bool GameMaster::ShowBombGoalHint(HintSearch& search) {
    if (IsBombWanted(*this, BombType::BombL)) {
        for (Ball* ball : ballList) {
            if (IsLiveColour(ball) && search.Examine(ball) >= kBombLGroup) {
                search.Show();
                return true;
            }
        }
    }
    // The search stops at the first group of the bomb's sizes; the last group examined shows
    // when it is long enough (for a BombM a chain, for a BombS the bomb itself).
    const auto showSized = [&](int min, int max, int least) {
        for (Ball* ball : ballList) {
            if (!IsLiveColour(ball)) continue;
            const int size = search.Examine(ball);
            if (size >= min && size <= max) break;
        }
        if (search.lastSize < least) return false;
        search.Show();
        return true;
    };
    if (IsBombWanted(*this, BombType::BombM) && showSized(kBombMGroupMin, kBombMGroupMax, matchSuccessCount)) {
        return true;
    }
    return IsBombWanted(*this, BombType::BombS) && showSized(kBombSGroupMin, kBombSGroupMax, kBombSGroupMin);
}

engine::Sequence GameMaster::FindKeyGroup(HintSearch& search) {
    const OpenGoals open = OpenGoalsOf(*this);
    bool isFoundStar = false;
    bool isFoundCovered = false;
    bool isFoundUfo = false;
    bool isFoundRock = false;
    for (size_t i = 0; i < ballList.size(); ++i) {
        Ball* ball = ballList[i];
        if (!IsLiveColour(ball)) continue;
        const bool hasStars = HasStarsLeft(*this, *ball);
        if (isFoundStar && open.star && !hasStars) continue;

        const int size = search.Examine(ball);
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
            if (isTaken || size > search.keySize) {
                search.keyBall = BallRef(ball);
                search.keySize = size;
            }
        }
        co_await engine::NextFrame();
        if (search.IsCancelled()) {
            search.isOver = true;
            co_return;
        }
    }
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
