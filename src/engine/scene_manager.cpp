/*
 * Runs scene loads through one path shared by the per-frame and the blocking entry points.
 * LoadSceneAsync fills the single pending slot load_; Advance then runs one step per call and,
 * once no steps remain, hands over to Switch, which replaces the active scene. Update calls
 * Advance once, LoadScene calls it until the load ends. The AsyncOperation is shared with the
 * caller, so its result can still be read after load_ is gone.
 */
#include "engine/scene_manager.h"

#include <utility>

#include "engine/log.h"

namespace berrova::engine {

SceneManager::~SceneManager() {
    // A half-built scene goes before the running one, as it was made after it.
    load_.reset();
    active_.reset();
}

// Registering a name again replaces its factory; a load already running keeps the build it was
// given.
void SceneManager::Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

std::shared_ptr<const AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    if (load_) {
        Log().error("scene {} cannot load while {} is still loading", name, load_->name);
        return nullptr;
    }
    const auto factory = factories_.find(name);
    // An empty std::function would throw when called, so it counts as an unknown name.
    if (factory == factories_.end() || !factory->second) {
        Log().error("there is no scene named {}", name);
        return nullptr;
    }
    load_ = std::make_unique<Load>();
    load_->name = std::string(name);
    load_->build = factory->second();
    load_->operation = std::make_shared<AsyncOperation>();
    if (!load_->build) {
        Log().error("scene {} has no build", name);
        load_.reset();
        return nullptr;
    }
    return load_->operation;
}

// Needs a pending load. A build of four steps reports 0.25, 0.5, 0.75 and 1; one of zero steps
// goes straight to Switch.
SceneManager::LoadState SceneManager::Advance() {
    Load& load = *load_;
    const int steps = load.build->StepCount();
    if (load.nextStep < steps) {
        std::string error;
        if (!load.build->RunStep(load.nextStep, error)) {
            lastError_ = "scene " + load.name + ": " + (error.empty() ? "a load step failed" : error);
            Log().error("{}", lastError_);
            // Written before load_ is reset, because `load` refers to the object that the reset
            // destroys.
            load.operation->error_ = lastError_;
            load.operation->isDone_ = true;
            load_.reset();
            return LoadState::Failed;
        }
        ++load.nextStep;
        load.operation->progress_ = static_cast<float>(load.nextStep) / static_cast<float>(steps);
    }
    if (load.nextStep < steps) return LoadState::Running;
    return Switch() ? LoadState::Finished : LoadState::Failed;
}

bool SceneManager::Switch() {
    // Emptying load_ first lets OnSceneStart or onChanged_ start the next load without being
    // refused.
    std::unique_ptr<Load> load = std::move(load_);
    std::unique_ptr<LoadedScene> scene = load->build->Finish();
    load->operation->progress_ = 1.0f;
    load->operation->isDone_ = true;
    if (!scene) {
        lastError_ = "scene " + load->name + " was built empty";
        Log().error("{}", lastError_);
        load->operation->error_ = lastError_;
        return false;
    }
    // The old scene goes first: its objects and sequences never see the new one run.
    active_.reset();
    active_ = std::move(scene);
    activeName_ = load->name;
    lastError_.clear();
    active_->OnSceneStart();
    if (onChanged_) onChanged_(*active_);
    return true;
}

void SceneManager::Update() {
    if (load_) Advance();
}

bool SceneManager::LoadScene(std::string_view name, std::string& error) {
    if (!LoadSceneAsync(name)) {
        // load_ is still set only when a running load caused the refusal.
        error = load_ ? "another scene is still loading" : "there is no scene named " + std::string(name);
        return false;
    }
    for (;;) {
        switch (Advance()) {
            case LoadState::Running: continue;
            case LoadState::Finished: return true;
            case LoadState::Failed: error = lastError_; return false;
        }
    }
}

}  // namespace berrova::engine
