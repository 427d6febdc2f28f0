/*
 * Checks the physics layer over Box2D through its public calls: motion, frozen axes, mass, sleep,
 * layers, trigger and contact events, overlap queries, refused input and repeatability. The tests
 * build a PhysicsWorld, advance it in steps of 0.02 seconds and compare positions or recorded
 * events with values worked out by hand. Step puts events into a queue and the Dispatch calls
 * deliver them, so a test that listens needs both, in that order. Overlap queries answer from the
 * present state of the world and need no step.
 */
#include "engine/physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log.h"

namespace berrova::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Step length in seconds. The expected drops and speeds below are worked out with it, so changing
// it changes them.
constexpr float kStep = 0.02f;

void Simulate(PhysicsWorld& world, float seconds) {
    // Rounded and not cut: 1.0 / 0.02 in float may come out just under 50, and one lost step would
    // change the drops expected below.
    const int steps = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < steps; ++i) world.Step(kStep);
}

BodyDef At(Vec2 position, BodyDef::Type type = BodyDef::Type::Dynamic) {
    BodyDef def;
    def.position = position;
    def.type = type;
    return def;
}

// A ball as the game builds it: a solid circle on the ball layer and a larger touch circle.
struct Ball {
    Body* body = nullptr;
    Collider* solid = nullptr;
    Collider* touch = nullptr;
};

Ball AddBall(PhysicsWorld& world, Vec2 position, float radius = 0.4f) {
    BodyDef def;
    def.position = position;
    Ball ball;
    ball.body = world.CreateBody(def);
    ball.solid = ball.body->AddCircle(radius, {}, false, kLayerBall);
    // Larger than the solid circle by 0.1, yet on the touch layer it neither pushes other balls
    // nor adds mass, so the ball moves by its solid circle alone.
    ball.touch = ball.body->AddCircle(radius + 0.1f, {}, false, kLayerTouch);
    return ball;
}

Body* AddStatic(PhysicsWorld& world, Vec2 position = {}) {
    BodyDef def;
    def.type = BodyDef::Type::Static;
    def.position = position;
    return world.CreateBody(def);
}

// Walls around [-w/2, w/2] x [0, h], as a closed chain in the given winding.
Collider* AddWalledBox(PhysicsWorld& world, float width, float height, bool counterClockwise = true) {
    std::vector<Vec2> corners{{-width / 2, 0}, {width / 2, 0}, {width / 2, height}, {-width / 2, height}};
    // The list runs counterclockwise; reversing it turns the winding and leaves the walls where
    // they are.
    if (!counterClockwise) std::reverse(corners.begin(), corners.end());
    return AddStatic(world)->AddEdgeChain(corners, true, kLayerWall);
}

std::vector<std::uint64_t> Ids(const std::vector<Collider*>& colliders) {
    std::vector<std::uint64_t> ids;
    ids.reserve(colliders.size());
    for (const Collider* c : colliders) ids.push_back(c->Id());
    return ids;
}

// ------------------------------------------------------------------ motion

struct GravityCase {
    float gravityScale;
    float expectedDrop;  // after one second of 0.02 s steps (semi-implicit Euler: g dt^2 n(n+1)/2)
};

class GravityScaleTest : public ::testing::TestWithParam<GravityCase> {};

TEST_P(GravityScaleTest, BallMovesByScaledGravity) {
    PhysicsWorld world;
    BodyDef def;
    def.position = {0, 100};
    def.gravityScale = GetParam().gravityScale;
    Body* body = world.CreateBody(def);
    body->AddCircle(0.4f);
    Simulate(world, 1.0f);
    EXPECT_NEAR(100.0f - body->Position().y, GetParam().expectedDrop, 1e-3f);
    // Each step adds g * 0.02 to the speed, so 50 steps give -9.81 at scale 1.
    EXPECT_NEAR(body->Velocity().y, -9.81f * GetParam().gravityScale, 1e-3f);
    EXPECT_FLOAT_EQ(body->Position().x, 0.0f);
}

// The first drop is 9.81 * 0.0004 * 1275 = 5.003. It is more than the 4.905 of g / 2 because a
// step raises the speed before it moves the body.
INSTANTIATE_TEST_SUITE_P(Scales, GravityScaleTest,
                         ::testing::Values(GravityCase{1.0f, 9.81f * kStep * kStep * 50 * 51 / 2},
                                           GravityCase{0.0f, 0.0f},
                                           GravityCase{2.0f, 2 * 9.81f * kStep * kStep * 50 * 51 / 2}));

TEST(PhysicsMotion, GravityScaleChangeTakesEffectOnASleepingBody) {
    PhysicsWorld world;
    BodyDef def;
    def.gravityScale = 0.0f;
    def.position = {0, 10};
    Body* body = world.CreateBody(def);
    body->AddCircle(0.4f);
    Simulate(world, 2.0f);  // long enough to fall asleep
    ASSERT_FALSE(body->IsAwake());
    // Box2D does not move a sleeping body, so the new scale has to wake it. The 25 steps that
    // follow then drop it by about 1.28, well below 9.
    body->SetGravityScale(1.0f);
    Simulate(world, 0.5f);
    EXPECT_LT(body->Position().y, 9.0f);
}

TEST(PhysicsMotion, WorldGravityIsSettable) {
    PhysicsWorld world;
    EXPECT_EQ(world.Gravity(), Vec2(0.0f, -9.81f));
    world.SetGravity({3.0f, 0.0f});
    // An empty BodyDef gives a dynamic body at the origin. Under 3 units of sideways gravity it
    // travels 3 * 0.0004 * 1275 = 1.53 in one second.
    Body* body = world.CreateBody({});
    body->AddCircle(0.4f);
    Simulate(world, 1.0f);
    EXPECT_GT(body->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(body->Position().y, 0.0f);
}

TEST(PhysicsMotion, ForceAndImpulseChangeVelocityByMass) {
    PhysicsWorld world;
    world.SetGravity({});
    Body* pushed = world.CreateBody({});
    pushed->AddCircle(0.5f);
    // Set after the circle is added and before the push, since the impulse is divided by the mass
    // at once: 4 / 2 = 2, with no step in between.
    pushed->SetMass(2.0f);
    pushed->AddImpulse({4.0f, 0.0f});
    EXPECT_NEAR(pushed->Velocity().x, 2.0f, 1e-5f);

    Body* forced = world.CreateBody(At({0, 10}));
    forced->AddCircle(0.5f);
    forced->SetMass(2.0f);
    forced->AddForce({0.0f, 10.0f});  // a = 5 for one step
    world.Step(kStep);
    EXPECT_NEAR(forced->Velocity().y, 5.0f * kStep, 1e-5f);
    world.Step(kStep);  // forces do not carry over to the next step
    EXPECT_NEAR(forced->Velocity().y, 5.0f * kStep, 1e-5f);
}

TEST(PhysicsMotion, TeleportAndAngleInDegrees) {
    PhysicsWorld world;
    Body* body = world.CreateBody(At({}, BodyDef::Type::Static));
    body->AddBox({1, 1});
    body->SetPosition({3, 4});
    body->SetAngleDegrees(90.0f);
    EXPECT_EQ(body->Position(), Vec2(3, 4));
    EXPECT_NEAR(body->AngleDegrees(), 90.0f, 1e-4f);
    // Box sizes are half extents, so the box now covers x 2 to 4 and y 3 to 5, and a quarter turn
    // maps it onto itself. The query sees the move without a step.
    EXPECT_THAT(Ids(world.OverlapPoint({3.5f, 4.5f}, kAllLayers)), ElementsAre(body->ColliderAt(0)->Id()));
    EXPECT_THAT(world.OverlapPoint({0, 0}, kAllLayers), IsEmpty());
}

TEST(PhysicsMotion, StaticBodyStaysUntilMadeDynamic) {
    PhysicsWorld world;
    Body* body = world.CreateBody(At({0, 5}, BodyDef::Type::Static));
    body->AddCircle(0.4f);
    Simulate(world, 0.5f);
    EXPECT_EQ(body->Position(), Vec2(0, 5));
    EXPECT_FLOAT_EQ(body->Mass(), 0.0f);
    // A static body reports mass 0, so the switch has to bring back the mass of its circle. The
    // fall of 0.5 seconds is about 1.28, from 5 to 3.72.
    body->SetType(Body::Type::Dynamic);
    EXPECT_EQ(body->GetType(), Body::Type::Dynamic);
    EXPECT_GT(body->Mass(), 0.0f);
    Simulate(world, 0.5f);
    EXPECT_LT(body->Position().y, 4.0f);
}

// ------------------------------------------------------------------ constraints

// A ball dropped on a 30-degree slope: it rolls (rotates) and slides sideways unless frozen.
struct SlopeRun {
    Vec2 start;
    Vec2 end;
    float angle;
    float angularVelocity;
};

SlopeRun DropOnSlope(bool freezeX, bool freezeY, bool freezeRotation) {
    PhysicsWorld world;
    // Turned by -30 degrees, the slab falls away to the right, so a free ball gains x and turns
    // clockwise, which is a negative angle.
    AddStatic(world)->AddBox({10.0f, 0.5f}, {}, -30.0f);
    BodyDef def;
    def.position = {0, 2};
    def.freezeX = freezeX;
    def.freezeY = freezeY;
    def.freezeRotation = freezeRotation;
    Body* ball = world.CreateBody(def);
    Collider* circle = ball->AddCircle(0.4f);
    // Friction is what makes the ball roll: without it the slope would give it no spin, and the
    // free run would look like the one with frozen rotation.
    circle->SetFriction(0.5f);
    Simulate(world, 1.5f);
    return {{0, 2}, ball->Position(), ball->AngleDegrees(), ball->AngularVelocity()};
}

TEST(PhysicsConstraints, FreeBallRollsDownTheSlope) {
    const SlopeRun run = DropOnSlope(false, false, false);
    EXPECT_GT(run.end.x, 0.5f);
    EXPECT_LT(run.end.y, 1.0f);
    EXPECT_LT(run.angle, -20.0f);  // rolling right turns clockwise
}

TEST(PhysicsConstraints, FrozenRotationSlidesWithoutTurning) {
    const SlopeRun run = DropOnSlope(false, false, true);
    EXPECT_GT(run.end.x, 0.5f);
    EXPECT_FLOAT_EQ(run.angle, 0.0f);
    EXPECT_FLOAT_EQ(run.angularVelocity, 0.0f);
}

TEST(PhysicsConstraints, FrozenXFallsStraightAndStopsOnTheSlope) {
    const SlopeRun run = DropOnSlope(true, false, false);
    // Exactly 0, although the slope pushes sideways all the time. The height checked next works
    // out as 0.9 / 0.866 = 1.039.
    EXPECT_FLOAT_EQ(run.end.x, 0.0f);
    // Resting on the slope: surface at 0.5 / cos 30 plus the radius along the vertical.
    EXPECT_NEAR(run.end.y, (0.5f + 0.4f) / std::cos(3.14159265f / 6), 0.03f);
}

TEST(PhysicsConstraints, FrozenYKeepsHeightWhileMovingSideways) {
    PhysicsWorld world;
    BodyDef def = At({0, 3});
    def.freezeY = true;
    Body* body = world.CreateBody(def);
    body->AddCircle(0.4f);
    // The upward 5 must be dropped along with gravity, as the y axis is frozen; the sideways 2
    // stays and gives 2 units in one second.
    body->SetVelocity({2.0f, 5.0f});
    Simulate(world, 1.0f);
    EXPECT_FLOAT_EQ(body->Position().y, 3.0f);
    EXPECT_FLOAT_EQ(body->Velocity().y, 0.0f);
    EXPECT_NEAR(body->Position().x, 2.0f, 1e-3f);
}

TEST(PhysicsConstraints, FrozenAxisAnchorFollowsTeleportAndLateFreeze) {
    PhysicsWorld world;
    Body* body = world.CreateBody(At({0, 3}));
    body->AddCircle(0.4f);
    Simulate(world, 0.2f);
    // Ten steps have dropped the ball by about 0.216, so a freeze that went back to the creation
    // height of 3 would show.
    const float heightWhenFrozen = body->Position().y;
    body->SetFreezeY(true);
    Simulate(world, 0.5f);
    EXPECT_FLOAT_EQ(body->Position().y, heightWhenFrozen);
    // A teleport moves the frozen height as well: the ball has to stay at 7 and not be pulled back
    // to where it was frozen.
    body->SetPosition({1, 7});
    Simulate(world, 0.5f);
    EXPECT_EQ(body->Position(), Vec2(1, 7));
    body->SetFreezeY(false);
    Simulate(world, 0.5f);
    EXPECT_LT(body->Position().y, 7.0f);
}

TEST(PhysicsConstraints, AngularVelocityIsIgnoredWhileRotationIsFrozen) {
    PhysicsWorld world;
    BodyDef def;
    def.gravityScale = 0.0f;
    def.freezeRotation = true;
    Body* body = world.CreateBody(def);
    body->AddBox({1, 1});
    body->SetAngularVelocity(90.0f);
    Simulate(world, 1.0f);
    EXPECT_FLOAT_EQ(body->AngleDegrees(), 0.0f);
    body->SetFreezeRotation(false);
    // Set again because the first value was ignored under the freeze. Ninety degrees a second for
    // one second gives 90.
    body->SetAngularVelocity(90.0f);
    Simulate(world, 1.0f);
    EXPECT_NEAR(body->AngleDegrees(), 90.0f, 0.5f);
}

// ------------------------------------------------------------------ mass

TEST(PhysicsMass, SolidCollidersCarryMassTriggersAndTouchCirclesDoNot) {
    PhysicsWorld world;
    Body* body = world.CreateBody({});
    body->AddCircle(0.5f);
    // With the default density of 1 the mass equals the area: pi * 0.5 * 0.5 = 0.785.
    const float discMass = 3.14159265f * 0.25f;
    EXPECT_NEAR(body->Mass(), discMass, 1e-4f);
    // If it counted, a circle of radius 2 would add 12.57, far outside the tolerance.
    body->AddCircle(2.0f, {}, true);
    body->AddCircle(2.0f, {}, false, kLayerTouch);
    EXPECT_NEAR(body->Mass(), discMass, 1e-4f);
}

TEST(PhysicsMass, SetMassKeepsShapeAndHoldsAcrossChanges) {
    PhysicsWorld world;
    Body* body = world.CreateBody({});
    Collider* circle = body->AddCircle(0.4f);
    // The set mass replaces the one worked out from the area and must leave the shape alone. From
    // here on it wins over later changes of radius, colliders or type.
    body->SetMass(3.0f);
    EXPECT_NEAR(body->Mass(), 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(circle->Radius(), 0.4f);

    circle->SetRadius(0.8f);  // balls grow; their set mass does not
    EXPECT_NEAR(body->Mass(), 3.0f, 1e-4f);
    body->AddBox({1, 1}, {2, 0});
    EXPECT_NEAR(body->Mass(), 3.0f, 1e-4f);
    // A static body has no mass, so the set value has to be remembered through this switch and
    // applied again on the way back.
    body->SetType(Body::Type::Static);
    body->SetType(Body::Type::Dynamic);
    EXPECT_NEAR(body->Mass(), 3.0f, 1e-4f);
}

TEST(PhysicsMass, MassOfABodyWithOnlyTriggers) {
    PhysicsWorld world;
    Body* body = world.CreateBody({});
    body->AddCircle(0.5f, {}, true);
    // Triggers add no mass, so there is nothing to scale up to 4; the set mass has to stand
    // without a solid collider.
    body->SetMass(4.0f);
    EXPECT_FLOAT_EQ(body->Mass(), 4.0f);
}

TEST(PhysicsMass, InvalidMassIsLoggedAndIgnored) {
    LogCapture log;
    PhysicsWorld world;
    Body* body = world.CreateBody({});
    body->AddCircle(0.5f);
    const float before = body->Mass();
    // Four values, one warning for each, and the mass stays as the circle gave it.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) body->SetMass(bad);
    EXPECT_FLOAT_EQ(body->Mass(), before);
    EXPECT_EQ(log.Count(spdlog::level::warn), 4);
}

// ------------------------------------------------------------------ settling

TEST(PhysicsSettling, SixtyBallsSettleInsideTheWalls) {
    PhysicsWorld world;
    AddWalledBox(world, 7.0f, 12.0f);
    std::vector<Ball> balls;
    for (int row = 0; row < 9; ++row) {
        // Nine rows of seven would be 63 balls; the size test ends the last row early at 60.
        for (int column = 0; column < 7 && balls.size() < 60; ++column) {
            const float jitter = static_cast<float>(row % 2) * 0.1f;
            // Nothing overlaps at the start: columns are 0.85 apart and rows 0.9, against a
            // diameter of 0.8. The outermost centres, -2.9 and 2.3, leave room to the walls at
            // 3.5.
            balls.push_back(AddBall(world, {-2.9f + 0.85f * static_cast<float>(column) + jitter,
                                            1.0f + 0.9f * static_cast<float>(row)}));
        }
    }
    Simulate(world, 10.0f);
    for (const Ball& ball : balls) {
        const Vec2 p = ball.body->Position();
        EXPECT_TRUE(p.x > -3.5f && p.x < 3.5f && p.y > 0.0f && p.y < 12.0f) << p.x << ", " << p.y;
        // Ten seconds need not put the whole pile to sleep, so a ball that is still awake passes
        // if it is slower than 0.05.
        EXPECT_TRUE(!ball.body->IsAwake() || ball.body->Velocity().Length() < 0.05f);
    }
}

struct RestCase {
    const char* name;
    Vec2 velocity;        // units a second
    float spin;           // degrees a second
    bool asleepWithRule;  // after a second under the rule {0.01, 5, 0.5}
};

class RestRuleTest : public ::testing::TestWithParam<RestCase> {};

// Box2D alone never lets a ball spinning at 3 degrees a second sleep; the rule does once it has
// turned that slowly for half a second, and keeps anything faster awake.
TEST_P(RestRuleTest, SleepsOnlyWhatKeepsUnderItsSpeedsForItsTime) {
    const RestCase& c = GetParam();
    PhysicsWorld world;
    world.SetGravity({});
    world.SetRestRule({0.01f, 5.0f, 0.5f});
    const Ball ball = AddBall(world, {0, 0});
    // A ball at rest next to the moving one, 5 units away so that they never meet; it must fall
    // asleep whatever the case does to the other.
    const Ball still = AddBall(world, {5, 0});
    ball.body->SetVelocity(c.velocity);
    ball.body->SetAngularVelocity(c.spin);
    Simulate(world, 0.4f);
    EXPECT_TRUE(ball.body->IsAwake()) << "not before the rule's time";
    // One second in all, twice the time the rule asks for.
    Simulate(world, 0.6f);
    EXPECT_EQ(!ball.body->IsAwake(), c.asleepWithRule);
    EXPECT_FALSE(still.body->IsAwake());

    world.SetRestRule({0.01f, 5.0f, 0.0f});  // no time: the rule is off, Box2D's own is left
    // Box2D clears the speeds of a body that falls asleep, so they are set again, which also wakes
    // it.
    ball.body->SetVelocity(c.velocity);
    ball.body->SetAngularVelocity(c.spin);
    Simulate(world, 2.0f);
    EXPECT_TRUE(ball.body->IsAwake());
}

// The limits are 0.01 units and 5 degrees a second. A spin of 3 is under and 8 is over; a drift of
// 0.03 is over and keeps the last ball awake although its spin alone would pass, so both limits
// must hold together.
INSTANTIATE_TEST_SUITE_P(Speeds, RestRuleTest,
                         ::testing::Values(RestCase{"SlowSpin", {}, 3.0f, true},
                                           RestCase{"FastSpin", {}, 8.0f, false},
                                           RestCase{"Drift", {0.03f, 0}, 0.0f, false},
                                           RestCase{"SpinAndDrift", {0.03f, 0}, 3.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PhysicsSettling, BlocksThickerThanAStepHoldFastBallsWithoutContinuousCollision) {
    PhysicsWorld world;
    world.SetGravity({});
    world.SetContinuousCollision(false);
    EXPECT_FALSE(world.IsContinuousCollision());
    Body* frame = AddStatic(world);
    // Each block is 3 units thick, from 2 to 5 on its side. A ball that gets into one during a
    // step is still inside it when the step ends, and is pushed back out.
    frame->AddBox({1.5f, 3.0f}, {-3.5f, 0}, 0.0f, false, kLayerWall);  // inner face at x = -2
    frame->AddBox({1.5f, 3.0f}, {3.5f, 0}, 0.0f, false, kLayerWall);   // inner face at x = 2
    // The balls start on the same spot and would otherwise push each other apart.
    world.SetLayersCollide(kLayerBall, kLayerBall, false);
    // As fast as Box2D lets anything go: 2 units a step.
    std::vector<Ball> balls;
    // A speed of 100 is 2 units in a step of 0.02 seconds and 40 is 0.8; both signs are used so
    // that both blocks are hit.
    for (float speed : {-100.0f, -40.0f, 40.0f, 100.0f}) {
        balls.push_back(AddBall(world, {0, 0}));
        balls.back().body->SetVelocity({speed, 0});
    }
    Simulate(world, 1.0f);
    for (const Ball& ball : balls) EXPECT_LT(std::abs(ball.body->Position().x), 2.0f);
}

class WallWindingTest : public ::testing::TestWithParam<bool> {};

TEST_P(WallWindingTest, FastBallsStayInsideWhicheverWayTheWallsWind) {
    PhysicsWorld world;
    world.SetGravity({});
    AddWalledBox(world, 4.0f, 4.0f, GetParam());
    // One throw at each wall from the middle of the box. At 20 units a second a ball moves 0.4 a
    // step, as much as its radius, against walls that have no thickness.
    const std::array<Vec2, 4> throws{Vec2{20, 0}, Vec2{-20, 0}, Vec2{0, 20}, Vec2{0, -20}};
    world.SetLayersCollide(kLayerBall, kLayerBall, false);  // only the walls matter here
    std::vector<Ball> balls;
    for (Vec2 velocity : throws) {
        balls.push_back(AddBall(world, {0, 2}));
        balls.back().body->SetVelocity(velocity);
    }
    Simulate(world, 2.0f);
    for (const Ball& ball : balls) {
        const Vec2 p = ball.body->Position();
        EXPECT_TRUE(std::abs(p.x) < 2.0f && p.y > 0.0f && p.y < 4.0f) << p.x << ", " << p.y;
    }
}

// Bool() runs the test with false and with true, so once for each winding.
INSTANTIATE_TEST_SUITE_P(Windings, WallWindingTest, ::testing::Bool());

TEST(PhysicsSettling, OpenChainIsSolidFromBothSides) {
    PhysicsWorld world;
    const std::array<Vec2, 3> floor{Vec2{-5, 0}, Vec2{0, 0}, Vec2{5, 0}};
    ASSERT_NE(AddStatic(world)->AddEdgeChain(floor, false, kLayerWall), nullptr);
    Ball above = AddBall(world, {-1, 2});
    Ball below = AddBall(world, {1, -2});
    // Gravity upside down makes this ball rise against the floor from below; both then rest one
    // radius, 0.4, away from the line.
    below.body->SetGravityScale(-1.0f);
    Simulate(world, 2.0f);
    EXPECT_NEAR(above.body->Position().y, 0.4f, 0.02f);
    EXPECT_NEAR(below.body->Position().y, -0.4f, 0.02f);
}

// ------------------------------------------------------------------ layers

class BallLayerCollisionTest : public ::testing::TestWithParam<bool> {};

TEST_P(BallLayerCollisionTest, StackedBallsRestOrPassThrough) {
    const bool collide = GetParam();
    PhysicsWorld world;
    if (!collide) world.SetLayersCollide(kLayerBall, kLayerBall, false);
    EXPECT_EQ(world.LayersCollide(kLayerBall, kLayerBall), collide);
    // The top of the floor lies at y = 0, so a ball on it rests with its centre at 0.4.
    AddStatic(world)->AddBox({5, 0.5f}, {0, -0.5f}, 0, false, kLayerWall);
    Ball lower = AddBall(world, {0, 0.5f});
    Ball upper = AddBall(world, {0, 2.0f});
    Simulate(world, 2.0f);
    EXPECT_NEAR(lower.body->Position().y, 0.4f, 0.02f);
    // Colliding, the upper ball sits one diameter higher, at 0.4 + 0.8 = 1.2. Otherwise it falls
    // through the lower one and rests on the floor at the same height.
    EXPECT_NEAR(upper.body->Position().y, collide ? 1.2f : 0.4f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Matrix, BallLayerCollisionTest, ::testing::Bool());

TEST(PhysicsLayers, DefaultMatrixCollidesAllButTouch) {
    PhysicsWorld world;
    EXPECT_TRUE(world.LayersCollide(kLayerBall, kLayerWall));
    EXPECT_TRUE(world.LayersCollide(0, 31));
    for (int layer = 0; layer < kLayerCount; ++layer) {
        EXPECT_FALSE(world.LayersCollide(kLayerTouch, layer)) << layer;
    }
    // Layers run from 0 to 31. Outside that range the answer is false and the mask is 0, so a bad
    // layer matches nothing.
    EXPECT_FALSE(world.LayersCollide(-1, 0));
    EXPECT_FALSE(world.LayersCollide(0, 32));
    EXPECT_EQ(LayerMask(kLayerBall), 1u << 8);
    EXPECT_EQ(LayerMask(32), 0u);
    EXPECT_EQ(LayerMask(-1), 0u);
}

TEST(PhysicsLayers, TouchCirclesMakeNoContactsButAnswerQueries) {
    PhysicsWorld world;
    world.SetGravity({});
    std::vector<ContactEvent> contacts;
    world.SetContactListener([&](const ContactEvent& e) { contacts.push_back(e); });
    std::vector<TriggerEvent> triggers;
    world.SetTriggerListener([&](const TriggerEvent& e) { triggers.push_back(e); });
    // Solids 0.4 apart (too far for even a broad-phase pair), touch circles overlapping by
    // 0.4; one touch circle is even a trigger.
    Ball a;
    Ball b;
    for (Ball* ball : {&a, &b}) {
        ball->body = world.CreateBody(At({ball == &a ? 0.0f : 1.2f, 0}));
        ball->solid = ball->body->AddCircle(0.4f, {}, false, kLayerBall);
        ball->touch = ball->body->AddCircle(0.8f, {}, false, kLayerTouch);
    }
    b.touch->SetTrigger(true);
    for (int i = 0; i < 5; ++i) {
        world.Step(kStep);
        world.DispatchEvents();
    }
    EXPECT_EQ(world.ContactCount(), 0u);
    EXPECT_THAT(contacts, IsEmpty());
    EXPECT_THAT(triggers, IsEmpty());
    // The point is 0.6 from both centres, inside the touch radius of 0.8 and outside the solid
    // 0.4, so which circles answer depends on the mask. A query also finds the one that is a
    // trigger.
    EXPECT_THAT(world.OverlapPoint({0.6f, 0}, LayerMask(kLayerTouch)), ElementsAre(a.touch, b.touch));
    EXPECT_THAT(world.OverlapPoint({0.6f, 0}, LayerMask(kLayerBall)), IsEmpty());

    // The same pair on ordinary layers does make a contact.
    b.touch->SetLayer(kLayerBomb);
    // Both circles have to move: the touch layer collides with no other, so a pair with one of
    // them left there would still make no contact.
    a.touch->SetLayer(kLayerBomb);
    world.Step(kStep);
    EXPECT_GT(world.ContactCount(), 0u);
}

TEST(PhysicsLayers, OutOfRangeLayerFallsBackToDefault) {
    LogCapture log;
    PhysicsWorld world;
    // The collider is still created, on the default layer, and the log names the number that was
    // refused.
    Collider* c = world.CreateBody({})->AddCircle(0.4f, {}, false, 40);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Layer(), kLayerDefault);
    EXPECT_TRUE(log.Contains("layer 40"));
}

// ------------------------------------------------------------------ triggers

enum class TriggerShape { Circle, Box };

class TriggerEventTest : public ::testing::TestWithParam<TriggerShape> {
protected:
    void SetUp() override {
        Body* area = AddStatic(world, {0, 0});
        trigger = GetParam() == TriggerShape::Circle ? area->AddCircle(1.0f, {}, true, kLayerBomb)
                                                     : area->AddBox({1, 1}, {}, 0, true, kLayerBomb);
        world.SetTriggerListener([this](const TriggerEvent& e) { events.push_back(e); });
    }

    // Steps until the ball is well below the area, dispatching after each step.
    void DropThrough(const Ball& ball) {
        // The limit of 200 steps, 4 seconds, ends the loop if the ball gets stuck; the fall from 3
        // to -3 needs little more than one second.
        for (int i = 0; i < 200 && ball.body->Position().y > -3.0f; ++i) {
            world.Step(kStep);
            world.DispatchTriggerEvents();
        }
    }

    PhysicsWorld world;
    Collider* trigger = nullptr;
    std::vector<TriggerEvent> events;
};

TEST_P(TriggerEventTest, BeginAndEndArriveOnceWithTheRightPair) {
    Ball ball = AddBall(world, {0, 3});
    DropThrough(ball);
    // The ball carries two circles through the area, but the touch circle causes no event, which
    // leaves one begin and one end.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].trigger, trigger);
    EXPECT_EQ(events[0].other, ball.solid);  // never the touch circle
    EXPECT_TRUE(events[0].begin);
    EXPECT_EQ(events[1].trigger, trigger);
    EXPECT_EQ(events[1].other, ball.solid);
    EXPECT_FALSE(events[1].begin);
}

TEST_P(TriggerEventTest, EventsWaitForDispatch) {
    AddBall(world, {0, 1.5f});
    // The ball's lower edge starts at 1.5 - 0.4 = 1.1, just above the area's top at 1.0, so the
    // begin takes a few steps. The loop ends on the step that queues it, before anything is
    // delivered.
    int steps = 0;
    while (world.PendingTriggerEventCount() == 0 && steps++ < 100) world.Step(kStep);
    ASSERT_EQ(world.PendingTriggerEventCount(), 1u);
    EXPECT_THAT(events, IsEmpty());
    world.DispatchTriggerEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].begin);
    EXPECT_EQ(world.PendingTriggerEventCount(), 0u);
    // A second delivery finds the queue empty and must not repeat the event.
    world.DispatchTriggerEvents();
    EXPECT_EQ(events.size(), 1u);
}

TEST_P(TriggerEventTest, PerColliderCallbackRunsBeforeTheListener) {
    std::vector<std::string> order;
    trigger->SetTriggerCallback([&](const TriggerEvent& e) { order.push_back(e.begin ? "own begin" : "own end"); });
    // Takes the place of the fixture's listener, so both kinds of callback write to the same list
    // and their order can be compared.
    world.SetTriggerListener([&](const TriggerEvent& e) { order.push_back(e.begin ? "all begin" : "all end"); });
    DropThrough(AddBall(world, {0, 3}));
    EXPECT_THAT(order, ElementsAre("own begin", "all begin", "own end", "all end"));
}

TEST_P(TriggerEventTest, DisablingTheOtherColliderEndsTheOverlap) {
    Ball ball = AddBall(world, {0, 0});
    // Without gravity the ball stays inside the area, so the events below come from the enabled
    // switch and not from movement.
    ball.body->SetGravityScale(0.0f);
    world.Step(kStep);
    world.DispatchTriggerEvents();
    ASSERT_EQ(events.size(), 1u);
    ball.solid->SetEnabled(false);
    world.Step(kStep);
    world.DispatchTriggerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].begin);
    EXPECT_EQ(events[1].other, ball.solid);
    ball.solid->SetEnabled(true);
    world.Step(kStep);
    world.DispatchTriggerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[2].begin);
}

TEST_P(TriggerEventTest, DestroyingInsideTheHandlerIsSafe) {
    // Three balls enter the area in the same step; the handler destroys each ball it hears
    // about and, on the second, the area itself. Nothing is delivered for destroyed colliders.
    std::vector<Ball> balls;
    for (float x : {-0.5f, 0.0f, 0.5f}) {
        balls.push_back(AddBall(world, {x, 0.0f}));
        balls.back().body->SetGravityScale(0.0f);
    }
    world.SetLayersCollide(kLayerBall, kLayerBall, false);
    int heard = 0;
    world.SetTriggerListener([&](const TriggerEvent& e) {
        ++heard;
        // The next line still reads this body, so it has to stay in memory until the delivery
        // ends, while queries must leave it out at once.
        world.DestroyBody(&e.other->GetBody());
        EXPECT_THAT(world.OverlapPoint(e.other->GetBody().Position(), LayerMask(kLayerBall)), IsEmpty());
        if (heard == 2) world.DestroyBody(&e.trigger->GetBody());
    });
    world.Step(kStep);
    ASSERT_EQ(world.PendingTriggerEventCount(), 3u);
    const std::size_t bodiesBefore = world.BodyCount();
    world.DispatchTriggerEvents();
    // The second call also destroyed the area, so the third event has lost its trigger and is
    // dropped.
    EXPECT_EQ(heard, 2);
    // Two balls and the area are gone; the third ball stays.
    EXPECT_EQ(world.BodyCount(), bodiesBefore - 3);
    world.Step(kStep);
    world.DispatchTriggerEvents();
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(world.PendingTriggerEventCount(), 0u);
}

TEST_P(TriggerEventTest, ADeliveryInsideADeliveryDeliversEachEventOnce) {
    // The handler of the first begin disables the ball and steps and delivers again from inside
    // the delivery; the end arrives there, once, and later deliveries have nothing stale left.
    Ball ball = AddBall(world, {0, 0});
    ball.body->SetGravityScale(0.0f);
    world.SetTriggerListener([&](const TriggerEvent& e) {
        events.push_back(e);
        // Only the first event starts the inner round. The end it produces comes back into this
        // same handler and must not step the world again.
        if (events.size() != 1) return;
        ball.solid->SetEnabled(false);
        world.Step(kStep);
        world.DispatchTriggerEvents();
    });
    world.Step(kStep);
    world.DispatchTriggerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].begin);
    EXPECT_FALSE(events[1].begin);
    for (int i = 0; i < 3; ++i) {
        world.Step(kStep);
        world.DispatchTriggerEvents();
    }
    EXPECT_EQ(events.size(), 2u);
    // After several quiet rounds a new begin must still arrive, which shows that the overlap was
    // really closed and not left half open.
    ball.solid->SetEnabled(true);
    world.Step(kStep);
    world.DispatchTriggerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[2].begin);
}

TEST_P(TriggerEventTest, EventsOfABodyDestroyedBeforeDeliveryAreDropped) {
    Ball ball = AddBall(world, {0, 0});
    Ball stays = AddBall(world, {0.5f, 0});
    world.SetLayersCollide(kLayerBall, kLayerBall, false);
    world.Step(kStep);
    ASSERT_EQ(world.PendingTriggerEventCount(), 2u);
    // Both begins are already queued when the body goes, so its event has to be thrown out on
    // delivery, and the other ball's kept.
    world.DestroyBody(ball.body);
    world.DispatchTriggerEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].other, stays.solid);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerEventTest, ::testing::Values(TriggerShape::Circle, TriggerShape::Box),
                         [](const ::testing::TestParamInfo<TriggerShape>& param) {
                             return param.param == TriggerShape::Circle ? "Circle" : "Box";
                         });

TEST(PhysicsTriggers, TwoTriggersEachHearTheOther) {
    PhysicsWorld world;
    world.SetGravity({});
    std::vector<TriggerEvent> events;
    world.SetTriggerListener([&](const TriggerEvent& e) { events.push_back(e); });
    Collider* a = world.CreateBody({})->AddCircle(1.0f, {}, true);
    Collider* b = world.CreateBody(At({1, 0}))->AddCircle(1.0f, {}, true);
    world.Step(kStep);
    world.DispatchTriggerEvents();
    // One overlap gives two events, as each collider is the trigger in one and the other in the
    // second; the collider created first comes first.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].trigger, a);
    EXPECT_EQ(events[0].other, b);
    EXPECT_EQ(events[1].trigger, b);
    EXPECT_EQ(events[1].other, a);
}

TEST(PhysicsTriggers, RemovingAColliderInsideTheHandlerWaitsForDeliveryToEnd) {
    PhysicsWorld world;
    world.SetGravity({});
    Body* area = world.CreateBody({});
    Collider* trigger = area->AddCircle(2.0f, {}, true);
    world.CreateBody(At({-1, 0}))->AddCircle(0.3f);
    world.CreateBody(At({1, 0}))->AddCircle(0.3f);
    int heard = 0;
    world.SetTriggerListener([&](const TriggerEvent&) {
        ++heard;
        // Two events are queued, one for each ball. The first call marks the trigger as being
        // removed, so the second event is dropped and the handler runs just once.
        area->RemoveCollider(trigger);
        EXPECT_TRUE(trigger->IsBeingRemoved());
        EXPECT_EQ(area->ColliderCount(), 1u);  // still there until delivery ends
    });
    world.Step(kStep);
    world.DispatchTriggerEvents();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(area->ColliderCount(), 0u);
}

TEST(PhysicsContacts, SolidBeginAndEndReachTheContactListener) {
    PhysicsWorld world;
    std::vector<ContactEvent> events;
    world.SetContactListener([&](const ContactEvent& e) { events.push_back(e); });
    Collider* floor = AddStatic(world)->AddBox({5, 0.5f}, {0, -0.5f});
    Ball ball = AddBall(world, {0, 1});
    // One second is enough to land and rest. The contact lasts over many steps but is reported
    // once, when it begins.
    for (int i = 0; i < 50; ++i) {
        world.Step(kStep);
        world.DispatchEvents();
    }
    ASSERT_EQ(events.size(), 1u);
    // The pair comes with the collider created first as a.
    EXPECT_EQ(events[0].a, floor);
    EXPECT_EQ(events[0].b, ball.solid);
    EXPECT_TRUE(events[0].begin);
    // Lifting the ball by a teleport ends the contact, which is noticed in the next step.
    ball.body->SetPosition({0, 5});
    world.Step(kStep);
    world.DispatchEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[1].begin);
}

// ------------------------------------------------------------------ queries

// Static scene: a circle (r 1) at the origin on the ball layer, a box (half 1) at (5, 0)
// on the wall layer, a touch circle (r 0.5) at (10, 0) and a disabled circle at (0, 5).
class OverlapQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        circle = AddStatic(world, {0, 0})->AddCircle(1.0f, {}, false, kLayerBall);
        box = AddStatic(world, {5, 0})->AddBox({1, 1}, {}, 0, false, kLayerWall);
        touch = AddStatic(world, {10, 0})->AddCircle(0.5f, {}, false, kLayerTouch);
        disabled = AddStatic(world, {0, 5})->AddCircle(1.0f, {}, false, kLayerBall);
        disabled->SetEnabled(false);
    }

    // Any name it does not know gives the disabled circle, so a misspelt name in the table stands
    // for that one.
    Collider* ByName(const std::string& name) const {
        if (name == "circle") return circle;
        if (name == "box") return box;
        if (name == "touch") return touch;
        return disabled;
    }

    PhysicsWorld world;
    Collider* circle = nullptr;
    Collider* box = nullptr;
    Collider* touch = nullptr;
    Collider* disabled = nullptr;
};

struct QueryCase {
    const char* name;
    Vec2 at;
    float radius;  // < 0: a point query
    std::uint32_t mask;
    std::vector<std::string> expected;
};

TEST_F(OverlapQueryTest, TableOfCases) {
    const std::uint32_t ballAndWall = LayerMask(kLayerBall) | LayerMask(kLayerWall);
    // Edges count as inside. (0.8, 0.8) is 1.13 from the origin and so outside radius 1. From x =
    // 2.5 both shapes are 1.5 away, so 1.5 finds them and 1.4 finds none. From (6.7, 1.7) the box
    // corner (6, 1) is 0.99 away, between the radii 0.995 and 0.985.
    const std::vector<QueryCase> cases{
        {"point inside circle", {0.5f, 0.5f}, -1, kAllLayers, {"circle"}},
        {"point outside circle", {0.8f, 0.8f}, -1, kAllLayers, {}},
        {"point on circle edge", {1.0f, 0.0f}, -1, kAllLayers, {"circle"}},
        {"point inside box", {5.9f, -0.9f}, -1, kAllLayers, {"box"}},
        {"point on box corner", {6.0f, 1.0f}, -1, kAllLayers, {"box"}},
        {"point just off box", {6.01f, 0.0f}, -1, kAllLayers, {}},
        {"point on wrong layer", {0, 0}, -1, LayerMask(kLayerWall), {}},
        {"point in touch circle", {10.2f, 0}, -1, LayerMask(kLayerTouch), {"touch"}},
        {"point in disabled", {0, 5}, -1, kAllLayers, {}},
        {"empty mask", {0, 0}, -1, 0u, {}},
        {"circle spanning two", {2.5f, 0}, 1.6f, kAllLayers, {"circle", "box"}},
        {"circle touching both edges", {2.5f, 0}, 1.5f, kAllLayers, {"circle", "box"}},
        {"circle in the gap", {2.5f, 0}, 1.4f, kAllLayers, {}},
        {"circle near box corner", {6.7f, 1.7f}, 0.995f, kAllLayers, {"box"}},
        {"circle off box corner", {6.7f, 1.7f}, 0.985f, kAllLayers, {}},
        {"circle filtered by mask", {2.5f, 0}, 1.6f, LayerMask(kLayerWall), {"box"}},
        {"circle over disabled", {0, 4}, 0.5f, ballAndWall, {}},
        {"circle over touch", {9.0f, 0}, 0.6f, LayerMask(kLayerTouch), {"touch"}},
        {"zero radius is a point", {0, 0}, 0.0f, kAllLayers, {"circle"}},
    };
    for (const QueryCase& c : cases) {
        std::vector<Collider*> expected;
        for (const std::string& name : c.expected) expected.push_back(ByName(name));
        const std::vector<Collider*> found =
            c.radius < 0 ? world.OverlapPoint(c.at, c.mask) : world.OverlapCircle(c.at, c.radius, c.mask);
        // Compares pointers in order, so a case with two names also fixes that the circle, created
        // first, comes before the box.
        EXPECT_EQ(found, expected) << c.name;
    }
}

TEST_F(OverlapQueryTest, DisabledBodiesAreNotFoundUntilEnabledAgain) {
    // The collider's own switch is not touched here; turning off its body is enough to hide it
    // from queries.
    circle->GetBody().SetEnabled(false);
    EXPECT_THAT(world.OverlapPoint({0, 0}, kAllLayers), IsEmpty());
    circle->GetBody().SetEnabled(true);
    EXPECT_THAT(world.OverlapPoint({0, 0}, kAllLayers), ElementsAre(circle));
    disabled->SetEnabled(true);
    EXPECT_THAT(world.OverlapPoint({0, 5}, kAllLayers), ElementsAre(disabled));
}

TEST_F(OverlapQueryTest, CallerVectorIsClearedAndReused) {
    // Starts with three wrong entries, which would still be there if the query only appended.
    std::vector<Collider*> out{box, box, box};
    world.OverlapCircle({0, 0}, 0.1f, kAllLayers, out);
    EXPECT_THAT(out, ElementsAre(circle));
    world.OverlapPoint({100, 100}, kAllLayers, out);
    EXPECT_THAT(out, IsEmpty());
}

TEST(PhysicsQueries, ResultsComeInCreationOrder) {
    // Created far from the query first, then moved in scattered order: the tree's order
    // differs from creation order, the results must not.
    PhysicsWorld world;
    std::vector<Collider*> created;
    for (int i = 0; i < 24; ++i) {
        Body* body = AddStatic(world, {100.0f + static_cast<float>(i) * 3.0f, 0.0f});
        created.push_back(body->AddCircle(0.3f, {}, false, kLayerBall));
    }
    for (int i = 0; i < 24; ++i) {
        // 7 and 24 share no factor, so the index visits each of the 24 bodies once, in the order
        // 0, 7, 14, 21, 4 and so on.
        const int j = (i * 7) % 24;
        created[static_cast<std::size_t>(j)]->GetBody().SetPosition(
            {static_cast<float>((j * 5) % 7) * 0.2f, static_cast<float>((j * 3) % 5) * 0.2f});
    }
    // The new centres lie within x 0 to 1.2 and y 0 to 0.8, at most 0.72 from the middle of the
    // query, so radius 2 finds all of them.
    EXPECT_EQ(world.OverlapCircle({0.6f, 0.4f}, 2.0f, LayerMask(kLayerBall)), created);
    EXPECT_TRUE(std::is_sorted(created.begin(), created.end(),
                               [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); }));
}

TEST(PhysicsQueries, ChainsAreFoundByCirclesNeverByPointsAndOnlyOnce) {
    PhysicsWorld world;
    Collider* walls = AddWalledBox(world, 4.0f, 4.0f);
    // The walls stand at x = -2 and 2. This circle reaches 2.1 and crosses the right one; at the
    // corner below two edges are hit, but the chain is one collider and is listed once.
    EXPECT_THAT(world.OverlapCircle({1.8f, 2.0f}, 0.3f, kAllLayers), ElementsAre(walls));
    EXPECT_THAT(world.OverlapCircle({2.0f, 4.0f}, 0.3f, kAllLayers), ElementsAre(walls));  // corner
    // The middle of the box is empty: a chain is its lines and has no inside, although it is
    // closed.
    EXPECT_THAT(world.OverlapCircle({0.0f, 2.0f}, 1.0f, kAllLayers), IsEmpty());
    EXPECT_THAT(world.OverlapPoint({2.0f, 2.0f}, kAllLayers), IsEmpty());
}

TEST(PhysicsQueries, GrowingASleepingBallIsSeenAtOnce) {
    PhysicsWorld world;
    AddStatic(world)->AddBox({5, 0.5f}, {0, -0.5f});
    Ball ball = AddBall(world, {0, 0.4f});
    Simulate(world, 2.0f);
    ASSERT_FALSE(ball.body->IsAwake());
    // Growing leaves the centre at 0.4, so the point checked below, 0.9 to the side, is covered at
    // once. The lower edge is now 0.6 deep in the floor, and the sleeping ball has to wake to be
    // pushed up to 1.0.
    ball.solid->SetRadius(1.0f);
    EXPECT_FLOAT_EQ(ball.solid->Radius(), 1.0f);
    EXPECT_THAT(world.OverlapPoint({0.9f, 0.4f}, LayerMask(kLayerBall)), ElementsAre(ball.solid));
    Simulate(world, 1.0f);
    EXPECT_NEAR(ball.body->Position().y, 1.0f, 0.03f);  // pushed up out of the floor
}

// ------------------------------------------------------------------ bad input

TEST(PhysicsBadInput, InvalidShapesAreRefusedAndLogged) {
    LogCapture log;
    PhysicsWorld world;
    Body* body = world.CreateBody({});
    const std::vector<Vec2> twoPoints{{0, 0}, {1, 0}};
    const std::vector<Vec2> collinear{{0, 0}, {1, 0}, {2, 0}};
    // One corner more than a polygon may have; its first eight are accepted further down.
    const std::vector<Vec2> nine{{1, 0}, {0.77f, 0.64f}, {0.17f, 0.98f}, {-0.5f, 0.87f}, {-0.94f, 0.34f},
                                 {-0.94f, -0.34f}, {-0.5f, -0.87f}, {0.17f, -0.98f}, {0.77f, -0.64f}};
    // Two equal points in a row would make an edge without length.
    const std::vector<Vec2> repeated{{0, 0}, {0, 0}, {1, 1}};
    const std::vector<Vec2> withNan{{0, 0}, {1, 0}, {0, NAN}};
    const std::vector<Vec2> onePoint{{0, 0}};

    EXPECT_EQ(body->AddCircle(0.0f), nullptr);
    EXPECT_EQ(body->AddCircle(-1.0f), nullptr);
    EXPECT_EQ(body->AddCircle(NAN), nullptr);
    EXPECT_EQ(body->AddBox({0, 1}), nullptr);
    EXPECT_EQ(body->AddBox({1, INFINITY}), nullptr);
    EXPECT_EQ(body->AddPolygon(twoPoints), nullptr);
    EXPECT_EQ(body->AddPolygon(collinear), nullptr);
    EXPECT_EQ(body->AddPolygon(nine), nullptr);
    EXPECT_EQ(body->AddPolygon(withNan), nullptr);
    EXPECT_EQ(body->AddEdgeChain(onePoint, false, 0), nullptr);
    // Two points cannot close into a loop; the same two are accepted below as an open chain.
    EXPECT_EQ(body->AddEdgeChain(twoPoints, true, 0), nullptr);
    EXPECT_EQ(body->AddEdgeChain(repeated, false, 0), nullptr);
    EXPECT_EQ(body->ColliderCount(), 0u);
    // Three circles, two boxes, four polygons and three chains were refused, with one error logged
    // for each.
    EXPECT_EQ(log.Count(spdlog::level::err), 12);

    EXPECT_NE(body->AddPolygon(std::span(nine).first(8)), nullptr);
    EXPECT_NE(body->AddEdgeChain(twoPoints, false, 0), nullptr);
}

TEST(PhysicsBadInput, NonFiniteValuesChangeNothing) {
    LogCapture log;
    PhysicsWorld world;
    EXPECT_EQ(world.CreateBody(At({NAN, 0})), nullptr);
    Body* body = world.CreateBody(At({1, 2}));
    Collider* circle = body->AddCircle(0.5f);
    body->SetPosition({INFINITY, 0});
    body->SetVelocity({NAN, 1});
    body->AddForce({NAN, 0});
    body->AddImpulse({0, INFINITY});
    circle->SetRadius(NAN);
    circle->SetDensity(-1.0f);
    // Gravity is on, so a step that ran in spite of its bad length would show in the velocity
    // checked below.
    world.Step(NAN);
    world.Step(-1.0f);
    world.Step(0.0f);
    EXPECT_EQ(body->Position(), Vec2(1, 2));
    EXPECT_EQ(body->Velocity(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(circle->Radius(), 0.5f);
    // A bad centre or a negative radius gives an empty result, even where the circle at (1, 2)
    // lies right under the query.
    EXPECT_THAT(world.OverlapCircle({NAN, 0}, 1.0f, kAllLayers), IsEmpty());
    EXPECT_THAT(world.OverlapCircle({1, 2}, -1.0f, kAllLayers), IsEmpty());
}

TEST(PhysicsBadInput, ForeignAndRepeatedDestroyAreHarmless) {
    PhysicsWorld world;
    PhysicsWorld other;
    Body* mine = world.CreateBody({});
    Body* theirs = other.CreateBody({});
    world.DestroyBody(nullptr);
    // A world destroys its own bodies only; the other world still counts one afterwards. The null
    // pointer before it is ignored as well.
    world.DestroyBody(theirs);
    EXPECT_EQ(other.BodyCount(), 1u);
    world.DestroyBody(mine);
    EXPECT_EQ(world.BodyCount(), 0u);
}

// ------------------------------------------------------------------ determinism

std::vector<Vec2> SimulatePile() {
    PhysicsWorld world;
    AddWalledBox(world, 7.0f, 12.0f);
    constexpr int kBalls = 40;
    std::vector<Ball> balls;
    balls.reserve(kBalls);
    for (int i = 0; i < kBalls; ++i) {
        const int row = i / 8;
        // Columns are 0.8 apart, one ball diameter, from -2.8 to 2.8, and the heights differ by up
        // to 0.1 within a row. Neighbours are close from the start, so the pile makes many
        // contacts in which a change of order would show.
        balls.push_back(AddBall(world, {-3.0f + static_cast<float>(i % 8) * 0.8f + 0.2f,
                                        1.0f + static_cast<float>(row) * 0.85f + static_cast<float>(i % 3) * 0.05f}));
    }
    Simulate(world, 3.0f);
    std::vector<Vec2> positions;
    positions.reserve(balls.size());
    for (const Ball& ball : balls) positions.push_back(ball.body->Position());
    return positions;
}

// Compared without a tolerance. Each call builds its own world, so anything carried over from the
// first run to the second would show as a difference.
TEST(PhysicsDeterminism, SameSetupGivesTheSamePositions) { EXPECT_EQ(SimulatePile(), SimulatePile()); }

}  // namespace
}  // namespace berrova::engine
