// The hammer on the pieces that lock, pin, cover or count down, through the real loop: one blow
// from the bar's item takes a lock off down to three and then opens or strikes, strips a web or a
// frog, hits an ice block and defuses a time bomb, each reported as an item's hit and paid from
// the stock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "content/obstacle_fixture.h"
#include "play/ball.h"
#include "play/play_events.h"
#include "profile/player_info_manager.h"

namespace berrova::testing {
namespace {

using BallType = DataMaster::BallType;
using GoalType = DataMaster::GoalType;
using Item = DataMaster::ItemType;
using Effect = ItemReport::Effect;

// Collects item reports next to the hits and changes that the obstacle fixture records, and offers
// helpers to find a piece and strike it through the item bar.
class HammerOnPiecesTest : public ObstacleTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the handler below is installed on an object found in
        // the scene.
        ObstacleTest::SetUp();
        scene->Find<PlayEvents>()->onItem = [this](const ItemReport& report) {
            // Only reports of an item being used are kept. Other actions would upset the check
            // that one blow gives one report.
            if (report.action == ItemReport::Action::Used) uses.push_back(report);
        };
    }

    // Jails and time bombs both have ballType UFO on the field, so this finds either one; the
    // stage in each case decides which. The result is null when no live one exists, and the caller
    // asserts on that.
    Ball* FirstUfoType() const {
        for (Ball* ball : view().Balls()) {
            if (IsLive(ball) && ball->ballType == BallType::UFO) return ball;
        }
        return nullptr;
    }

    // Goes the way a player does: press the item's button, let the game enter item mode, then
    // press and release on the piece. The last second lets the blow play out before the caller
    // reads any results. A failed assert here leaves only this helper, not the test that called
    // it.
    void Hammer(Ball* piece) {
        gm->OnClickedUseItemButton(ToInt(Item::Hammer));
        Steps();
        ASSERT_TRUE(gm->isUseItemMode);
        Down(piece->WorldPosition());
        Up();
        RunSeconds(1.0);
    }

    // Emptied before each case, because the whole table runs inside one test and one fixture.
    std::vector<ItemReport> uses;
};

// A jail or a reaper: a stage with one of it, `locks` its lock count.
void OneJail(StageInfo& info, int locks) {
    // One jail from the first slot. The lock count decides the outcome of a blow: above three a
    // lock comes off, at three the jail opens.
    info.goalTypes = {GoalType::Jail};
    info.jailCounts = {1, 0, 0, 0, 0};
    info.jailHp = locks;
}

void OneReaper(StageInfo& info, int locks) {
    // Only slots 0 and 2 have a share, yellow and blue, the same two colours as the reaper's open
    // marks.
    info.starPers = {200, 0, 200, 0, 0};
    info.goalTypes = {GoalType::Reaper};
    info.reaperCount = 1;
    info.reaperLockCounts = {locks, 0, 0, 0, 0};
    info.reaperTypes = {121223, 222222, 222222, 222222, 222222};  // yellow and blue, mid-field
    info.reaperGoal = 1;
}

// Each case starts a fresh stage holding one piece, strikes it once and then makes two sorts of
// checks: the common ones on stock, turns and reports, and the case's own on the piece. The piece
// is looked up by a function because it does not exist until its stage has been started.
TEST_F(HammerOnPiecesTest, OneBlowDoesWhatABlastDoesToEachPiece) {
    struct Case {
        const char* name;
        std::function<void(StageInfo&)> edit;
        std::function<Ball*()> piece;
        // This can differ from the ballType used to find the piece: a jail is found as a UFO but
        // reported as Jail, an ice block is reported as Rock, and a webbed ball by its own colour.
        BallType target;  // what the item's report calls it
        PieceKind hitPiece;
        Effect effect;
        // What the piece (its number `num`) and the field are after the blow.
        std::function<void(int num)> check;
    };
    const auto firstUfoType = [this]() { return FirstUfoType(); };
    const auto firstReaper = [this]() {
        return gm->reapers.reaperList.empty() ? nullptr : gm->reapers.reaperList.front();
    };
    const Case cases[] = {
        {"jail of five locks", [](StageInfo& i) { OneJail(i, 5); }, firstUfoType, BallType::Jail, PieceKind::Jail,
         Effect::Damage,
         [this](int num) {
             const Ball* jail = BallByNum(num);
             ASSERT_NE(jail, nullptr);
             EXPECT_EQ(jail->lockCount, 4) << "a lock off, still jailed";
             EXPECT_EQ(view().GoalLeft(GoalType::Jail), 1);
         }},
        {"jail of three locks", [](StageInfo& i) { OneJail(i, 3); }, firstUfoType, BallType::Jail, PieceKind::Jail,
         Effect::Damage,
         [this](int) {
             // No ball is looked up here; the goal falling to zero and a single Free change show
             // that the jail opened.
             EXPECT_EQ(view().GoalLeft(GoalType::Jail), 0) << "three locks: the blow opens it";
             EXPECT_EQ(ChangesOf(PieceChangeKind::Free), 1);
         }},
        {"reaper of five locks", [](StageInfo& i) { OneReaper(i, 5); }, firstReaper, BallType::Reaper,
         PieceKind::Reaper, Effect::Damage,
         [this](int num) {
             const Ball* reaper = BallByNum(num);
             ASSERT_NE(reaper, nullptr);
             EXPECT_EQ(reaper->reaperLockCount, 4);
             EXPECT_FALSE(reaper->isJailComp[0] || reaper->isJailComp[2]) << "no mark taken yet";
         }},
        {"reaper of three locks", [](StageInfo& i) { OneReaper(i, 3); }, firstReaper, BallType::Reaper,
         PieceKind::Reaper, Effect::Damage,
         [this](int num) {
             const Ball* reaper = BallByNum(num);
             ASSERT_NE(reaper, nullptr);
             // At three locks the count stops falling and the blow takes a mark instead.
             EXPECT_EQ(reaper->reaperLockCount, 3);
             // Two flags that differ mean that exactly one mark is taken, without fixing which of
             // the two colours it is.
             EXPECT_NE(reaper->isJailComp[0], reaper->isJailComp[2]) << "one of its two marks taken";
             EXPECT_EQ(view().GoalLeft(GoalType::Reaper), 1);
         }},
        {"time bomb",
         [](StageInfo& i) {
             i.goalTypes = {GoalType::TimeBomb};
             i.timeBombCounts[0] = 1;
             i.timeBombHps = {5, 0, 0};
             i.timeBombStart = 1;
             i.timeBombGoal = 1;
         },
         firstUfoType, BallType::TimeBomb, PieceKind::TimeBomb, Effect::Damage,
         [this](int) {
             // An empty list alone would also fit a bomb that went off, so the changes have to
             // show one Defuse and no Explode.
             EXPECT_TRUE(gm->timeBombs.tBombList.empty());
             EXPECT_EQ(ChangesOf(PieceChangeKind::Defuse), 1);
             EXPECT_EQ(ChangesOf(PieceChangeKind::Explode), 0);
         }},
        {"ice block",
         [](StageInfo& i) {
             // The block has no check of its own; the common checks on the report and the recorded
             // hit are the whole test for it.
             i.goalTypes = {GoalType::Ice};
             i.iceCounts = {0, 1, 0};
             i.iceGoal = 1;
         },
         [this]() { return gm->ice.iceList.empty() ? nullptr : gm->ice.iceList.front(); },
         BallType::Rock, PieceKind::IceBlock, Effect::Hit, [](int) {}},
        {"web of two layers",
         [](StageInfo& i) {
             // The second slot gives a web of two layers, so the case can show that one blow
             // removes both.
             i.goalTypes = {GoalType::SpiderWeb};
             i.webCounts = {0, 1};
             i.webGoal = 1;
         },
         [this]() { return gm->webs.webList.empty() ? nullptr : gm->webs.webList.front(); },
         BallType::Yellow, PieceKind::Web, Effect::Uncover,
         [this](int num) {
             const Ball* ball = BallByNum(num);
             ASSERT_NE(ball, nullptr);
             EXPECT_FALSE(ball->isCoverWeb);
             EXPECT_EQ(ball->hp, 0) << "both layers off, the fruit stays";
             EXPECT_EQ(ChangesOf(PieceChangeKind::Free), 1) << "the web lets its ball go";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hits.clear();
        changes.clear();
        uses.clear();
        Start(30, c.edit);
        // Three in stock makes the cost visible: exactly one is paid, which leaves 2.
        profile->SetItemCount(Item::Hammer, 3);
        Settle();
        Ball* piece = c.piece();
        ASSERT_NE(piece, nullptr);
        // Pinning the piece where it lies keeps it under the press that is aimed at its position.
        Pin(piece, piece->LocalPosition());
        Steps();
        // Number and turns are noted before the blow, since afterwards the piece may be gone and
        // the turns are compared with this value.
        const int num = piece->ballNum;
        const int turns = view().TurnsLeft();
        Hammer(piece);
        EXPECT_EQ(view().TurnsLeft(), turns) << "an item uses no turn";
        EXPECT_EQ(profile->ItemCount(Item::Hammer), 2);
        EXPECT_FALSE(gm->isUseItemMode);
        // The size is asserted first because the next lines read uses[0]; it also shows that one
        // blow is reported once.
        ASSERT_EQ(uses.size(), 1u);
        EXPECT_EQ(uses[0].ball, num);
        EXPECT_EQ(uses[0].target, c.target);
        EXPECT_EQ(uses[0].effect, c.effect);
        // The match needs ball, piece kind and cause together, so hits on other balls or from
        // other causes are allowed but do not count.
        const auto itemHit = std::find_if(hits.begin(), hits.end(), [&](const PieceHit& h) {
            return h.ball == num && h.piece == c.hitPiece && h.cause == HitCause::Item;
        });
        EXPECT_NE(itemHit, hits.end()) << "no item hit on the piece was reported";
        c.check(num);
    }
}

}  // namespace
}  // namespace berrova::testing
