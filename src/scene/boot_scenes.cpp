/*
 * Registers the head, title and main scenes with the scene manager as factories. A factory returns
 * a build object, whose steps construct the scene and whose Finish hands it over; OnSceneStart
 * then sets it going. The two boot scenes are made in a single step around a scene and loop of
 * their own, while the main scene passes each step on to MainScene. All the builds draw on one
 * shared copy of the settings.
 */
#include "scene/boot_scenes.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/main_loop.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "scene/ui_maker.h"
#include "services/fixed_texts.h"
#include "services/title.h"

namespace berrova {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr Vec2 kScreen{720.0f, 1280.0f};
// The agreement's order is well above the title's, so that even its dimming sheet, 100 below the
// rest of it, still covers the title screen.
constexpr int kTitleOrder = 1700;
constexpr int kAgreementOrder = 3600;

// A scene of its own with its frame loop, for the boot scenes.
class BootScene : public engine::LoadedScene {
public:
    // The loop is built on the scene, so scene_ has to stay declared before loop_: members are
    // initialised in declaration order.
    explicit BootScene(const GameScenes& scenes)
        : scene_(scenes.preferences, scenes.platform, scenes.audio), loop_(scene_) {}
    engine::Scene& scene() override { return scene_; }
    engine::MainLoop& loop() override { return loop_; }

protected:
    engine::Scene scene_;
    engine::MainLoop loop_;
};

class LoadedHeadScene final : public BootScene {
public:
    LoadedHeadScene(const GameScenes& scenes, engine::SceneLoader& loader) : BootScene(scenes) {
        head_ = &scene_.Emplace<HeadScene>(scene_.GetSequencer(), loader);
    }
    // Construction only creates the HeadScene; starting it waits until here, so nothing it does
    // through the loader begins while the scene is still being built.
    void OnSceneStart() override { head_->Start(); }

private:
    HeadScene* head_ = nullptr;
};

// The title screen: the lobby's title picture with the loading bar under it, and the agreement.
class LoadedTitleScene final : public BootScene {
public:
    LoadedTitleScene(const GameScenes& scenes, engine::SceneLoader& loader) : BootScene(scenes) {
        // The preferences are dereferenced here without a check; BootSceneBuild::RunStep has
        // already refused a null store.
        title_ = &scene_.Emplace<Title>(scene_.GetSequencer(), *scenes.preferences, scenes.platform, loader);
        // Build needs title_ to be set, since the agreement's buttons capture it and the finished
        // views are handed to it.
        Build();
    }
    void OnSceneStart() override { title_->Start(); }

private:
    void Build();

    Title* title_ = nullptr;
};

void LoadedTitleScene::Build() {
    SceneObject& canvas = scene_.Root().CreateChild("TitleCanvas");
    canvas.SetSpace(engine::Space::UI);
    const UiMaker m(kTitleOrder);
    TitleViews views;
    m.Pic(canvas, "imageTitleBg", {}, "lobby/title_bg");
    m.Pic(canvas, "imageTitleLogo", {0.0f, 330.0f}, "lobby/title_logo", true, 4);
    SceneObject& bar = m.Obj(canvas, "objLoadBar", {0.0f, -430.0f});
    m.Fill(bar, "imageLoadBarBack", {}, {440.0f, 34.0f}, engine::Color::White(), "hud/score_bar_frame", true, 6);
    views.imageLoadingBar = &m.Fill(bar, "imageLoadingBar", {}, {424.0f, 20.0f}, engine::Color::White(), "hud/score_bar_fill", true, 7);
    views.imageLoadingBar->image()->SetFillAmount(0.0f);
    views.textNowLoading = &m.Txt(bar, "textNowLoading", {0.0f, 46.0f}, "", 28, true, 8);
    views.textTitle = &m.Txt(canvas, "textTitle", {0.0f, 190.0f}, "", 30, true, 8);

    // The agreement is only ever shown to Korean players, so it is written in Korean.
    const auto korean = [](FixedText word) { return std::string(GetFixedText(word, DataMaster::LanguageType::Korean)); };
    const UiMaker a(kAgreementOrder);
    SceneObject& frame = a.Obj(canvas, "objAgreementFrame", {}, false);
    views.objAgreementFrame = &frame;
    SceneObject& back = a.Fill(frame, "objAgreementBack", {}, kScreen, kUiDim, kUiDimSheet, true, -100);
    // The full-screen sheet takes the clicks itself, so none reach what lies under the agreement.
    back.image()->blocksClicks = true;
    a.Pic(frame, "imageAgreementFrame", {}, "hud/popup_frame").sprite()->size = {620.0f, 980.0f};
    a.Txt(frame, "textAgreementTitle", {0.0f, 420.0f}, korean(FixedText::AgreementTitle), 40, true, 6);
    const FixedText bodies[] = {FixedText::AgreementTermsText, FixedText::AgreementPrivacyText};
    const FixedText marks[] = {FixedText::AgreementTerms, FixedText::AgreementPrivacy};
    for (int i = 0; i < 2; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Each agreement takes a band 400 high: the first has its box at 230 and its mark at 70,
        // the second its box at -170 and its mark at -330.
        const float top = 230.0f - 400.0f * static_cast<float>(i);
        SceneObject& scroll = a.Obj(frame, "scrollAgreement" + std::to_string(i), {0.0f, top});
        a.Fill(scroll, "imageAgreementBox", {}, {540.0f, 220.0f}, {0.1f, 0.06f, 0.12f, 0.6f}, kUiDimSheet, true, 1);
        engine::ScrollView& view = scroll.AddScrollView();
        view.sortingOrder = kAgreementOrder + 1;
        view.SetViewportSize({540.0f, 220.0f});
        // The content is as large as the viewport, which leaves no distance to scroll; the 500 by
        // 200 text below fits inside it.
        view.SetContentSize({540.0f, 220.0f});
        SceneObject& content = a.Obj(scroll, "AgreementContent", {});
        view.SetContent(&content);
        SceneObject& body = a.Txt(content, "textAgreement", {}, korean(bodies[index]), 24, true, 6);
        body.text()->size = {500.0f, 200.0f};
        views.scrolls[index] = &scroll;

        // The mark's button: a box to tick, with what it agrees to beside it.
        SceneObject& button = a.Pic(frame, "buttonAgreement" + std::to_string(i), {-230.0f, top - 160.0f}, "lobby/check_box", true, 2);
        engine::Button& press = button.AddButton();
        press.hitRect = {{}, {80.0f, 80.0f}};
        press.sortingOrder = kAgreementOrder + 2;
        // Captures copies of the Title pointer and the index, because the handler runs long after
        // this loop has ended.
        press.onClick = [title = title_, i] { title->OnClickedAgreementOKButton(i); };
        views.objAgreementMarks[index] = &a.Pic(button, "objAgreementMark", {}, "icons/check", false, 4);
        SceneObject& caption = a.Txt(frame, "textAgreementMark" + std::to_string(i), {50.0f, top - 160.0f}, korean(marks[index]), 26, true, 6);
        caption.text()->maxWidth = 440.0f;
    }
    // Comes last, once every view pointer is filled in, and still before OnSceneStart starts the
    // Title.
    title_->SetViews(views);
}

// A boot scene is built in one step.
template <class Loaded>
class BootSceneBuild final : public engine::SceneBuild {
public:
    // Keeps references only, so the settings and the loader must outlive the build.
    BootSceneBuild(const GameScenes& scenes, engine::SceneLoader& loader) : scenes_(scenes), loader_(loader) {}
    int StepCount() const override { return 1; }
    bool RunStep(int, std::string& error) override {
        // On failure scene_ stays null, so Finish would return null.
        if (scenes_.preferences == nullptr) {
            error = "the boot scenes have no profile store";
            return false;
        }
        scene_ = std::make_unique<Loaded>(scenes_, loader_);
        return true;
    }
    // Gives the scene away, so a second call returns null.
    std::unique_ptr<engine::LoadedScene> Finish() override { return std::move(scene_); }

private:
    const GameScenes& scenes_;
    engine::SceneLoader& loader_;
    std::unique_ptr<Loaded> scene_;
};

class LoadedMainScene final : public engine::LoadedScene {
public:
    // Dereferences what MainScene holds, so neither this nor loop() may be called before the load
    // steps have created the scene and its loop.
    engine::Scene& scene() override { return *main.scene(); }
    engine::MainLoop& loop() override { return *main.loop(); }
    void OnSceneStart() override { main.Open(); }

    MainScene main;
};

class MainSceneBuild final : public engine::SceneBuild {
public:
    // Works on its own copy of the play options, in which the shared store, platform and audio
    // replace whatever scenes.main carried. The empty LoadedMainScene is made up front because
    // each load step fills in part of it.
    explicit MainSceneBuild(const GameScenes& scenes) : options_(scenes.main), scene_(std::make_unique<LoadedMainScene>()) {
        options_.preferences = scenes.preferences;
        options_.platform = scenes.platform;
        options_.audio = scenes.audio;
    }
    int StepCount() const override { return MainScene::kLoadSteps; }
    bool RunStep(int index, std::string& error) override { return scene_->main.LoadStep(index, options_, error); }
    std::unique_ptr<engine::LoadedScene> Finish() override { return std::move(scene_); }

private:
    PlaySessionOptions options_;
    std::unique_ptr<LoadedMainScene> scene_;
};

}  // namespace

void RegisterGameScenes(engine::SceneManager& manager, const GameScenes& scenes) {
    // The factories keep their own copy of the settings, which the builds refer to.
    auto shared = std::make_shared<GameScenes>(scenes);
    // Capturing the shared pointer by value keeps the settings alive as long as the factory, which
    // the reference inside BootSceneBuild relies on. The manager doubles as the loader the boot
    // scenes use to move on.
    manager.Register(kHeadSceneName,
                     [shared, &manager] { return std::make_unique<BootSceneBuild<LoadedHeadScene>>(*shared, manager); });
    manager.Register(kTitleSceneName,
                     [shared, &manager] { return std::make_unique<BootSceneBuild<LoadedTitleScene>>(*shared, manager); });
    manager.Register(kMainSceneName, [shared] { return std::make_unique<MainSceneBuild>(*shared); });
}

// Returns null for a boot scene. The pointer leads into the loaded scene, so it must not be kept
// after that scene is destroyed.
MainScene* MainSceneOf(engine::LoadedScene& loaded) {
    auto* main = dynamic_cast<LoadedMainScene*>(&loaded);
    return main != nullptr ? &main->main : nullptr;
}

}  // namespace berrova
