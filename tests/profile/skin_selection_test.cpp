/*
 * Checks how a skin choice for each of five colours moves between the popup, the pictures on
 * screen, the profile array and the stored preferences. The fixture builds a profile, then a
 * SkinSelection over it, with sprites named a0 to a4 and b0 to b4, so a picture's name tells both
 * skin and colour. Tests press buttons through the OnClicked methods and compare pictures,
 * highlights and stored values. In the array, 1 shows skin A and other values show skin B.
 */
#include "profile/skin_selection.h"

#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "profile/profile_fixture.h"

namespace berrova {
namespace {

class SkinTest : public testing::ProfileTest {
protected:
    SkinTest() {
        // Must come first: the next line dereferences profile and prefs.
        MakeProfile();
        skins = std::make_unique<SkinSelection>(*profile, *prefs);
        SkinViews v;
        for (size_t c = 0; c < 5; ++c) {
            v.imageStarSkinInfo[c] = &root.CreateChild("info");
            v.imageStarSkinPlayInfo[c] = &root.CreateChild("playInfo");
            v.imageStarSkinPlayTopUI[c] = &root.CreateChild("playTop");
            v.imageSelectSkinPreview[c] = &root.CreateChild("preview");
            v.selectSkinASprites[c] = "a" + std::to_string(c);
            v.selectSkinBSprites[c] = "b" + std::to_string(c);
        }
        for (auto& h : v.objSelectHighlights) h = &root.CreateChild("highlight");
        v.objSelectSkinPopup = &root.CreateChild("popup");
        v.objSelectSkinPopup->SetActive(false);
        v.objSelectSkinConfirm = &root.CreateChild("confirm");
        v.objSelectSkinFocus = &root.CreateChild("focus");
        skins->SetViews(v);
    }
    ~SkinTest() override { skins.reset(); }

    std::string Shown(const SkinViews::Colors& previews, size_t c) const { return previews[c]->image()->picture.name(); }
    // Slots 0 to 4 are skin A of colours 0 to 4 and slots 5 to 9 are skin B, so colour c sits at c
    // and c + 5.
    std::vector<bool> Highlights() const {
        std::vector<bool> out;
        out.reserve(10);
        for (int i = 0; i < 10; ++i) out.push_back(skins->IsHighlighted(i));
        return out;
    }

    // Declared before skins, so it is destroyed after it; the views hold raw pointers to its
    // children.
    engine::SceneObject root{"root", engine::Space::UI};
    std::unique_ptr<SkinSelection> skins;
};

TEST(SkinRule, OnlyValueOneShowsSkinA) {
    EXPECT_TRUE(ShowsSkinA(1));
    for (int v : {2, 9, 0, -1, 10}) EXPECT_FALSE(ShowsSkinA(v)) << v;
}

TEST_F(SkinTest, NeverChosenSkinsShowSkinBButThePopupPreselectsSkinA) {
    skins->ChangeSkinArray(true);  // the title step that applies the profile's skins
    for (size_t c = 0; c < 5; ++c) {
        EXPECT_EQ(Shown(skins->Views().imageStarSkinInfo, c), "b" + std::to_string(c));
        EXPECT_EQ(Shown(skins->Views().imageStarSkinPlayTopUI, c), "b" + std::to_string(c));
    }
    EXPECT_EQ(profile->SelecedSkinIndex(), (std::array<int, 5>{9, 9, 9, 9, 9}));  // a stored 9 stays 9
    EXPECT_EQ(prefs->GetInt("SelectedSkin0", 0), 9);

    // The same 9 that shows skin B on screen counts as no choice here, so the popup starts on
    // slots 0 to 4.
    skins->OnClickedOpenSelectSkinPopupButton();
    EXPECT_TRUE(skins->IsActivedSelectSkinPopup());
    EXPECT_FALSE(skins->Views().objSelectSkinConfirm->activeSelf());
    EXPECT_EQ(Highlights(), (std::vector<bool>{true, true, true, true, true, false, false, false, false, false}));
    for (size_t c = 0; c < 5; ++c) EXPECT_EQ(Shown(skins->Views().imageSelectSkinPreview, c), "a" + std::to_string(c));
}

TEST_F(SkinTest, ChoosingAndConfirmingStoresTheChoice) {
    skins->OpenSkinSelectPopup(false);
    skins->OnClickedSelectSkinSlotButton(7);  // skin B of colour 2
    skins->OnClickedSelectSkinSlotButton(9);  // skin B of colour 4
    skins->OnClickedSelectSkinSlotButton(4);  // and back to skin A for colour 4
    EXPECT_EQ(Shown(skins->Views().imageSelectSkinPreview, 2), "b2");
    EXPECT_EQ(Shown(skins->Views().imageSelectSkinPreview, 4), "a4");
    EXPECT_EQ(Highlights(), (std::vector<bool>{true, true, false, true, true, false, false, true, false, false}));
    // Out-of-range slots must leave the selection alone; the array checked after OK shows no trace
    // of them.
    skins->OnClickedSelectSkinSlotButton(10);  // not a button
    skins->OnClickedSelectSkinSlotButton(-1);

    skins->OnClickedSelectSkinOKButton();
    EXPECT_FALSE(skins->IsActivedSelectSkinPopup());
    // Slot 7 is colour 7 - 5 = 2 with skin B, stored as 2; slots below 5 are stored as 1.
    EXPECT_EQ(profile->SelecedSkinIndex(), (std::array<int, 5>{1, 1, 2, 1, 1}));
    EXPECT_EQ(Shown(skins->Views().imageStarSkinPlayInfo, 2), "b2");
    EXPECT_EQ(Shown(skins->Views().imageStarSkinPlayInfo, 3), "a3");
    Reopen();  // committed
    EXPECT_EQ(prefs->GetInt("SelectedSkin2", 0), 2);
    EXPECT_EQ(prefs->GetInt("SelectedSkin0", 0), 1);
}

TEST_F(SkinTest, ClosingTheNormalPopupAlsoApplies) {
    skins->OpenSkinSelectPopup(false);
    // Slot 5 is skin B of colour 0, so closing must store 2 at index 0.
    skins->OnClickedSelectSkinSlotButton(5);
    skins->OnClickedHideSelectSkinButton();
    EXPECT_FALSE(skins->IsActivedSelectSkinPopup());
    EXPECT_EQ(profile->SelecedSkinIndex()[0], 2);
}

TEST_F(SkinTest, FirstTimeFormAsksBeforeClosing) {
    skins->OpenSkinSelectPopup(true);
    ASSERT_TRUE(skins->IsFirstTimeForm());
    EXPECT_TRUE(skins->IsHighlighted(9));  // colour 4 preselected as skin B
    EXPECT_TRUE(skins->Views().objSelectSkinFocus->activeSelf());
    skins->OnClickedHideSelectSkinButton();
    EXPECT_TRUE(skins->IsActivedSelectSkinPopup());
    EXPECT_TRUE(skins->Views().objSelectSkinConfirm->activeSelf());
    // Cancel takes back only the question; the popup's selection survives, and OK then stores it:
    // slot 9 gives 2 for colour 4.
    skins->OnClickedHideSelectSkinCancelButton();
    EXPECT_FALSE(skins->Views().objSelectSkinConfirm->activeSelf());
    skins->OnClickedSelectSkinOKButton();
    EXPECT_EQ(profile->SelecedSkinIndex(), (std::array<int, 5>{1, 1, 1, 1, 2}));

    // Once colour 0 has a choice, the first-time form no longer opens.
    skins->OpenSkinSelectPopup(true);
    EXPECT_FALSE(skins->IsFirstTimeForm());
}

TEST_F(SkinTest, ValuesAboveNineBecomeSkinA) {
    // 12 and 10 are above the limit and become 1, while 9 itself stays, so the boundary lies
    // between 9 and 10.
    profile->SelecedSkinIndex() = {12, 2, 9, 1, 10};
    skins->ChangeSkinArray(true);
    EXPECT_EQ(profile->SelecedSkinIndex(), (std::array<int, 5>{1, 2, 9, 1, 1}));
    EXPECT_EQ(prefs->GetInt("SelectedSkin4", 0), 1);
}

TEST_F(SkinTest, InitSkinArraySetsSkinAEverywhere) {
    skins->InitSkinArray();
    EXPECT_EQ(profile->SelecedSkinIndex(), (std::array<int, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(Shown(skins->Views().imageStarSkinInfo, 3), "a3");
    // Saved and loaded into a new profile, so the last check covers the stored values, not just
    // the array in memory.
    prefs->Save();
    MakeProfile();
    EXPECT_EQ(profile->SelecedSkinIndex(), (std::array<int, 5>{1, 1, 1, 1, 1}));
}

}  // namespace
}  // namespace berrova
