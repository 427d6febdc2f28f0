/*
 * Checks that a pool filled from a template gets inactive copies under a holder, and that Pop
 * hands one out active, with its scale reset to 1 and its picture kept.
 */
#include "engine/object_pool.h"

#include <gtest/gtest.h>

#include "engine/sprite.h"

namespace berrova::engine {
namespace {

TEST(ObjectPool, TemplateCopiesAreMadeInactiveUnderTheHolder) {
    SceneObject holder("Holder");
    SceneObject effect("Effect");
    effect.SetLocalScale(3.0f);
    effect.AddSprite().picture = "bombs/sparkle";
    ObjectPool<SceneObject> pool;
    FillFromTemplate(pool, effect, holder, 3, true);
    EXPECT_EQ(pool.count(), 3);
    EXPECT_EQ(holder.childCount(), 3u);
    SceneObject* copy = pool.Pop();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_FLOAT_EQ(copy->localScale().x, 1.0f);
    EXPECT_EQ(copy->sprite()->picture, "bombs/sparkle");
    // Pop took a different child, so the first one is still waiting, inactive.
    EXPECT_FALSE(holder.child(0)->activeSelf());
}

}  // namespace
}  // namespace berrova::engine
