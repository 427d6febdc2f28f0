// Reading the finger on every physics step: starting, extending and shortening
// the chain, selecting bombs, and the glow of the balls that could continue it.
#include <algorithm>
#include <deque>
#include <limits>
#include <vector>

#include "engine/input.h"
#include "engine/physics.h"
#include "engine/scene.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/link_rule.h"
#include "play/play_outside.h"

namespace berrova {
namespace {

using BallType = DataMaster::BallType;

// Linear search by address; a null `ball` is found only if the list itself holds a null entry.
bool Holds(const GameMaster::BallList& list, const Ball* ball) {
    return std::find(list.begin(), list.end(), ball) != list.end();
}

bool IsQueued(const BallRefList& list, const Ball* ball) {
    return std::any_of(list.begin(), list.end(), [ball](const BallRef& ref) { return ref.Is(ball); });
}

bool IsUfoType(const Ball& ball) { return ball.ballType == BallType::UFO; }
bool IsReaper(const Ball& ball) { return ball.ballType == BallType::Link && ball.isReaperBall; }

// Kinds and variants the group search never walks onto.
bool IsSearchBlocker(const Ball& ball) {
    // A blocked ball is skipped before MayFollow is asked, so the group neither contains it nor
    // spreads through it. The default branch rejects balls by variant flag, whatever their type.
    switch (ball.ballType) {
        case BallType::Bomb:
        case BallType::Boss:
        case BallType::Rock:
        case BallType::Drop:
            return true;
        default:
            return ball.isBatBox || ball.isIceBall || ball.isGhostBox || ball.isSnowBall;
    }
}

// Neighbour lists of the group search, one per depth, kept between searches: the hint scan runs
// the search from every ball, and fresh lists made it allocate at every visited ball. A deque,
// so that a deeper level never moves the lists of the levels above it.
std::deque<std::vector<engine::Collider*>>& NeighbourBuffers() {
    static std::deque<std::vector<engine::Collider*>> buffers;
    return buffers;
}

// The connected group reachable from `ball` by allowed links, `ball` first.
void GroupSearch(GameMaster& gm, Ball* ball, GameMaster::BallList& out, bool isGlow, std::size_t depth = 0) {
    // Depth-first walk in which `out` is both the result and the visited set: a ball is pushed
    // before its neighbours are read, which is what ends the recursion on a loop. Chain balls in
    // gm.checkList are skipped as neighbours, but the starting ball is taken unchecked, so a
    // search may start from the chain's last ball.
    if (isGlow) ball->ShowGlowEffect(false);
    out.push_back(ball);
    auto& buffers = NeighbourBuffers();
    // Depth grows by one per call, so at most one list is missing here. Each level needs its own
    // list because the loop below is still walking it while deeper calls fill theirs.
    if (buffers.size() <= depth) buffers.emplace_back();
    std::vector<engine::Collider*>& neighbours = buffers[depth];
    gm.GetScene().GetPhysics().OverlapCircle(ball->rigid().Position(), DataMaster::connectDistance,
                                             engine::LayerMask(engine::kLayerBall), neighbours);
    for (engine::Collider* collider : neighbours) {
        Ball* next = Ball::FromCollider(collider);
        if (!IsLive(next) || Holds(out, next) || Holds(gm.checkList, next)) continue;
        if (IsSearchBlocker(*next)) continue;
        if (MayFollow(*ball, *next, gm.checkList)) GroupSearch(gm, next, out, isGlow, depth + 1);
    }
}

// Chain balls that burst as plain balls: bare colour balls that count as links.
int CountPlainBalls(const GameMaster::BallList& chain) {
    // Stricter than the count in ReleaseTouch: it also demands hp 0, a colour ball and no web or
    // frog cover. This number feeds the chain display and the gauge, while the other decides
    // whether the chain is long enough.
    int count = 0;
    for (const Ball* ball : chain) {
        if (ball == nullptr || IsUfoType(*ball) || IsReaper(*ball) || ball->lockCount != 0) continue;
        if (ball->hp == 0 && ball->IsColorBall() && !ball->isCoverWeb && !ball->isCoverFrog) ++count;
    }
    return count;
}

}  // namespace

bool GameMaster::IsLinkable(const Ball* last, const Ball* touched) const {
    return last != nullptr && touched != nullptr && MayFollow(*last, *touched, checkList);
}

// Runs after every change of the chain, by a first ball, an extension or a drag back, so the boss,
// rock and seed checks see the current checkList. Each check is skipped when its obstacle is
// absent.
void GameMaster::RunObstacleChecks() {
    if (boss.bossHp > 0) CheckAllAttackBoss();
    if (!rocks.rockList.empty()) CheckAllAttackRock();
    if (!drops.seedBallList.empty()) CheckAllAttackSeed();
}

Ball* GameMaster::BallUnderFinger(engine::Vec2 worldPoint) {
    // Touch areas of neighbours overlap: the ball whose centre is nearest wins, the earliest
    // made on a tie (the pool holds the balls in the order they were made).
    if (ballPool == nullptr) return nullptr;
    Ball* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Ball* ball : ballPool->members()) {
        if (ball == nullptr || !ball->TakesTouchAt(worldPoint)) continue;
        const float d = (ball->rigid().Position() - worldPoint).LengthSquared();
        // The strict comparison gives a tie to the earlier ball; `<=` would hand it to the later
        // one. Squared lengths are enough, since only their order matters.
        if (d < bestDistance) {
            bestDistance = d;
            best = ball;
        }
    }
    return best;
}

void GameMaster::CheckTouchInput() {
    const engine::Input& input = scene_->GetInput();
    UIManager& ui = Hud();

    // The press that used an item goes on to nothing: it is ignored until the finger lifts.
    if (isItemPressSpent) {
        // Returning here also skips the release branch. Once the finger lifts, control falls
        // through, so a touch still marked as open is closed by ReleaseTouch in the same step.
        if (input.IsDown()) return;
        isItemPressSpent = false;
    }

    if (input.IsDown()) {
        // Runs once per touch: the target flags are cleared at the press and then hold until the
        // next one.
        if (!isTouched) {
            isTouched = true;
            boss.isTargetBoss = false;
            ufos.isTargetUFO = false;
        }
        clickPos = scene_->GetCamera().ScreenToWorld(input.ScreenPosition());
        // A finger over a gap leaves touchBall as it was, so the steps below go on with the last
        // ball found. TouchBallDown runs on each step the finger rests on a live ball, not only
        // when the ball changes.
        if (Ball* found = BallUnderFinger(clickPos)) {
            touchBall = found;
            if (IsLive(touchBall)) TouchBallDown(ui);
        }
    }

    if (!isTouched) return;
    if (!input.IsDown()) {
        ReleaseTouch();
        return;
    }
    if (!IsOnField(touchBall)) return;
    if (touchBall->ballType == BallType::Bomb) {
        if (!bombList.empty()) ShowBombArea();
    } else if (touchBall->IsColorBall() && touchBall->isMarked && !touchBall->isDead) {
        // While a marked colour ball is held, the group is searched again every 20 steps: the
        // search sets 20, nineteen steps count down to 1, and the next step searches. The old glow
        // must go first, because FindMatchBalls empties the list that says which balls are lit.
        if (findMatchDelay <= 1) {
            findMatchDelay = 20;
            HideAllUnCheckedGlowBall();
            FindMatchBalls(touchBall, true);
        } else {
            findMatchDelay -= 1;
        }
    }
}

void GameMaster::TouchBallDown(UIManager& ui) {
    Ball* ball = touchBall;
    // Both branches refill the timer, and only a timer already below zero also clears the glow. A
    // larger value, such as the extra 2 that ReleaseTouch grants after a bomb, is not cut down.
    if (autoFindTime < 0) {
        autoFindTime = autoFindTimeMax;
        HideAllGlowBall();
    } else if (autoFindTime < autoFindTimeMax) {
        autoFindTime = autoFindTimeMax;
    }

    // With a bomb selected this whole block is skipped, so the touch can neither start a chain nor
    // use an item.
    if (bombList.empty()) {
        const BallType kind = ball->ballType;
        // The armed item takes this touch (used, or kept for another target); otherwise the
        // touch disarms it.
        bool isItemTouch = false;
        if (ball->IsColorBall() || kind == BallType::Bomb || kind == BallType::Link || kind == BallType::UFO) {
            // The order of these cases matters. A marked ball shortens the chain before anything
            // else is considered, and a running chain is extended before an armed item is tried,
            // so an item is used on these balls only while no chain exists.
            if (ball->isMarked) {
                DragBack();
            } else if (kind == BallType::Bomb) {
                if (isUseItemMode) {
                    isItemTouch = UseItem(ball);
                } else if (!isBombPlaying && !IsQueued(bombList, ball)) {
                    // lastCheckBall must become the bomb here, because the check at the end of
                    // this method compares it with touchBall and would otherwise deselect the bomb
                    // at once.
                    lastCheckBall = ball;
                    bombList.emplace_back(ball);
                    SetBombArea(ball);
                    ball->ShowBombFireMark();
                    ui.SetActiveForceButtonEffect(false);
                }
            } else if (!checkList.empty()) {
                ExtendChain(ball);
            } else if (isUseItemMode) {
                isItemTouch = UseItem(ball);
            } else if (IsTutorialAllowBall(ball)) {
                lastCheckBall = ball;
                // The ball joins the chain before MarkBall, which takes its number from the size
                // of checkList.
                checkList.push_back(ball);
                if (ball->IsColorBall()) DisableCheckCol(kind);
                if (kind == BallType::UFO) ufos.isTargetUFO = true;
                MarkBall(ball);
                RunObstacleChecks();
                ui.SetActiveForceButtonEffect(false);
                if (ball->IsColorBall()) Sound([kind](AudioManager& audio) { audio.PlayBallCharSE(ToInt(kind)); });
            }
        } else if (kind == BallType::Rock) {
            // A rock accepts only the Hammer; with another item armed, the touch counts as a miss
            // and disarms it outside the tutorial.
            if (isUseItemMode && itemType == ItemType::Hammer) isItemTouch = UseItem(ball);
        }
        // Any other touch disarms the armed item.
        if (isUseItemMode && !isItemTouch && !isTutorialMission) CancelUseItem();
    }

    // Sliding off a selected bomb deselects it.
    if (!bombList.empty() && !isTutorialMission && touchBall != lastCheckBall) {
        if (lastCheckBall != nullptr && lastCheckBall->ballType == BallType::Bomb) {
            lastCheckBall->HideBombFireMark();
            bombList.clear();
            DisableBombArea(lastCheckBall);
            HideAllGlowBall();
        }
    }
}

void GameMaster::DragBack() {
    // One ball per physics step, so holding an earlier ball shortens the chain step by step.
    if (checkList.size() < 2 || checkList.back() == touchBall) return;
    Ball* removed = checkList.back();
    UnMarkBall(removed);
    // Popping before FocusBall lets the glow search, the count and the gauge work on the shortened
    // chain.
    checkList.pop_back();
    lastCheckBall = checkList.back();
    FocusBall(lastCheckBall);
    // A Link ball at the end lifts the restriction that DisableCheckCol set for an earlier colour,
    // as in ExtendChain.
    if (lastCheckBall->ballType == BallType::Link) EnableCheckCol();
    RunObstacleChecks();
    if (IsUfoType(*removed)) ufos.isTargetUFO = false;
}

void GameMaster::ExtendChain(Ball* ball) {
    // IsLinkable refuses a null last ball, so lastCheckBall can be dereferenced below. Being
    // allowed by the rule is not enough: the two centres must also lie within connectDistanceCol,
    // compared as squares to avoid a root.
    if (!IsLinkable(lastCheckBall, ball)) return;
    const engine::Vec2 gap = ball->LocalPosition() - lastCheckBall->LocalPosition();
    const float maxGap = DataMaster::connectDistanceCol;
    if (gap.LengthSquared() > maxGap * maxGap) return;
    if (!IsTutorialAllowBall(ball)) return;
    // From here on the ball is accepted. It has to be in checkList before MarkBall numbers it and
    // before the obstacle checks read the chain.
    if (!Holds(checkList, ball)) checkList.push_back(ball);
    lastCheckBall = ball;
    if (ball->IsColorBall()) DisableCheckCol(ball->ballType);
    if (ball->ballType == BallType::UFO) ufos.isTargetUFO = true;
    if (ball->ballType == BallType::Link) EnableCheckCol();
    Sound([](AudioManager& audio) { audio.PlayLineSE(); });
    MarkBall(ball);
    RunObstacleChecks();
}

void GameMaster::ReleaseTouch() {
    isTouched = false;
    if (!isBombPlaying && !bombList.empty()) {
        // A selected bomb is set off by lifting the finger, not by pressing. std::max means a
        // release can extend the remaining hint time but never shorten it.
        StartSequence(BombPlay(), kBombPlay);
        autoFindTime = std::max(autoFindTime, autoFindTimeMax + 2);
    } else {
        autoFindTime = std::max(autoFindTime, autoFindTimeMax);
    }
    HideAllGlowBall();

    if (!checkList.empty()) {
        matchCheckCount = 0;
        // UFOs, reapers and locked balls ride along without counting: two free colour balls with a
        // UFO between them give 2, not 3.
        for (const Ball* ball : checkList) {
            if (ball != nullptr && !IsUfoType(*ball) && !IsReaper(*ball) && ball->lockCount == 0) ++matchCheckCount;
        }
        if (matchCheckCount >= matchSuccessCount) MatchCheck();
    }
    // Too short: the chain is dropped and costs nothing.
    if (!checkList.empty()) UnMarkAll();
    if (!drops.seedCheckList.empty()) CancelAttackSeed();
    // Undoes the DisableCheckCol calls of this touch; without it the next chain would start with
    // other kinds still switched off.
    EnableCheckCol();
    if (isSelectBlack) {
        isSelectBlack = false;
        PlaySelectBlack(false);
    }
}

void GameMaster::MarkBall(Ball* ball) {
    if (ball == nullptr) return;
    const BallType kind = ball->ballType;
    if (!ball->IsColorBall() && kind != BallType::Link && kind != BallType::UFO) return;
    // The flag pairs one PlaySelectBlack(true) per chain with the single PlaySelectBlack(false) in
    // ReleaseTouch, however many balls are marked.
    if (!isSelectBlack) {
        isSelectBlack = true;
        PlaySelectBlack(true);
    }
    // Unfocusing comes first: it resets the size of every chain ball and clears the bomb preview
    // and the gauge, which FocusBall then sets again for the newest ball.
    UnFocusAllCheckedBall();
    FocusBall(ball);
    // The ball must already be last in checkList, making n its place counted from 1. The third
    // ball gets number 3 and a line to checkList[1], the second; the first ball gets no line.
    const int n = static_cast<int>(checkList.size());
    ball->MarkBall(n);
    if (n >= 2) ball->DrawLine(checkList[static_cast<size_t>(n - 2)]);
}

void GameMaster::UnMarkBall(Ball* ball) {
    if (ball == nullptr) return;
    UnFocusBall(ball);
    ball->UnMarkBall();
}

void GameMaster::UnMarkAll() {
    // Marks and glow are removed while the lists are still filled, since both steps find their
    // balls through them.
    for (Ball* ball : checkList) UnMarkBall(ball);
    HideAllGlowBall();
    recommandList.clear();
    checkList.clear();
    Hud().HideChainUI();
}

void GameMaster::FocusBall(Ball* ball) {
    if (ball == nullptr) return;
    UIManager& ui = Hud();
    // Must precede FindMatchBalls, which replaces recommandList; the other way round, balls of the
    // old group would stay lit with nothing left to find them by.
    HideAllUnCheckedGlowBall();
    ball->SizeUp_2();
    FindMatchBalls(ball, true);

    const int count = CountPlainBalls(checkList);
    const engine::Vec2 pos = ball->WorldPosition();
    ui.ShowChainUI(count, pos);
    ui.SetBombBornExpect(count, pos);
    if (!isClearOverGoal) {
        ui.SetOverLinkGauge(count, overLine.overCountLine);
    } else if (rankGameType == RankGameType::TurnLink || rankGameType == RankGameType::TimeLink) {
        // Once isClearOverGoal is set, these two modes aim one past maxLinkCount: 7 gives a gauge
        // of 8, and 0 gives 3. In other modes the gauge is then not set here.
        ui.SetOverLinkGauge(count, maxLinkCount == 0 ? 3 : maxLinkCount + 1);
    }
}

void GameMaster::UnFocusBall(Ball* ball) {
    if (ball == nullptr) return;
    ball->SizeDefalut();
    UIManager& ui = Hud();
    ui.HideBornBomb();
    ui.ResetOverLinkGauge();
}

void GameMaster::UnFocusAllCheckedBall() {
    for (Ball* ball : checkList) UnFocusBall(ball);
}

void GameMaster::FindMatchBalls(Ball* ball, bool isGlowImmediately) {
    recommandList.clear();
    StartFindMatchBalls(ball, isGlowImmediately);
}

void GameMaster::StartFindMatchBalls(Ball* ball, bool isGlowImmediately) {
    if (!IsOnField(ball)) return;
    GroupSearch(*this, ball, recommandList, isGlowImmediately);
}

// Appends to recommandListTemp without clearing it. Balls left from an earlier call count as
// visited, so a caller wanting a complete fresh group has to empty the list first.
void GameMaster::StartIsMatchedBalls(Ball* ball) {
    if (!IsOnField(ball)) return;
    GroupSearch(*this, ball, recommandListTemp, false);
}

void GameMaster::GlowMatchBall(Ball* ball) { FindMatchBalls(ball, true); }

void GameMaster::HideGlowBall(Ball* ball) {
    if (ball != nullptr) ball->HideGlowEffect(false);
}

void GameMaster::HideAllGlowBall() {
    // The lists may overlap, in which case a ball is simply told to hide more than once; null
    // entries are dropped by HideGlowBall.
    for (const BallList* list : {&ballList, &recommandList, &checkList, &reapers.reaperList}) {
        for (Ball* ball : *list) HideGlowBall(ball);
    }
}

void GameMaster::HideAllUnCheckedGlowBall() {
    for (Ball* ball : recommandList) {
        // Balls in the chain or in the rock and seed check lists keep their glow, even though the
        // search had listed them.
        if (ball == nullptr || Holds(checkList, ball) || Holds(rocks.rockCheckList, ball) || Holds(drops.seedCheckList, ball)) {
            continue;
        }
        ball->HideGlowEffect(false);
    }
}

void GameMaster::DisableCheckCol(BallType type) {
    for (Ball* ball : ballList) {
        if (ball == nullptr) continue;
        const int kind = ToInt(ball->ballType);
        // Relies on the numeric order of BallType: only types from 0 up to Bomb are touched. It
        // never re-enables the given type, so changing colour needs EnableCheckCol in between.
        if (kind >= 0 && kind <= ToInt(BallType::Bomb) && ball->ballType != type) ball->DisableCheckCol();
    }
}

void GameMaster::EnableCheckCol() {
    for (Ball* ball : ballList) {
        if (ball != nullptr) ball->EnableCheckCol();
    }
}

}  // namespace berrova
