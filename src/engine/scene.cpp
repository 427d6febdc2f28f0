#include "engine/scene.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/log.h"
#include "engine/physics.h"
#include "engine/scene_object.h"

namespace berrova::engine {

namespace {
// Every live scene, oldest first. Scenes may die in any order (a title scene outlives the main
// scene it loads only until the switch), so the list, not a chain of pointers, says which one is
// current.
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> scenes;
    return scenes;
}
}  // namespace

Scene::Scene(Preferences* preferences, Platform* platform, AudioSink* audio)
    : preferences_(preferences),
      platform_(platform),
      audio_(audio),
      physics_(std::make_unique<PhysicsWorld>()),
      root_(std::make_unique<SceneObject>("Root")) {
    LiveScenes().push_back(this);
}

Scene::~Scene() {
    // Sequence frames point into controllers, never the other way round: drop
    // them first, and again after the controllers in case a dying one started any.
    sequencer_.Clear();
    DestroyControllers();
    sequencer_.Clear();
    root_.reset();
    physics_.reset();
    std::vector<Scene*>& scenes = LiveScenes();
    scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
}

Scene* Scene::Current() {
    const std::vector<Scene*>& scenes = LiveScenes();
    return scenes.empty() ? nullptr : scenes.back();
}

void* Scene::FindRaw(std::type_index type) const {
    for (const Controller& c : controllers_) {
        if (c.type == type) return c.object;
    }
    return nullptr;
}

void* Scene::AddRaw(std::type_index type, void* object, void (*destroy)(void*), const char* typeName) {
    if (object == nullptr) {
        Log().critical("Scene::Add given no {} controller", typeName);
        std::terminate();
    }
    if (void* existing = FindRaw(type)) {
        Log().error("Scene already has a {} controller; the new one is dropped", typeName);
        return existing;
    }
    controllers_.push_back({type, object, destroy});
    return object;
}

void Scene::DestroyControllers() {
    // One at a time from the back, each taken out of the registry first, so a
    // dying controller finds only those still alive.
    while (!controllers_.empty()) {
        Controller last = controllers_.back();
        controllers_.pop_back();
        last.destroy(last.object);
    }
}

}  // namespace berrova::engine
