#pragma once
// The screens of the desktop's game services, drawn in the HUD's style over the lobby and play:
// the sign-in's name question (typed on the keyboard), the leaderboards (the best entries and
// the player's rank, one board at a time with arrows between them) and the achievements.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/sequence.h"
#include "sdk/local_game_services.h"

namespace berrova::engine {
class Scene;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

struct GameServicesIds;

class ServicesScreens final : public sdk::LocalServicesScreens, public engine::SequenceOwner {
public:
    static constexpr int kBoardRows = 10;

    // Builds the screens, hidden, into `scene` (which holds the HUD, whose button table takes
    // their buttons); `ids` names the boards and achievements.
    ServicesScreens(engine::Scene& scene, const GameServicesIds& ids);

    void AskPlayerName(std::function<void(std::optional<std::string> name)> done) override;
    void ShowLeaderboards(const std::vector<sdk::LeaderboardView>& boards) override;
    void ShowAchievements(const std::vector<sdk::AchievementView>& achievements) override;

    bool IsActivedSignInPopup() const;
    bool IsActivedLeaderboardPopup() const;
    bool IsActivedAchievementsPopup() const;
    // The name as typed so far.
    const std::string& TypedName() const { return typed_; }
    // The board shown, and its rows' texts ("rank name score").
    int BoardIndex() const { return boardIndex_; }
    std::vector<std::string> ShownRows() const;

    void OnClickedSignInOK();
    void OnClickedSignInCancel();
    void OnClickedBoardNext(int step);
    void HideLeaderboard();
    void HideAchievements();

private:
    void Build(engine::Scene& scene);
    void BindButtons(engine::Scene& scene);
    void DrawName();
    void DrawBoard();
    void Finish(std::optional<std::string> name);
    std::string BoardTitle(const std::string& id) const;
    engine::Sequence PlayNameEntry();

    engine::Scene& scene_;
    std::map<std::string, std::string> boardTitles_;      // by board id, in the player's language
    std::map<std::string, std::string> achievementText_;  // by achievement id
    std::vector<std::string> achievementOrder_;

    engine::SceneObject* signIn_ = nullptr;
    engine::SceneObject* nameText_ = nullptr;
    engine::SceneObject* nameHint_ = nullptr;
    engine::SceneObject* board_ = nullptr;
    engine::SceneObject* boardTitle_ = nullptr;
    engine::SceneObject* boardArrows_ = nullptr;
    std::vector<engine::SceneObject*> rows_;  // kBoardRows + the player's own row
    engine::SceneObject* playerRowGap_ = nullptr;
    engine::SceneObject* achievements_ = nullptr;
    std::vector<engine::SceneObject*> achievementMarks_;
    std::vector<engine::SceneObject*> captions_;  // written at each show, in the player's language

    std::function<void(std::optional<std::string>)> nameDone_;
    std::string typed_;
    std::vector<sdk::LeaderboardView> boards_;
    int boardIndex_ = 0;
};

}  // namespace berrova
