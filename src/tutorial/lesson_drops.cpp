// GameMaster: the UFO and boss lessons of stages 8 and 12, which set the field up themselves with
// scripted drops, and the bombs those lessons hand the player.
#include <initializer_list>
#include <utility>

#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

namespace {

// Scripted drops fall in from this height side by side. A ball is 0.78 across: closer than that
// they would start overlapping and the physics would scatter them over the floor, too far apart
// to link.
constexpr float kDropHeight = 4.0f;
constexpr float kDropSpacing = 0.8f;
constexpr int kLessonScoreBonus = 3000;
constexpr int kBossLessonHp = 30;

}  // namespace

// Drops one yellow ball per frame, from left to right. The halving is in whole numbers: 7 balls
// run from -2.4 to 2.4, while an even count leans left, 4 balls running from -1.6 to 0.8.
engine::Sequence GameMaster::CreateTutorialBalls(int count) {
    float x = -kDropSpacing * static_cast<float>(count / 2);
    for (int i = 0; i < count; ++i) {
        if (Ball* ball = CreateTypeBall(BallType::Yellow)) {
            ball->SetLocalPosition({x, kDropHeight});
            ballList.push_back(ball);
        }
        // Moves on even when no ball was made, so the others keep their places.
        x += kDropSpacing;
        co_await engine::NextFrame();
    }
}

// Drops a row of yellow balls with one UFO in it. For 3 the balls land at -1.6, -0.8 and 0 and the
// UFO follows at 0.8; for 4 the UFO takes the middle at 0, with two balls on each side. Other
// counts get no UFO, and the sequence then ends at the null check.
engine::Sequence GameMaster::CreateTutorialUFONBalls(int count) {
    float x = -kDropSpacing * static_cast<float>((count + 1) / 2);
    BallRef ufo;
    // Captures x and ufo by reference; both live in the coroutine frame, so they stay valid across
    // the waits. The callers pass as many hit points as the row has yellow balls.
    const auto dropUfo = [this, &x, &ufo](int hp) {
        ufos.ufoHpMax = hp;
        if (Ball* made = CreateUFOBall(0)) {
            made->SetLocalPosition({x, kDropHeight});
            ufo = BallRef(made);
        }
    };
    for (int i = 0; i < count; ++i) {
        if (count == 4 && i == 2) {
            dropUfo(4);
            x += kDropSpacing;
        }
        if (Ball* ball = CreateTypeBall(BallType::Yellow)) {
            ball->SetLocalPosition({x, kDropHeight});
            ballList.push_back(ball);
        }
        x += kDropSpacing;
        co_await engine::NextFrame();
    }
    if (count == 3) dropUfo(3);
    co_await engine::WaitGame(0.5);
    if (ufo.Get() == nullptr) co_return;
    co_await engine::WaitGame(1.5);
    // The help mark follows the UFO while it settles.
    for (int i = 0; i < 20; ++i) {
        if (Ball* made = ufo.Get()) Hud().SetTargetHelpMark(made->WorldPosition());
        co_await engine::WaitGame(0.05);
    }
}

// First in ballList order, which need not be the bomb nearest to anything on screen.
Ball* GameMaster::FirstLiveBomb() const {
    for (Ball* ball : ballList) {
        if (IsLive(ball) && ball->ballType == BallType::Bomb) return ball;
    }
    return nullptr;
}

void GameMaster::DropLessonBombs(std::initializer_list<std::pair<float, BombType>> bombs) {
    for (const auto& [x, size] : bombs) {
        // Each bomb is made at the origin and lifted to the drop height at once; one that could
        // not be made is left out of the row.
        if (Ball* bomb = CreateBomb(engine::Vec2{}, size)) bomb->SetLocalPosition({x, kDropHeight});
    }
}

// Returns once tutorialStep reaches `last`. The step is moved by other code, so this only watches
// it: entered at step 52 with last 55, it waits for three advances.
engine::Sequence GameMaster::PointHandAtBombs(int last) {
    UIManager& ui = Hud();
    // Each bomb the player sets off moves the step on; the hand then moves to the next one.
    while (tutorialStep < last) {
        const int step = tutorialStep;
        Ball* bomb = FirstLiveBomb();
        if (bomb != nullptr) ui.PlayTutorialHandClick(LessonUiPoint(bomb));
        BallRef held(bomb);
        while (tutorialStep == step) {
            // The held bomb can disappear before the step moves on. The hand then goes to another
            // live bomb, or the loop keeps waiting if there is none.
            if (Ball* still = held.Get(); still != nullptr && still->ballType == BallType::Bomb) {
                ui.SetPositionTutorialHandClick(LessonUiPoint(still));
            } else if (Ball* next = FirstLiveBomb()) {
                held = BallRef(next);
                ui.PlayTutorialHandClick(LessonUiPoint(next));
            }
            co_await engine::WaitGame(0.1);
        }
    }
}

// Shared start of the scripted lessons. The lesson's own flags and step are set after Init, so
// nothing Init does can override them.
void GameMaster::BeginScriptedLesson(int step) {
    UIManager& ui = Hud();
    ui.SetActiveAllMissionClearMark(false);
    Init();
    ui.SetPosCountSlots();
    isEnableRebornBall = false;
    ui.SetActiveForceButton(false);
    for (int i = 0; i < 5; ++i) ui.SetItemButton(i, false);
    isTutorialMission = true;
    tutorialStep = step;
}

// Runs three rounds, each with one UFO: chains carry the step from 41 to 43, then the bombs carry
// it to 46. Every wait on tutorialStep holds the lesson until the player's play has moved it.
engine::Sequence GameMaster::PlayTutorialUFO() {
    UIManager& ui = Hud();
    BeginScriptedLesson(41);
    // Three matches the UFOs this lesson drops: one with each row of balls and the strong one at
    // the end.
    ufos.leftUFOMax = ufos.leftUFOCountAll = ufos.leftUFO = 3;
    ui.InitUFOCountSlots(3);
    ui.ChangeUFOGoalCount(3, false);
    co_await engine::WaitGame(0.5);

    delayWait = 0.1;
    // Started alongside and not awaited: the drop sequence runs for about three seconds, and the
    // panel has to appear while it is still going.
    StartSequence(CreateTutorialUFONBalls(3), "CreateTutorialUFONBalls");
    isPlayable = true;
    isGameMode = true;
    RestartSequence(kScoreCounter, ScoreCounter());
    ChangeUFOGoalCount(0);
    PlayGameMusic();
    co_await engine::WaitGame(1.5);

    // A chain of three with the UFO, then of four.
    ui.ShowTutoObject(15);
    ui.SetActiveBlackFrame(false);
    co_await WaitLessonStep([this] { return tutorialStep > 41; });
    ui.HideTutoObject();
    co_await engine::WaitGame(1.5);
    StartSequence(CreateTutorialUFONBalls(4), "CreateTutorialUFONBalls");
    co_await engine::WaitGame(1.5);
    ui.ShowTutoObject(16);
    ui.SetActiveBlackFrame(false);
    co_await WaitLessonStep([this] { return tutorialStep >= 43; });
    ui.HideTutoObject();
    co_await engine::WaitGame(1.5);

    // A strong UFO, and three bombs to beat it with.
    ufos.ufoHpMax = 9;
    if (Ball* ufo = CreateUFOBall(0)) ufo->SetLocalPosition({0.0f, kDropHeight});
    co_await engine::WaitGame(0.5);
    DropLessonBombs({{-kDropSpacing, BombType::BombS}, {0.0f, BombType::BombM}, {kDropSpacing, BombType::BombL}});
    co_await engine::WaitGame(1.5);
    ui.ShowTutoObject(17);
    ui.SetActiveBlackFrame(false);
    co_await PointHandAtBombs(46);

    AddScore(kLessonScoreBonus);
    ui.HideTutorialHand();
    ui.HideTutoObject();
    co_await engine::WaitGame(0.5);
    ui.SetActiveBlackFrame(true);
    // Finishes a UFO that the bombs left alive; 99 is far above the 9 hit points set for it. The
    // break also means the loop does not go on through ballList after the hit.
    for (Ball* ball : ballList) {
        if (IsLive(ball) && ball->ballType == BallType::UFO) {
            DamageToUFO(ball, 99);
            break;
        }
    }
    isTutorialMission = false;
}

// Step 51 waits for the chain; after it the bombs take the step from 52 to 55, 57 and 58, one for
// each of the three, two and one dropped. Each batch falls only when the one before is used up, so
// the numbers passed to PointHandAtBombs must change together with the batches.
engine::Sequence GameMaster::PlayTutorialBoss() {
    UIManager& ui = Hud();
    BeginScriptedLesson(51);
    delayWait = 0.1;
    co_await engine::WaitGame(0.5);

    StartSequence(CreateTutorialBalls(7), "CreateTutorialBalls");
    PlayGameMusic();
    co_await engine::WaitGame(0.5);

    // Hit points and the boss count are in place before the boss ball is made and its bar is
    // drawn.
    boss.bossHp = boss.bossHpMax = kBossLessonHp;
    if (boss.leftBoss <= 0) boss.leftBoss = 1;
    if (Ball* made = CreateBossBall()) SetBossHpTarget(made);
    ChangeBossHpUI(boss.bossHp);
    isPlayable = true;
    isGameMode = true;
    RestartSequence(kScoreCounter, ScoreCounter());
    co_await engine::WaitGame(1.5);

    // A chain of seven next to the boss.
    ui.ShowTutoObject(8);
    ui.SetActiveBlackFrame(false);
    co_await WaitLessonStep([this] { return tutorialStep >= 52; });
    ui.HideTutoObject();
    DropLessonBombs({{-kDropSpacing, BombType::BombS}, {0.0f, BombType::BombS}, {kDropSpacing, BombType::BombS}});
    co_await engine::WaitGame(1.5);

    // Three small bombs, two cross bombs, one large bomb, each on the boss.
    ui.ShowTutoObject(9);
    ui.SetActiveBlackFrame(false);
    co_await PointHandAtBombs(55);
    ui.HideTutorialHand();
    ui.HideTutoObject();
    DropLessonBombs({{-kDropSpacing, BombType::BombM}, {kDropSpacing, BombType::BombM}});
    co_await engine::WaitGame(1.5);
    ui.ShowTutoObject(9);
    ui.SetActiveBlackFrame(false);
    co_await PointHandAtBombs(57);
    ui.HideTutorialHand();
    ui.HideTutoObject();
    DropLessonBombs({{0.0f, BombType::BombL}});
    co_await engine::WaitGame(1.5);
    ui.ShowTutoObject(9);
    ui.SetActiveBlackFrame(false);
    co_await PointHandAtBombs(58);

    AddScore(kLessonScoreBonus);
    ui.HideTutorialHand();
    ui.HideTutoObject();
    co_await engine::WaitGame(0.5);
    ui.SetActiveBlackFrame(true);
    co_await engine::WaitGame(0.5);
    // Ends the lesson with the boss beaten whatever the bombs did: 999 exceeds its 30 hit points,
    // and the test skips a boss already gone.
    if (LiveBoss() != nullptr && boss.bossHp > 0) HitBoss(999);
    isTutorialMission = false;
}

}  // namespace berrova
