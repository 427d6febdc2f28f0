/*
 * Checks how SceneManager replaces the running scene, using builds and scenes that do little more
 * than write to a shared journal. The fixture registers three factories by name; the steps of a
 * NotedBuild and the destructor of the NotedScene it finishes into append to one Journal, so a
 * test can compare the exact order of build steps, the old scene's end and the change callback.
 * Asynchronous loads are driven by hand: LoadSceneAsync begins one and each Update then runs a
 * single step, while LoadScene is complete when it returns.
 */
#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/main_loop.h"
#include "engine/scene.h"

namespace berrova::engine {
namespace {

// A scene whose build notes each step it ran and its own end.
struct Journal {
    std::vector<std::string> events;
};

class NotedScene final : public LoadedScene {
public:
    NotedScene(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)), loop_(scene_) {}
    ~NotedScene() override { journal_.events.push_back(name_ + " gone"); }
    Scene& scene() override { return scene_; }
    MainLoop& loop() override { return loop_; }

private:
    // Held by reference because the destructor still writes to it, so the journal must outlive the
    // scene.
    Journal& journal_;
    std::string name_;
    // Must stay declared before loop_, which the constructor builds from it: members are
    // initialised in declaration order and destroyed in reverse.
    Scene scene_;
    MainLoop loop_;
};

class NotedBuild final : public SceneBuild {
public:
    // Steps count from 0, so the default failingStep of -1 matches no index and the build
    // succeeds.
    NotedBuild(Journal& journal, std::string name, int steps, int failingStep = -1)
        : journal_(journal), name_(std::move(name)), steps_(steps), failingStep_(failingStep) {}
    int StepCount() const override { return steps_; }
    bool RunStep(int index, std::string& error) override {
        // Noted before the failure check, so a failing step appears in the journal too.
        journal_.events.push_back(name_ + " step " + std::to_string(index));
        if (index == failingStep_) {
            error = "no stage table";
            return false;
        }
        return true;
    }
    std::unique_ptr<LoadedScene> Finish() override { return std::make_unique<NotedScene>(journal_, name_); }

private:
    Journal& journal_;
    std::string name_;
    int steps_;
    int failingStep_;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.Register("Title", [this] { return std::make_unique<NotedBuild>(journal, "Title", 1); });
        manager.Register("MainScene", [this] { return std::make_unique<NotedBuild>(journal, "MainScene", 4); });
        // Fails at index 1, the second of its three steps.
        manager.Register("Broken", [this] { return std::make_unique<NotedBuild>(journal, "Broken", 3, 1); });
        // The callback reads activeName(), so the manager must have taken over the new name before
        // it calls back.
        manager.SetOnSceneChanged([this](LoadedScene&) { journal.events.push_back("switched to " + manager.activeName()); });
    }

    // Declared before manager and so destroyed after it: the scene still active at the end of a
    // test writes its "gone" entry here.
    Journal journal;
    SceneManager manager;
};

TEST_F(SceneManagerTest, AnAsyncLoadRunsOneStepPerFrameAndSwitchesWhenDone) {
    std::string error;
    ASSERT_TRUE(manager.LoadScene("Title", error)) << error;
    Scene* title = &manager.active()->scene();
    // Drops the entries made by loading Title, so the comparison below starts with the first
    // MainScene step.
    journal.events.clear();

    const std::shared_ptr<const AsyncOperation> load = manager.LoadSceneAsync("MainScene");
    ASSERT_NE(load, nullptr);
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    // Four steps, so each completed one adds 1/4; the fourth is checked apart because it also
    // switches scenes.
    const float expected[] = {0.25f, 0.5f, 0.75f};
    for (float progress : expected) {
        manager.Update();
        EXPECT_FLOAT_EQ(load->progress(), progress);
        EXPECT_FALSE(load->isDone());
        EXPECT_EQ(&manager.active()->scene(), title) << "the title runs on while the main scene loads";
    }
    manager.Update();
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(manager.activeName(), "MainScene");
    EXPECT_EQ(Scene::Current(), &manager.active()->scene());
    // The old scene is destroyed after the last step has succeeded and before the callback hears
    // of the switch.
    const std::vector<std::string> order{"MainScene step 0", "MainScene step 1", "MainScene step 2",
                                         "MainScene step 3", "Title gone",       "switched to MainScene"};
    EXPECT_EQ(journal.events, order);
    manager.Update();  // nothing left to load
    EXPECT_EQ(journal.events.size(), order.size());
}

TEST_F(SceneManagerTest, AFailingStepEndsTheLoadAndKeepsTheRunningScene) {
    std::string error;
    ASSERT_TRUE(manager.LoadScene("Title", error));
    const std::shared_ptr<const AsyncOperation> load = manager.LoadSceneAsync("Broken");
    ASSERT_NE(load, nullptr);
    // The first Update runs step 0, which succeeds; the second runs step 1, which fails and ends
    // the load.
    manager.Update();
    manager.Update();
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    EXPECT_NE(load->error().find("no stage table"), std::string::npos) << load->error();
    EXPECT_EQ(manager.activeName(), "Title");
    EXPECT_FALSE(manager.lastError().empty());
    // The failed load is over: another can start.
    EXPECT_NE(manager.LoadSceneAsync("MainScene"), nullptr);

    SceneManager other;
    // Here the very last step fails with no earlier scene to fall back on, so active() has to stay
    // null.
    other.Register("Broken", [this] { return std::make_unique<NotedBuild>(journal, "Broken", 3, 2); });
    EXPECT_FALSE(other.LoadScene("Broken", error));
    EXPECT_NE(error.find("no stage table"), std::string::npos) << error;
    EXPECT_EQ(other.active(), nullptr);
}

TEST_F(SceneManagerTest, UnknownNamesAndASecondLoadAreRefused) {
    EXPECT_EQ(manager.LoadSceneAsync("Nowhere"), nullptr);
    std::string error;
    EXPECT_FALSE(manager.LoadScene("Nowhere", error));
    EXPECT_NE(error.find("Nowhere"), std::string::npos);
    ASSERT_NE(manager.LoadSceneAsync("MainScene"), nullptr);
    EXPECT_EQ(manager.LoadSceneAsync("Title"), nullptr) << "one load at a time";
    // Four Updates complete MainScene's four steps; the refused request for Title has not
    // disturbed them.
    for (int i = 0; i < 4; ++i) manager.Update();
    EXPECT_EQ(manager.activeName(), "MainScene");
}

}  // namespace
}  // namespace berrova::engine
