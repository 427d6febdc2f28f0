#pragma once
// A stage played by the real play controller in a scene of its own: the profile store in the
// run's data folder, the stage table, the play scene with its pools and field, and the main loop
// at 60 frames per second on virtual clocks. Chains and bombs are heard through PlayEvents; goal
// counts are read after every frame and compared with the last reading (goal_trace.h).
#include <filesystem>
#include <memory>

#include "app/headless/headless_game.h"

namespace berrova {
class DBManager;
}  // namespace berrova

namespace berrova::engine {
class SceneObject;
}  // namespace berrova::engine

namespace berrova::headless {

class GameMasterSession : public HeadlessGame {
public:
    // `stageTableFile` is the stage table text read at start (the game's data/stage_table.csv);
    // with `parsedTable` the stage plays from a copy of that table, read already, instead.
    GameMasterSession(std::filesystem::path dataDir, std::filesystem::path stageTableFile,
                      const DBManager* parsedTable = nullptr);
    ~GameMasterSession() override;

    bool Start(int stage, uint64_t seed, std::string& error) override;
    void RunFrame() override;
    int64_t FixedStepCount() const override;
    double GameTime() const override;
    void TouchDown(engine::Vec2 world) override;
    void TouchMove(engine::Vec2 world) override;
    void TouchUp() override;
    std::vector<BallView> LiveBalls() const override;
    std::vector<TraceEvent> TakeEvents() override;
    FinalView Final() const override;
    PlayState State() const override;
    std::optional<ResultView> Result() const override { return State().result; }
    GoalSnapshot Goals() const override;
    void GiveUp() override;
    void Continue() override;
    void Jump() override;
    bool Press(const std::string& name) override;
    DataMaster::ItemType ArmedItem() const override;
    std::array<int, DataMaster::ItemButtonCount> ItemStock() const override;
    void SetItemStock(int count) override;
    bool AnswerLesson() override;

    // The stage table shipped with the game.
    static std::filesystem::path DefaultStageTable();

private:
    // Taps the button where it shows, when it is shown; false when it is not.
    bool PressShown(engine::SceneObject* button);

    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace berrova::headless
