/*
 * Keeps the skin choice of each colour in step between the profile's array, the preview pictures
 * and the stored keys. Opening the popup turns the profile's values into highlighted buttons;
 * clicks change only those highlights and the popup's previews. Confirming reads the highlights
 * back as skin values, then updates the previews, the profile and the store.
 */
#include "profile/skin_selection.h"

#include "engine/preferences.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/view_helpers.h"

namespace berrova {

SkinSelection::SkinSelection(PlayerInfoManager& profile, engine::Preferences& preferences)
    : profile_(profile), prefs_(preferences) {}

void SkinSelection::ShowPreview(engine::SceneObject* obj, int color, int value) {
    const size_t c = static_cast<size_t>(color);
    view::SetPicture(obj, ShowsSkinA(value) ? views_.selectSkinASprites[c] : views_.selectSkinBSprites[c]);
}

void SkinSelection::ShowPreviews(const std::array<int, kColors>& values) {
    for (int c = 0; c < kColors; ++c) {
        const size_t i = static_cast<size_t>(c);
        ShowPreview(views_.imageStarSkinInfo[i], c, values[i]);
        ShowPreview(views_.imageStarSkinPlayInfo[i], c, values[i]);
        ShowPreview(views_.imageStarSkinPlayTopUI[i], c, values[i]);
    }
}

// The reference reaches into the profile, so filling it changes the player's skins directly.
// Nothing is committed here.
void SkinSelection::InitSkinArray() {
    auto& skins = profile_.SelecedSkinIndex();
    skins.fill(keys::kSkinA);
    ShowPreviews(skins);
    for (int c = 0; c < kColors; ++c) Write(prefs_, SelectedSkinKey(c), keys::kSkinA);
}

void SkinSelection::ChangeSkinArray(bool isFirstCall) {
    auto& skins = profile_.SelecedSkinIndex();
    // A copy, so the profile keeps its old values until the new ones are complete.
    std::array<int, kColors> values = skins;
    if (!isFirstCall) {
        for (int c = 0; c < kColors; ++c) {
            // Only the skin A half of the buttons is read; an unlit A button means skin B.
            values[static_cast<size_t>(c)] = highlighted_[static_cast<size_t>(c)] ? keys::kSkinA : keys::kSkinB;
        }
    }
    // A 9 passes unchanged, so a colour never chosen stays marked that way on a first call, while
    // a 12 becomes 1.
    for (int& v : values) {
        if (v > keys::kSkinNeverChosen) v = keys::kSkinA;
    }
    ShowPreviews(values);
    skins = values;
    for (int c = 0; c < kColors; ++c) Write(prefs_, SelectedSkinKey(c), values[static_cast<size_t>(c)]);
    prefs_.Save();
}

void SkinSelection::SetHighlight(int index, bool on) {
    highlighted_[static_cast<size_t>(index)] = on;
    view::SetActive(views_.objSelectHighlights[static_cast<size_t>(index)], on);
}

void SkinSelection::OpenSkinSelectPopup(bool isFirstCall) {
    std::array<int, kColors> values = profile_.SelecedSkinIndex();
    // The first-time form only applies while colour 0 was never chosen.
    isFirstCall_ = isFirstCall && values[0] == keys::kSkinNeverChosen;
    for (int& v : values) {
        if (v > 8) v = keys::kSkinA;
    }
    // The first-time form starts with colour 4 on skin B. This touches the local copy only, and
    // reaches the profile once the popup is confirmed.
    if (isFirstCall_) values[4] = keys::kSkinB;
    for (int c = 0; c < kColors; ++c) {
        const int v = values[static_cast<size_t>(c)];
        ShowPreview(views_.imageSelectSkinPreview[static_cast<size_t>(c)], c, v);
        // The two buttons of a colour are set to opposite states, the invariant that lets the
        // confirm step read just one of them.
        SetHighlight(c, ShowsSkinA(v));
        SetHighlight(c + kColors, !ShowsSkinA(v));
    }
    view::SetActive(views_.objSelectSkinFocus, isFirstCall_);
    view::SetActive(views_.objSelectSkinPopup, true);
    view::SetActive(views_.objSelectSkinConfirm, false);
}

void SkinSelection::OnClickedSelectSkinSlotButton(int index) {
    if (index < 0 || index >= kButtons) return;
    const int color = index % kColors;
    const bool isSkinB = index >= kColors;
    ShowPreview(views_.imageSelectSkinPreview[static_cast<size_t>(color)], color,
                isSkinB ? keys::kSkinB : keys::kSkinA);
    SetHighlight(index, true);
    // Switches off the other button of the same colour: index 7 is skin B of colour 2, so button 2
    // goes dark.
    SetHighlight(isSkinB ? index - kColors : index + kColors, false);
}

void SkinSelection::OnClickedSelectSkinOKButton() {
    ChangeSkinArray(false);
    view::SetActive(views_.objSelectSkinPopup, false);
    view::SetActive(views_.objSelectSkinConfirm, false);
    view::SetActive(views_.objSelectSkinFocus, false);
    isFirstCall_ = false;
}

// The first-time form asks for confirmation before closing. Later on, closing applies the
// highlighted choice exactly as the OK button does.
void SkinSelection::OnClickedHideSelectSkinButton() {
    if (isFirstCall_) {
        view::SetActive(views_.objSelectSkinConfirm, true);
        return;
    }
    OnClickedSelectSkinOKButton();
}

// Leaves the selection popup open with its highlights intact.
void SkinSelection::OnClickedHideSelectSkinCancelButton() { view::SetActive(views_.objSelectSkinConfirm, false); }

void SkinSelection::OnClickedOpenSelectSkinPopupButton() { OpenSkinSelectPopup(false); }

bool SkinSelection::IsActivedSelectSkinPopup() const { return view::IsActive(views_.objSelectSkinPopup); }

bool SkinSelection::IsHighlighted(int index) const {
    return index >= 0 && index < kButtons && highlighted_[static_cast<size_t>(index)];
}

}  // namespace berrova
