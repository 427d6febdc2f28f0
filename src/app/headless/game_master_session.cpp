/*
 * Runs one stage of the real game for a headless caller and turns what happens in it into trace
 * events and plain snapshots. Start builds the play session and hangs handlers on its PlayEvents;
 * from then on RunFrame advances the game one frame at a time, and TakeEvents hands over what has
 * gathered. The handlers and RunFrame append to one shared event list, while goals and the lesson
 * are found by comparing this frame's reading with the last one. Touches and button presses go in
 * through the scene's own input and click targets. Before a successful Start there is no scene or
 * game master, so the methods check for null and answer with empty or zero values.
 */
#include "app/headless/game_master_session.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "app/headless/headless_main.h"
#include "engine/main_loop.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/ui_widgets.h"
#include "hud/ui_manager.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/link_rule.h"
#include "play/play_events.h"
#include "profile/player_info_manager.h"
#include "scene/play_session.h"

namespace berrova::headless {
namespace {

// Like the two builders below, it sets the kind together with the one member that belongs to it; a
// reader of the event should look only at the member its kind names.
TraceEvent FromChain(const ChainResolved& resolved) {
    TraceEvent event;
    event.kind = TraceEvent::Kind::Chain;
    event.chain = ChainTrace{resolved.balls, resolved.kind, resolved.score, resolved.bomb, resolved.grade};
    return event;
}

// `broughtOut` is the running total with this ball included, since the event itself carries no
// count.
TraceEvent FromDrop(const DropBroughtOut& out, int broughtOut) {
    TraceEvent event;
    event.kind = TraceEvent::Kind::Drop;
    event.drop = DropTrace{out.position, out.left, broughtOut};
    return event;
}

TraceEvent FromBomb(const BombBlasted& blasted) {
    TraceEvent event;
    event.kind = TraceEvent::Kind::Bomb;
    event.bomb = BombTrace{blasted.ball, blasted.type, blasted.hit};
    return event;
}

// Hit points count as a cover on colour balls only. The boss ball also uses hp, for its shield,
// and must not read as covered because of it.
bool IsCovered(const Ball& ball) {
    return (ball.IsColorBall() && ball.hp > 0) || ball.isCoverWeb || ball.isCoverFrog || ball.isIceBall;
}


// The goal readers write into the vector they are given, which keeps its capacity from frame
// to frame: reading the goals every frame allocates nothing once the counts have been read once.
template <size_t N>
void ListOf(const std::array<int, N>& values, std::vector<int>& out) {
    out.assign(values.begin(), values.end());
}

// Live balls of each colour the clear-all goal lists; 0 for the colours it does not list.
void ColoursToClear(const GameMaster& gm, std::vector<int>& left) {
    // The list is indexed by colour, so unlisted colours keep their place as 0. With goal counts
    // {5, 0, 3} and live balls of two, four and one of those colours, the result is {2, 0, 1}: the
    // balls on the field are counted, not the goal numbers.
    left.assign(gm.clearStarGoalCounts.size(), 0);
    for (const Ball* ball : gm.ballList) {
        if (!IsLive(ball) || !DataMaster::IsColor(ball->ballType)) continue;
        const auto colour = static_cast<size_t>(ball->ballType);
        if (gm.clearStarGoalCounts[colour] > 0) ++left[colour];
    }
}

// Writes what is left of one goal, replacing the old content of `out`. The length depends on the
// kind: one number for most, a number per entry for the star, special and clear-all goals, and two
// for the boss. Compare readings of the same kind only.
void LeftOf(const GameMaster& gm, DataMaster::GoalType kind, std::vector<int>& out) {
    using GoalType = DataMaster::GoalType;
    switch (kind) {
        case GoalType::Star:
            // In this tutorial mode the star goal is one total instead of a count per colour, so
            // the list has a single entry.
            if (gm.isTutoAllClear) return out.assign({gm.clearAllStarGoalCount});
            return ListOf(gm.starGoalCounts, out);
        case GoalType::Special: return ListOf(gm.bombGoalCounts, out);
        // The cleared flag wins over the arithmetic, and the difference is held at 0. With a goal
        // of 1000, a score of 400 leaves 600 and a score of 1200 leaves 0, not -200.
        case GoalType::Score: return out.assign({gm.isClearScoreGoal ? 0 : std::max(gm.scoreGoal - gm.Score(), 0)});
        // Both numbers are needed: a hit that takes hit points without finishing the boss changes
        // only the second, and would go unnoticed with the first alone.
        case GoalType::Boss: return out.assign({gm.boss.leftBoss, gm.boss.bossHp});
        case GoalType::Rock: return out.assign({gm.rocks.rockGoalCount});
        case GoalType::Jelly: return out.assign({gm.jelly.jellyGoalCount});
        case GoalType::Drop: return out.assign({gm.drops.dropGoalCount});
        case GoalType::UFO: return out.assign({gm.ufos.leftUFO});
        case GoalType::Over: return out.assign({gm.overLine.leftOver});
        case GoalType::ClearAllStar: return ColoursToClear(gm, out);
        case GoalType::Combo:
            // Once the flag is set this reads 0 whatever comboCount is afterwards. Until then a
            // target of 5 with a combo of 3 leaves 2.
            return out.assign({gm.isClearComboGoal ? 0 : std::max(gm.comboGoalCountMax - gm.comboCount, 0)});
        case GoalType::Frog: return out.assign({gm.frogs.leftFrogCount});
        case GoalType::Ice: return out.assign({gm.ice.leftIceCount});
        case GoalType::SpiderWeb: return out.assign({gm.webs.leftWebCount});
        case GoalType::Jail: return out.assign({gm.jails.leftJailCount});
        case GoalType::Reaper: return out.assign({gm.reapers.leftReaperCount});
        case GoalType::TimeBomb: return out.assign({gm.timeBombs.leftTimeBombCount});
        case GoalType::Bat: return out.assign({gm.rocks.batGoalCount});
        case GoalType::Ghost: return out.assign({gm.rocks.ghostGoalCount});
        // There is no default label, so a compiler that checks enum switches can point out a goal
        // kind added later without a case here.
        case GoalType::End: break;
    }
    return out.assign({});
}

// The flag is read from the game master and not worked out from the counts, so a goal is cleared
// here exactly when the game says so. A new goal kind needs a case both here and in LeftOf.
bool ClearedFlagOf(const GameMaster& gm, DataMaster::GoalType kind) {
    using GoalType = DataMaster::GoalType;
    switch (kind) {
        case GoalType::Star: return gm.isClearStarGoal;
        case GoalType::Special: return gm.isClearSpecialGoal;
        case GoalType::Score: return gm.isClearScoreGoal;
        case GoalType::Boss: return gm.isClearBossGoal;
        case GoalType::Rock: return gm.isClearRockGoal;
        case GoalType::Jelly: return gm.isClearJellyGoal;
        case GoalType::Drop: return gm.isClearDropGoal;
        case GoalType::UFO: return gm.isClearUFOGoal;
        case GoalType::Over: return gm.isClearOverGoal;
        case GoalType::ClearAllStar: return gm.isClearAllStarGoal;
        case GoalType::Combo: return gm.isClearComboGoal;
        case GoalType::Frog: return gm.isClearFrogGoal;
        case GoalType::Ice: return gm.isClearIceGoal;
        case GoalType::SpiderWeb: return gm.isClearWebGoal;
        case GoalType::Jail: return gm.isClearJailGoal;
        case GoalType::Reaper: return gm.isClearReaperGoal;
        case GoalType::TimeBomb: return gm.isClearTimeBombGoal;
        case GoalType::Bat: return gm.isClearBatGoal;
        case GoalType::Ghost: return gm.isClearGhostGoal;
        case GoalType::End: break;
    }
    // Reached by End, which is no goal and so leaves nothing to clear.
    return true;
}

// Reads the goals into `snapshot`, reusing what it holds from the last frame.
void ReadGoals(const GameMaster& gm, GoalSnapshot& snapshot) {
    snapshot.step = gm.missionStep;
    snapshot.of = gm.missionStepMax;
    // Resizing keeps the entries that remain, along with the capacity of their `left` vectors;
    // clearing and refilling would throw that away each frame. The loop below relies on Count()
    // matching the number of kinds it walks over.
    snapshot.counts.resize(static_cast<size_t>(gm.goalTypes.Count()));
    size_t i = 0;
    for (const DataMaster::GoalType kind : gm.goalTypes) {
        GoalCount& count = snapshot.counts[i++];
        count.kind = kind;
        LeftOf(gm, kind, count.left);
        count.cleared = ClearedFlagOf(gm, kind);
    }
}

}  // namespace

// Members are destroyed in reverse order, so `session` goes first while the event list its
// handlers write to still exists. Keep `session` last when adding a member that a handler touches.
struct GameMasterSession::Parts {
    std::filesystem::path dataDir;
    std::filesystem::path stageTableFile;
    // Not owned. It must still be valid when Start passes it on; null means the stage table file
    // is used.
    const DBManager* parsedTable = nullptr;
    std::vector<TraceEvent> events;  // before the session: it reports into this until it ends
    GoalTracker goals;
    GoalSnapshot reading;  // this frame's goals, kept for its capacity
    int continues = 0;  // the most continues the attempt has counted (giving up resets the count)
    int dropsOut = 0;   // drop balls brought out so far
    // Stays empty until a lesson is first reported, which is how RunFrame tells a stage that has
    // had no lesson so far.
    std::optional<LessonTrace> lesson;  // the lesson as the last frame left it
    PlaySession session;

    engine::Scene* scene() const { return session.scene(); }
};

GameMasterSession::GameMasterSession(std::filesystem::path dataDir, std::filesystem::path stageTableFile,
                                     const DBManager* parsedTable)
    : parts_(std::make_unique<Parts>()) {
    parts_->dataDir = std::move(dataDir);
    parts_->stageTableFile = std::move(stageTableFile);
    parts_->parsedTable = parsedTable;
}

// Defined here because unique_ptr can destroy Parts only where the type is complete, and the
// header merely declares it.
GameMasterSession::~GameMasterSession() = default;

std::filesystem::path GameMasterSession::DefaultStageTable() { return PlaySession::DefaultStageTable(); }

// Passes the stored paths and table on with the stage and seed, and returns the session's own
// verdict and error text. The handlers capture `this`, which holds because the session they serve
// belongs to this object and the object can be neither copied nor moved.
bool GameMasterSession::Start(int stage, uint64_t seed, std::string& error) {
    PlaySessionOptions options;
    options.dataDir = parts_->dataDir;
    options.stageTableFile = parts_->stageTableFile;
    options.stageTable = parts_->parsedTable;
    options.stage = stage;
    options.seed = seed;
    // The handlers only append to the event list and leave the game state alone, so listening does
    // not change how the stage plays. Within a frame the list keeps the order in which play
    // reported things.
    options.beforeStart = [this](engine::Scene& scene) {
        PlayEvents& events = scene.Emplace<PlayEvents>();
        events.onChainResolved = [this](const ChainResolved& resolved) { parts_->events.push_back(FromChain(resolved)); };
        events.onBombBlasted = [this](const BombBlasted& blasted) { parts_->events.push_back(FromBomb(blasted)); };
        events.onPieceHit = [this](const PieceHit& hit) {
            TraceEvent event;
            event.kind = TraceEvent::Kind::Hit;
            event.hit = hit;
            parts_->events.push_back(std::move(event));
        };
        events.onPieceChange = [this](const PieceChange& change) {
            TraceEvent event;
            event.kind = TraceEvent::Kind::Change;
            event.change = change;
            parts_->events.push_back(std::move(event));
        };
        events.onDropBroughtOut = [this](const DropBroughtOut& out) {
            // The count goes up before it is used, so the first ball brought out reports 1 and the
            // third reports 3.
            parts_->events.push_back(FromDrop(out, ++parts_->dropsOut));
        };
        events.onItem = [this](const ItemReport& report) {
            TraceEvent event;
            event.kind = TraceEvent::Kind::Item;
            event.item = report;
            parts_->events.push_back(std::move(event));
        };
    };
    return parts_->session.Start(options, error);
}

// Advances the game by one frame of fixed length, then looks at the state the frame left behind.
// Events come out in that order: first what play reported during the frame, then a lesson change,
// then goal progress.
void GameMasterSession::RunFrame() {
    engine::MainLoop* loop = parts_->session.loop();
    if (loop == nullptr) return;
    loop->RunFrame(engine::MainLoop::kDefaultFrameSeconds);
    const GameMaster* gm = parts_->session.gameMaster();
    if (gm == nullptr) return;
    // If retryCount goes from 2 back to 0 on giving up, the stored value stays 2.
    parts_->continues = std::max(parts_->continues, gm->retryCount);
    const UIManager* ui = parts_->scene()->Find<UIManager>();
    LessonTrace lesson{gm->tutorialStep, gm->isTutorialMission, ui != nullptr ? ui->LessonPanelShown() : -1,
                       ui != nullptr && ui->IsLessonPanelSmall()};
    // Without a panel its size means nothing. Setting it to false keeps a leftover size from
    // counting as a change.
    if (lesson.panel < 0) lesson.small = false;
    // The comparison is with the last lesson reported, so a lesson that stands still for many
    // frames gives one event.
    const bool changed = !parts_->lesson || parts_->lesson->step != lesson.step ||
                         parts_->lesson->control != lesson.control || parts_->lesson->panel != lesson.panel ||
                         parts_->lesson->small != lesson.small;
    // A stage without a lesson says nothing of lessons.
    if (changed && (parts_->lesson || lesson.step != 0 || lesson.control || lesson.panel >= 0)) {
        // A first reading of step 0, no control and panel -1 never gets here and leaves the stored
        // lesson empty. After a step 1 has been reported, a return to those same values does get
        // here, so the trace also shows the lesson ending.
        TraceEvent event;
        event.kind = TraceEvent::Kind::Lesson;
        event.lesson = lesson;
        parts_->events.push_back(std::move(event));
        parts_->lesson = lesson;
    }
    // The goals are read after the frame has run, so the progress found below belongs to this
    // frame and follows the hits and chains that caused it.
    ReadGoals(*gm, parts_->reading);
    for (ProgressEvent& progress : parts_->goals.Observe(parts_->reading, gm->isPlayable)) {
        TraceEvent event;
        event.kind = TraceEvent::Kind::Progress;
        event.progress = std::move(progress);
        parts_->events.push_back(std::move(event));
    }
}

int64_t GameMasterSession::FixedStepCount() const {
    return parts_->scene() ? parts_->scene()->GetClock().fixedStepCount : 0;
}

double GameMasterSession::GameTime() const { return parts_->scene() ? parts_->scene()->GetClock().gameTime : 0.0; }

void GameMasterSession::TouchDown(engine::Vec2 world) {
    // Callers think in field positions while the input takes screen positions, so the point goes
    // through the camera as it stands at this call. TouchMove does the same.
    if (!parts_->scene()) return;
    parts_->scene()->GetInput().Begin(parts_->scene()->GetCamera().WorldToScreen(world));
}

void GameMasterSession::TouchMove(engine::Vec2 world) {
    if (!parts_->scene()) return;
    parts_->scene()->GetInput().Move(parts_->scene()->GetCamera().WorldToScreen(world));
}

void GameMasterSession::TouchUp() {
    if (parts_->scene()) parts_->scene()->GetInput().End();
}

// Builds a fresh list at each call. Moves name balls by their index in such a list, so a move must
// be carried out against the list it was chosen from, not one taken later.
std::vector<BallView> GameMasterSession::LiveBalls() const {
    std::vector<BallView> balls;
    const GameMaster* gm = parts_->session.gameMaster();
    if (gm == nullptr) return balls;
    // Drop balls and reapers are not of the field's list, but they are on the field: they come last.
    std::vector<const Ball*> pieces(gm->ballList.begin(), gm->ballList.end());
    pieces.insert(pieces.end(), gm->reapers.reaperList.begin(), gm->reapers.reaperList.end());
    pieces.insert(pieces.end(), gm->drops.seedBallList.begin(), gm->drops.seedBallList.end());
    for (const Ball* ball : pieces) {
        if (!IsLive(ball)) continue;
        BallView view;
        view.num = ball->ballNum;
        view.kind = ball->ballType;
        // The colour comes from the link rule's view of the ball and not from its type, so it
        // agrees with `link` below.
        view.colour = LinkPieceOf(*ball).colour;
        view.local = ball->LocalPosition();
        view.world = ball->WorldPosition();
        view.hp = ball->hp;
        view.locks = ball->lockCount;
        // bombType is passed on as a bomb only for real bombs, since the boss ball uses the same
        // field for its shield.
        view.bomb = ball->ballType == DataMaster::BallType::Bomb ? ball->bombType : DataMaster::BombType::End;
        view.covered = IsCovered(*ball);
        view.marked = ball->isMarked;
        view.reaper = ball->isReaperBall;
        // The recommended list counts only during a tutorial mission; elsewhere the flag is false
        // even if the ball is in the list.
        view.recommended = gm->isTutorialMission && std::find(gm->recommandList.begin(), gm->recommandList.end(), ball) !=
                                                          gm->recommandList.end();
        // Outside a tutorial mission every ball is allowed, and the lesson is not asked.
        view.lessonAllows = !gm->isTutorialMission || gm->LessonLetsJoin(ball);
        view.link = LinkPieceOf(*ball);
        view.piece = PieceOf(*ball);
        view.timeCount = ball->timeCount;
        view.frogType = ball->isCoverFrog ? ball->frogType : 0;
        view.reaperLocks = ball->reaperLockCount;
        if (view.piece == PieceKind::Boss) {
            // The boss's health is kept by the game master's boss part. The ball's own hp stands
            // for the shield, which is why the next line reports a shield only while that hp is
            // above 0.
            view.bossHp = gm->boss.bossHp;
            view.shield = ball->hp > 0 ? ball->bombType : DataMaster::BombType::End;
            view.targeted = gm->boss.isTargetBoss;
        } else {
            // Pieces other than the boss have no flag of their own for this; being in the rock
            // check list is what marks them as targeted.
            view.targeted = std::find(gm->rocks.rockCheckList.begin(), gm->rocks.rockCheckList.end(), ball) !=
                            gm->rocks.rockCheckList.end();
        }
        balls.push_back(view);
    }
    return balls;
}

// Leaves an empty list behind, so each event is handed out once.
std::vector<TraceEvent> GameMasterSession::TakeEvents() { return std::exchange(parts_->events, {}); }

FinalView GameMasterSession::Final() const {
    FinalView view;
    if (const GameMaster* gm = parts_->session.gameMaster()) {
        view.score = gm->Score();
        view.leftTurn = gm->leftTurn;
        view.leftTime = gm->leftTime;
        view.comboCount = gm->comboCount;
        view.maxLinkCount = gm->maxLinkCount;
    }
    return view;
}

PlayState GameMasterSession::State() const {
    PlayState state;
    const GameMaster* gm = parts_->session.gameMaster();
    engine::Scene* scene = parts_->scene();
    if (gm == nullptr || scene == nullptr) return state;
    const UIManager* ui = scene->Find<UIManager>();
    // Both flags must hold; either one alone does not open the field.
    state.playable = gm->isPlayable && gm->isGameMode;
    // Any one of these keeps the field from being at rest, a finger still down included.
    // isStageClear is among them and stays set on a won stage, so a caller should look at `ended`
    // before waiting for `busy` to fall.
    state.busy = gm->isBombPlaying || gm->isDestroyPlaying || gm->isWaitGameOver || gm->isWaitTurnDelay ||
                 gm->isStageClear || gm->isTouched;
    state.continueOffered = ui != nullptr && (ui->IsActivedContinuePopup() || ui->IsActivedRankContinuePopup());
    state.onClock = gm->limitType == DataMaster::LimitType::Time;

    ResultView& result = state.result;
    const bool isRanked = gm->rankGameType != DataMaster::RankGameType::End;
    state.rankedOnClock = isRanked && gm->limitType == DataMaster::LimitType::Time;
    // The won stage's result turns the clocks off with the stage still marked as cleared.
    result.won = !isRanked && gm->isStageClear && !gm->isGameMode;
    const GameMaster::RankResult& rank = gm->ranked.result;
    // There are three ways to end: a win, the game over popup, or a ranked result on show. An
    // offered continue is none of them, so the caller has to answer it first.
    result.ended = result.won || (ui != nullptr && ui->IsActivedGameOverPopup()) || (isRanked && rank.isShown);
    if (isRanked && rank.isShown) {
        result.ranked = RankedView{gm->rankGameType, rank.value, rank.grade, rank.record, rank.isNewRecord, rank.gold};
    }
    const PlayerInfoManager* profile = scene->Find<PlayerInfoManager>();
    result.stars = result.won && profile != nullptr ? profile->StageStars(gm->StageNum()) : 0;
    result.coins = gm->getCoin;
    // Seconds on a stage against the clock, otherwise turns; `onClock` tells which.
    result.limitLeft = gm->limitType == DataMaster::LimitType::Time ? gm->leftTime : gm->leftTurn;
    // The stored maximum is brought up to date only by RunFrame, so the live count is included for
    // a continue taken since the last frame.
    result.continues = std::max(parts_->continues, gm->retryCount);
    return state;
}

// Returns the last reading the tracker was given, taken at the end of a frame, so a change made
// between frames shows only after the next RunFrame. Empty before the first reading.
GoalSnapshot GameMasterSession::Goals() const {
    if (const std::optional<GoalSnapshot>& current = parts_->goals.Current()) return *current;
    return {};
}

void GameMasterSession::GiveUp() {
    if (GameMaster* gm = parts_->session.gameMaster()) gm->OnClickedGiveUpButton();
}

void GameMasterSession::Continue() {
    if (GameMaster* gm = parts_->session.gameMaster()) gm->Continue(false);
}

void GameMasterSession::Jump() {
    if (GameMaster* gm = parts_->session.gameMaster()) gm->OnClickedAddForceButton(true);
}

bool GameMasterSession::Press(const std::string& name) {
    engine::Scene* scene = parts_->scene();
    if (scene == nullptr) return false;
    return PressShown(engine::FindActiveButton(scene->Root(), name));
}

// True means a tap was made at the button's place, not that this button received it. If a popup's
// button covers it, that one is clicked and the answer is still true; the same goes when nothing
// there takes the tap.
bool GameMasterSession::PressShown(engine::SceneObject* button) {
    engine::Scene* scene = parts_->scene();
    if (scene == nullptr || button == nullptr || button->button() == nullptr || !button->IsActiveInHierarchy()) {
        return false;
    }
    // A tap where the button shows: what lies over it (a panel, a popup) takes it instead.
    if (engine::SceneObject* target = engine::FindClickTarget(scene->Root(), engine::ButtonCentre(*button))) {
        target->button()->Click();
    }
    return true;
}

// The item type is given only in use-item mode; otherwise the answer is End, whatever itemType
// holds.
DataMaster::ItemType GameMasterSession::ArmedItem() const {
    const GameMaster* gm = parts_->session.gameMaster();
    return gm != nullptr && gm->isUseItemMode ? gm->itemType : DataMaster::ItemType::End;
}

// The array index is the ItemType value, so the items with buttons must keep the values from 0 up
// to ItemButtonCount - 1. Without a profile each count is 0.
std::array<int, DataMaster::ItemButtonCount> GameMasterSession::ItemStock() const {
    std::array<int, DataMaster::ItemButtonCount> stock{};
    if (const PlayerInfoManager* profile = parts_->session.profile()) {
        for (int i = 0; i < DataMaster::ItemButtonCount; ++i) {
            stock[static_cast<size_t>(i)] = profile->ItemCount(static_cast<DataMaster::ItemType>(i));
        }
    }
    return stock;
}

void GameMasterSession::SetItemStock(int count) {
    PlayerInfoManager* profile = parts_->session.profile();
    if (profile == nullptr) return;
    for (int i = 0; i < DataMaster::ItemButtonCount; ++i) profile->SetItemCount(static_cast<DataMaster::ItemType>(i), count);
    // Comes after the loop so that the count texts are reset with the new stock already in the
    // profile.
    if (GameMaster* gm = parts_->session.gameMaster()) gm->ResetItemCountText();
}

// Makes at most one tap per call and stops at the first button that is shown, so a lesson with
// several things to press is worked through over several frames. False means there was nothing to
// press.
bool GameMasterSession::AnswerLesson() {
    GameMaster* gm = parts_->session.gameMaster();
    if (gm == nullptr) return false;
    // The bot asks every frame, so the lesson's buttons are looked at where they are rather than
    // searched for by name over the whole scene: the tap anywhere, then the focus box, then the
    // bomb the hand points at (it rides on the lesson's frame, beside the tap-anywhere button).
    engine::SceneObject* frameButton = gm->objTutoFrameButton;
    if (PressShown(frameButton) || PressShown(gm->objTutoboxButton)) return true;
    // The search by name starts at the frame button's parent, a small part of the scene, and is
    // skipped while that parent is hidden.
    if (engine::SceneObject* frame = frameButton != nullptr ? frameButton->parent() : nullptr;
        frame != nullptr && frame->IsActiveInHierarchy()) {
        static const std::string kHandButton = "objTutoFocusHandFrame";
        if (PressShown(engine::FindActiveButton(*frame, kHandButton))) return true;
    }
    // The jump lesson waits for the jump button, which it lifts over its overlay.
    static const std::string kJumpButton = "buttonForce";
    // The two checks come first because Press searches the whole scene by name. At step 7, for
    // example, the answer is false without any search.
    return gm->isTutorialMission && gm->tutorialStep == 8 && Press(kJumpButton);
}

// The factory only builds the session; the caller still has to call Start, which is where a
// failure to set up the stage is reported. The error text passed to the factory is left untouched.
GameFactory DefaultGameFactory() {
    return [](const std::filesystem::path& dataDir, std::string&) -> std::unique_ptr<HeadlessGame> {
        return std::make_unique<GameMasterSession>(dataDir, GameMasterSession::DefaultStageTable());
    };
}

}  // namespace berrova::headless
