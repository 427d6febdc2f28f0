/*
 * Starts whole game sessions on a temporary profile folder, lets game time pass and checks the
 * field, the HUD and the dimmer over the field. A test takes its settings from Options and hands
 * them to MainScene::Start; Run, AnyColourBall and Dimmer reach into the session, so they come
 * only after a successful Start. Stored results must be on disk before Start for the choice of
 * stage to see them.
 */
#include "scene/main_scene.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/main_loop.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "profile/data_dir.h"
#include "profile/preference_keys.h"
#include "hud/ui_manager.h"
#include "engine/temporary_folder.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

class MainSceneTest : public testing::Test {
protected:
    PlaySessionOptions Options(int stage = 0) const {
        PlaySessionOptions options;
        options.dataDir = dir;
        options.stageTableFile = fs::path(BERROVA_DATA_DIR) / "stage_table.csv";
        options.stage = stage;
        options.seed = 7;
        return options;
    }

    void Run(double seconds) { main.loop()->RunForGameSeconds(seconds); }

    // The first live colour ball of the field.
    Ball* AnyColourBall() const {
        // The list can hold null, inactive and dead entries, so each is checked before use. With
        // no match the result is null, which callers must test.
        for (Ball* ball : main.session().gameMaster()->ballList) {
            if (ball && ball->IsActive() && !ball->isDead && ball->IsColorBall() && ball->hp == 0) return ball;
        }
        return nullptr;
    }

    engine::SceneObject& Dimmer() const { return *main.scene()->Root().Find("PlayField")->Find("SelectBlack"); }

    // The order of these members matters: dir is built from folder, and main, declared last, is
    // destroyed first, while the folder object still exists.
    const engine::TemporaryFolder folder{"berrova-main-scene"};
    const fs::path dir = folder.Path() / "profile";  // made by the game
    MainScene main;
};

struct OpeningCase {
    const char* name;
    int chosenStage;          // 0: let the profile decide
    int clearedStages;        // stages 1..n already have stars in the store
    int expectedStage;
};

class MainSceneOpeningTest : public MainSceneTest, public testing::WithParamInterface<OpeningCase> {};

TEST_P(MainSceneOpeningTest, PlaysTheStageAndShowsItsNumbers) {
    const OpeningCase& c = GetParam();
    // With no cleared stages nothing is written, so that case starts without even a profile
    // folder. Otherwise the store goes out of scope before Start opens the same path.
    if (c.clearedStages > 0) {
        fs::create_directories(dir);
        engine::Preferences store(ProfileStorePath(dir).string());
        for (int stage = 1; stage <= c.clearedStages; ++stage) store.SetInt(StageStarKey(stage).name, 2);
        store.Save();
    }
    std::string error;
    ASSERT_TRUE(main.Start(Options(c.chosenStage), error)) << error;
    EXPECT_EQ(main.session().stage(), c.expectedStage);
    Run(4.0);

    EXPECT_NE(AnyColourBall(), nullptr) << "the opening balls are on the field";
    // The HUD's top panel shows the stage, the score and the whole limit.
    const UIManager* ui = main.scene()->Find<UIManager>();
    ASSERT_NE(ui, nullptr);
    const TopPanelElements& top = ui->elements().top;
    auto shown = [](const engine::SceneObject* o) {
        return o != nullptr && o->text() != nullptr ? o->text()->text : std::string("<none>");
    };
    EXPECT_EQ(shown(top.textMission), std::to_string(c.expectedStage));
    EXPECT_EQ(shown(top.scoreValue), "0");
    const bool turns = top.limitTurn != nullptr && top.limitTurn->IsActiveInHierarchy();
    const std::string limit = shown(turns ? top.leftTurn : top.timeValue);
    EXPECT_NE(limit, "0") << "a fresh stage has its whole limit";
    EXPECT_NE(limit, "<none>");
}

// The last argument turns each case's name into the test name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Stages, MainSceneOpeningTest,
                         testing::Values(OpeningCase{"FreshProfileOpensTheFirstStage", 0, 0, 1},
                                         OpeningCase{"ClearedStagesAreSkipped", 0, 2, 3},
                                         OpeningCase{"AChosenStageWins", 12, 2, 12}),
                         [](const testing::TestParamInfo<OpeningCase>& p) { return std::string(p.param.name); });

TEST_F(MainSceneTest, AStageTableThatCannotBeReadStopsTheStart) {
    PlaySessionOptions options = Options(1);
    options.stageTableFile = dir / "missing.csv";
    std::string error;
    EXPECT_FALSE(main.Start(options, error));
    EXPECT_NE(error.find("missing.csv"), std::string::npos) << error;
    EXPECT_EQ(main.scene(), nullptr);
}

TEST_F(MainSceneTest, TouchingABallDimsTheFieldUnderTheChainUntilTheFingerLifts) {
    std::string error;
    ASSERT_TRUE(main.Start(Options(2), error)) << error;
    Run(4.0);
    Ball* ball = AnyColourBall();
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(Dimmer().sprite(), nullptr);
    EXPECT_FLOAT_EQ(Dimmer().alpha(), 0.0f);

    engine::Scene& scene = *main.scene();
    // Input takes screen positions, so the ball's place in the world goes through the camera, read
    // after the field has run for four seconds.
    scene.GetInput().Begin(scene.GetCamera().WorldToScreen(ball->WorldPosition()));
    Run(0.5);
    ASSERT_TRUE(ball->isMarked) << "the touched ball starts a chain";
    EXPECT_GT(Dimmer().alpha(), 0.2f);
    // The chain ball draws over the dimmer, the resting balls under it.
    const int dim = Dimmer().sprite()->sortingOrder;
    EXPECT_GT(ball->SpriteBall().sortingOrder, dim);
    for (Ball* other : main.session().gameMaster()->ballList) {
        // Marked balls and those showing their glow are left out, as only resting balls have to
        // lie under the dimmer.
        if (other && other->IsActive() && !other->isMarked && !other->IsGlowShown()) {
            EXPECT_LT(other->SpriteBall().sortingOrder, dim) << "ball " << other->ballNum;
        }
    }

    scene.GetInput().End();
    Run(0.5);
    EXPECT_FALSE(ball->isMarked);
    EXPECT_FLOAT_EQ(Dimmer().alpha(), 0.0f);
}

TEST_F(MainSceneTest, FindsLiveBallsBySpawnNumber) {
    std::string error;
    ASSERT_TRUE(main.Start(Options(1), error)) << error;
    Run(4.0);
    const Ball* ball = AnyColourBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(main.FindBall(ball->ballNum, ball->WorldPosition()), ball);
    // No ball carries a negative number, so the search has to end in null.
    EXPECT_EQ(main.FindBall(-5), nullptr);
}

}  // namespace
}  // namespace berrova
