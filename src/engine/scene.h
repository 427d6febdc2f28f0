#pragma once
// The running scene: its clocks, sequences, input, camera, physics world and
// object tree, the device interfaces it was given, and its controllers (one per
// type). There is one live scene at a time, reached through Scene::Current().
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/event_system.h"
#include "engine/input.h"
#include "engine/sequence.h"

namespace berrova::engine {

class Preferences;
class Platform;
class AudioSink;
class PhysicsWorld;
class SceneObject;

class Scene {
public:
    // Any of the device interfaces may be null (small tests); they must outlive the scene.
    explicit Scene(Preferences* preferences = nullptr, Platform* platform = nullptr,
                   AudioSink* audio = nullptr);
    // Stops every sequence, destroys the controllers in reverse order of adding
    // (each can still Find the ones added before it), then the objects and physics.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The live scene: the most recently constructed one still alive, or null.
    static Scene* Current();

    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    Sequencer& GetSequencer() { return sequencer_; }
    Input& GetInput() { return input_; }
    EventSystem& GetEventSystem() { return eventSystem_; }
    Camera& GetCamera() { return camera_; }
    const Camera& GetCamera() const { return camera_; }
    PhysicsWorld& GetPhysics() { return *physics_; }
    SceneObject& Root() { return *root_; }

    Preferences* GetPreferences() const { return preferences_; }
    Platform* GetPlatform() const { return platform_; }
    AudioSink* GetAudio() const { return audio_; }

    // Registers the controller of type T. One per type: adding a second one of
    // a type already present logs an error, drops the new one and returns the
    // one kept. `controller` must not be null.
    template <class T>
    T& Add(std::unique_ptr<T> controller);
    // The controller of exactly type T, or null when there is none.
    template <class T>
    T* Find() const;
    template <class T, class... Args>
    T& Emplace(Args&&... args) { return Add(std::make_unique<T>(std::forward<Args>(args)...)); }
    int ControllerCount() const { return static_cast<int>(controllers_.size()); }

private:
    struct Controller {
        std::type_index type;
        void* object;
        void (*destroy)(void*);
    };
    void* FindRaw(std::type_index type) const;
    void* AddRaw(std::type_index type, void* object, void (*destroy)(void*), const char* typeName);
    void DestroyControllers();

    Preferences* preferences_;
    Platform* platform_;
    AudioSink* audio_;
    Clock clock_;
    Input input_;
    EventSystem eventSystem_;
    Camera camera_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<SceneObject> root_;
    Sequencer sequencer_;
    std::vector<Controller> controllers_;
};

template <class T>
T& Scene::Add(std::unique_ptr<T> controller) {
    void* kept = AddRaw(typeid(T), controller.get(),
                        [](void* p) { delete static_cast<T*>(p); }, typeid(T).name());
    if (kept == controller.get()) static_cast<void>(controller.release());  // the scene owns it now
    return *static_cast<T*>(kept);
}

template <class T>
T* Scene::Find() const {
    return static_cast<T*>(FindRaw(typeid(T)));
}

// The one lookup rule of the game's controllers, behind every Owner::getInstance(): the T of the
// current scene, looked up on every call and never cached, so no pointer outlives its scene.
// Null without a current scene or without a T in it.
template <class T>
T* FindInCurrentScene() {
    const Scene* scene = Scene::Current();
    return scene != nullptr ? scene->Find<T>() : nullptr;
}

}  // namespace berrova::engine
