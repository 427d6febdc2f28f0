#pragma once
// Fruit skins: every colour shows skin A (value 1) or skin B (any other value,
// including 9 = never chosen), and the popup in which the player picks them.
#include <array>
#include <string>

namespace berrova {

namespace engine {
class Preferences;
class SceneObject;
}  // namespace engine

class PlayerInfoManager;

// Balls and previews use the first picture set only for value 1.
constexpr bool ShowsSkinA(int skinValue) { return skinValue == 1; }

struct SkinViews {
    using Colors = std::array<engine::SceneObject*, 5>;
    // Previews of the chosen skins: the lobby's, copied to the two in play.
    Colors imageStarSkinInfo{};
    Colors imageStarSkinPlayInfo{};
    Colors imageStarSkinPlayTopUI{};
    // Pictures of skin A and skin B of each colour.
    std::array<std::string, 5> selectSkinASprites{};
    std::array<std::string, 5> selectSkinBSprites{};
    // The selection popup: a preview per colour and ten choice buttons
    // (0-4 skin A of colours 0-4, 5-9 skin B), each with a highlight frame.
    engine::SceneObject* objSelectSkinPopup = nullptr;
    engine::SceneObject* objSelectSkinConfirm = nullptr;  // "close without choosing?" confirmation
    engine::SceneObject* objSelectSkinFocus = nullptr;    // focus overlay of the first-time form
    Colors imageSelectSkinPreview{};
    std::array<engine::SceneObject*, 10> objSelectHighlights{};
};

class SkinSelection {
public:
    static constexpr int kColors = 5;
    static constexpr int kButtons = 10;

    SkinSelection(PlayerInfoManager& profile, engine::Preferences& preferences);

    void SetViews(const SkinViews& views) { views_ = views; }
    SkinViews& Views() { return views_; }

    // First title touch ever: every colour to skin A, keys written (committed by
    // the next commit of the store).
    void InitSkinArray();
    // Applies skins: from the profile (isFirstCall) or from the popup's highlighted
    // buttons; values above 9 become 1; profile, previews and keys, then a commit.
    void ChangeSkinArray(bool isFirstCall);
    void OpenSkinSelectPopup(bool isFirstCall);
    void OnClickedSelectSkinSlotButton(int index);
    void OnClickedSelectSkinOKButton();
    void OnClickedHideSelectSkinButton();
    void OnClickedHideSelectSkinCancelButton();
    void OnClickedOpenSelectSkinPopupButton();
    bool IsActivedSelectSkinPopup() const;

    // Whether choice button i (0-9) is highlighted.
    bool IsHighlighted(int index) const;
    bool IsFirstTimeForm() const { return isFirstCall_; }

private:
    void SetHighlight(int index, bool on);
    void ShowPreview(engine::SceneObject* obj, int color, int value);
    void ShowPreviews(const std::array<int, kColors>& values);

    PlayerInfoManager& profile_;
    engine::Preferences& prefs_;
    SkinViews views_;
    std::array<bool, kButtons> highlighted_{};
    bool isFirstCall_ = false;
};

}  // namespace berrova
