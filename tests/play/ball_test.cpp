// The field ball: its set-up family, kind changes, hits, counters, marks, glow, drawing orders,
// the link line and its burst; and the fixed object pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/sprite.h"
#include "play/ball_destroy_effect.h"
#include "play/ball_pictures.h"
#include "play/eye_blink.h"
#include "play/ball_field.h"
#include "profile/player_info_manager.h"

namespace berrova {
namespace {

using BallType = DataMaster::BallType;
using BombType = DataMaster::BombType;
using BossType = DataMaster::BossType;
using ItemType = DataMaster::ItemType;
using testing::BallField;

// Every test gets a new field of four balls with one already dealt, which leaves three in the pool
// for tests that need a partner. The field must stay declared before the reference: members are
// built in declaration order, and the reference is filled by a Pop on that pool.
struct BallTest : ::testing::Test {
    BallField field{4};
    Ball& ball = *field.pool.Pop();
};

// --- Set-up family ----------------------------------------------------------------------------

struct SetUpCase {
    const char* name;
    // Runs the whole set-up on the ball. Some rows chain two calls, because jail balls, time
    // bombs, covers, webs, frogs and ice are laid over a piece that was set up first.
    std::function<void(Ball&)> setUp;
    BallType kind;
    int hp;
    std::string body;
    float bodyScale;
    // Solid is the collider's radius and touch the radius a finger is tested against. They differ
    // for most small pieces, 0.4 against 0.5, so a touch just outside the solid edge still counts.
    float solid;
    float touch;
    float mass;
    // The base drawing order of the piece. In the colour rows it grows with the ball number:
    // number 1 gives 204 and number 7 gives 210, so 203 plus the number.
    int depth;
    bool rotationFrozen;
};

// Runs the rows one after another on the same ball with no clean-up between them. A frozen
// rotation, a scale or a counter that one set-up forgets to write would leak into the next row and
// fail there, so the order of the rows is part of the check.
TEST_F(BallTest, EachSetUpGivesItsKindCountersPicturesBodyAndDepth) {
    // Several rows feed values outside the range. A rock asked for 5 hits gets 2 and one asked for
    // -3 gets 0, drop picture 7 becomes seed_3, UFO colour 9 becomes white, and a jail ball given
    // 0 locks starts with 3 hit points.
    const SetUpCase cases[] = {
        {"colour", [](Ball& b) { b.InitBall(BallType::Green, 7); }, BallType::Green, 0, "balls/green_a", 0.775f, 0.4f,
         0.5f, 0.01f, 210, false},
        {"bomb", [](Ball& b) { b.InitBomb(BombType::BombL); }, BallType::Bomb, 0, "bombs/l", 0.775f, 0.4f, 0.5f, 0.01f,
         336, true},
        {"item bomb", [](Ball& b) { b.InitBombItem(); }, BallType::Bomb, 0, "bombs/xl", 0.775f, 0.4f, 0.5f, 0.01f, 336,
         true},
        {"shielded boss", [](Ball& b) { b.InitBoss(BossType::Normal, BombType::BombM); }, BallType::Boss, 1,
         "obstacles/boss_normal", 0.6f, 0.6f, 0.6f, 0.01f, 303, true},
        {"boss without shield", [](Ball& b) { b.InitBoss(BossType::Normal, BombType::End); }, BallType::Boss, 0,
         "obstacles/boss_normal", 0.6f, 0.6f, 0.6f, 0.01f, 303, true},
        {"water boss", [](Ball& b) { b.InitBoss(BossType::Water, BombType::BombS); }, BallType::Boss, 0,
         "obstacles/boss_water", 0.6f, 0.6f, 0.6f, 0.01f, 303, true},
        {"rock capped at two hits", [](Ball& b) { b.InitRock(5, 0); }, BallType::Rock, 2, "obstacles/rock_2", 0.775f,
         0.4f, 0.5f, 0.01f, 303, false},
        {"negative rock", [](Ball& b) { b.InitRock(-3, 0); }, BallType::Rock, 0, "obstacles/rock_0", 0.775f, 0.4f,
         0.5f, 0.01f, 303, false},
        {"ghost-look rock", [](Ball& b) { b.InitRock(1, 2); }, BallType::Rock, 1, "obstacles/ghost_box_1", 0.775f,
         0.4f, 0.5f, 0.01f, 303, false},
        {"open bat box", [](Ball& b) { b.InitBatBoxBall(0, 1); }, BallType::Rock, 0, "obstacles/rock_3", 0.775f, 0.4f,
         0.5f, 0.01f, 303, false},
        {"open ghost box", [](Ball& b) { b.InitBatBoxBall(0, 2); }, BallType::Rock, 0, "obstacles/ghost_box_3", 0.775f,
         0.4f, 0.5f, 0.01f, 303, false},
        {"snow ball", [](Ball& b) { b.InitSnowBall(); }, BallType::Rock, 2, "obstacles/snow_2", 0.775f, 0.4f, 0.5f,
         0.01f, 303, false},
        {"big drop", [](Ball& b) { b.InitDrop(2, true); }, BallType::Drop, 0, "obstacles/seed_2", 1.0f, 0.5f, 0.6f,
         0.03f, 303, false},
        {"small drop, picture capped", [](Ball& b) { b.InitDrop(7, false); }, BallType::Drop, 0, "obstacles/seed_3",
         0.67f, 0.4f, 0.5f, 0.03f, 303, false},
        {"link", [](Ball& b) { b.InitLink(); }, BallType::Link, 0, "balls/rainbow", 0.775f, 0.4f, 0.5f, 0.01f, 303,
         true},
        {"UFO colour clamped", [](Ball& b) { b.InitUFO(9, 2, 4); }, BallType::UFO, 2, "obstacles/ufo_white", 0.775f,
         0.4f, 0.5f, 0.01f, 328, true},
        {"jail ball with no locks given", [](Ball& b) { b.InitUFO(2, 1, 0); b.InitJailBall(0); }, BallType::UFO, 3,
         "obstacles/jail_blue_a", 0.775f, 0.4f, 0.5f, 0.01f, 318, true},
        {"time bomb", [](Ball& b) { b.InitUFO(1, 0, 0); b.InitTimeBombBall(1, 5); }, BallType::UFO, 1,
         "obstacles/time_bomb_green", 0.775f, 0.4f, 0.5f, 0.01f, 313, true},
        {"jelly", [](Ball& b) { b.InitBall(BallType::Puple, 1); b.AddCover(2); }, BallType::Puple, 2,
         "obstacles/jelly_puple_a_2", 0.775f, 0.4f, 0.5f, 0.01f, 204, false},
        {"web", [](Ball& b) { b.InitBall(BallType::Blue, 1); b.AddWeb(1); }, BallType::Blue, 1,
         "obstacles/web_blue_a_1", 0.775f, 0.4f, 0.5f, 0.01f, 204, false},
        {"frog", [](Ball& b) { b.InitBall(BallType::Yellow, 1); b.AddFrog(2, false); }, BallType::Yellow, 1,
         "obstacles/frog2_yellow_a_0", 0.775f, 0.4f, 0.5f, 0.01f, 204, false},
        {"ice with a layer", [](Ball& b) { b.InitBall(BallType::White, 1); b.ChangeIceBlock(1, false); },
         BallType::Rock, 1, "obstacles/ice_layers_1", 0.775f, 0.4f, 0.5f, 0.01f, 303, false},
        {"bare ice", [](Ball& b) { b.InitBall(BallType::Blue, 1); b.ChangeIceBlock(-4, false); }, BallType::Rock, 0,
         "obstacles/ice_blue_a", 0.775f, 0.4f, 0.5f, 0.01f, 303, false},
    };
    for (const SetUpCase& c : cases) {
        // Failures inside the loop all report the same source line, so the row's name is put into
        // the message.
        SCOPED_TRACE(c.name);
        c.setUp(ball);
        EXPECT_EQ(ball.ballType, c.kind);
        EXPECT_EQ(ball.hp, c.hp);
        EXPECT_EQ(ball.SpriteBall().picture, c.body);
        EXPECT_FLOAT_EQ(ball.parts().body->localScale().x, c.bodyScale);
        EXPECT_FLOAT_EQ(ball.parts().col->Radius(), c.solid);
        EXPECT_FLOAT_EQ(ball.TouchRadius(), c.touch);
        EXPECT_NEAR(ball.rigid().Mass(), c.mass, 1e-6f);
        EXPECT_EQ(ball.depthTemp, c.depth);
        // The body is drawn one step above the base depth. Green number 7 has depth 210 and body
        // order 211, which leaves the base order itself for the glow beneath.
        EXPECT_EQ(ball.SpriteBall().sortingOrder, c.depth + 1);
        EXPECT_EQ(ball.rigid().FreezeRotation(), c.rotationFrozen);
    }
}

// Takes one ball through the obstacle kinds in turn, so the checks cover both the values a set-up
// writes and the flags it must take back from the kind before.
TEST_F(BallTest, SetUpCountersAndFlagsOfTheObstacleKinds) {
    ball.InitBombItem();
    EXPECT_TRUE(ball.isItemBomb);
    EXPECT_EQ(ball.bombType, BombType::BombXL);
    // The flag was true a moment ago. The medium bomb has to clear it, not just leave it alone.
    ball.InitBombMItem();
    EXPECT_FALSE(ball.isItemBomb);
    EXPECT_EQ(ball.bombType, BombType::BombM);

    ball.InitBoss(BossType::Normal, BombType::BombL);
    EXPECT_TRUE(ball.parts().front->activeSelf());
    EXPECT_EQ(ball.SpriteBallFront().picture, "obstacles/boss_shield_l");

    // The second argument picks the look: 1 is the bat box and 2 the ghost box, and the two flags
    // exclude each other.
    ball.InitBatBoxBall(1, 2);
    EXPECT_TRUE(ball.isGhostBox);
    EXPECT_FALSE(ball.isBatBox);

    // The arguments are colour, hit points and index. Colour 3 is Puple, counting from Yellow as
    // 0, Green as 1 and Blue as 2.
    ball.InitUFO(3, 1, 6);
    EXPECT_EQ(ball.ufoType, BallType::Puple);
    EXPECT_EQ(ball.ufoIndex, 6);
    ball.InitJailBall(5);
    EXPECT_EQ(ball.lockCount, 5);

    ball.InitLink();
    // The flags name the colours that carry a lock, here Yellow and Blue. The 6 is the lock count,
    // the 2 the jail index and the 3 the UFO index.
    ball.InitReaperBall({true, false, true, false, false}, 6, 2, 3);
    EXPECT_TRUE(ball.isReaperBall);
    EXPECT_EQ(ball.reaperLockCount, 6);
    EXPECT_EQ(ball.jailIndex, 2);
    EXPECT_EQ(ball.ufoIndex, 3);
    // The stored array is the reverse of the flags passed in: a colour with a lock starts as not
    // completed, a colour without one counts as completed at once. The extra parentheses keep the
    // commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(ball.isJailComp, (std::array<bool, 5>{false, true, false, true, true}));
    EXPECT_TRUE(ball.rigid().FreezeX() && ball.rigid().FreezeY());
    EXPECT_FALSE(ball.IsAllCompJail());
    // Opens entry 0 of the array. Entry 2, Blue, is still locked, so the whole is not complete
    // yet.
    ball.RemoveReaperLock(BallType::Yellow);
    ball.RemoveReaperLock(BallType::Bomb);  // not a colour: no lock of its own
    EXPECT_FALSE(ball.IsAllCompJail());
    ball.RemoveReaperLock(BallType::Blue);
    EXPECT_TRUE(ball.IsAllCompJail());

    ball.InitBall(BallType::Green, 1);
    // Ice turns the ball's kind into Rock, so the colour has to be kept in preBallType. The bare
    // ice picture needs it again once the layers are gone.
    ball.ChangeIceBlock(2, false);
    EXPECT_EQ(ball.preBallType, BallType::Green);
    EXPECT_TRUE(ball.isIceBall);
    EXPECT_EQ(ball.SpriteBall().picture, "obstacles/ice_layers_2");
}

// Dirties as much state as it can on one ball, then expects a single InitBall to clean it. Balls
// are reused from the pool, so anything a reset misses would show up on a later, unrelated piece.
TEST_F(BallTest, AFullResetClearsEverythingOfTheLastLife) {
    // The link line needs a second ball as its target, because a line from a ball to itself is
    // refused.
    Ball& other = *field.pool.Pop();
    ball.InitBall(BallType::Blue, 3);
    ball.AddWeb(2);
    ball.MarkBall(4);
    ball.DrawLine(&other);
    ball.ShowGlowEffect(true);
    ball.Dead();
    ball.DisableCheckCol();
    // These two fields are written directly, without the set-ups that normally fill them, so that
    // the plain colour set-up has something to clear. One false entry is enough to make
    // IsAllCompJail answer no.
    ball.timeCount = 4;
    ball.isJailComp[2] = false;

    ball.InitBall(BallType::Yellow, 9);
    EXPECT_EQ(ball.hp, 0);
    EXPECT_FALSE(ball.isDead);
    EXPECT_FALSE(ball.isMarked);
    EXPECT_FALSE(ball.isCoverWeb);
    // A target left over from the last life would tie the new piece to a ball that may since have
    // been dealt as something else.
    EXPECT_EQ(ball.objLineTarget, nullptr);
    EXPECT_FALSE(ball.parts().lineRoot->activeSelf());
    EXPECT_FALSE(ball.IsGlowShown());
    EXPECT_FALSE(ball.IsFocusAnimating());
    EXPECT_FALSE(ball.parts().mark->activeSelf());
    EXPECT_TRUE(ball.IsTouchable());
    // The web added above had frozen the ball in place. A reset that kept the freeze would leave a
    // colour ball hanging in the air.
    EXPECT_FALSE(ball.rigid().FreezeX());
    EXPECT_EQ(ball.timeCount, 0);
    EXPECT_TRUE(ball.IsAllCompJail());
    // End stands for no earlier kind, as it does for no bomb size.
    EXPECT_EQ(ball.preBallType, BallType::End);
    EXPECT_FLOAT_EQ(ball.rigid().GravityScale(), 2.0f);
    EXPECT_TRUE(ball.parts().eyes->activeSelf());
}

// Builds its own field because it needs a player profile in the scene. The balls exist before the
// profile is added, so the skin has to be looked up when a ball is set up, not when it is
// constructed.
TEST(BallSkin, TheChosenSkinOfEachColourPicksItsPictures) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "ball_skin_test.sqlite";
    // A file left by an interrupted run would bring its saved values into this one.
    std::filesystem::remove(path);
    {
        // The preferences are declared before the field, so they outlive the scene that holds the
        // profile using them. The block closes before the file is removed, since some platforms
        // refuse to delete a file that is still open.
        engine::Preferences prefs(path.string());
        BallField field(2);
        PlayerInfoManager& profile =
            field.scene.Emplace<PlayerInfoManager>(prefs, field.scene.GetSequencer(), nullptr);
        // The stored value counts from 1 while skinType counts from 0: stored 1 gives skin 0 and
        // the pictures ending in a, stored 2 or 9 gives skin 1 and those ending in b.
        profile.SelecedSkinIndex() = {1, 2, 9, 1, 1};  // 1 is the first skin; any other value the second
        Ball& ball = *field.pool.Pop();
        ball.InitBall(BallType::Yellow, 1);
        EXPECT_EQ(ball.skinType, 0);
        EXPECT_EQ(ball.SpriteBall().picture, "balls/yellow_a");
        ball.InitBall(BallType::Green, 1);
        EXPECT_EQ(ball.skinType, 1);
        EXPECT_EQ(ball.SpriteBall().picture, "balls/green_b");
        ball.InitBall(BallType::Blue, 1);  // the stored default 9 is the second skin, not skin 8
        EXPECT_EQ(ball.skinType, 1);
        // A cover has pictures of its own for each skin, so the chosen skin must carry over: b for
        // the second skin, then 2 for the layers.
        ball.AddCover(2);
        EXPECT_EQ(ball.SpriteBall().picture, "obstacles/jelly_blue_b_2");
    }
    std::filesystem::remove(path);
}

// --- Kind changes -------------------------------------------------------------------------------

TEST_F(BallTest, ChangeBallTypeByKind) {
    struct Case {
        BallType to;
        BallType kind;
        BombType bomb;
    };
    // A change to Bomb gives the largest size, as no size is passed. Over is not a piece a ball
    // can turn into, so that row expects the ball to stay Green.
    const Case cases[] = {
        {BallType::White, BallType::White, BombType::End},  {BallType::Bomb, BallType::Bomb, BombType::BombXL},
        {BallType::Boss, BallType::Boss, BombType::End},    {BallType::Rock, BallType::Rock, BombType::End},
        {BallType::Drop, BallType::Drop, BombType::End},    {BallType::Link, BallType::Link, BombType::End},
        {BallType::UFO, BallType::UFO, BombType::End},      {BallType::Over, BallType::Green, BombType::End},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.to));
        // Starts again from the same Green ball for every row, so a result cannot come from the
        // change before it.
        ball.InitBall(BallType::Green, 12);
        ball.ChangeBallType(c.to);
        EXPECT_EQ(ball.ballType, c.kind);
        EXPECT_EQ(ball.bombType, c.bomb);
        // The ball number has to survive a change of kind.
        EXPECT_EQ(ball.ballNum, 12);
    }
}

// Two layers of jelly shrink to one when the colour changes, and the picture follows the new
// colour. The second half shows that a bare ball does not gain a layer on the way.
TEST_F(BallTest, ChangingACoveredColourBallKeepsOneCoverLayer) {
    ball.InitBall(BallType::Green, 5);
    ball.AddCover(2);
    ball.ChangeBallType(BallType::Yellow);
    EXPECT_EQ(ball.ballType, BallType::Yellow);
    EXPECT_EQ(ball.hp, 1);
    EXPECT_EQ(ball.SpriteBall().picture, "obstacles/jelly_yellow_a_1");

    ball.InitBall(BallType::Green, 5);
    ball.ChangeBallType(BallType::Blue);
    EXPECT_EQ(ball.hp, 0);
    EXPECT_EQ(ball.SpriteBall().picture, "balls/blue_a");
}

// ChangeBallType is overloaded on the kind, the item and the bomb size. This covers the last two,
// and one ball goes through the steps in turn, so each expectation builds on the state left by the
// one before.
TEST_F(BallTest, ChangeBallTypeByItemAndBySize) {
    ball.InitBall(BallType::Green, 1);
    // A hammer does not turn a ball into anything, so the call must leave the Green ball as it
    // was.
    ball.ChangeBallType(ItemType::Hammer);
    EXPECT_EQ(ball.ballType, BallType::Green);
    ball.ChangeBallType(ItemType::Bomb);
    EXPECT_EQ(ball.bombType, BombType::BombXL);
    EXPECT_TRUE(ball.isItemBomb);
    ball.ChangeBallType(ItemType::BombM);
    EXPECT_EQ(ball.bombType, BombType::BombM);
    EXPECT_FALSE(ball.isItemBomb);
    for (BombType size : {BombType::BombS, BombType::BombM, BombType::BombL, BombType::BombXL}) {
        ball.ChangeBallType(size);
        EXPECT_EQ(ball.ballType, BallType::Bomb);
        EXPECT_EQ(ball.bombType, size);
        // The front layer of a bomb is its fuse. The file name comes from a table indexed by the
        // enum's value, so the order of the table and of BombType must agree.
        EXPECT_EQ(ball.SpriteBallFront().picture, "bombs/" + std::string(pictures::kBombSizeNames[ToInt(size)]) + "_fuse");
    }
    // End is no size. The ball keeps the one it got in the loop's last round, BombXL.
    ball.ChangeBallType(BombType::End);
    EXPECT_EQ(ball.bombType, BombType::BombXL);
}

// --- Hits ---------------------------------------------------------------------------------------

TEST_F(BallTest, DamageShowsThePictureOfWhatIsLeft) {
    struct Case {
        const char* name;
        std::function<void(Ball&)> setUp;
        // Hits are dealt one by one in this order. {1, 1} is two hits of one and {2} a single hit
        // of two, which matters because the picture is updated per hit.
        std::vector<int> hits;
        // Hit points are not stopped at zero. A rock with 1 left that is hit for 2 ends at -1.
        int hp;
        std::string body;
    };
    // The picture follows the hit points with some exceptions. An opened bat or ghost box shows
    // picture 3 instead of 0, a rock driven below zero keeps the picture it had, and a drop loses
    // hit points without any change of look.
    const Case cases[] = {
        {"jelly two layers, one hit", [](Ball& b) { b.InitBall(BallType::Green, 1); b.AddCover(2); }, {1}, 1,
         "obstacles/jelly_green_a_1"},
        {"jelly two layers, two hits", [](Ball& b) { b.InitBall(BallType::Green, 1); b.AddCover(2); }, {1, 1}, 0,
         "balls/green_a"},
        {"web two layers, one hit", [](Ball& b) { b.InitBall(BallType::Blue, 1); b.AddWeb(2); }, {1}, 1,
         "obstacles/web_blue_a_1"},
        {"frog", [](Ball& b) { b.InitBall(BallType::White, 1); b.AddFrog(1, false); }, {1}, 0, "balls/white_a"},
        {"rock one hit left, hit for two", [](Ball& b) { b.InitRock(1, 0); }, {2}, -1, "obstacles/rock_1"},
        {"rock two, hit once", [](Ball& b) { b.InitRock(2, 0); }, {1}, 1, "obstacles/rock_1"},
        {"rock two, hit twice", [](Ball& b) { b.InitRock(2, 0); }, {1, 1}, 0, "obstacles/rock_0"},
        {"snow ball", [](Ball& b) { b.InitSnowBall(); }, {1}, 1, "obstacles/snow_1"},
        {"snow ball melted", [](Ball& b) { b.InitSnowBall(); }, {2}, 0, "obstacles/snow_0"},
        {"ice thawed", [](Ball& b) { b.InitBall(BallType::Puple, 1); b.ChangeIceBlock(2, false); }, {2}, 0,
         "obstacles/ice_puple_a"},
        {"ice one layer off", [](Ball& b) { b.InitBall(BallType::Puple, 1); b.ChangeIceBlock(2, false); }, {1}, 1,
         "obstacles/ice_layers_1"},
        {"bat box opened", [](Ball& b) { b.InitBatBoxBall(1, 1); }, {1}, 0, "obstacles/rock_3"},
        {"ghost box", [](Ball& b) { b.InitBatBoxBall(2, 2); }, {1}, 1, "obstacles/ghost_box_1"},
        {"ghost box opened", [](Ball& b) { b.InitBatBoxBall(1, 2); }, {1}, 0, "obstacles/ghost_box_3"},
        {"drop: counters only", [](Ball& b) { b.InitDrop(1, false); }, {1}, -1, "obstacles/seed_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(ball);
        for (int hit : c.hits) ball.Damage(hit);
        EXPECT_EQ(ball.hp, c.hp);
        EXPECT_EQ(ball.SpriteBall().picture, c.body);
    }
}

// A webbed ball is held by freezing both axes of its body. The first hit leaves one layer and the
// hold stays; the second must release both axes and clear the web flag, or the ball would look
// free but never fall.
TEST_F(BallTest, AWebHoldsTheBallUntilItsLastLayerGoes) {
    ball.InitBall(BallType::Blue, 1);
    ball.AddWeb(2);
    EXPECT_TRUE(ball.rigid().FreezeX() && ball.rigid().FreezeY());
    ball.Damage(1);
    EXPECT_TRUE(ball.rigid().FreezeX());
    ball.Damage(1);
    EXPECT_FALSE(ball.rigid().FreezeX() || ball.rigid().FreezeY());
    EXPECT_FALSE(ball.isCoverWeb);
    EXPECT_EQ(ball.SpriteBall().picture, "balls/blue_a");
}

TEST_F(BallTest, BossHitLosesItsShieldAndUfoHitFlashesItsGlow) {
    // A boss with a bomb size starts with a shield worth one hit point, drawn on the front layer.
    // One hit uses it up and hides that layer.
    ball.InitBoss(BossType::Normal, BombType::BombS);
    ball.Damage(1);
    EXPECT_EQ(ball.hp, 0);
    EXPECT_FALSE(ball.parts().front->activeSelf());

    // Starts with 3 hit points, so one hit leaves 2. The glow is only a flash: it must be gone
    // after 0.15 seconds of game time.
    ball.InitUFO(0, 3, 0);
    ball.Damage(1);
    EXPECT_EQ(ball.hp, 2);
    EXPECT_TRUE(ball.IsGlowShown());
    field.Run(0.15);
    EXPECT_FALSE(ball.IsGlowShown());
}

TEST_F(BallTest, LockCountDropsOnlyAboveThreeAndHpFollows) {
    struct Case {
        int locks, hp, locksAfter, hpAfter;
    };
    // The locks lose one while they are above three and then stay, and the hit points are cut down
    // to the locks left but never raised. So 5 locks with 5 points become 4 and 4, 3 with 5 become
    // 3 and 3, and 4 with 1 become 3 and 1.
    for (const Case& c : {Case{5, 5, 4, 4}, Case{3, 5, 3, 3}, Case{3, 2, 3, 2}, Case{4, 1, 3, 1}}) {
        ball.lockCount = c.locks;
        ball.hp = c.hp;
        ball.DamageLockCount();
        EXPECT_EQ(ball.lockCount, c.locksAfter) << c.locks << "/" << c.hp;
        EXPECT_EQ(ball.hp, c.hpAfter) << c.locks << "/" << c.hp;
    }
}

TEST_F(BallTest, TimeBombWarnsFromThreeDown) {
    struct Case {
        int before, after;
        bool warning;
    };
    // The warning depends on the count before the step: 4 to 3 is still quiet, 3 to 2 warns. A
    // count of 0 stays at 0 and is quiet. That row comes after one that warned, so it also shows
    // that the set-up switches an old warning off.
    for (const Case& c : {Case{4, 3, false}, Case{3, 2, true}, Case{1, 0, true}, Case{0, 0, false}}) {
        ball.InitUFO(0, 0, 0);
        ball.InitTimeBombBall(0, c.before);
        ball.BombTimeDiscount();
        EXPECT_EQ(ball.timeCount, c.after) << c.before;
        EXPECT_EQ(ball.parts().timeWarnEffect->activeSelf(), c.warning) << c.before;
    }
}

// --- Marks, glow and drawing orders ---------------------------------------------------------------

struct Orders {
    // The drawing orders of the six layers of one ball, where a higher number is drawn later and
    // so on top.
    int body, front, glow, line, mark, markBack;
};

// Reads the six orders at once, so that the tests compare a whole stack and not single layers.
Orders OrdersOf(const Ball& b) {
    return {b.SpriteBall().sortingOrder,     b.SpriteBallFront().sortingOrder, b.SpriteGlow().sortingOrder,
            b.SpriteLine().sortingOrder,     b.SpriteMark().sortingOrder,      b.SpriteMarkBack().sortingOrder};
}

TEST_F(BallTest, DrawingOrdersOfTheThreeBands) {
    struct Case {
        const char* name;
        std::function<void(Ball&)> step;
        Orders expected;
    };
    const Case cases[] = {
        {"default", [](Ball&) {}, {214, 215, 213, 416, 600, 213}},
        {"in the chain at place 2", [](Ball& b) { b.MarkBall(2); }, {657, 658, 656, 859, 1000, 640}},
        {"hint glow, not in the chain", [](Ball& b) { b.ShowGlowEffect(false); }, {641, 642, 640, 843, 1000, 640}},
        {"left the chain while glowing", [](Ball& b) { b.ShowGlowEffect(false); b.MarkBall(1); b.UnMarkBall(); },
         {534, 535, 533, 736, 700, 533}},
        {"glow hidden again", [](Ball& b) { b.ShowGlowEffect(false); b.HideGlowEffect(false); },
         {214, 215, 213, 416, 600, 213}},
        {"forced focus", [](Ball& b) { b.SetForceFocusSorting(); }, {641, 642, 640, 843, 1000, 640}},
        {"forced default", [](Ball& b) { b.MarkBall(3); b.SetForceDefaultSorting(); }, {214, 215, 213, 416, 600, 213}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Number 10 gives the resting base 213, that is 203 plus 10. The set-up also has to bring
        // the orders back from the band of the row before.
        ball.InitBall(BallType::Yellow, 10);
        c.step(ball);
        const Orders o = OrdersOf(ball);
        EXPECT_EQ(o.body, c.expected.body);
        EXPECT_EQ(o.front, c.expected.front);
        EXPECT_EQ(o.glow, c.expected.glow);
        EXPECT_EQ(o.line, c.expected.line);
        EXPECT_EQ(o.mark, c.expected.mark);
        EXPECT_EQ(o.markBack, c.expected.markBack);
    }
}

// For every kind and place, a chain ball draws its glow and mark back under the body, then the
// front, the link line and the mark: the halo never covers the fruit, the line and the mark are never hidden by it,
// and a halo reaching past its ball passes under the first chain ball's body too.
TEST_F(BallTest, ChainLayersStackAroundTheBody) {
    struct Case {
        const char* name;
        std::function<void(Ball&)> setUp;
    };
    const Case cases[] = {
        {"colour ball", [](Ball& b) { b.InitBall(BallType::Blue, 40); }},
        {"bomb", [](Ball& b) { b.InitBomb(BombType::BombL); }},
        {"rock", [](Ball& b) { b.InitRock(2, 0); }},
        {"UFO", [](Ball& b) { b.InitUFO(4, 1, 0); }},
    };
    // A second ball stands at place 0 for the whole test, as the chain ball whose body the others'
    // halos must pass under.
    Ball& first = *field.pool.Pop();
    first.InitBall(BallType::Blue, 1);
    first.MarkBall(0);
    const int firstBody = first.SpriteBall().sortingOrder;
    for (const Case& c : cases) {
        // Place 0 is the start of the chain, 1 its neighbour and 30 a long chain, where orders
        // that grow with the place could run into the line or the mark.
        for (int place : {0, 1, 30}) {
            SCOPED_TRACE(std::string(c.name) + " at place " + std::to_string(place));
            c.setUp(ball);
            ball.MarkBall(place);
            const Orders o = OrdersOf(ball);
            EXPECT_LT(o.glow, o.body);
            EXPECT_LT(o.markBack, o.body);
            EXPECT_LT(o.body, o.front);
            EXPECT_LT(o.front, o.line);
            EXPECT_LT(o.line, o.mark);
            // The mark back is the layer held below the first ball's body, which is why it keeps a
            // fixed order, 640 in the table above, while the glow rises with the place.
            EXPECT_LT(o.markBack, firstBody);
        }
    }
}

TEST_F(BallTest, MarksAndBombAreaLooks) {
    ball.InitBall(BallType::Green, 1);
    ball.MarkBall(0);
    EXPECT_TRUE(ball.isMarked);
    // The first place does not start at zero: place 0 gives focus index 10. That keeps chain balls
    // above the base order used for a plain hint.
    EXPECT_EQ(ball.focusIndex, 10);
    EXPECT_TRUE(ball.parts().mark->activeSelf());
    EXPECT_TRUE(ball.SpriteMark().enabled && ball.SpriteMarkBack().enabled);
    ball.UnMarkBall();
    EXPECT_FALSE(ball.parts().mark->activeSelf());

    // The bomb area look switches the mark object on but both of its pictures off, so a ball in
    // the area is not mistaken for one in the chain. Checking the object alone would not tell the
    // two apart.
    ball.ShowBombArea();
    EXPECT_TRUE(ball.IsGlowShown());
    EXPECT_TRUE(ball.parts().mark->activeSelf());
    EXPECT_FALSE(ball.SpriteMark().enabled || ball.SpriteMarkBack().enabled);
    ball.HideBombArea();
    EXPECT_FALSE(ball.IsGlowShown() || ball.parts().mark->activeSelf());

    // A bomb takes neither the area look nor the plain glow. Its fire mark is the one call here
    // that lights it.
    ball.InitBomb(BombType::BombS);
    ball.ShowBombArea();
    EXPECT_FALSE(ball.IsGlowShown());
    ball.ShowGlowEffect(false);
    EXPECT_FALSE(ball.IsGlowShown());
    ball.ShowBombFireMark();
    EXPECT_TRUE(ball.IsGlowShown());
    ball.HideGlowEffect(false);  // a lit bomb keeps its fire mark unless forced
    EXPECT_TRUE(ball.IsGlowShown());
    ball.HideGlowEffect(true);
    EXPECT_FALSE(ball.IsGlowShown());
}

// Passing true selects the pulsing focus glow, which replaces the plain one, so IsGlowShown stays
// false while it runs.
TEST_F(BallTest, FocusGlowPulsesInsteadOfThePlainGlow) {
    ball.InitBall(BallType::Blue, 1);
    ball.ShowGlowEffect(true);
    EXPECT_TRUE(ball.IsFocusAnimating());
    EXPECT_FALSE(ball.IsGlowShown());
    EXPECT_GT(ball.SpriteGlowFocus().tint.a, 0.0f);
    ball.HideGlowEffect(false);
    EXPECT_FALSE(ball.IsFocusAnimating());
    // Hiding must bring the alpha to exactly zero. Stopping the pulse halfway would otherwise
    // leave a faint halo on the ball.
    EXPECT_EQ(ball.SpriteGlowFocus().tint.a, 0.0f);
    EXPECT_EQ(ball.CurrentSorting(), Ball::Sorting::Default);

    ball.InitDrop(1, false);  // a drop ball with one hit point or less never glows
    ball.ShowGlowEffect(false);
    EXPECT_FALSE(ball.IsGlowShown());
}

TEST_F(BallTest, FrontLayerBlinksAndHidesTheOpenEyes) {
    ball.InitBall(BallType::Yellow, 1);
    EXPECT_TRUE(ball.parts().eyes->activeSelf());
    // BlinkEye is a toggle: the first call shows the front layer and hides the open eyes, the
    // second turns both back.
    ball.BlinkEye();
    EXPECT_TRUE(ball.parts().front->activeSelf());
    EXPECT_FALSE(ball.parts().eyes->activeSelf());
    ball.BlinkEye();
    EXPECT_FALSE(ball.parts().front->activeSelf());
    EXPECT_TRUE(ball.parts().eyes->activeSelf());
    // A covered ball has a picture of its own, so the open eyes must not be drawn over it.
    ball.AddCover(1);
    EXPECT_FALSE(ball.parts().eyes->activeSelf());
}

TEST_F(BallTest, LinkLineRunsToTheBallLinkedBefore) {
    // With gravity off and both balls locked in place, the gap stays at exactly 0.8 while the
    // frames run.
    field.NoGravity();
    Ball& previous = *field.pool.Pop();
    ball.InitBall(BallType::Green, 1);
    previous.InitBall(BallType::Green, 2);
    ball.SetLocalPosition({0.0f, 0.0f});
    previous.SetLocalPosition({0.0f, 0.8f});
    ball.SetLockPosition(true);
    previous.SetLockPosition(true);
    ball.DrawLine(&previous);
    // Gives the loop time to step, so that the field's hook calls FixedUpdate on the balls and the
    // line is laid between their current positions.
    field.Frames(2);
    EXPECT_NEAR(ball.dist, 0.8f, 1e-3f);
    // The line is stretched along x to the distance and its root turned towards the target. The
    // other ball is straight above, so the angle is 90 degrees.
    EXPECT_NEAR(ball.parts().line->localScale().x, 0.8f, 1e-3f);
    EXPECT_NEAR(ball.parts().lineRoot->WorldRotation(), 90.0f, 0.1f);
    EXPECT_TRUE(ball.parts().lineRoot->activeSelf());
    // Taking a ball out of the chain also drops its line, so no separate call is needed.
    ball.UnMarkBall();
    EXPECT_EQ(ball.objLineTarget, nullptr);
    EXPECT_FALSE(ball.parts().lineRoot->activeSelf());
    // A line to the ball itself would have no length and no direction, so the request is refused
    // and the target stays empty.
    ball.DrawLine(&ball);
    EXPECT_EQ(ball.objLineTarget, nullptr);
}

// --- Touch and the burst -----------------------------------------------------------------------

TEST_F(BallTest, NewBombIgnoresTouchForAQuarterSecond) {
    ball.InitBomb(BombType::BombS);
    // The two runs bracket the quarter second: still blocked after 0.15, free again after 0.30.
    EXPECT_FALSE(ball.IsTouchable());
    field.Run(0.15);
    EXPECT_FALSE(ball.IsTouchable());
    field.Run(0.15);
    EXPECT_TRUE(ball.IsTouchable());

    ball.InitBomb(BombType::BombM);
    ball.SetLockPosition(true);  // stops the block: the ball must not stay untouchable
    EXPECT_TRUE(ball.IsTouchable());
}

TEST_F(BallTest, BurstHidesTheBallAndReturnsItOnce) {
    ball.InitBall(BallType::Green, 1);
    ball.DestroyBall();
    EXPECT_FALSE(ball.parts().body->activeSelf());
    EXPECT_TRUE(ball.parts().destroyBall->activeSelf());
    // The burst picture sits on the animated carrier, which must show and play the burst.
    EXPECT_TRUE(ball.parts().aniDestroyBall->activeSelf());
    EXPECT_TRUE(ball.parts().aniDestroyBall->animator()->IsPlaying("DestroyBall Event"));
    EXPECT_FALSE(ball.IsTouchable());
    // The ball stays active while its burst plays, although its body is hidden and it takes no
    // touch. Code that looks for playable balls therefore cannot rely on IsActive alone.
    EXPECT_TRUE(ball.IsActive());
    ball.DestroyBall();  // already bursting
    field.Run(0.45);
    // The burst ends between 0.45 and 0.55 seconds after the first call. The second call, made
    // while it was running, must not stretch that.
    EXPECT_TRUE(ball.IsActive());
    field.Run(0.1);
    EXPECT_FALSE(ball.IsActive());
    EXPECT_FALSE(ball.IsDestroying());
    ball.InitBall(BallType::Blue, 2);  // back from the pool: no burst left over
    EXPECT_FALSE(ball.parts().aniDestroyBall->activeSelf());
    EXPECT_TRUE(ball.parts().body->activeSelf());
    ball.SetActive(false);
    ball.DestroyBall();  // inactive: nothing
    // Waits longer than a whole burst, so that one wrongly started on the inactive ball would have
    // had time to act.
    field.Run(0.6);
    EXPECT_FALSE(ball.IsActive());
}

TEST(BallPhysics, BallsFallAndTakeATouchWithinTheirTouchRadius) {
    BallField field(3);
    Ball& ball = *field.pool.Pop();
    ball.InitBall(BallType::Green, 1);
    ball.SetLocalPosition({0.0f, 2.0f});
    field.Run(0.3);
    EXPECT_LT(ball.LocalPosition().y, 1.5f);
    // The scene object has to follow the physics body, or the ball would be drawn away from where
    // it collides.
    EXPECT_NEAR(ball.object().WorldPosition().y, ball.WorldPosition().y, 1e-4f);
    // Taken after the fall. No game time passes from here on, so the same point stays valid for
    // all the touch checks below.
    const engine::Vec2 centre = ball.WorldPosition();
    EXPECT_TRUE(ball.TakesTouchAt(centre));
    EXPECT_TRUE(ball.TakesTouchAt(centre + engine::Vec2{0.49f, 0.0f})) << "inside the touch radius 0.5, past the solid 0.4";
    EXPECT_FALSE(ball.TakesTouchAt(centre + engine::Vec2{0.0f, -0.51f}));
    ball.DisableCheckCol();
    EXPECT_FALSE(ball.TakesTouchAt(centre));
    // Touch is switched on again first, so that the next refusal can only come from the ball being
    // inactive.
    ball.EnableCheckCol();
    ball.SetActive(false);  // back in the pool: its body is out of play
    EXPECT_FALSE(ball.TakesTouchAt(centre));
}

// --- Pool, sparks and blinking -------------------------------------------------------------------

TEST(ObjectPool, FixedSetNeverGrows) {
    BallField field(2);
    Ball* first = field.pool.Pop();
    Ball* second = field.pool.Pop();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->IsActive());
    // An empty pool answers null and does not build another ball, so callers have to check what
    // Pop gives them.
    EXPECT_EQ(field.pool.Pop(), nullptr);
    EXPECT_EQ(field.pool.count(), 2);
    EXPECT_EQ(field.pool.available(), 0);

    // Starts before the pushes, so that the pool's complaint about the foreign ball is caught.
    engine::LogCapture log;
    field.pool.Push(first);
    EXPECT_FALSE(first->IsActive());
    field.pool.Push(first);  // twice: the second is refused, or it would be handed out twice
    EXPECT_EQ(field.pool.available(), 1);
    // Built on the same field, physics and sequencer, but never added to the pool, so belonging is
    // the one thing that sets it apart. It is declared after the field and so goes before it.
    Ball stranger(field.field, field.scene.GetPhysics(), field.scene.GetSequencer());
    field.pool.Push(&stranger);
    EXPECT_EQ(field.pool.available(), 1);
    EXPECT_TRUE(log.Contains("does not belong"));
    // One ball is back and the other still out, so exactly one Pop may succeed. Had the double
    // push been accepted, the next Pop would have handed out the same ball again.
    EXPECT_EQ(field.pool.Pop(), first);
    EXPECT_EQ(field.pool.Pop(), nullptr);
}

// A reference keeps the deal it was taken in: once its ball is back in the pool, or dealt again as
// another piece, it answers no ball, where the bare pointer still looks active.
TEST(BallRef, ForgetsABallThatWentBackToItsPoolAndWasDealtAgain) {
    // A pool of one forces the next deal to return the very same ball, the case where comparing
    // pointers is not enough.
    BallField field(1);
    Ball* ball = field.pool.Pop();
    ASSERT_NE(ball, nullptr);
    const BallRef ref(ball);
    EXPECT_EQ(ref.Get(), ball);
    EXPECT_TRUE(ref.Is(ball));

    field.pool.Push(ball);
    EXPECT_EQ(ref.Get(), nullptr) << "back in the pool";
    Ball* again = field.pool.Pop();
    ASSERT_EQ(again, ball) << "the one ball of the pool is dealt again";
    EXPECT_TRUE(again->IsActive());
    EXPECT_EQ(ref.Get(), nullptr) << "dealt again: another piece";
    EXPECT_FALSE(ref.Is(again));
    // The reference is what went stale, not the ball: one taken from the new deal works at once.
    EXPECT_EQ(BallRef(again).Get(), again);
    EXPECT_EQ(BallRef().Get(), nullptr);
    EXPECT_EQ(BallRef(nullptr).Get(), nullptr);
}

// On the field means dealt and not back; live also means not marked dead and not bursting.
TEST(BallLiveness, DeadAndBurstingBallsAreOnTheFieldButNotLive) {
    BallField field(1);
    Ball* ball = field.pool.Pop();
    ASSERT_NE(ball, nullptr);
    ball->InitBall(BallType::Green, 2);
    EXPECT_TRUE(IsOnField(ball));
    EXPECT_TRUE(IsLive(ball));
    ball->Dead();
    EXPECT_TRUE(IsOnField(ball));
    EXPECT_FALSE(IsLive(ball));
    // Takes the dead mark back first, so that the burst alone is what makes the ball not live in
    // the next checks.
    ball->CancelDead();
    ball->DestroyBall();
    EXPECT_TRUE(IsOnField(ball)) << "bursting, still shown";
    EXPECT_FALSE(IsLive(ball));
    // Goes back to the pool in the middle of its burst, which must end its time on the field at
    // once.
    field.pool.Push(ball);
    EXPECT_FALSE(IsOnField(ball));
    EXPECT_FALSE(IsLive(ball));
    EXPECT_FALSE(IsOnField(nullptr));
    EXPECT_FALSE(IsLive(nullptr));
}

TEST(BallDestroyEffect, SparkPicksItsMaterialAndGoesBackAfterItsTime) {
    // The field holds no balls here. It only lends the sparks a parent object, a sequencer and a
    // running clock.
    BallField field(0);
    engine::ObjectPool<BallDestroyEffect> sparks;
    // The last argument is the spark's life in seconds. With 0.4 it must still be active after 0.3
    // and back in the pool by 0.5.
    sparks.Add(std::make_unique<BallDestroyEffect>(field.field, field.scene.GetSequencer(), 0.4f));
    struct Case {
        BallType type;
        int skin;
        int material;
    };
    // The second skin of Blue lies five materials after the first, 2 and then 7. Rock uses 10 and
    // Bomb 0.
    for (const Case& c : {Case{BallType::Blue, 0, 2}, Case{BallType::Blue, 1, 7}, Case{BallType::Rock, 0, 10},
                          Case{BallType::Bomb, 1, 0}}) {
        // The pool has a single spark, so every row also depends on the spark of the row before
        // having returned itself.
        BallDestroyEffect* spark = sparks.Pop();
        ASSERT_NE(spark, nullptr);
        spark->StartDestroyEffect(&sparks, c.type, c.skin);
        EXPECT_EQ(spark->MaterialIndex(), c.material);
        field.Run(0.3);
        EXPECT_TRUE(spark->IsActive());
        field.Run(0.2);
        EXPECT_FALSE(spark->IsActive());
        EXPECT_EQ(sparks.available(), 1);
    }
    // An inactive spark does nothing.
    BallDestroyEffect* idle = sparks.members()[0];
    // The last row, a Bomb, left material 0. The spark is back in the pool now, so a start must
    // not change that or set it going.
    idle->StartDestroyEffect(&sparks, BallType::Green, 0);
    EXPECT_EQ(idle->MaterialIndex(), 0);
}

TEST(EyeBlink, ShowsTheEyeAboutOnceInNineAndStopsWithoutIt) {
    BallField field(0);
    engine::SceneObject& eye = field.field.CreateChild("Eye");
    EyeBlink blink(&eye, field.scene.GetSequencer(), 7);
    blink.StartBlink();
    // Samples the eye 450 times, 0.75 seconds apart. Shown about once in nine, that gives around
    // 50 hits, and the limits of 20 and 85 leave room for chance on both sides.
    int shown = 0;
    for (int i = 0; i < 450; ++i) {
        field.Run(0.75);
        shown += eye.activeSelf() ? 1 : 0;
    }
    EXPECT_GT(shown, 20);
    EXPECT_LT(shown, 85);
    // Taking the eye away while the blinking runs must end its sequence at the next turn, not
    // touch the missing object. One more second is enough for that turn to come.
    blink.objEye = nullptr;
    field.Run(1.0);
    EXPECT_EQ(blink.SequenceCount(), 0);
}

}  // namespace
}  // namespace berrova
