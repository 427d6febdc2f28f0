#include "engine/picture_id.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/sprite.h"

namespace berrova::engine {
namespace {

TEST(PictureId, OneNameIsOneIdAndKeepsItsName) {
    const PictureId ball("tests/picture_id/ball");
    const std::string same = "tests/picture_id/ball";
    EXPECT_EQ(PictureId(same), ball);
    EXPECT_EQ(PictureId(std::string_view(same)).index(), ball.index());
    EXPECT_NE(PictureId("tests/picture_id/ball_hit"), ball);
    EXPECT_EQ(ball.name(), same);
    EXPECT_LT(ball.index(), PictureId::Count());
    // Compared with a name as a string of any kind, and printed as its name.
    EXPECT_TRUE(ball == "tests/picture_id/ball");
    EXPECT_TRUE(ball == same);
    EXPECT_TRUE(ball == std::string_view(same));
    EXPECT_TRUE(ball != "tests/picture_id/other");
    std::ostringstream printed;
    printed << ball;
    EXPECT_EQ(printed.str(), same);
}

TEST(PictureId, TheEmptyNameIsNoPicture) {
    const PictureId none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.index(), 0u);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(PictureId(""), none);
    EXPECT_FALSE(PictureId("tests/picture_id/ball").empty());
    // A new sprite draws nothing until it is given a picture.
    Sprite sprite;
    EXPECT_TRUE(sprite.picture.empty());
    sprite.picture = "tests/picture_id/ball";
    EXPECT_EQ(sprite.picture, "tests/picture_id/ball");
}

}  // namespace
}  // namespace berrova::engine
