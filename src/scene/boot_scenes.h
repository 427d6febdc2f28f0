#pragma once
// The game's scenes for the scene manager, by name: the first scene ("HeadScene"), which only loads
// the title scene; the title scene ("Title"), which loads the main scene behind its loading bar;
// and the main scene ("MainScene"), built in steps, one a frame.
#include "scene/main_scene.h"
#include "scene/play_session.h"

namespace berrova::engine {
class AudioSink;
class LoadedScene;
class Platform;
class Preferences;
class SceneManager;
}  // namespace berrova::engine

namespace berrova {

inline constexpr const char* kHeadSceneName = "HeadScene";

struct GameScenes {
    // The profile store every scene reads (it must outlive the manager's scenes).
    engine::Preferences* preferences = nullptr;
    engine::Platform* platform = nullptr;
    engine::AudioSink* audio = nullptr;
    // How the main scene is built and opens; its store is `preferences`.
    PlaySessionOptions main;
};

void RegisterGameScenes(engine::SceneManager& manager, const GameScenes& scenes);

// The main scene of a loaded scene; null for the boot scenes.
MainScene* MainSceneOf(engine::LoadedScene& loaded);

}  // namespace berrova
