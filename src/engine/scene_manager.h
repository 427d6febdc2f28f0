#pragma once
// Scenes by name, loaded asynchronously. A scene is built in steps; a load runs one step per frame
// on the main thread (Update, called by the app after each frame), so the scene that started it
// keeps running and can show the load's progress. When the last step has run, the loaded scene
// replaces the active one, which is destroyed, and the new one starts.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace berrova::engine {

class MainLoop;
class Scene;

// A built scene and its frame loop, as the manager holds it.
class LoadedScene {
public:
    virtual ~LoadedScene() = default;
    virtual Scene& scene() = 0;
    virtual MainLoop& loop() = 0;
    // The scene has become the active one: its controllers start.
    virtual void OnSceneStart() {}
};

// How one scene is built: a fixed number of steps run in order, then the finished scene.
class SceneBuild {
public:
    virtual ~SceneBuild() = default;
    virtual int StepCount() const = 0;
    // Runs step `index` (0 ... StepCount() - 1). False, with a reason, ends the load unfinished.
    virtual bool RunStep(int index, std::string& error) = 0;
    // The scene, after the last step.
    virtual std::unique_ptr<LoadedScene> Finish() = 0;
};

// What the scene that asked for a load polls.
class AsyncOperation {
public:
    // Steps run over steps in all, 0 ... 1.
    float progress() const { return progress_; }
    bool isDone() const { return isDone_; }
    // The load stopped on a step that failed; `error` says why.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool isDone_ = false;
    std::string error_;
};

// The part a scene sees: it may start the load of another scene.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    // Starts loading the named scene; null (logged) for a name nobody registered, or while
    // another load is still running.
    virtual std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name) = 0;
};

class SceneManager final : public SceneLoader {
public:
    using Factory = std::function<std::unique_ptr<SceneBuild>()>;

    SceneManager() = default;
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, Factory factory);
    std::shared_ptr<const AsyncOperation> LoadSceneAsync(std::string_view name) override;

    // One frame's share of the load in progress: its next step, and after the last one the switch
    // to the loaded scene. Does nothing without a load.
    void Update();
    // Loads the named scene at once, every step in one go, and switches to it. False with the
    // reason when the name is unknown or a step fails.
    bool LoadScene(std::string_view name, std::string& error);

    // The scene running now; null before the first load completes.
    LoadedScene* active() const { return active_.get(); }
    // The name of the active scene.
    const std::string& activeName() const { return activeName_; }
    // Why the last load failed; empty when none did.
    const std::string& lastError() const { return lastError_; }
    // Called after every switch, with the new active scene.
    void SetOnSceneChanged(std::function<void(LoadedScene&)> onChanged) { onChanged_ = std::move(onChanged); }

private:
    struct Load {
        std::string name;
        std::unique_ptr<SceneBuild> build;
        std::shared_ptr<AsyncOperation> operation;
        int nextStep = 0;
    };
    enum class LoadState { Running, Finished, Failed };
    // Runs the next step of the load (and the switch after the last); the load is gone once it
    // has finished or failed.
    LoadState Advance();
    bool Switch();

    std::map<std::string, Factory, std::less<>> factories_;
    std::unique_ptr<Load> load_;
    std::unique_ptr<LoadedScene> active_;
    std::string activeName_;
    std::string lastError_;
    std::function<void(LoadedScene&)> onChanged_;
};

}  // namespace berrova::engine
