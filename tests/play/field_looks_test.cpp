// How the field looks as play goes on, through the real loop: idle fruit blink, landing balls
// squash without their bodies changing, and burst balls pop where they stood with everything
// they show taken from the pools and given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/scene_object.h"
#include "play/ball_destroy_effect.h"
#include "engine/object_pool.h"
#include "play/play_fixture.h"

namespace berrova::testing {
namespace {

// Steps the real loop one frame at a time and inspects the parts of each ball after every frame,
// because blinks, squashes and pops are too short to catch by looking once at the end. The fixture
// starts a one-colour stage and lets it settle, so motion seen later comes from what the test
// itself does. Watch drives the frames, and its callback gathers results by ball number for the
// checks that follow.
constexpr double kFrame = 1.0 / 60.0;

// Counts the object itself and everything below it, whether active or not, so a childless object
// gives 1. Pooled objects that are merely switched off still count, which lets a before-and-after
// comparison show up newly created ones.
int CountObjects(const engine::SceneObject& object) {
    int count = 1;
    for (const engine::SceneObject* child : object.children()) count += CountObjects(*child);
    return count;
}

// A settled field of one colour, so any touching balls link.
class FieldLooksTest : public PlayTest {
protected:
    FieldLooksTest() {
        AddStage(Record(1, 40, {200, 0, 0, 0, 0}));
        StartStage(1);
        Settle();
    }

    // Runs frame by frame, calling `look` after each.
    void Watch(double seconds, const std::function<void()>& look) {
        // The cast drops any part of a frame, so 3.0 seconds comes to about 180 calls of `look`.
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            loop->RunFrame(kFrame);
            look();
        }
    }
};

TEST_F(FieldLooksTest, IdleFruitBlinkNowAndThenButNotWhileChained) {
    std::set<int> blinked;
    Watch(6.0, [&] {
        for (const Ball* ball : LiveBalls()) {
            if (ball->parts().front->activeSelf()) blinked.insert(ball->ballNum);
        }
    });
    // A blink shuts the eyes for 0.75 s now and then: most of the field blinks in six seconds.
    EXPECT_GE(blinked.size(), 15u);

    // The finger goes down and moves but is not lifted until after the watch, so the three balls
    // stay marked throughout. A failed ASSERT inside the callback ends that frame's look, not the
    // whole test.
    const std::vector<int> chain = PinSnake(3);
    DownOnBall(chain[0]);
    MoveToBall(chain[1]);
    MoveToBall(chain[2]);
    Watch(3.0, [&] {
        for (const int num : chain) {
            const Ball* ball = BallByNum(num);
            ASSERT_NE(ball, nullptr);
            ASSERT_TRUE(ball->isMarked);
            EXPECT_FALSE(ball->parts().front->activeSelf()) << "a chained ball keeps its eyes open";
            EXPECT_TRUE(ball->parts().eyes->activeSelf());
        }
    });
    Up();
}

TEST_F(FieldLooksTest, LandingBallsSquashAndTheBodiesStayAsTheyWere) {
    const auto lowestSquash = [&](double seconds) {
        std::map<int, float> lowest;
        Watch(seconds, [&] {
            for (const Ball* ball : LiveBalls()) {
                // try_emplace starts a ball at 1.0 the first time it is seen and leaves the stored
                // value alone afterwards, so the minimum builds up over the frames. Refills that
                // arrive halfway get their own entry, and a ball that never squashes ends at
                // exactly 1.0.
                float& y = lowest.try_emplace(ball->ballNum, 1.0f).first->second;
                y = std::min(y, ball->parts().squash->localScale().y);
                ASSERT_FLOAT_EQ(ball->parts().body->localScale().y, 0.775f) << "only the picture squashes";
                ASSERT_FLOAT_EQ(ball->object().localScale().y, 1.0f);
            }
        });
        return lowest;
    };
    for (const auto& [num, y] : lowestSquash(2.0)) EXPECT_FLOAT_EQ(y, 1.0f) << "ball " << num << " at rest";

    DragChain(PinSnake(5));
    int squashed = 0;
    // Any ball that went below 0.9 counts, whether a refill or a neighbour it disturbed, so the
    // check asks for a minimum and not an exact number.
    for (const auto& [num, y] : lowestSquash(3.0)) squashed += y < 0.9f ? 1 : 0;
    EXPECT_GE(squashed, 3) << "the refills land with a squash";
    for (const Ball* ball : LiveBalls()) {
        EXPECT_FLOAT_EQ(ball->parts().squash->localScale().y, 1.0f) << "and spring back";
        EXPECT_FLOAT_EQ(ball->parts().squash->localPosition().y, 0.0f);
    }
}

TEST_F(FieldLooksTest, BurstBallsPopWhereTheyStoodAndEverythingGoesBack) {
    const int objectsBefore = CountObjects(scene->Root());
    const std::vector<int> chain = PinSnake(3);
    std::map<int, engine::Vec2> places;
    std::map<int, std::string> pictures;
    // Places and picture names have to be noted before the drag, since the burst balls go back to
    // the pool and may be dealt again with another look elsewhere.
    for (const int num : chain) {
        places[num] = BallByNum(num)->WorldPosition();
        pictures[num] = BallByNum(num)->SpriteBall().picture.name();
    }
    DragChain(chain);

    std::set<int> popped;
    Watch(0.5, [&] {
        for (const int num : chain) {
            if (popped.count(num) != 0) continue;
            const Ball* ball = nullptr;
            // Searches the raw list, where a bursting ball is still found, and checks it in the
            // first frame it is seen destroying, when the pop should still be at the noted place.
            for (const Ball* b : view().Balls()) {
                if (b != nullptr && b->ballNum == num && b->IsDestroying()) ball = b;
            }
            if (ball == nullptr) continue;
            popped.insert(num);
            const Ball::Parts& parts = ball->parts();
            EXPECT_FALSE(parts.body->activeSelf());
            EXPECT_TRUE(parts.pop->IsActiveInHierarchy());
            EXPECT_EQ(parts.pop->sprite()->picture, pictures[num]) << "the fruit itself pops";
            EXPECT_LT((parts.pop->WorldPosition() - places[num]).Length(), 0.05f) << "where it stood";
        }
    });
    // Without this the checks above could pass by never running, as a ball that is not found
    // destroying is just skipped.
    EXPECT_EQ(popped.size(), chain.size());

    RunSeconds(1.5);
    const engine::ObjectPool<BallDestroyEffect>& sparks = *gm->sparkPool;
    EXPECT_EQ(sparks.available(), sparks.count()) << "every spark is back in its pool";
    EXPECT_EQ(CountObjects(scene->Root()), objectsBefore) << "the burst made no scene object";
}

}  // namespace
}  // namespace berrova::testing
