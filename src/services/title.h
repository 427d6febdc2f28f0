#pragma once
// The boot scenes before the main scene. The first scene (HeadScene) only loads the title scene.
// The title scene (Title) fixes the frame rate, measures the screen, asks Korean players once for
// the terms agreement, and loads the main scene while its loading bar shows the first half of the
// load (the lobby's own bar goes on from there).
#include <array>
#include <memory>
#include <string>

#include "definitions/data_master.h"
#include "engine/sequence.h"

namespace berrova::engine {
class AsyncOperation;
class Platform;
class Preferences;
class SceneLoader;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

inline constexpr const char* kTitleSceneName = "Title";
inline constexpr const char* kMainSceneName = "MainScene";

class HeadScene : public engine::SequenceOwner {
public:
    HeadScene(engine::Sequencer& sequencer, engine::SceneLoader& loader);

    // When the scene starts: the load of the title scene, at once.
    void Start();

private:
    engine::Sequence NextScene();

    engine::SceneLoader& loader_;
};

// The title scene's objects; any may be null.
struct TitleViews {
    engine::SceneObject* imageLoadingBar = nullptr;  // carries an Image filled 0 ... 0.5
    engine::SceneObject* textNowLoading = nullptr;   // carries a Text
    engine::SceneObject* textTitle = nullptr;        // carries a Text
    engine::SceneObject* objAgreementFrame = nullptr;
    std::array<engine::SceneObject*, 2> objAgreementMarks{};
    std::array<engine::SceneObject*, 2> scrolls{};   // carry ScrollViews
};

class Title : public engine::SequenceOwner {
public:
    // The frame rate is fixed as the controller is made: vertical sync off, 60 frames a second.
    // `platform` may be null (the screen then counts as 720 x 1280, the system language as English).
    Title(engine::Sequencer& sequencer, engine::Preferences& preferences, engine::Platform* platform,
          engine::SceneLoader& loader);

    void SetViews(const TitleViews& views) { views_ = views; }
    const TitleViews& Views() const { return views_; }

    // When the scene starts: stores the screen's ratio, picks the loading text and either shows
    // the agreement or starts loading the main scene.
    void Start();
    // Ticks or unticks agreement mark 0 or 1; with both ticked the agreement is stored and the
    // main scene loads. Other indexes are ignored.
    void OnClickedAgreementOKButton(int index);

    bool isRequireAgreement = false;
    // The language the loading label is written in.
    DataMaster::LanguageType language() const { return language_; }
    // The running load of the main scene; null before it starts.
    const std::shared_ptr<const engine::AsyncOperation>& load() const { return load_; }

    // Screen height over width; 1.78 for a screen without width.
    static float DisplayRatio(int width, int height);

private:
    engine::Sequence NextScene();

    engine::Preferences& prefs_;
    engine::Platform* platform_;
    engine::SceneLoader& loader_;
    TitleViews views_;
    DataMaster::LanguageType language_ = DataMaster::LanguageType::English;
    std::shared_ptr<const engine::AsyncOperation> load_;
};

}  // namespace berrova
