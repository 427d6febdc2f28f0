/*
 * Calls the HUD's field effects, warnings, item bar, banners and dims, and checks what ends up on
 * the screen. A test calls ui and then reads the changed objects back through e() and the hud
 * helpers, which give an object's visibility, picture, text or gauge fill. Effects that run over
 * time need the clock moved by RunSeconds or loop.RunFrame, and their checks stand shortly before
 * and after the moment of a change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "engine/camera.h"
#include "engine/ui_widgets.h"

#include "hud_fixture.h"

namespace berrova::testing {
namespace {

using LimitType = DataMaster::LimitType;

// Init runs in the constructor, after the base fixture has been built, and GoogleTest makes a new
// fixture object for each test, so no test depends on what another one left on the HUD.
class FieldFeedbackTest : public HudTest {
protected:
    FieldFeedbackTest() { ui.Init(); }
};

TEST_F(FieldFeedbackTest, WorldPositionsMapThroughTheViewportWithTheLift) {
    // The reference camera shows 10 world units over 1280 UI units: 128 units per world unit.
    const engine::Vec2 centre = ui.ChangeUIVector({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(centre.x, 0.0f);
    EXPECT_FLOAT_EQ(centre.y, 100.0f);
    // Across, 1 * 128 is 128. Upwards, -2 * 128 is -256 and the lift of 100 brings it to -156.
    const engine::Vec2 corner = ui.ChangeUIVector({1.0f, -2.0f});
    EXPECT_NEAR(corner.x, 128.0f, 1e-3);
    EXPECT_NEAR(corner.y, -156.0f, 1e-3);
}

TEST_F(FieldFeedbackTest, ExpectedBombIconSwitchesAtEachBombSize) {
    // The counts stand on both sides of the steps at 6, 8, 10 and 15: 7 still gives the first
    // picture and 8 the second, 14 the third and 15 the fourth. Five balls show no icon, which the
    // empty string stands for.
    const std::pair<int, const char*> cases[] = {{5, ""}, {6, "born_0"}, {7, "born_0"}, {8, "born_1"},
                                                 {10, "born_2"}, {14, "born_2"}, {15, "born_3"}};
    for (auto [balls, picture] : cases) {
        ui.SetBombBornExpect(balls, {1.0f, 0.0f});
        const HudObject icon = e().field.bornBomb;
        EXPECT_EQ(hud::IsShown(icon) ? hud::PictureOf(icon) : "", picture) << balls << " balls";
    }
    // The icon stands 0.02 to the right of the given point and 1.1 above it. From (1, 0) that is
    // (1.02, 1.1) in the world, or about (130.6, 240.8) in UI units.
    const engine::Vec2 at = ui.ChangeUIVector({1.02f, 1.1f});
    EXPECT_FLOAT_EQ(e().field.bornBomb->localPosition().x, at.x);
    EXPECT_FLOAT_EQ(e().field.bornBomb->localPosition().y, at.y);
    ui.HideBornBomb();
    EXPECT_FALSE(hud::IsShown(e().field.bornBomb));
}

TEST_F(FieldFeedbackTest, ScoreGainIsClampedToTheFieldAndFliesToTheCounter) {
    ui.DrawScoreUpExpect(120, {3.0f, 0.0f}, 2);
    const HudObject text = e().field.scoreUpValue;
    EXPECT_TRUE(hud::IsShown(text));
    EXPECT_EQ(hud::TextOf(text), "+120");
    EXPECT_EQ(text->text()->font, "font_2");
    // The given x of 3.0 is held at 2.2 and the text starts 0.5 above the given y, so it begins at
    // (281.6, 164) in UI units.
    const engine::Vec2 start = ui.ChangeUIVector({2.2f, 0.5f});
    EXPECT_FLOAT_EQ(text->localPosition().x, start.x);
    EXPECT_FLOAT_EQ(text->localPosition().y, start.y);

    RunSeconds(0.45);  // the rise is over; it heads for the score counter now
    EXPECT_TRUE(text->IsTweening(engine::TweenProperty::Position));
    RunSeconds(1.0);
    EXPECT_FALSE(hud::IsShown(text));

    ui.DrawScoreUpExpect(50, {-3.0f, 0.0f}, 9);  // a bomb's gain takes the last font
    EXPECT_EQ(text->text()->font, "font_5");
    EXPECT_FLOAT_EQ(text->localPosition().x, ui.ChangeUIVector({-2.2f, 0.0f}).x);
}

// The field between the walls, above the floor and under the top panel, in screen UI units.
struct FieldOnScreen {
    engine::Vec2 low, high;
    // Takes the middle and half the size of a box and asks for the whole box inside the field, not
    // just its middle. A box that touches an edge still counts as inside.
    bool Holds(engine::Vec2 centre, engine::Vec2 half) const {
        return centre.x - half.x >= low.x && centre.x + half.x <= high.x && centre.y - half.y >= low.y &&
               centre.y + half.y <= high.y;
    }
};

TEST_F(FieldFeedbackTest, ScoreGainStaysOnTheFieldFromEveryEdge) {
    const FieldBox& box = e().field.field;
    ASSERT_FALSE(box.IsEmpty());
    const engine::Camera& camera = scene.GetCamera();
    const FieldOnScreen field{camera.WorldToUi({box.left, box.bottom}), camera.WorldToUi({box.right, box.top})};
    // The middle, corners and edges, and two points beyond the field: 2 units above its top and 1
    // unit outside its left wall.
    const engine::Vec2 places[] = {
        {0.0f, 0.0f},           {box.left, box.top},    {box.right, box.top}, {box.left, box.bottom},
        {box.right, box.bottom}, {0.0f, box.top},        {0.0f, box.top + 2.0f}, {box.left - 1.0f, 0.0f},
        {box.right, 0.0f},
    };
    const HudObject text = e().field.scoreUpValue;
    for (const engine::Vec2 place : places) {
        ui.DrawScoreUpExpect(930, place, 4);
        int framesShown = 0;
        // At 60 frames a second the limit of 120 is two seconds. A text that stays on ends the
        // loop there and fails the last check instead of hanging the test.
        for (int frame = 0; frame < 120 && hud::IsShown(text); ++frame) {
            if (text->WorldAlpha() > 0.02f) {
                ++framesShown;
                // "+930": about 0.6 of the size across per letter, the size high, plus the outline.
                const float size = static_cast<float>(text->text()->fontSize) * text->WorldScale().y;
                // Four letters of 0.6 of the size are 2.4 sizes wide, so half is 1.2 sizes, plus 4
                // units for the outline. A size of 50 gives a half box of 64 by 29.
                const engine::Vec2 half{size * 0.3f * 4.0f + 4.0f, size * 0.5f + 4.0f};
                ASSERT_TRUE(field.Holds(text->WorldPosition(), half))
                    << "a gain at (" << place.x << ", " << place.y << ") is at (" << text->WorldPosition().x << ", "
                    << text->WorldPosition().y << ") on frame " << frame;
            }
            loop.RunFrame(1.0 / 60.0);
        }
        // Without this a text that was hidden or transparent from the start would pass, since the
        // check above would not run. More than 30 frames means over half a second in view.
        EXPECT_GT(framesShown, 30) << place.x << ", " << place.y;
        EXPECT_FALSE(hud::IsShown(text)) << "gone after its fade";
    }
}

TEST_F(FieldFeedbackTest, ScoreGainReadsOverItsOwnFruit) {
    // With the game's own fonts each colour's gain has its own letters, all with a thick outline.
    ui.Bind(ui.elements(), HudPictures::Default());
    // A set drops duplicates, so six entries after six colours prove that no two gains share a
    // fill colour.
    std::set<std::tuple<float, float, float>> fills;
    for (int colour = 0; colour < 6; ++colour) {
        ui.DrawScoreUpExpect(30, {0.0f, 0.0f}, colour);
        const engine::Text& letters = *e().field.scoreUpValue->text();
        EXPECT_TRUE(letters.outline);
        EXPECT_GE(letters.outlineWidth, 0.12f);
        fills.insert({letters.color.r, letters.color.g, letters.color.b});
    }
    EXPECT_EQ(fills.size(), 6u);
}

TEST_F(FieldFeedbackTest, GradeBannerStandsClearOfTheChainAndFadesWithinASecond) {
    const engine::Camera& camera = scene.GetCamera();
    const HudObject grade = e().field.chainEffect;
    struct Case {
        const char* name;
        std::vector<float> chainY;  // world y of the linked balls
    };
    const Case cases[] = {
        {"a chain along the floor", {-3.4f, -3.0f, -2.6f, -2.2f}},
        {"a chain under the top panel", {3.1f, 2.7f, 2.3f}},
        {"a chain across the middle", {-0.8f, 0.0f, 0.8f}},
    };
    for (const Case& c : cases) {
        // The chain is given ball by ball with a growing length. These calls tell the HUD where
        // the linked balls are, so they come before ShowChainEffect, whose banner has to keep
        // clear of them.
        for (std::size_t i = 0; i < c.chainY.size(); ++i) ui.ShowChainUI(static_cast<int>(i) + 1, {0.0f, c.chainY[i]});
        ui.ShowChainEffect(DataMaster::KillEffectType::Amazing, DataMaster::BallType::Blue);
        ui.HideChainUI();
        RunSeconds(0.3);
        ASSERT_TRUE(hud::IsShown(grade)) << c.name;
        EXPECT_GT(grade->WorldAlpha(), 0.95f) << c.name;
        // The banner (408 x 120 at its scale) keeps off every linked ball (0.4 across each way).
        const float bannerHalf = 60.0f * grade->WorldScale().y;
        const float bannerY = grade->WorldPosition().y;
        for (const float y : c.chainY) {
            const float ballY = camera.WorldToUi({0.0f, y}).y;
            // The distance between the middles must exceed both half heights together: 60 times
            // the banner's scale, and 0.4 * 128 = 51.2 for the ball. At scale 1 that is 111.2 UI
            // units.
            EXPECT_GT(std::fabs(bannerY - ballY), bannerHalf + 0.4f * 128.0f) << c.name << ": ball at " << y;
        }
        RunSeconds(0.6);
        EXPECT_LT(grade->WorldAlpha(), 0.01f) << c.name << ": faded out by 0.9 s";
        // The object may stay shown for a while after it has turned transparent, but it is hidden
        // by 1.55 s, so the next chain starts with the banner off.
        RunSeconds(0.65);
        EXPECT_FALSE(hud::IsShown(grade)) << c.name;
    }
}

TEST_F(FieldFeedbackTest, ChainLengthAndGradeFollowTheChain) {
    ui.ShowChainUI(4, {0.5f, -1.0f});
    EXPECT_EQ(hud::TextOf(e().field.chainValue), "4");
    EXPECT_FLOAT_EQ(e().field.chainValue->localPosition().y, ui.ChangeUIVector({0.5f, 0.0f}).y);
    ui.HideChainUI();
    EXPECT_FALSE(hud::IsShown(e().field.chainValue));

    ui.ShowChainEffect(DataMaster::KillEffectType::Perfect, DataMaster::BallType::Blue);
    EXPECT_EQ(hud::PictureOf(e().field.chainEffect), "grade_2");
    RunSeconds(1.4);
    EXPECT_TRUE(hud::IsShown(e().field.chainEffect));
    RunSeconds(0.2);
    EXPECT_FALSE(hud::IsShown(e().field.chainEffect));
}

TEST_F(FieldFeedbackTest, RunningComboShowsItsDigits) {
    ui.SetComboEffect(true, 42);
    EXPECT_TRUE(hud::IsShown(e().field.comboEffect));
    EXPECT_FALSE(hud::IsShown(e().field.comboDigits[0]));
    // The leading digit sits in the last image: 42 puts its 4 in image 2, and image 0 stays hidden
    // because the number has just two digits.
    EXPECT_EQ(hud::PictureOf(e().field.comboDigits[2]), "digit_4");
    ui.SetComboEffect(false, 42);
    EXPECT_FALSE(hud::IsShown(e().field.comboEffect));
}

TEST_F(FieldFeedbackTest, TurnWarningCharacterSlidesInAndOut) {
    ui.ShowWarning(LimitType::Turn);
    EXPECT_TRUE(hud::IsShown(e().top.limitCover));
    EXPECT_FALSE(hud::IsShown(e().top.warningBlink));
    // The character is asked for apart from the warning. It leaves by itself between 1.9 s and
    // 2.05 s, while the cover is taken off by HideWarning.
    ui.ShowTimeWarnCharEffect();
    EXPECT_TRUE(hud::IsShown(e().top.timeWarnChar));
    RunSeconds(1.9);
    EXPECT_TRUE(hud::IsShown(e().top.timeWarnChar));
    RunSeconds(0.15);
    EXPECT_FALSE(hud::IsShown(e().top.timeWarnChar));
    ui.HideWarning();
    EXPECT_FALSE(hud::IsShown(e().top.limitCover));
}

TEST_F(FieldFeedbackTest, TimeWarningOnlyBlinks) {
    ui.ShowWarning(LimitType::Time);
    EXPECT_TRUE(hud::IsShown(e().top.warningBlink));
    EXPECT_EQ(e().top.warningBlink->animator()->state(), "BlinkAni");
    EXPECT_FALSE(hud::IsShown(e().top.limitCover));
    EXPECT_FALSE(hud::IsShown(e().top.timeWarnChar));
}

TEST_F(FieldFeedbackTest, LimitBonusUsesFreeImagesOnly) {
    // Four bonuses at once, for turn, time, turn and time. Three images end up shown and the first
    // still has the turn picture, so the fourth call, for time, has not taken it over.
    for (int i = 0; i < 4; ++i) ui.DrawLimitUpEffect(i % 2 == 0, {0.0f, 0.0f});
    int shown = 0;
    for (HudObject image : e().top.limitUpEffects) shown += hud::IsShown(image) ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(hud::PictureOf(e().top.limitUpEffects[0]), "limitUpTurn");
    EXPECT_EQ(hud::PictureOf(e().top.limitUpEffects[1]), "limitUpTime");
    RunSeconds(1.05);
    for (HudObject image : e().top.limitUpEffects) EXPECT_FALSE(hud::IsShown(image));
}

TEST_F(FieldFeedbackTest, DamageTextsFadeAfterAMomentAndUfoTextsAreShared) {
    ui.ShowBossDamageAt({0.0f, 0.0f}, 3);
    EXPECT_EQ(hud::TextOf(e().field.bossDamage), "-3");
    for (int i = 0; i < 4; ++i) ui.ShowUFODamageAt({0.0f, 0.0f}, i + 1);
    EXPECT_EQ(hud::TextOf(e().field.ufoDamages[2]), "-3");
    RunSeconds(1.55);
    EXPECT_FALSE(hud::IsShown(e().field.bossDamage));
    for (HudObject text : e().field.ufoDamages) EXPECT_FALSE(hud::IsShown(text));
}

TEST_F(FieldFeedbackTest, ItemBarButtonsCountsAndCaptions) {
    ui.SetItemButton(2, true);
    const ItemSlotElements& item = e().bottom.items[2];
    EXPECT_TRUE(hud::IsShown(item.useButton));
    EXPECT_FALSE(hud::IsShown(item.lockImage));
    ui.SetItemCountText(2, 0);
    EXPECT_TRUE(hud::IsShown(item.chargeImage));
    ui.SetItemCountText(DataMaster::ItemType::Pallette, 3);
    EXPECT_EQ(hud::TextOf(item.count), "3");
    EXPECT_FALSE(hud::IsShown(item.chargeImage));
    ui.SetItemCountText(7, 9);  // not an item slot

    // The chosen item decides the hint: Pallette gives hintClear and Rainbow hintReplace. The call
    // with End must leave the last choice as it was.
    ui.SetItemButtonEffect(DataMaster::ItemType::Pallette, true);
    EXPECT_TRUE(hud::IsShown(e().bottom.itemText));
    EXPECT_TRUE(hud::IsShown(e().bottom.hintClear));
    EXPECT_FALSE(hud::IsShown(e().bottom.hintReplace));
    EXPECT_TRUE(hud::IsShown(item.cancelImage));
    ui.SetItemButtonEffect(DataMaster::ItemType::Rainbow, true);
    EXPECT_TRUE(hud::IsShown(e().bottom.hintReplace));
    ui.SetItemButtonEffect(DataMaster::ItemType::End, true);  // ignored
    EXPECT_TRUE(hud::IsShown(e().bottom.hintReplace));
}

TEST_F(FieldFeedbackTest, JumpButtonGlowAndShuffleGauge) {
    ui.SetActiveForceButtonEffect(true);
    EXPECT_TRUE(ui.IsActivedForceButtonEffect());
    EXPECT_EQ(hud::PictureOf(e().bottom.jumpButton), "jumpOrange");
    ui.SetActiveForceButton(true);  // showing the button puts the glow out
    EXPECT_FALSE(ui.IsActivedForceButtonEffect());
    EXPECT_EQ(hud::PictureOf(e().bottom.jumpButton), "jumpYellow");

    // At 1.5 the red gauge is half full, the plain one is empty and the minus mark is small, at
    // 0.4 of its size. At 2.0 the plain gauge is full.
    ui.DrawShuffleGauge(1.5f);
    EXPECT_FLOAT_EQ(hud::FillOf(e().bottom.shuffleGaugeRed), 0.5f);
    EXPECT_FLOAT_EQ(hud::FillOf(e().bottom.shuffleGauge), 0.0f);
    EXPECT_TRUE(hud::IsShown(e().bottom.moveMinus));
    EXPECT_FLOAT_EQ(e().bottom.moveMinus->localScale().x, 0.4f);
    ui.DrawShuffleGauge(2.0f);
    EXPECT_FLOAT_EQ(hud::FillOf(e().bottom.shuffleGauge), 1.0f);

    ui.ShowMoveMinusEffect(true);
    EXPECT_EQ(hud::PictureOf(e().bottom.shuffleText), "minusTurn");
    EXPECT_FLOAT_EQ(e().bottom.moveMinus->localScale().x, 1.0f);
    RunSeconds(0.9);
    EXPECT_FALSE(hud::IsShown(e().bottom.moveMinus));
}

TEST_F(FieldFeedbackTest, LessonsLiftTheJumpButtonAndStageStartsPutItBack) {
    engine::SceneObject* button = e().bottom.buttonForce;
    // Both orders are kept before the lift, because the way back is checked against these values
    // and not against fixed numbers.
    const int drawn = e().bottom.jumpButton->sprite()->sortingOrder;
    const int clicked = button->button()->sortingOrder;
    EXPECT_EQ(button->WorldPosition(), (engine::Vec2{287.5f, -565.0f}));

    ui.MoveFrontDepthForceButton();
    EXPECT_GT(e().bottom.jumpButton->sprite()->sortingOrder, e().overlay.blackFrame->image()->sortingOrder);
    // Drawing and clicking have separate orders, so both must rise; a button raised in the picture
    // alone could still lose its clicks.
    EXPECT_GT(button->button()->sortingOrder, clicked);
    EXPECT_TRUE(hud::IsShown(e().bottom.forceHand));

    ui.MoveDefaultDepthForceButton();
    EXPECT_EQ(e().bottom.jumpButton->sprite()->sortingOrder, drawn);
    EXPECT_EQ(button->button()->sortingOrder, clicked);
    EXPECT_EQ(button->localPosition(), (engine::Vec2{287.5f, -235.0f}));
    EXPECT_FALSE(hud::IsShown(e().bottom.forceHand));
}

TEST_F(FieldFeedbackTest, BannersSlideInAndTheRankedWinBannerSlidesOut) {
    struct Case {
        const char* name;
        std::function<void()> show;
        HudObject banner;
    };
    const Case cases[] = {
        {"time up", [this] { ui.SetTimeUpTextAnim(); }, e().overlay.timeUpText},
        {"level up", [this] { ui.SetLevelUpTextAnim(); }, e().overlay.levelUpText},
        {"ranked win", [this] { ui.SetRankGameWinTextAnim(true); }, e().overlay.rankWinText},
    };
    for (const Case& c : cases) {
        c.show();
        EXPECT_TRUE(hud::IsShown(c.banner)) << c.name;
        EXPECT_GT(c.banner->localPosition().y, 0.0f) << c.name << " starts above its place";
        RunSeconds(0.6);
        EXPECT_EQ(c.banner->localPosition(), (engine::Vec2{0.0f, 0.0f})) << c.name;
    }
    EXPECT_EQ(hud::PictureOf(e().overlay.rankWinText), "rankComplete");
    // With false the banner leaves upwards from the place where the last case left it, and is past
    // 600 units after 0.6 s.
    ui.SetRankGameWinTextAnim(false);
    RunSeconds(0.6);
    EXPECT_GT(e().overlay.rankWinText->localPosition().y, 600.0f);
    ui.SetActiveFeverTimeText(false);
    EXPECT_FALSE(hud::IsShown(e().overlay.feverEffect));
}

TEST_F(FieldFeedbackTest, TipFramesWrapAround) {
    ui.SetActiveTipPopup(true);
    EXPECT_EQ(hud::PictureOf(e().overlay.tipFrame), "tip_0");
    for (int i = 0; i < 5; ++i) ui.ChangeTipFrame();
    EXPECT_EQ(hud::PictureOf(e().overlay.tipFrame), "tip_5");
    ui.ChangeTipFrame();
    EXPECT_EQ(hud::PictureOf(e().overlay.tipFrame), "tip_0");
    EXPECT_TRUE(ui.IsActivedTipPopup());
}

TEST_F(FieldFeedbackTest, DimmingTheScreenPutsTheFieldDimOut) {
    ui.SetActiveBlackFrame(true);
    ui.SetActiveAllBlackFrame(true);
    EXPECT_FALSE(hud::IsShown(e().overlay.blackFrame));
    EXPECT_TRUE(hud::IsShown(e().overlay.allBlackFrame));
    ui.SetActiveBlackFrame(true);
    EXPECT_TRUE(hud::IsShown(e().overlay.allBlackFrame));
}

TEST_F(FieldFeedbackTest, ReadyGoInTurnAndTimeStages) {
    struct Sample {
        double at;
        bool ready;
        bool go;
    };
    struct Case {
        float delay;
        std::vector<Sample> samples;
    };
    // Without a delay Go shows at once for a second. With a delay of 1, Ready fills the first
    // second and Go the next. The samples stand just inside and outside those limits.
    const Case cases[] = {
        {0.0f, {{0.05, false, true}, {0.95, false, true}, {1.1, false, false}}},
        {1.0f, {{0.05, true, false}, {0.95, true, false}, {1.05, false, true}, {1.95, false, true}, {2.1, false, false}}},
    };
    for (const Case& c : cases) {
        ui.Init();
        const double start = scene.GetClock().gameTime;
        ui.ShowStartUI(c.delay);
        for (const Sample& s : c.samples) {
            // Runs just the rest of the time up to the sample, measured from the start, so that
            // rounding to whole frames cannot add up. From 0.05 to 0.95 that is about 0.9 s.
            RunSeconds(start + s.at - scene.GetClock().gameTime);
            EXPECT_EQ(hud::IsShown(e().overlay.stageReady), s.ready) << "delay " << c.delay << " at " << s.at;
            EXPECT_EQ(hud::IsShown(e().overlay.stageGo), s.go) << "delay " << c.delay << " at " << s.at;
        }
    }
}

}  // namespace
}  // namespace berrova::testing
