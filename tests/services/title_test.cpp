// The title scene: the frame rate it asks for, the screen ratio it stores, the loading text, the
// terms agreement that Korean players are asked for once, and the load of the main scene that
// its bar follows.
#include "services/title.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/main_loop.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/temporary_folder.h"
#include "profile/preference_keys.h"

namespace berrova {
namespace {

// A main scene that loads in four steps and notes that it started.
class CountedScene final : public engine::LoadedScene {
public:
    explicit CountedScene(int& starts) : loop_(scene_), starts_(starts) {}
    engine::Scene& scene() override { return scene_; }
    engine::MainLoop& loop() override { return loop_; }
    void OnSceneStart() override { ++starts_; }

private:
    engine::Scene scene_;
    engine::MainLoop loop_;
    int& starts_;
};

class CountedBuild final : public engine::SceneBuild {
public:
    explicit CountedBuild(int& starts) : starts_(starts) {}
    int StepCount() const override { return 4; }
    bool RunStep(int, std::string&) override { return true; }
    std::unique_ptr<engine::LoadedScene> Finish() override { return std::make_unique<CountedScene>(starts_); }

private:
    int& starts_;
};

class TitleTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes.Register(kMainSceneName, [this] { return std::make_unique<CountedBuild>(mainStarts); });
    }

    // The title scene's controller and objects on the store, for a device of this language.
    void StartTitle(const std::string& systemLanguage, std::optional<int> storedLanguage = std::nullopt) {
        title.reset();
        loop.reset();
        scene.reset();
        platform.language = systemLanguage;
        if (storedLanguage) Write(prefs, keys::Language, *storedLanguage);
        scene = std::make_unique<engine::Scene>(&prefs, &platform);
        loop = std::make_unique<engine::MainLoop>(*scene);
        title = std::make_unique<Title>(scene->GetSequencer(), prefs, &platform, scenes);
        TitleViews views;
        views.objAgreementFrame = &scene->Root().CreateChild("objAgreementFrame");
        views.objAgreementFrame->SetActive(false);
        for (auto& mark : views.objAgreementMarks) mark = &views.objAgreementFrame->CreateChild("Mark");
        views.textNowLoading = &scene->Root().CreateChild("textNowLoading");
        views.imageLoadingBar = &scene->Root().CreateChild("imageLoadingBar");
        views.imageLoadingBar->AddImage().SetFillAmount(0.0f);
        title->SetViews(views);
        title->Start();
    }
    bool AgreementShown() const { return title->Views().objAgreementFrame->activeSelf(); }
    std::string Loading() const { return title->Views().textNowLoading->text()->text; }
    // Frames of the title, the scene manager taking its load step after each as the app does.
    void Frames(int n) {
        for (int i = 0; i < n && mainStarts == 0; ++i) {
            loop->RunFrame(engine::MainLoop::kDefaultFrameSeconds);
            scenes.Update();
        }
    }

    engine::TemporaryFolder folder{"berrova-title"};
    engine::Preferences prefs{(folder.Path() / "profile.sqlite").string()};
    engine::MemoryPlatform platform;
    engine::SceneManager scenes;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<engine::MainLoop> loop;
    std::unique_ptr<Title> title;
    int mainStarts = 0;
};

TEST_F(TitleTest, FixesTheFrameRateAndStoresTheScreenRatio) {
    platform.screen = {1080, 2400, 420.0f};
    StartTitle("en");
    EXPECT_EQ(platform.framesPerSecond, 60);
    EXPECT_FALSE(platform.vsync);
    EXPECT_NEAR(Read(prefs, keys::DisplayRatio), 2400.0f / 1080.0f, 1e-5);
    EXPECT_FLOAT_EQ(Title::DisplayRatio(0, 1280), 1.78f) << "a screen without width";
}

TEST_F(TitleTest, OnlyKoreanPlayersAreAskedForTheAgreementAndOnlyOnce) {
    struct Case {
        const char* device;
        std::optional<int> stored;
        bool asked;
        const char* loading;
    };
    const Case cases[] = {
        {"en", std::nullopt, false, "Loading"},  // a first run elsewhere
        {"ko", std::nullopt, true, "로딩 중"},     // a first run on a Korean device
        {"en", 1, true, "로딩 중"},               // Korean chosen in the settings
        {"ko", 0, false, "Loading"},             // English chosen on a Korean device
        {"de", 9, false, nullptr},               // German: its own loading text
        {"en", 15, false, "Now loading"},        // a stored value past the languages
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + std::to_string(c.stored.value_or(-1)));
        prefs.DeleteAll();
        StartTitle(c.device, c.stored);
        EXPECT_EQ(AgreementShown(), c.asked);
        if (c.loading != nullptr) {
            EXPECT_EQ(Loading(), c.loading);
        }
        EXPECT_FALSE(Loading().empty());
    }

    // Ticking one mark twice (on, off) does not go on; both ticked store the agreement and load.
    prefs.DeleteAll();
    StartTitle("ko");
    ASSERT_TRUE(AgreementShown());
    title->OnClickedAgreementOKButton(0);
    title->OnClickedAgreementOKButton(0);
    title->OnClickedAgreementOKButton(5);  // no such mark
    title->OnClickedAgreementOKButton(1);
    EXPECT_TRUE(AgreementShown());
    EXPECT_EQ(Read(prefs, keys::Agreement), 0);
    title->OnClickedAgreementOKButton(0);
    EXPECT_FALSE(AgreementShown());
    EXPECT_EQ(Read(prefs, keys::Agreement), 1);
    Frames(120);
    EXPECT_EQ(mainStarts, 1) << "the main scene loads once both are ticked";

    StartTitle("ko");
    EXPECT_FALSE(AgreementShown()) << "asked once: never again";
}

TEST_F(TitleTest, TheBarFollowsTheLoadOfTheMainSceneOverItsFirstHalf) {
    StartTitle("en");
    EXPECT_EQ(title->load(), nullptr) << "the load starts after half a second";
    Frames(29);
    EXPECT_EQ(title->load(), nullptr);
    Frames(2);
    ASSERT_NE(title->load(), nullptr);
    Frames(2);
    const float bar = title->Views().imageLoadingBar->image()->fillAmount();
    EXPECT_GE(bar, 0.0f);
    EXPECT_LE(bar, 0.5f);
    Frames(10);
    EXPECT_EQ(mainStarts, 1);
    EXPECT_TRUE(title->load()->isDone());
}

}  // namespace
}  // namespace berrova
