#pragma once
// Builds the profile's part of the main scene: the currency bar, the gold, gold-reward, item
// refill, gift box, daily bonus and skin popups, the notice popup that says why something did
// not happen (the lobby's result popup), the error popup and the welcome-gift note. They stand on
// their own canvas above the HUD and the lobby, so each opens over the popup that called it. The builder hands the objects to the profile, the
// daily bonus and the skin choice, and binds every button to its operation by name.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "definitions/data_master.h"
#include "engine/sequence.h"
#include "engine/vec2.h"

namespace berrova::engine {
class Scene;
class SceneObject;
}  // namespace berrova::engine

namespace berrova {

enum class TextCode : int32_t;
class PlayerInfoManager;
class DailyBonus;
class SkinSelection;
class UIManager;

// Places of the profile's pieces, in UI units.
struct ProfileLayout {
    static constexpr engine::Vec2 giftBoxOnClear{-205.0f, -215.0f};  // the clear popup's gift box
    // Along the bottom edge, under stage 1's information that the first touch opens with it.
    static constexpr engine::Vec2 welcomeNote{0.0f, -540.0f};
    static constexpr double welcomeNoteSeconds = 4.0;                 // real seconds it stays
};

// The profile's popups, owned by the scene as one controller.
class ProfileScene : public engine::SequenceOwner {
public:
    ProfileScene(engine::Scene& scene, PlayerInfoManager& profile, DailyBonus& dailyBonus, SkinSelection& skins);
    ~ProfileScene() override;

    // The live instance of the current scene, or null.
    static ProfileScene* getInstance();

    // Writes every caption in the profile's language.
    void ApplyLanguage();

    // The notice popup: a title and a message from the text table, and a Close button. The lobby
    // writes and shows it as its result popup.
    void ShowNotice(TextCode title, TextCode message);
    void HideNotice();
    bool IsActivedNotice() const;
    // What the player is told when a video was asked for and none can be shown.
    void ShowNoVideoNotice();

    // The note over the item bar that shows the five items of the welcome gift for a few seconds;
    // it takes no clicks.
    void ShowWelcomeGift();
    bool IsActivedWelcomeGift() const;

    engine::SceneObject& canvas() const { return *canvas_; }

private:
    void Build(engine::Scene& scene);
    void BindButtons(UIManager& ui);
    engine::Sequence PlayWelcomeGift();

    PlayerInfoManager& profile_;
    DailyBonus& dailyBonus_;
    SkinSelection& skins_;
    engine::SceneObject* canvas_ = nullptr;
    engine::SceneObject* notice_ = nullptr;
    engine::SceneObject* welcomeGift_ = nullptr;
    // Captions written in the player's language.
    std::vector<std::pair<engine::SceneObject*, TextCode>> labels_;
    std::vector<engine::SceneObject*> freeLabels_;  // "FREE" on the video buttons

    friend ProfileScene& BuildProfileScene(engine::Scene&, PlayerInfoManager&, DailyBonus&, SkinSelection&);
};

// Adds the ProfileScene to `scene`, which already holds the HUD (the gift box on the clear popup
// hangs on the HUD's popup), gives the profile, the daily bonus
// and the skin choice its objects and binds its buttons into the UIManager. The profile's Init
// then shows its values on them.
ProfileScene& BuildProfileScene(engine::Scene& scene, PlayerInfoManager& profile, DailyBonus& dailyBonus,
                                SkinSelection& skins);

}  // namespace berrova
