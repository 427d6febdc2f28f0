#pragma once
// The play controller: one live instance in the main scene runs the stage in
// play. It owns every ball list and every counter of that stage; the lobby hands
// over with StartGame and takes the scene back with EndStage.
//
// Its operations are spread over files by job:
//   game_master.cpp      state reset, start sequence, per-step hook, pause, stars and coins
//   touch_linking.cpp    reading the finger, the chain, glow of the continuation
//   match_resolution.cpp resolving a released chain, score, combos, score roll-up
//   ball_spawning.cpp    colour mix, new balls, refills, returning balls
//   bomb_play.cpp        bombs: making, selecting, blasts, the end-of-stage cascade
//   limits.cpp           turns and time, the clock, the warning, the end-of-limit wait
//   stage_end.cpp        end of play, continues, the stage-clear sequence, results
//   hints.cpp            the hint, the stuck-field check, the jump button, the shuffle gauge
//   items.cpp            in-game items: arming, using, the rainbow hint
//   content/             stage setup and opening layout, goals and missions (one goal table),
//                        one file pair per obstacle family and the ranked modes
//   tutorial/            which stage runs which lesson, the scripts, the rules while one holds
//                        control
// Files under play/ never include content/ or tutorial/: those are the upper half of this one
// module and call down into play's core, while the core reaches a family only through the
// family's operations declared here.
//
// Conventions the field relies on:
// - A ball's collider (the solid circle on kLayerBall) carries its Ball* as user data
//   (engine::Collider::UserData); the finger finds balls by distance (Ball::TakesTouchAt).
// - Lists of balls may hold null entries (a refill from an empty pool); every
//   walker skips them.
// - "On the field" and "live" mean IsOnField and IsLive (play/ball.h), everywhere.
// - A ball held across a wait or a flight is a BallRef (play/ball_ref.h): pooled balls go back
//   and are dealt again, so a bare pointer kept that long may point at another piece.
// - A member function named Bomb (the blast of one area) hides the class name
//   inside this class: the area type is spelled berrova::Bomb here.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "definitions/data_master.h"
#include "engine/object_pool.h"
#include "play/play_events.h"
#include "engine/random.h"
#include "engine/sequence.h"
#include "engine/vec2.h"
#include "play/ball_ref.h"
#include "play/outside_calls.h"
#include "play/play_events.h"
#include "stage_data/goal_set.h"

namespace berrova::engine {
class Animator;
class Collider;
class Scene;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

class Ball;
class BallDestroyEffect;
class Bomb;
class DropCollisionManager;
class UIManager;
class Wall;

class GameMaster : public engine::SequenceOwner {
public:
    using BallType = DataMaster::BallType;
    using BombType = DataMaster::BombType;
    using ItemType = DataMaster::ItemType;
    using KillEffectType = DataMaster::KillEffectType;
    using LimitType = DataMaster::LimitType;
    using GoalType = DataMaster::GoalType;
    using RankGameType = DataMaster::RankGameType;
    using MapType = DataMaster::MapType;
    using BossType = DataMaster::BossType;
    using SectorFlags = std::array<bool, 9>;
    using BallList = std::vector<Ball*>;
    using BallStack = std::vector<Ball*>;  // top = back
    using EffectStack = std::vector<engine::SceneObject*>;  // top = back
    using EffectPool = engine::ObjectPool<engine::SceneObject>;

    // Names of the sequences restarted by name.
    static constexpr const char* kComboCounter = "ComboCounter";
    static constexpr const char* kScoreCounter = "ScoreCounter";
    static constexpr const char* kTimeCounter = "TimeCounter";
    static constexpr const char* kStartProcess = "StartProcess";
    static constexpr const char* kDestroyBallPlay = "DestroyBallPlay";
    static constexpr const char* kBombPlay = "BombPlay";

    // The scene gives the sequencer, physics, input and camera; it must outlive
    // the controller. Construction fills every list and array empty, sets
    // rankGameType to End and dropEntry to "" and seeds rand with 0.
    explicit GameMaster(engine::Scene& scene);
    ~GameMaster() override;
    GameMaster(const GameMaster&) = delete;
    GameMaster& operator=(const GameMaster&) = delete;

    // The live controller of the current scene (engine::FindInCurrentScene, the lookup rule of
    // every controller), or null.
    static GameMaster* getInstance();

    engine::Scene& GetScene() const { return *scene_; }

    // The lobby, the ads and the game services, as play reaches them (the scene binds the live
    // ones; until then, and while an owner is absent, its calls do nothing).
    void SetOutsideCalls(const PlayOutsideCalls& calls) { outside_ = calls; }
    LobbyCalls& Lobby() const { return outside_.Lobby(); }
    AdCalls& Ads() const { return outside_.Ads(); }
    GameServicesCalls& Services() const { return outside_.Services(); }

    // ---------------------------------------------------------------------
    // Play controller and play loop (game_master.cpp)
    // ---------------------------------------------------------------------
    void StartGame();
    void StartNextStage();
    void Retry();
    void EndStage();
    void Pause();
    void Resume();
    void SetGamePlayable(bool isOn) { isPlayable = isOn; }
    bool IsGameMode() const { return isGameMode; }
    bool IsNewStageClear() const { return isNewStageClear; }
    bool IsTutorialMission() const { return isTutorialMission; }
    LimitType GetLimitType() const { return limitType; }
    void PlayGameMusic();
    void SaveGameData();
    void GetCoin(int count);
    void OnClickedPauseButton();
    void OnClickedResumeButton();
    void OnClickedShowTip();
    void OnClickedChangeTip();
    void OnClickedCloseTip();
    // The tip cards answer in play and over the game-over and continue offers, ranked or not.
    bool IsTipOpenable(const UIManager& ui) const;

private:
    // What StartGame and Retry share: every sequence of play and the HUD stopped, mission step 0
    // and a fresh HUD, no lesson in control; then the stage's lesson (unless the lobby's debug
    // switch is on) and the start sequence, unless the lesson runs that itself.
    void OpenAttempt();
    void BeginAttempt();

public:

    void Init();
    void InitVariable();
    engine::Sequence StartProcess();
    // The engine's hooks: once per physics step, and when the application goes
    // to the background (isPaused true) or comes back.
    void OnFixedStep();
    void OnApplicationPause(bool isPaused);
    // Empties the field: balls back to their pool without the burst picture,
    // ballList and the obstacle registers cleared.
    void ClearAllBall();
    // Every shown spark and touch effect back to its pool.
    void ClearAllDestroyEffect();
    // Every shown explosion and hit effect back to its pool.
    void ClearAllBombEffect();
    // The stage number in play (PlayerInfoManager.stageNum; 0 without a profile).
    int StageNum() const;
    // The player's running score (PlayerInfoManager.score; 0 without a profile).
    int Score() const;
    // Dims or undims the field with the dimming animation, resuming a running
    // opposite clip from its mirrored time.
    void PlaySelectBlack(bool isDim);

    // ---------------------------------------------------------------------
    // Ball spawning and colour mix (ball_spawning.cpp)
    // ---------------------------------------------------------------------
    void SetBallTypePercent();
    BallType GetRandomBallType(bool isFirstSet, BallType denyType);
    Ball* CreateRandomBall(bool isFirstSet);
    Ball* CreateTypeBall(BallType ballType);
    void CreateNormalBalls(int ballCount);
    void SetBallCreatePos(Ball* ball);
    // Moves the spawn counter on (it wraps) and returns the spawn number it now gives: what a new
    // ball takes as its ballNum, also for a piece made outside the spawn places (boss, UFO).
    int TakeSpawnNumber();
    void RebornBall(Ball* ball);
    void DestroyBall(Ball* ball);
    void ReturnBall(Ball* ball);
    void Shuffle(std::vector<int>& list);
    void Shuffle(BallList& list);

    // ---------------------------------------------------------------------
    // Touch linking (touch_linking.cpp)
    // ---------------------------------------------------------------------
    void CheckTouchInput();
    void MarkBall(Ball* ball);
    void UnMarkBall(Ball* ball);
    void UnMarkAll();
    void FocusBall(Ball* ball);
    void UnFocusBall(Ball* ball);
    void UnFocusAllCheckedBall();
    void FindMatchBalls(Ball* ball, bool isGlowImmediately);
    void StartFindMatchBalls(Ball* ball, bool isGlowImmediately);
    // The same group search into recommandListTemp, without glow (hints).
    void StartIsMatchedBalls(Ball* ball);
    void GlowMatchBall(Ball* ball);
    void HideGlowBall(Ball* ball);
    void HideAllGlowBall();
    void HideAllUnCheckedGlowBall();
    void DisableCheckCol(BallType type);
    void EnableCheckCol();
    // Whether `touched` may follow `last` in the current chain (checkList).
    bool IsLinkable(const Ball* last, const Ball* touched) const;
    // The adjacency checks of the boss, rocks and drop balls, after every change of the chain.
    void RunObstacleChecks();
    // The ball that takes a touch at the world point (nearest centre wins).
    Ball* BallUnderFinger(engine::Vec2 worldPoint);

    // ---------------------------------------------------------------------
    // Chain resolution, scoring and combos (match_resolution.cpp)
    // ---------------------------------------------------------------------
    void MatchCheck();
    // Drains `balls` (deadList) one ball per pass; balls pushed on it meanwhile are taken too.
    engine::Sequence DestroyBallPlay(BallStack& balls, bool isFastAni, bool isCreateBomb);
    void KillBall(Ball* ball);
    void AddScore(int value);
    void ShowSparkEffect(float pos_x, float pos_y, BallType type, int skinType);
    int GetBallsScore(int matchBallCount) const;
    engine::Sequence ScoreCounter();
    engine::Sequence ComboCounter();
    // (Re)starts the combo window by name.
    void RestartComboCounter();

private:
    // The steps of MatchCheck.
    struct ChainGrade {
        KillEffectType effect = KillEffectType::End;  // End below a Good chain
        BombType bomb = BombType::End;                // the bomb the chain leaves; End for none
    };
    using ColourTally = std::vector<std::pair<BallType, int>>;
    // Sets matchCheckCount and matchDamageCount; the chain's colour.
    BallType CountChain();
    // The colours of the balls that burst, in the order they first burst.
    ColourTally HitChainBalls(BallType matchType);
    ChainGrade GradeChain(BallType matchType);
    Ball* BombPlaceOfChain() const;
    void MakeChainBomb(Ball* place, BombType bombType);
    ChainResolved ReportOfChain(BallType matchType, int gain, const ChainGrade& grade) const;
    void RecordLongestChain();

public:

    // ---------------------------------------------------------------------
    // Bombs (bomb_play.cpp)
    // ---------------------------------------------------------------------
    Ball* CreateBomb(Ball* targetBall, BombType bombType);
    Ball* CreateBomb(engine::Vec2 pos, BombType bombType);
    berrova::Bomb* GetBombModel(BombType type) const;
    void SetBombArea(Ball* bomb);
    void ShowBombArea();
    void DisableBombArea(Ball* bomb);
    engine::Sequence BombPlay();
    void Bomb(berrova::Bomb* bomb);
    // The shown effects that go back to their pool a second after they were shown.
    enum class ShownEffect { BombS, BombM, BombL, BombXL, Touch };
    static constexpr ShownEffect EffectOfBomb(BombType size) { return static_cast<ShownEffect>(ToInt(size)); }
    engine::Sequence PlayBombEffect(engine::SceneObject* bombEffect, ShownEffect type);
    engine::Sequence ClearAllBombPlay();

private:
    // The steps of Bomb: the area's balls (counting each kind burst; the number burst), and the
    // score and goals of the blast.
    using KindTally = std::array<int, ToInt(BallType::TimeBomb) + 1>;
    int BlastArea(berrova::Bomb& area, Ball& source, bool isGoToLeft, KindTally& tally, BombBlasted& report);
    void ScoreBlast(BombType size, engine::Vec2 sourcePos, int burst, const KindTally& tally, BombBlasted& report);
    // The pool of a kind of shown effect and the stack of those shown.
    struct EffectHolder {
        EffectPool* pool = nullptr;
        EffectStack* shown = nullptr;
    };
    EffectHolder HolderOf(ShownEffect effect);
    // One effect of the kind from its pool onto its stack; null when the pool is empty.
    engine::SceneObject* TakeShownEffect(ShownEffect kind);

public:

    // ---------------------------------------------------------------------
    // Turn and time limits, end of a stage (limits.cpp)
    // ---------------------------------------------------------------------
    void ResetGameLimiter();
    void ResetTurn();
    void ResetTimer();
    void AddGameLimiter();
    void FinishTurn();
    engine::Sequence TimeCounter();
    void ShowWarningEffect();
    void HideWarningEffect();
    engine::Sequence PlayWaitCheckGameOver();
    engine::Sequence GameSetReady();
    void GameOver();
    engine::Sequence PlayStageClear();
    void GameClear();
    void Continue(bool isDelay);
    void OnClickedContinueButton();
    void OnClickedGiveUpButton();
    void OnClickedRetryButton();
    void OnClickedNextStageButton();
    void OnClickedCloseClearUIButton();
    void OnClickedCloseFailUIButton();
    // The game-over half of GameOver: the continue offer or the game-over popup.
    engine::Sequence PlayGameOver();
    engine::Sequence PlayContinue(bool isDelay);
    // Gold a continue costs here: 500, or 1000 in a ranked game.
    int ContinueCost() const;
    // Whether the continue popup's offer is open (a continue may be paid for).
    bool IsContinueOffered() const { return isContinueOffered; }
    // Stars this clear earns: the count the clear screen shows and SaveGameData records.
    int StarNumOfClear() const;

    static constexpr int kContinueTurns = 5;
    static constexpr int kContinueSeconds = 15;
    static constexpr int kRankContinueValue = 1000;
    static constexpr int kAllClearBonusScore = 2500;
    static constexpr int kLastOrdinaryStageNumber = 8999;
    static constexpr const char* kWaitCheckGameOver = "PlayWaitCheckGameOver";
    static constexpr const char* kGameSetReady = "GameSetReady";
    static constexpr const char* kPlayGameOver = "PlayGameOver";
    static constexpr const char* kPlayContinue = "PlayContinue";
    static constexpr const char* kPlayStageClear = "PlayStageClear";
    static constexpr const char* kClearAllBombPlay = "ClearAllBombPlay";
    static constexpr const char* kPlayNextStage = "PlayNextStage";
    static constexpr const char* kAutoFindMatchBall = "PlayAutoFindMatchBall";
    static constexpr const char* kFindNotAbleConnect = "PlayFindNotAbleConnect";

    // Hints, dead-field detection and shuffle (hints.cpp)
    void ResetFindMatchWaitTime(bool isLong);
    engine::Sequence PlayAutoFindMatchBall();
    engine::Sequence PlayFindNotAbleConnect();
    bool IsNotAbleToConnect() const;
    bool IsMatchedBalls(Ball* ball);
    void OnClickedAddForceButton(bool isCost);
    void ResetShuffleGauge();

private:
    // The steps of PlayAutoFindMatchBall, over one search's state (hints.cpp).
    struct HintSearch;
    enum class HintScan { ColoursWithStarsLeft, AnyColour, AnyBall };
    // Walks the field one ball a frame and shows the first group long enough for a chain.
    engine::Sequence ScanForHint(HintSearch& search, HintScan scan);
    // A group long enough for a bomb an open bomb goal wants; true when one shows.
    bool ShowBombGoalHint(HintSearch& search);
    // The key ball of the group that serves the open goals best.
    engine::Sequence FindKeyGroup(HintSearch& search);

public:

    // ---------------------------------------------------------------------
    // In-game items (items.cpp)
    // ---------------------------------------------------------------------
    // The item bar's button `index` (ItemType order): arms, switches or disarms an item; an empty
    // stock opens the item's refill instead, and the first rainbow ever shows its hint first.
    void OnClickedUseItemButton(int index);
    void CancelUseItem();
    // The item was used: disarmed, and the rest of the press is spent (it starts no chain).
    void OnUsedItem(ItemType type);
    // The armed item on a touched live ball. True when the touch was the item's (it was used, or
    // the ball is not a target of it and the item stays armed); false when the touch disarms it.
    bool UseItem(Ball* ball);
    // One ball broken by an item: 10 points (shown at it with isShowScore), its burst and flying
    // icon, its goal; nothing for UFO-type balls and reapers.
    void BreakBall(Ball* ball, bool isShowScore);
    void ChangeToItemBomb(Ball* ball);
    void ChangeToItemBombM(Ball* ball);
    void ChangeToLinkBall(Ball* ball, bool isEffectOn);
    void ResetItemCountText();
    // The full-screen button over a lesson panel (and over the rainbow hint).
    void OnClickedTutoFrameButton();
    bool IsActiveTutoFrameButton() const;
    // The press that used an item is spent: touches are ignored until the finger lifts.
    bool isItemPressSpent = false;

private:
    void ArmItem(ItemType type);
    // Disarms without reporting it (a use reports itself).
    void DisarmItem();
    // An item button while a lesson holds control: it only moves the lesson on.
    void PressItemInLesson(int index);
    void StartRainbowHint();
    // The item's effects on a ball. Each returns what UseItem returns.
    bool HammerOn(Ball* ball);
    bool RainbowOn(Ball* ball);
    bool PalletteOn(Ball* ball);
    bool ItemBombOn(Ball* ball, ItemType item);
    void DefuseBomb(Ball* ball);
    // Hits a covered ball's covers until none is left; the ball itself stays.
    void StripCovers(Ball* ball);
    // The small bomb's explosion, shown where an item acts.
    void ShowItemEffect(engine::Vec2 worldPos);
    // Takes one from the stock (outside a lesson) and disarms; `isCounted` adds a use of the attempt.
    void PayItem(ItemType item, bool isCounted);
    void ReportItemAction(ItemType item, ItemReport::Action action);
    void ReportItemUse(ItemType item, int ballNum, BallType target, ItemReport::Effect effect, std::vector<int> broken);
    bool isUsingItem_ = false;  // UseItem is under way

public:

    // ---------------------------------------------------------------------
    // Stage setup and opening layout (content/stage_setup.cpp, content/opening_layout.cpp)
    // ---------------------------------------------------------------------
    void SetMapType();
    void SetGameLimitType();
    void SetGameGoalTypeMode();
    void CreateWall(int code);
    void ClearAllWall();
    engine::Sequence CreateBalls();
    // `count` opening colours, each the colour owed most (GetRandomBallType with isFirstSet),
    // whose owed count then drops by one.
    std::vector<int> DrawOpeningColours(int count);
    // The eighteen sector masks of the step's record into the families' convertible-sector flags.
    void SetConvertibleSectors();
    bool IsInConvertibleSector(int ballNum, const SectorFlags& flags) const;
    // The same by ball (its spawn number); false for no ball. Each family has one shorthand per
    // mask, by spawn number and by ball.
    bool IsInConvertibleSector(const Ball* ball, const SectorFlags& flags) const;
    // A live colour ball with no cover yet: the only kind of ball an obstacle
    // may be placed on, so that each ball carries at most one.
    static bool IsEligibleForObstacle(const Ball* ball);
    Ball* FindBallBySpawnNumber(int ballNum) const;

    // ---------------------------------------------------------------------
    // Goals and missions (content/goals.cpp, content/goal_checks.cpp, content/goal_table.h).
    // The count goals of the obstacle families forward into the goal table from their
    // family's file; the goals here have rules of their own.
    // ---------------------------------------------------------------------
    // Cleared flags from goalTypes (a flag is true when the step lacks that goal).
    void ResetGoalFlags();
    void ResetTargetCount();
    void ResetBombTargetCount();
    void RefreshMaxScoreUI();
    void RefreshTargetScoreUI();
    void ResetTargetCombo();
    void ChangeGoalCount(BallType type, int value);
    void ChangeBombGoalCount(BombType type, int value);
    void CheckCompleteAll();
    void CheckCompleteAllGoal();
    // The single tests of the goals with rules of their own.
    void CheckCompleteGoal();
    void CheckCompleteBombGoal();
    void CheckCompleteComboGoal();
    void CheckCompleteScoreGoal();
    void CheckCompleteClearStarGoal();
    // Every cleared flag, in goal-kind order.
    std::array<bool*, 19> GoalFlags();
    bool IsAllGoalFlagsSet();
    static constexpr int kTutoAllClearBallCount = 24;
    static constexpr int kScoreBarMax = 3000;
    void ResetMissionStepUI();
    void NextMission();
    bool IsEndAllClearMission() const;

    // Cleared flags, one per goal kind.
    bool isClearStarGoal = false;
    bool isClearSpecialGoal = false;
    bool isClearScoreGoal = false;
    bool isClearBossGoal = false;
    bool isClearRockGoal = false;
    bool isClearBatGoal = false;
    bool isClearGhostGoal = false;
    bool isClearJellyGoal = false;
    bool isClearDropGoal = false;
    bool isClearUFOGoal = false;
    bool isClearOverGoal = false;
    bool isClearComboGoal = false;
    bool isClearAllStarGoal = false;
    bool isClearFrogGoal = false;
    bool isClearIceGoal = false;
    bool isClearWebGoal = false;
    bool isClearJailGoal = false;
    bool isClearReaperGoal = false;
    bool isClearTimeBombGoal = false;
    // Counts of the goals with rules of their own.
    std::array<int, 5> starGoalCounts{};
    std::array<int, 5> starGoalCountsMax{};
    std::array<int, 5> clearStarGoalCounts{};
    int clearAllStarGoalCount = 0;
    std::array<int, 4> bombGoalCounts{};
    std::array<int, 4> bombGoalCountsMax{};
    int scoreGoal = 0;
    int scoreMax = 3000;
    int comboGoalCountMax = 0;

private:
    // Sets a cleared flag that newly passes and asks whether the stage is won.
    bool PassGoal(bool& isClear, bool isMet);
    // The goals that are one remaining count, run from the goal table: load the count and draw
    // its slot; the shared decrement rule; the test (met at 0 or below).
    void LoadCountGoal(GoalType kind);
    void ChangeCountGoal(GoalType kind, int value);
    void CheckCountGoal(GoalType kind);
    int CountLiveBalls(bool (*test)(const Ball&)) const;

public:
    // =====================================================================
    // Obstacle families, one block each: the family's state, then its operations. Each
    // family's bodies live in its own pair content/<family>.h/.cpp.
    // =====================================================================

    // ---------------------------------------------------------------------
    // The hit rule the families share (content/obstacle_hits.cpp)
    // ---------------------------------------------------------------------
    // What the hits being dealt now come from: a chain's resolution and a blast say so while
    // they run; anything else (items, lessons) counts as an item's.
    HitCause hitCause = HitCause::Item;
    class HitCauseScope {
    public:
        HitCauseScope(GameMaster& gm, HitCause cause) : gm_(gm), saved_(gm.hitCause) { gm.hitCause = cause; }
        ~HitCauseScope() { gm_.hitCause = saved_; }
        HitCauseScope(const HitCauseScope&) = delete;
        HitCauseScope& operator=(const HitCauseScope&) = delete;

    private:
        GameMaster& gm_;
        HitCause saved_;
    };
    // Whether the chain being drawn targets what lies next to it: only a chain that could burst.
    bool IsChainLongEnoughToTarget() const;
    // Adds to `out` (once each) the live pieces `isPiece` picks whose collider lies within the
    // neighbour reach of `ball`: what a chain ball targets, and what the hint search asks about.
    void PiecesNextTo(const Ball& ball, bool (*isPiece)(const Ball&), BallList& out) const;
    bool HasPieceNextTo(const Ball& ball, bool (*isPiece)(const Ball&)) const;
    // Tells the watchers of play about a hit on `piece`, reported before the piece changes kind;
    // `kind` names what was hit when it is not the piece itself (a boss's shield), `colour` the mark
    // a hit took off a reaper. A jailed ball's or a reaper's lock count goes with it.
    void ReportHit(const Ball& piece, int damage, int left, bool broken, PieceKind kind = PieceKind::None,
                   BallType colour = BallType::End);
    // Tells the watchers of play what a piece did besides taking a hit (spread, pin, free, count
    // down, defuse, explode).
    void ReportChange(const PieceChange& change);
    // A ball frogs, ice and the water and ice bosses may spread onto: live, not in the chain being
    // drawn, a fruit (or a ball of no kind) with no cover.
    bool IsSpreadTarget(const Ball* ball) const;
    // The first such ball, in the physics query's order, whose collider overlaps a circle of
    // `radius` around `centre`; null when there is none.
    Ball* FirstSpreadTarget(engine::Vec2 centre, float radius) const;

    // ---------------------------------------------------------------------
    // Rocks, bat and ghost boxes (content/rocks.cpp)
    // ---------------------------------------------------------------------
    struct RockState {
        BallList rockList;       // boxes, ice blocks and snow balls on the field
        BallList rockCheckList;  // those next to the chain being drawn
        int rockGoalCount = 0;
        int batGoalCount = 0;
        int ghostGoalCount = 0;
        SectorFlags convertibleSectorBatBox{};
        SectorFlags convertibleSectorBat{};
        SectorFlags convertibleSectorGhost{};
    };
    RockState rocks;
    void ResetRockTargetCount();
    void ResetBatTargetCount();
    void ResetGhostTargetCount();
    void ChangeRockGoalCount(int value);
    void ChangeBatGoalCount(int value);
    void ChangeGhostGoalCount(int value);
    void CheckCompleteRockGoal();
    void CheckCompleteBatGoal();
    void CheckCompleteGhostGoal();
    // Targeting while a chain is drawn: every solid piece next to the chain glows, once.
    void CheckAllAttackRock();
    void CheckAttackRock(Ball* ball);
    void CancelAttackRock();
    // Whether a rock lies within the neighbour reach of `ball`.
    bool IsAttackRock(const Ball& ball) const;
    // One hit on a solid piece from a blast or the hammer.
    void AttackRock(Ball* ball);
    // The hit effect at a piece that stands a hit (or breaks from a blast), back in its pool 0.5 s later.
    void ShowRockHitEffect(Ball* ball);
    engine::Sequence PlayRockHitEffect(engine::SceneObject* effect);
    bool IsInConvertibleSectorBatBox(int ballNum) const { return IsInConvertibleSector(ballNum, rocks.convertibleSectorBatBox); }
    bool IsInConvertibleSectorBatBox(const Ball* ball) const { return IsInConvertibleSector(ball, rocks.convertibleSectorBatBox); }
    bool IsInConvertibleSectorBat(int ballNum) const { return IsInConvertibleSector(ballNum, rocks.convertibleSectorBat); }
    bool IsInConvertibleSectorBat(const Ball* ball) const { return IsInConvertibleSector(ball, rocks.convertibleSectorBat); }
    bool IsInConvertibleSectorGhost(int ballNum) const { return IsInConvertibleSector(ballNum, rocks.convertibleSectorGhost); }
    bool IsInConvertibleSectorGhost(const Ball* ball) const { return IsInConvertibleSector(ball, rocks.convertibleSectorGhost); }

private:
    // The rocks and boxes next to a resolved chain take their hit, in the order they were
    // targeted; broken boxes join the chain's dead balls.
    void HitRocksNextToChain();
    // Boxes of one kind (rock 0, bat 1, ghost 2), by hits left.
    void PlaceBoxes(const std::array<int32_t, 3>& counts, int typeIndex, const SectorFlags& flags);
    // A solid piece with no layer left goes; true when it died (a box, a snow ball) rather than
    // turning back into its fruit (an ice block).
    bool BreakRock(Ball* ball);

public:
    // ---------------------------------------------------------------------
    // Jelly covers (content/jelly.cpp)
    // ---------------------------------------------------------------------
    struct JellyState {
        BallList jellyList;
        int jellyGoalCount = 0;
        SectorFlags convertibleSectorJelly{};
    };
    JellyState jelly;
    void ResetJellyTargetCount();
    void ChangeJellyGoalCount(int value);
    void CheckCompleteJellyGoal();
    // One hit on a cover (jelly, web or frog) of `ball`, with the jelly sound when isPlaySE.
    void AttackJelly(Ball* ball, bool isPlaySE);
    bool IsInConvertibleSectorJelly(int ballNum) const { return IsInConvertibleSector(ballNum, jelly.convertibleSectorJelly); }
    bool IsInConvertibleSectorJelly(const Ball* ball) const { return IsInConvertibleSector(ball, jelly.convertibleSectorJelly); }

private:
    // Jelly and snow balls share their spaced passes.
    void PlaceJellyAndSnow(std::array<int32_t, 10> jellyCounts, int snowCount);

public:
    // ---------------------------------------------------------------------
    // The boss (content/boss.cpp)
    // ---------------------------------------------------------------------
    struct BossState {
        Ball* bossBall = nullptr;
        int bossHp = 0;
        int bossHpMax = 0;          // the record's hit points, each new boss's
        int leftBoss = 0;           // bosses still to come, the live one not counted once made
        int bossCounter = 0;
        BossType bossType = BossType::Normal;
        BombType shieldType = BombType::End;  // the bomb a normal boss's shield yields to
        bool isTargetBoss = false;  // the chain being drawn touches the boss
        SectorFlags convertibleSectorBoss{};
    };
    BossState boss;
    // The HP badge on the boss and its two digits (set with the scene).
    engine::SceneObject* objImageBossHp = nullptr;
    engine::SceneObject* spriteBossHPTen = nullptr;
    engine::SceneObject* spriteBossHPOne = nullptr;
    void ResetBossCount();
    // Targeting while a chain is drawn: the boss glows while the chain touches it.
    void CheckAllAttackBoss();
    void CheckAttackBoss(Ball* ball);
    void CancelAttackBoss();
    void HitBoss(int damage);
    void HitBossBomb(BombType bombType);
    // A blast's hit on the boss, 0.4 s after the blast.
    void PlayHitBossBomb(BombType size);
    Ball* CreateBossBall();
    void ClearBossBall();
    void SetBossHpTarget(Ball* ball);
    void ChangeBossHpUI(int hp);
    void ResetBossHpUI();
    void ShowBossHitEffect();
    void ShowBossHitBombEffect();
    // After every resolved chain: a water or ice boss readies its attack, and on the next chain
    // turns a ball next to it into a frog-covered ball or an ice block.
    void DiffuseBlockFromBoss();
    // The live boss, or null when there is none or it is dying.
    Ball* LiveBoss() const;
    bool IsInConvertibleSectorBoss(int ballNum) const { return IsInConvertibleSector(ballNum, boss.convertibleSectorBoss); }
    bool IsInConvertibleSectorBoss(const Ball* ball) const { return IsInConvertibleSector(ball, boss.convertibleSectorBoss); }

private:
    // The boss next to a resolved chain takes its hit; a blast's, wherever the boss is.
    void HitBossNextToChain();
    void HitBossByBlast(Ball& source, bool isGoToLeft);
    engine::Sequence PlayHitBossBombAfter(BombType size, HitCause cause);
    engine::Sequence PlayDestroyBossBall();
    engine::Sequence PlayBossHitEffect(engine::Animator* effect, double seconds);

public:
    // ---------------------------------------------------------------------
    // UFOs, and the count badges UFOs, jails, time bombs and reapers carry (content/ufos.cpp)
    // ---------------------------------------------------------------------
    struct UfoState {
        int leftUFO = 0;
        int leftUFOMax = 0;
        int leftUFOCountAll = 0;
        int ufoHpMax = 0;
        std::vector<int> ufoEntry;  // colours of the UFOs still to come, front first
        bool isTargetUFO = false;   // the chain being drawn holds a UFO-type ball
        SectorFlags convertibleSectorUFO{};
    };
    UfoState ufos;
    void ResetUFOCount();
    void ChangeUFOGoalCount(int value);
    void CheckCompleteUFOGoal();
    // Damage to a UFO-kind piece (UFO, jail ball, time bomb), one hit point a step: the first at
    // once, the others 0.125 s apart.
    void PlayDamageUFO(Ball* ball, int damageCount);
    void DamageToUFO(Ball* ball, int damage);
    // A blast's (damage 3) or the hammer's (damage 1) strike on a UFO-kind piece: a jailed ball with
    // more than three locks loses a lock, shown on its badge; any other piece takes the damage.
    void StrikeUfoType(Ball* ball, int damage);
    // A UFO from the pool (null, adding nothing, when the pool is empty).
    Ball* CreateUFOBall(int typeIndex);
    // After `delayTime`, the next UFO of the queue falls in from above.
    engine::Sequence PlayCreateUFOBall(double delayTime);
    // First hidden count badge (UFO, jail, time bomb, reaper); 0 when all are shown.
    int GetUfoIndex() const;
    // Shows the count badge of `ball` on it.
    void SetUFOHpTarget(Ball* ball);
    void ChangeUFOHpUI(Ball* ufoBall);
    void ChangeUFOHpUI(Ball* ufoBall, int hp);
    void ResetUFOHpUI(int index);
    void ResetAllUFOHpUI();
    // Every count badge and every reaper colour badge hidden and back under the field.
    void ResetUFOAndJailUI();
    bool IsInConvertibleSectorUFO(int ballNum) const { return IsInConvertibleSector(ballNum, ufos.convertibleSectorUFO); }
    bool IsInConvertibleSectorUFO(const Ball* ball) const { return IsInConvertibleSector(ball, ufos.convertibleSectorUFO); }

private:
    // The UFO-type balls of a resolved chain take their damage; one in a blast area its hit.
    void HitUfosOfChain();
    void HitUfoByBlast(Ball* ball);
    void PlaceUFOs(int count);
    engine::Sequence PlayDamageUFOSteps(BallRef piece, int damageCount, HitCause cause);
    // One damage step; true when it ended the piece (a jail freed, a UFO or time bomb destroyed).
    bool DamageUfoStep(Ball& ball);

public:
    // ---------------------------------------------------------------------
    // Frogs, and the spreading of frogs and ice after a chain (content/frogs.cpp)
    // ---------------------------------------------------------------------
    struct FrogState {
        BallList frogList;
        int leftFrogCount = 0;
        int frogCounter1 = 0;
        int frogCounter2 = 0;
        bool isHitFrog = false;  // a chain or blast hit a frog this turn
        SectorFlags convertibleSectorFrog1{};
        SectorFlags convertibleSectorFrog2{};
        SectorFlags convertibleSectorFrog3{};
    };
    FrogState frogs;
    void ResetFrogTargetCount();
    void ChangeFrogGoalCount(int value);
    void CheckCompleteFrogGoal();
    // After every resolved chain: ice spreads, a water or ice boss counts towards its attack, frogs
    // show their turn and spread.
    void CheckDiffuceBlock();
    void AddAllFrogTurn();
    void DiffuseFrog();
    bool IsInConvertibleSectorFrog1(int ballNum) const { return IsInConvertibleSector(ballNum, frogs.convertibleSectorFrog1); }
    bool IsInConvertibleSectorFrog1(const Ball* ball) const { return IsInConvertibleSector(ball, frogs.convertibleSectorFrog1); }
    bool IsInConvertibleSectorFrog2(int ballNum) const { return IsInConvertibleSector(ballNum, frogs.convertibleSectorFrog2); }
    bool IsInConvertibleSectorFrog2(const Ball* ball) const { return IsInConvertibleSector(ball, frogs.convertibleSectorFrog2); }
    bool IsInConvertibleSectorFrog3(int ballNum) const { return IsInConvertibleSector(ballNum, frogs.convertibleSectorFrog3); }
    bool IsInConvertibleSectorFrog3(const Ball* ball) const { return IsInConvertibleSector(ball, frogs.convertibleSectorFrog3); }

private:
    void PlaceFrogs(std::array<int32_t, 3> counts);
    // One new frog of `kind` next to a ball that can pass it on.
    void SpreadFrog(int kind);
    // `ball` gets a frog of `kind` showing turn picture `turn` that counts for the frog goal; it
    // flies to it from `from` (a frog-covered ball, the water boss) when there is one.
    void CoverWithFrog(Ball* ball, int kind, int turn, Ball* from);

public:
    // ---------------------------------------------------------------------
    // Ice blocks and snow balls (content/ice.cpp)
    // ---------------------------------------------------------------------
    struct IceState {
        BallList iceList;
        int leftIceCount = 0;
        bool isHitIce = false;  // a chain or blast hit an ice block this turn
        SectorFlags convertibleSectorIce1{};
        SectorFlags convertibleSectorIce2{};
        SectorFlags convertibleSectorIce3{};
        SectorFlags convertibleSectorSnowBall{};
    };
    IceState ice;
    void ResetIceTargetCount();
    void ChangeIceGoalCount(int value);
    void CheckCompleteIceGoal();
    // After a chain: the first ice block with a free ball beside it freezes that ball.
    void DiffuseIce();
    // A broken snow ball freezes `count` balls around it a moment later.
    void ChangeRandomStarToIce(Ball* pivotBall, int count);
    // A snow ball from the pool (null, adding nothing, when the pool is empty).
    Ball* CreateSnowBall();
    bool IsInConvertibleSectorIce1(int ballNum) const { return IsInConvertibleSector(ballNum, ice.convertibleSectorIce1); }
    bool IsInConvertibleSectorIce1(const Ball* ball) const { return IsInConvertibleSector(ball, ice.convertibleSectorIce1); }
    bool IsInConvertibleSectorIce2(int ballNum) const { return IsInConvertibleSector(ballNum, ice.convertibleSectorIce2); }
    bool IsInConvertibleSectorIce2(const Ball* ball) const { return IsInConvertibleSector(ball, ice.convertibleSectorIce2); }
    bool IsInConvertibleSectorIce3(int ballNum) const { return IsInConvertibleSector(ballNum, ice.convertibleSectorIce3); }
    bool IsInConvertibleSectorIce3(const Ball* ball) const { return IsInConvertibleSector(ball, ice.convertibleSectorIce3); }
    bool IsInConvertibleSectorSnowBall(int ballNum) const { return IsInConvertibleSector(ballNum, ice.convertibleSectorSnowBall); }
    bool IsInConvertibleSectorSnowBall(const Ball* ball) const { return IsInConvertibleSector(ball, ice.convertibleSectorSnowBall); }

private:
    void PlaceIce(std::array<int32_t, 3> counts);
    engine::Sequence PlayChangeRandomStarToIce(BallRef pivot, engine::Vec2 at, int count);
    // `ball` becomes a one-hit ice block that counts for the ice goal; the ice flies to it from
    // `from` (an ice block, a snow ball, the ice boss) when there is one.
    void FreezeBall(Ball* ball, Ball* from);

public:
    // ---------------------------------------------------------------------
    // Spider webs (content/webs.cpp)
    // ---------------------------------------------------------------------
    struct WebState {
        BallList webList;
        int leftWebCount = 0;
        SectorFlags convertibleSectorSpiderWeb{};
    };
    WebState webs;
    void ResetWebTargetCount();
    void ChangeWebGoalCount(int value);
    void CheckCompleteWebGoal();
    bool IsInConvertibleSectorSpiderWeb(int ballNum) const { return IsInConvertibleSector(ballNum, webs.convertibleSectorSpiderWeb); }
    bool IsInConvertibleSectorSpiderWeb(const Ball* ball) const { return IsInConvertibleSector(ball, webs.convertibleSectorSpiderWeb); }

private:
    void PlaceWebs(std::array<int32_t, 2> counts);
    // A web of `strength` pins `ball`.
    void Spin(Ball& ball, int strength);

public:
    // ---------------------------------------------------------------------
    // Jail balls (content/jails.cpp)
    // ---------------------------------------------------------------------
    struct JailState {
        int leftJailCount = 0;
        int leftJailCountAll = 0;
        std::array<int, 5> jailGoalCounts{};  // jails still to place, per colour
        int lastJailColour = 0;               // the colour of the jail placed last
        SectorFlags convertibleSectorJail{};
    };
    JailState jails;
    void ResetJailTargetCount();
    void ChangeJailGoalCount(int value);
    void CheckCompleteJailGoal();
    // A jailed ball whose strength is down to 3 is set free.
    void FreeJailBall(Ball* ball);
    bool IsInConvertibleSectorJail(int ballNum) const { return IsInConvertibleSector(ballNum, jails.convertibleSectorJail); }
    bool IsInConvertibleSectorJail(const Ball* ball) const { return IsInConvertibleSector(ball, jails.convertibleSectorJail); }

private:
    void PlaceJails(int count, int jailHp);
    void MakeJailBall(Ball* ball, int jailHp);

public:
    // ---------------------------------------------------------------------
    // Reapers (content/reapers.cpp)
    // ---------------------------------------------------------------------
    struct ReaperState {
        BallList reaperList;
        int leftReaperCount = 0;
    };
    ReaperState reapers;
    void ResetReaperTargetCount();
    void ChangeReaperGoalCount(int value);
    void CheckCompleteReaperGoal();
    // Takes the mark of `matchType` off a reaper (one of those still shown, at random, for End) and
    // defeats it when none is left.
    void PlayDamageToReaper(Ball* ball, BallType matchType);
    void DamageToReaper(Ball* ball, BallType matchType);
    // A blast's or the hammer's strike on a reaper: one lock off while it has more than three,
    // then a mark at random.
    void StrikeReaper(Ball* ball);
    // A reaper from the pool (null, adding nothing, when the pool is empty).
    Ball* CreateReaperBall(int reaperIndex, const std::array<bool, 5>& isMarked, int reaperLockCount);
    // First hidden reaper colour badge; 0 when all are shown.
    int GetReaperIndex() const;
    // Shows the colour badge of a reaper on it with the marks of the colours it needs.
    void SetJailBallTarget(Ball* ball, const std::array<bool, 5>& isMarked);
    // Hides one colour badge, or all, back under the field.
    void ResetJailBallUI(int index);
    void ResetAllJailBallUI();
    // Every reaper back to the pool, its badges hidden.
    void ClearAllJail();

private:
    // A reaper in a blast area takes its hit.
    void HitReaperByBlast(Ball* ball);
    engine::Sequence PlayDamageToReaperSteps(BallRef piece, BallType matchType, HitCause cause);
    // The colour badge a reaper shows its marks on; null past the five badges.
    engine::SceneObject* ReaperBadgeOf(const Ball& ball) const;
    void PlaceReapers(int count, const std::array<int32_t, 5>& lockCounts, const std::array<int32_t, 5>& codes);

public:
    // ---------------------------------------------------------------------
    // Time bombs (content/time_bombs.cpp)
    // ---------------------------------------------------------------------
    struct TimeBombState {
        BallList tBombList;
        int leftTimeBombCount = 0;
        int leftTimeBombCountAll = 0;
        std::vector<int> timeBombEntry;  // timer kind and colour of the bombs still to come
        std::array<int, 15> timeBombGoalCounts{};
        std::array<int, 3> bombCountDown{};  // start count of each timer kind
        SectorFlags convertibleSectorTimeBomb1{};
        SectorFlags convertibleSectorTimeBomb2{};
        SectorFlags convertibleSectorTimeBomb3{};
    };
    TimeBombState timeBombs;
    void ResetTimeBombTargetCount();
    void ChangeTimeBombGoalCount(int value);
    void CheckCompleteTimeBombGoal();
    // The next time bomb of the queue falls in from above 0.2 s later, after one was defused.
    void PlayCreateLeftTBombBall();
    // Counts every time bomb down once; true when one exploded.
    bool CountDownTimeBombs();
    // A time bomb from the pool (null, adding nothing, when the pool is empty).
    Ball* CreateTBombBall(int typeIndex, int timeCount);
    bool IsInConvertibleSectorTimeBomb1(int ballNum) const { return IsInConvertibleSector(ballNum, timeBombs.convertibleSectorTimeBomb1); }
    bool IsInConvertibleSectorTimeBomb1(const Ball* ball) const { return IsInConvertibleSector(ball, timeBombs.convertibleSectorTimeBomb1); }
    bool IsInConvertibleSectorTimeBomb2(int ballNum) const { return IsInConvertibleSector(ballNum, timeBombs.convertibleSectorTimeBomb2); }
    bool IsInConvertibleSectorTimeBomb2(const Ball* ball) const { return IsInConvertibleSector(ball, timeBombs.convertibleSectorTimeBomb2); }
    bool IsInConvertibleSectorTimeBomb3(int ballNum) const { return IsInConvertibleSector(ballNum, timeBombs.convertibleSectorTimeBomb3); }
    bool IsInConvertibleSectorTimeBomb3(const Ball* ball) const { return IsInConvertibleSector(ball, timeBombs.convertibleSectorTimeBomb3); }
    // A bomb that reached 0: the attempt is lost, with no continue.
    void LoseByTimeBomb();

private:
    void PlaceTimeBombs(int count);
    engine::Sequence CreateLeftTBombBallAfter(int entry);
    void ShowTimeBombExplosion(Ball* bomb);
    engine::Sequence ReturnTimeBombExplosion(engine::SceneObject* effect);

public:
    // ---------------------------------------------------------------------
    // Drop balls (content/drop_balls.cpp)
    // ---------------------------------------------------------------------
    struct DropState {
        BallList seedBallList;   // drop balls on the field
        BallList seedCheckList;  // those next to the chain being drawn
        int dropGoalCount = 0;
        int dropGoalCountAll = 0;
        int dropGoalCountMax = 0;
        int dropBallCount = 0;   // drop balls brought out in this attempt
        std::string dropEntry;   // the record's drop sizes
    };
    DropState drops;
    // The floor's sensor, on while drop balls are on the field (set with the scene; may be null).
    DropCollisionManager* dropSensor = nullptr;
    void ResetDropTargetCount();
    void ChangeDropGoalCount(int value);
    void CheckCompleteDropGoal();
    // A chain never targets a drop ball: these leave every drop ball as it is.
    void CheckAllAttackSeed();
    void CancelAttackSeed();
    // One drop ball from the pool at the top of the field (null when the pool is empty): a goal
    // drop ball sized by the record and in the column its count gives, or (isForce) one of the
    // given size in a random column.
    Ball* CreateDropBall(bool isForce, bool isForceBig);
    // The drop balls a step starts with: the record's start count (the goal count when it gives
    // none) while the drop goal is open, and the big ones of a ranked drop mode.
    void CreateStartDropBalls(int dropStart);
    void ClearAllSeedBall();
    // The drop sensor at the bottom of the field: a drop ball arrived (it is brought out) or left.
    void OnColEnterDropBall(Ball* ball);
    void OnColExitDropBall(Ball* ball);

private:
    // A ranked drop mode's extra limit for a drop ball brought out at `worldPos`, while it lasts.
    void GiveDropLimitBonus(engine::Vec2 worldPos);
    // The floor's sensor exists exactly while drop balls are on the field.
    void UpdateDropSensor();

public:

    // ---------------------------------------------------------------------
    // The over line: chains of at least a given length (content/over_line.cpp)
    // ---------------------------------------------------------------------
    struct OverLineState {
        int leftOver = 0;
        int overCountLine = 99;  // chain length that counts (99: none)
    };
    OverLineState overLine;
    void ResetOverCount();
    void ChangeOverGoalCount(int value);
    void CheckCompleteOverGoal();

private:
    // A resolved chain that reaches the line counts for the over goal.
    void CountChainOverLine();

public:

    // ---------------------------------------------------------------------
    // Ranked modes (content/ranked_modes.h/.cpp: the seven modes as one table)
    // ---------------------------------------------------------------------
    // What a ranked game's end read and paid, kept for whoever looks at the result.
    struct RankResult {
        bool isShown = false;     // the result popup has opened
        int value = 0;            // the mode's measured value of the game
        int grade = 9;            // of the value: 0 best ... 9
        int record = 0;           // the kept record after the game
        bool isNewRecord = false;
        int gold = 0;             // gold the result paid
    };
    struct RankedState {
        int rushLevel = 1;
        int rushScore = 250;
        RankResult result;
    };
    RankedState ranked;
    static constexpr int kRankTopGradeGold = 1000;  // a new record of grade 0
    static constexpr int kRankNewRecordGold = 100;  // every new record
    static constexpr const char* kPlayFinishRankGame = "PlayFinishRankGame";
    RankGameType GetRankGameType() const { return rankGameType; }
    // What the ranked game's analytics reports at one moment of the game.
    enum class RankMoment { Start, Continue, Clear };
    // Sends the mode's event of that moment; nothing outside a ranked game or for a mode
    // without one.
    void SendRankGameEvent(RankMoment moment);
    // The limit of a ranked game ran out: the caption, then the one continue offer or the result.
    void FinishRankGame();
    engine::Sequence PlayFinishRankGame();
    // The ranked game ends without a continue: the bombs left go off, then the result.
    void GiveUpRankGame();
    // Posts, grades, records and pays the game's result and opens the ranked result popup.
    void PlayRankGameResultEffect();
    // The HUD's ranked values at a stage start: current values 0, the mode's kept bests.
    void ResetRankScoreCountUI();
    void RefreshTargetRankScoreUI();
    void RefreshTargetRankLinkUI();
    void RefreshTargetRankRushUI();
    void RefreshTargetRankComboUI();
    // The result popup's board button: the mode's leaderboard; nothing outside a ranked game.
    void OnClickedShowMyRankButton();

private:
    engine::Sequence ShowRankClearEffect();

public:

    // =====================================================================
    // Lessons (tutorial/): which stage runs which lesson, their scripts, and the rules play
    // follows while a lesson holds control.
    // =====================================================================
    // Starts the lesson of the current stage when it has one; true when the lesson sets the
    // stage up itself in place of the start sequence.
    bool StartTutorialOfStage();
    // The first bomb of the bomb lesson's stage: play stops until the player sets it off.
    void PlayTutorialBomb(Ball* bomb, BombType type);

    // The lesson scripts (tutorial/lesson_scripts.cpp, lesson_guided.cpp, lesson_drops.cpp,
    // lesson_bombs.cpp). Each runs as a sequence of this controller, so a start, a retry or the
    // next mission step drops it with every other.
    engine::Sequence PlayTutorialFirst();
    engine::Sequence PlayTutorial(int index);
    engine::Sequence PlayTutorialSmall(int index);
    engine::Sequence PlayTutorialUFO();
    engine::Sequence PlayTutorialBoss();
    engine::Sequence PlayTutorialForceButton();
    engine::Sequence PlayTutorialReaperFirst();
    engine::Sequence PlayTutorialWebFirst();
    engine::Sequence PlayTutorialJailFirst();
    engine::Sequence PlayTutorialFocus();
    engine::Sequence PlayTutorialBox();
    engine::Sequence CreateTutorialBalls(int count);
    engine::Sequence CreateTutorialUFONBalls(int count);
    // The lessons' buttons: the full-screen button over a panel, the focus box, the button over
    // a bomb the hand points at, and a small panel's close button.
    void OnClickedFocusBoxButton();
    void OnClickedTutoBombButton();
    void OnClickCloseTutorialButton();
    void AddTutorialStep() { ++tutorialStep; }
    
    // How often the lesson scripts look at tutorialStep, in game seconds.
    double delayWait = 0.5;
    // The lesson switches of a stage start: the all-clear lesson of stage 1, the bomb lesson
    // of stage 13, the first bomb and the first rainbow.
    void ResetLessonSwitches();
    // Whether a lesson in control lets `ball` join (or start) the chain.
    bool IsTutorialAllowBall(const Ball* ball) const;
    // Whether a lesson in control lets the released chain count.
    // Whether a lesson in control lets the armed item act on `ball` (it stays armed otherwise).
    bool IsTutorialAllowItem(ItemType item, const Ball& ball) const;
    // Whether the lesson's step lets `ball` join a chain already begun (true outside a lesson).
    bool LessonLetsJoin(const Ball* ball) const;
    // Whether a lesson in control lets the released chain count; a chain that counts moves the
    // lesson on by one.
    bool IsTutorialAllowMatch();
    // While a lesson holds control: whether a long chain still leaves its bomb.
    bool LessonMakesBombs() const;
    // While a lesson holds control: whether a bomb may go off at the lesson's step.
    bool LessonLetsBombGoOff() const;
    // The lesson step at which burst balls come back blue and new balls spawn lower.
    bool IsLessonBlueRefill() const;
    // A press on the jump button while the jump lesson waits for it: moves the lesson on and
    // true (the jump is then free).
    bool PassJumpLessonStep();

private:
    // The pieces the lesson scripts share (tutorial/lesson_scripts.cpp).
    // The live colour balls with these spawn numbers, in that order (a number not found is left out).
    BallRefList LessonBalls(std::initializer_list<int> spawnNumbers) const;
    // Waits, looking every delayWait, until `reached` holds.
    engine::Sequence WaitLessonStep(std::function<bool()> reached);
    // The guided chain: the lesson balls glow and are the ones recommended; until `reached`, the
    // field stays dimmed, the glows come back when no chain is drawn, and the hint never fires.
    void StartGuidedChain(const BallRefList& balls);
    engine::Sequence GuideChain(BallRefList balls, std::function<bool()> reached);
    // Where a ball shows on the lessons' overlay.
    engine::Vec2 LessonUiPoint(const Ball* ball) const;
    // The hand sweeping from one ball to another.
    void SweepHandBetween(Ball* from, Ball* to, double seconds);
    // The shared end of the web and jail lessons.
    engine::Sequence PlayGuidedFirstChain(int step, int smallPanel, bool showDesc, BallRefList balls, Ball* handFrom);
    // The lesson gives the stage back: the dark overlay off and ready/go (1 s of ready in a timed
    // stage); a turn stage is playable at once, a timed one when the ready is over.
    engine::Sequence PlayLessonReadyGo(double readyTime);
    // The hand bobs on the first live bomb of the ball list each time the step passes, until the
    // step reaches `last`.
    engine::Sequence PointHandAtBombs(int last);
    Ball* FirstLiveBomb() const;
    // The bombs a lesson hands out, dropped side by side from above the field: (x, size) each.
    void DropLessonBombs(std::initializer_list<std::pair<float, BombType>> bombs);
    // The bomb lesson's wait for the player to set the bomb off (steps 81 -> 82, 121 -> 122).
    engine::Sequence WaitBombTouched(BallRef bomb, int step);
    // The field brightens and the hand taps the lesson's bomb (when it is still there); the
    // panel's picture and words go, and only the bomb takes the tap.
    void PointHandAtLessonBomb(Ball* bomb);
    // The bomb goes off, the lesson's overlay goes and play is the player's again.
    void SetOffLessonBomb(BallRef bomb);
    void EndBombLesson(BallRef bomb);
    // The UFO and boss lessons deal their own field: the stage is set up afresh, with the mission
    // marks, the jump button and the items off, and the lesson holds control from `step`.
    void BeginScriptedLesson(int step);
    engine::Sequence PlayTutorialBombSteps(BallRef bomb);

public:
    bool isTutorialMission = false;  // a lesson holds control
    bool isTutoAllClear = false;     // stage 1: 24 balls of any colour
    bool isTutoBomb = false;         // stage 13 until its bomb lesson has run
    bool isFirstTutoBomb = false;
    bool isFirstTutoRainbow = false;
    int tutorialStep = 0;
    int tutoBombCount = 1;

    // =====================================================================
    // State. Scene elements are set with the scene (play_scene_builder).
    // =====================================================================

    // Random source.
    engine::Random rand{0};

    // Object pools.
    engine::ObjectPool<Ball>* ballPool = nullptr;
    engine::ObjectPool<BallDestroyEffect>* sparkPool = nullptr;
    EffectPool* touchPool = nullptr;
    EffectPool* bombSPool = nullptr;
    EffectPool* bombMPool = nullptr;
    EffectPool* bombLPool = nullptr;
    EffectPool* bombXLPool = nullptr;
    EffectPool* rockHitEffectPool = nullptr;
    EffectPool* seedHitEffectPool = nullptr;

    // Active-effect stacks.
    std::vector<BallDestroyEffect*> destroyEffectList;
    EffectStack touchEffectList;
    EffectStack bombSEffectList;
    EffectStack bombMEffectList;
    EffectStack bombLEffectList;
    EffectStack bombXLEffectList;
    EffectStack rockHitEffectList;
    EffectStack seedHitEffectList;

    // Ball collections.
    BallList ballList;
    BallList checkList;
    BallList recommandList;
    BallList recommandListTemp;
    BallStack deadList;
    BallRefList bombList;  // top = back; held by deal: bombs wait here across the blasts before them
    std::vector<Wall*> wallList;
    std::vector<engine::SceneObject*> seedList;

    // Stage description.
    LimitType limitType = LimitType::Turn;
    MapType mapType = MapType::End;
    GoalSet goalTypes;
    RankGameType rankGameType = RankGameType::End;
    int missionStep = 0;
    int missionStepMax = 0;

    // Play flags.
    bool isGameMode = false;
    bool isPlayable = false;
    bool isTouched = false;
    bool isStageClear = false;
    bool isBombPlaying = false;
    bool isDestroyPlaying = false;
    bool isWaitGameOver = false;
    bool isWaitTurnDelay = false;
    bool isWarning = false;
    bool isUseItemMode = false;
    ItemType itemType = ItemType::End;
    bool isEnableRebornBall = true;
    bool isComboMode = false;
    bool isSelectBlack = false;
    bool isNewStageClear = false;
    bool isOpenNextStage = false;
    bool isDebugMode = false;

    // Counters and values: limits.
    int leftTurn = 0;
    int leftTime = 0;
    // Hints.
    int autoFindTime = 0;
    int autoFindTimeMax = 0;
    int findMatchDelay = 20;
    float shuffleGaugeValue = 0.0f;
    // Spawning and colour mix.
    int ballCreateCount = 1;
    int ballTypePerSum = 0;
    std::array<int, 5> ballTypePerList{};
    std::array<int, 5> ballTypeNumList{};
    int totalBallCount = 0;
    BallType lastBallType = BallType::Yellow;
    // Chains.
    int matchSuccessCount = DataMaster::matchSuccessCount;
    int matchCheckCount = 0;
    int matchDamageCount = 0;
    int maxLinkCount = 0;
    int rescueStarCount = 0;
    // Combos and sound alternation.
    int comboCount = 0;
    int comboCountTemp = 0;
    int comboTimeCounter = 0;
    int comboTimeMax = 0;
    int seCount = 0;
    // Score and result.
    int getCoin = 0;
    int retryCount = 0;
    int failCount = 0;
    int totalFailCount = 0;
    // Items used in this attempt (item1UseCount ... item6UseCount): one count per ItemType,
    // then the shuffle's.
    static constexpr int kUsedItemKinds = ToInt(ItemType::End) + 1;
    std::array<int, kUsedItemKinds> itemUseCounts{};
    // Bombs.
    BombType selectBomb = BombType::End;
    // Touch.
    Ball* touchBall = nullptr;
    Ball* lastCheckBall = nullptr;
    engine::Vec2 clickPos;

    // Scene elements.
    engine::SceneObject* objField = nullptr;  // parent of every ball: local positions are field positions
    engine::SceneObject* objPhysicFrames = nullptr;
    engine::SceneObject* objBG1Frame = nullptr;
    engine::SceneObject* objBG2Frame = nullptr;
    engine::SceneObject* objBG3Frame = nullptr;
    engine::SceneObject* objMissionClearEffect = nullptr;
    engine::SceneObject* objTouchBlockInvisibleFrame = nullptr;
    engine::SceneObject* objTouchBlockBlackFrame = nullptr;
    engine::SceneObject* objTutoboxButton = nullptr;
    engine::SceneObject* objTutoFrameButton = nullptr;
    engine::SceneObject* objAllClearBlock = nullptr;
    engine::SceneObject* objAllClearBlockTop = nullptr;
    engine::SceneObject* objWall = nullptr;  // the wall template
    engine::SceneObject* objShuffleGauge = nullptr;
    std::vector<engine::SceneObject*> objImageUFOHps;     // count badges of UFOs, jails, time bombs, reapers
    std::vector<engine::SceneObject*> objImageJailBalls;  // colour badges of reapers
    engine::Animator* aniHitBoss = nullptr;
    engine::Animator* aniBombDestroy = nullptr;
    engine::Animator* aniHitBossBomb = nullptr;
    engine::Animator* aniSelectBlack = nullptr;
    berrova::Bomb* bombSArea = nullptr;
    berrova::Bomb* bombMArea = nullptr;
    berrova::Bomb* bombLArea = nullptr;
    berrova::Bomb* bombXLArea = nullptr;

private:
    // --- Limits and the end of a stage.
    void TickHintTimer();
    void RecheckHint();
    void BlinkOnClock();
    void StartWaitCheckGameOver();
    void SendItemUseEvents();
    Ball* PickStageClearBombTarget();
    engine::Sequence PlayNextStage(double wait);
    bool isContinueOffered = false;

    // --- Walls.
    struct WallDeleter {
        void operator()(Wall* wall) const;
    };
    std::vector<std::unique_ptr<Wall, WallDeleter>> wallPieces_;

    // Removes `ball` from every obstacle register (a ball that leaves the field).
    void ForgetBall(Ball* ball);
    // The obstacle and chain registers that hold balls besides ballList.
    std::array<BallList*, 13> BallRegisters();
    // Empties the field of balls, walls, seeds, jails and the boss.
    void ClearField();
    // Steps of one touch: the finger on a live ball, dragging back, adding a ball, the release.
    void TouchBallDown(UIManager& ui);
    void DragBack();
    void ExtendChain(Ball* ball);
    void ReleaseTouch();
    void ReturnEffects(EffectStack& stack, EffectPool* pool);

    engine::Scene* scene_;
    PlayOutsideCalls outside_;
};

}  // namespace berrova
