/*
 * Builds the profile's popups as a tree of scene objects and connects them to the classes that run
 * them. Build creates the pieces, collects pointers to those that change later in view tables, and
 * hands the tables to the profile, the daily bonus and the skin choice. Buttons are given the name
 * of an operation; BindButtons registers such names with the UIManager, and a press then finds its
 * owner in the current scene. Translated captions are created empty and filled by ApplyLanguage,
 * which Build runs last. BuildProfileScene keeps the order: construct first, then bind.
 */
#include "scene/profile_scene_builder.h"

#include <array>
#include <functional>
#include <string>

#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "profile/daily_bonus.h"
#include "profile/player_info_manager.h"
#include "profile/skin_selection.h"
#include "profile/view_helpers.h"
#include "scene/ui_maker.h"
#include "services/fixed_texts.h"
#include "services/text_code.h"
#include "services/text_master.h"

namespace berrova {
namespace {

using engine::SceneObject;
using engine::Vec2;

// Drawing bands above the HUD's popups (3000) and banners (3500): the profile's popups open
// over the stage popup that called them, the currency bar stays over their dim, the notice
// over everything.
constexpr int kPopupOrder = 4000;
// The gold popup opens over the refill offer, the gold reward over the gold popup.
constexpr int kChargeOrder = 4200;
constexpr int kGoldRewardOrder = 4300;
constexpr int kBarOrder = 4600;
constexpr int kNoticeOrder = 4800;
// The welcome-gift note has the highest band, 4900 against the notice's 4800. The gaps between
// bands leave room for a popup on a popup: the skin confirmation takes kPopupOrder + 50 = 4050,
// still below the gold popup's 4200.
constexpr int kNoteOrder = 4900;

const engine::Color kDim = kUiDim;
const char* const kDimSheet = kUiDimSheet;
const char* const kFrame = "hud/popup_frame";
const char* const kCoinPile = "hud/coin_pile";
constexpr Vec2 kScreen{720.0f, 1280.0f};
constexpr float kGoldForVideo = 300.0f;  // what a video gives during play

// Item pictures by ItemType Hammer ... BombM.
constexpr std::array<const char*, 5> kItemPictures = {"hud/item_hammer", "hud/item_rainbow", "hud/item_palette",
                                                      "hud/item_bomb", "hud/item_cross_bomb"};
// This table and kItemTexts run in the order of kItemPictures, because the refill popup reads all
// three with one index; index 3 is the bomb in each. std::array accepts fewer than five
// initialisers and zero-fills the rest, so a forgotten entry would still compile.
constexpr std::array<TextCode, 5> kItemNames = {TextCode::ItemHammer, TextCode::ItemRainbow, TextCode::ItemColorLight,
                                                TextCode::ItemBomb, TextCode::ItemBombM};
constexpr std::array<TextCode, 5> kItemTexts = {TextCode::ItemHammerText, TextCode::ItemRainbowText,
                                                TextCode::ItemColorLightText, TextCode::ItemBombText,
                                                TextCode::ItemBombMText};
constexpr std::array<const char*, 5> kColours = {"yellow", "green", "blue", "puple", "white"};

// Joins folder, colour and skin letter: colour 0 with skin 'a' gives "balls/yellow_a". The index
// is not checked, so colour must be below kColours.size().
std::string BallPicture(std::size_t colour, char skin) { return std::string("balls/") + kColours[colour] + "_" + skin; }

// The video mark and a caption on a rewarded-video button.
SceneObject& AddVideoCaption(const UiMaker& m, SceneObject& button, const std::string& text) {
    m.Pic(button, "VideoMark", {-62.0f, 2.0f}, "hud/video_ad", true, 4);
    // Returns the text object, not the button, so that a caller whose caption needs translating
    // can keep it; callers with a fixed "x1" or "x2" ignore the result.
    return m.Txt(button, "Label", {22.0f, 0.0f}, text, 30, true, 6);
}

}  // namespace

// The three references are set before Build runs, and Build uses all of them: it hands each its
// views and asks the profile for its language. They must therefore be alive already and outlive
// this object.
ProfileScene::ProfileScene(engine::Scene& scene, PlayerInfoManager& profile, DailyBonus& dailyBonus,
                           SkinSelection& skins)
    : engine::SequenceOwner(scene.GetSequencer()), profile_(profile), dailyBonus_(dailyBonus), skins_(skins) {
    Build(scene);
}

ProfileScene::~ProfileScene() = default;

ProfileScene* ProfileScene::getInstance() { return engine::FindInCurrentScene<ProfileScene>(); }

void ProfileScene::Build(engine::Scene& scene) {
    canvas_ = &scene.Root().CreateChild("ProfileCanvas");
    canvas_->SetSpace(engine::Space::UI);
    SceneObject& canvas = *canvas_;
    const UiMaker m(kPopupOrder);
    ProfileViews views;
    // Registers a text for ApplyLanguage and returns the same object, so a call can wrap the
    // creation of the text and still yield it for further settings such as its size.
    auto label = [this](SceneObject& object, TextCode code) -> SceneObject& {
        labels_.emplace_back(&object, code);
        return object;
    };

    // Currency bar: off screen until shown; its plus opens the gold popup.
    {
        const UiMaker bar(kBarOrder);
        CurrencyBarViews& v = views.currencyBar;
        // The bar is hidden by its place, not by being switched off: with the 1280-unit screen
        // centred on the origin, the top edge is at 640 and y = 2500 lies far beyond it. Showing
        // the bar means moving it.
        v.objHeartUI = &bar.Obj(canvas, "objHeartUI", {-170.0f, 2500.0f});
        bar.Pic(*v.objHeartUI, "imageHeartUIBack", {}, "hud/currency_bar");
        bar.Pic(*v.objHeartUI, "imageHeartUICoin", {-88.0f, 0.0f}, "effects/coin", true, 2).SetLocalScale(0.75f);
        v.textGoldCount = &bar.Txt(*v.objHeartUI, "textGoldCount", {8.0f, 0.0f}, "0", 32);
        bar.Btn(*v.objHeartUI, "buttonHeartUIPlus", {94.0f, 0.0f}, "hud/item_charge", {64.0f, 64.0f}, "ShowChargePopup");
    }

    // Gold popup: a list of what a video gives.
    {
        const UiMaker charge(kChargeOrder);
        ChargePopupViews& v = views.chargePopup;
        // The dim is a sibling of the popup, not its parent, so the two are shown and hidden
        // separately; the profile gets a pointer to each.
        v.objChargePopupBack = &charge.Fill(canvas, "objChargePopupBack", {}, kScreen, kDim, kDimSheet, false, -100);
        // Makes the dim catch clicks, so that buttons of the popup behind it cannot be pressed
        // while this one is open.
        v.objChargePopupBack->image()->blocksClicks = true;
        v.objChargePopup = &charge.Obj(canvas, "objChargePopup", {}, false);
        SceneObject& popup = *v.objChargePopup;
        charge.Pic(popup, "imageChargeFrame", {}, kFrame).sprite()->size = {560.0f, 460.0f};
        label(charge.Txt(popup, "textChargeTitle", {0.0f, 165.0f}, "", 44, true, 6), TextCode::Coin);
        SceneObject& desc = label(charge.Txt(popup, "textChargeDesc", {0.0f, 100.0f}, "", 24), TextCode::RewardList);
        desc.text()->size = {470.0f, 70.0f};
        v.scrollChargeList = &charge.Obj(popup, "scrollChargeList", {0.0f, -55.0f});
        engine::ScrollView& scroll = v.scrollChargeList->AddScrollView();
        SceneObject& content = charge.Obj(*v.scrollChargeList, "ChargeListContent", {});
        // Content and viewport have the same size, so there is nothing to scroll with the single
        // entry. A second entry needs a taller content size here as well as its own position.
        scroll.SetViewportSize({480.0f, 150.0f});
        scroll.SetContentSize({480.0f, 150.0f});
        scroll.SetContent(&content);
        SceneObject& entry = charge.Pic(content, "objChargeEntryGold", {}, "hud/list_slot", true, 1);
        charge.Pic(entry, "imageChargeGold", {-170.0f, 0.0f}, kCoinPile, true, 3).SetLocalScale(0.85f);
        // The cast to int gives "+300"; std::to_string on the float itself would write
        // "300.000000".
        charge.Txt(entry, "textChargeGold", {-45.0f, 0.0f}, "+" + std::to_string(static_cast<int>(kGoldForVideo)), 40);
        views.objStoreAdButton = &charge.Btn(entry, "objStoreAdButton", {130.0f, 0.0f}, "hud/button_green",
                                        {200.0f, 84.0f}, "OnClickedRewardToGoldButton");
        // The caption starts empty and goes into freeLabels_ rather than labels_, because its
        // words come from GetFixedText and not from the TextMaster.
        freeLabels_.push_back(&AddVideoCaption(charge, *views.objStoreAdButton, ""));
        AddCloseTab(charge, popup, "buttonChargeClose", {250.0f, 200.0f}, "HideChargePopup");
    }

    // Gold reward popup: what a video gave.
    {
        const UiMaker reward(kGoldRewardOrder);
        GoldRewardPopupViews& v = views.goldRewardPopup;
        v.objGoldRewardPopup = &AddPopup(reward, canvas, "objGoldRewardPopup", {420.0f, 400.0f});
        label(reward.Txt(*v.objGoldRewardPopup, "textGetGoldTitle", {0.0f, 140.0f}, "", 40, true, 6), TextCode::Reward);
        v.goldRewardPicture = kCoinPile;
        v.imageGoldReward = &reward.Pic(*v.objGoldRewardPopup, "imageGoldReward", {0.0f, 30.0f}, kCoinPile, true, 2);
        v.textGoldReward = &reward.Txt(*v.objGoldRewardPopup, "textGoldReward", {0.0f, -55.0f}, "", 44);
        SceneObject& ok = reward.Btn(*v.objGoldRewardPopup, "buttonGetGoldOk", {0.0f, -135.0f}, "hud/button_green",
                                {220.0f, 84.0f}, "HideGoldRewardPopup");
        label(reward.Txt(ok, "Label", {}, "", 30, true, 6), TextCode::OK);
    }

    // Item refill popup: the item, what a refill gives, its price in gold, or one for a video.
    {
        ItemAddPopupViews& v = views.itemAddPopup;
        v.objItemAddPopup = &AddPopup(m, canvas, "objItemAddPopup", {560.0f, 640.0f}, true);
        SceneObject& popup = *v.objItemAddPopup;
        // The five names share one place, and so do the five descriptions, so only the pair of the
        // offered item may be active at a time or the texts overprint. The icon is a single object
        // instead, and itemIcons lists the pictures it can take.
        for (std::size_t i = 0; i < kItemPictures.size(); ++i) {
            v.objItemNames[i] = &label(m.Txt(popup, "textItemName" + std::to_string(i), {0.0f, 245.0f}, "", 44, false, 6),
                                       kItemNames[i]);
            SceneObject& desc = label(m.Txt(popup, "textItemDesc" + std::to_string(i), {0.0f, -10.0f}, "", 24, false),
                                      kItemTexts[i]);
            desc.text()->size = {480.0f, 100.0f};
            v.objItemDescriptions[i] = &desc;
            v.itemIcons[i] = kItemPictures[i];
        }
        v.imageItemIcon = &m.Pic(popup, "imageItemIcon", {-70.0f, 120.0f}, kItemPictures[0], true, 2);
        v.imageItemIcon->SetLocalScale(1.3f);
        v.itemCountSpriteFive = "hud/refill_five";
        v.itemCountSpriteThree = "hud/refill_four";
        v.imageItemPrice = &m.Pic(popup, "imageItemPrice", {75.0f, 110.0f}, v.itemCountSpriteFive, true, 3);
        SceneObject& pay = AddPriceButton(m, popup, "buttonItemRecharge", {0.0f, -135.0f}, 0, "OnClickedReChargeButton");
        // Takes the text that AddPriceButton made under the name "Price" and then renames it. The
        // lookup must come first, since the old name no longer finds it afterwards, and the result
        // is used without a null test, so the helper has to keep that child name.
        v.textItemPrice = pay.Find("Price");
        v.textItemPrice->SetName("textItemPrice");
        SceneObject& video = m.Btn(popup, "buttonItemVideo", {0.0f, -240.0f}, "hud/button_blue", {260.0f, 84.0f},
                                   "OnClickedRewardToItemChargeButton");
        // The caption is a plain count that reads the same in each language, so it is not
        // registered for ApplyLanguage.
        AddVideoCaption(m, video, "x1");
        AddCloseTab(m, popup, "buttonItemAddClose", {250.0f, 290.0f}, "HideItemAddPopup");
    }

    // Gift box: the star gauge on the clear popup, and the popup that opens the box.
    {
        StarGaugeViews& g = views.starGauge;
        // The search starts at the scene root, the canvas's parent, because the box belongs to the
        // HUD. The HUD must be built before this; if the box is not found, the button, count and
        // mark are skipped and the rest of the popup is still built.
        if (SceneObject* box = canvas_->parent()->FindInDescendants("tweenScaleStarRewardBox")) {
            // The box on the clear popup opens it; its gauge and ready mark stand with it.
            const UiMaker clear(3000);
            engine::Button& button = box->AddButton();
            button.hitRect = {{}, {130.0f, 130.0f}};
            button.sortingOrder = 3006;
            // Captures nothing and looks the UIManager up at the press. The name it sends is the
            // one BindButtons ties to the profile's OnClickedGetStarReward, so the box takes the
            // same path as the other buttons.
            button.onClick = [] {
                if (UIManager* ui = UIManager::getInstance()) ui->ClickButton("OnClickedGetStarReward");
            };
            SceneObject& frame = *box->parent();
            // Count and mark become siblings of the box, placed by offsets from where it stands
            // now; moving the box later does not move them. With the box at (-205, -215), the
            // count lands at (-205, -283) and the mark at (-157, -171).
            const Vec2 at = box->localPosition();
            g.textStarRewardGame = &clear.Txt(frame, "textStarRewardGame", {at.x, at.y - 68.0f}, "0/5", 24, true, 8);
            g.objStarRewardMark = &clear.Pic(frame, "objStarRewardMark", {at.x + 48.0f, at.y + 44.0f}, "hud/ready_mark",
                                             false, 9);
        }
        StarRewardPopupViews& v = views.starRewardPopup;
        v.objStarRewardPopup = &AddPopup(m, canvas, "objStarRewardPopup", {560.0f, 700.0f});
        SceneObject& popup = *v.objStarRewardPopup;
        label(m.Txt(popup, "textStarRewardTitle", {0.0f, 275.0f}, "", 44, true, 6), TextCode::TreasureBox);
        v.objBoxClosed = &m.Pic(popup, "objStarRewardBoxClosed", {0.0f, 70.0f}, "hud/gift_box", true, 2);
        v.objBoxClosed->SetLocalScale(2.2f);
        v.objBoxOpen = &m.Pic(popup, "objStarRewardBoxOpen", {0.0f, 40.0f}, "hud/gift_box_open", false, 2);
        v.objBoxOpen->SetLocalScale(2.2f);
        // The cards have an order of their own, not that of ItemType: card 0 is the cross bomb,
        // card 3 the hammer, card 4 the coin pile, and the plain bomb has no card. An ItemType
        // must not be used as an index here. The loop below reads this table, so it has to be
        // filled first.
        v.cardPictures = {"hud/item_cross_bomb", "hud/item_palette", "hud/item_rainbow", "hud/item_hammer", kCoinPile};
        for (std::size_t i = 0; i < v.objRewardCards.size(); ++i) {
            // The cards all start hidden at the same spot above the box, so whoever reveals more
            // than one has to spread them out.
            SceneObject& card = m.Pic(popup, "objRewardCard" + std::to_string(i), {0.0f, 125.0f}, v.cardPictures[i],
                                      false, 6);
            m.Pic(card, "imageRewardCardBack", {}, "hud/reward_card", true, 5);
            v.objRewardCards[i] = &card;
        }
        v.objDoubleLabel = &m.Txt(popup, "textStarRewardDouble", {90.0f, 60.0f}, "x2", 52, false, 8);
        // OK and Close cover almost the same place, y = -220 and y = -225, so only one of them may
        // be active at a time. Both start hidden, as does the video button above them.
        v.objOKButton = &m.Btn(popup, "buttonStarRewardOk", {0.0f, -220.0f}, "hud/button_green", {260.0f, 90.0f},
                               "OnClickedOpenStarReward", false);
        label(m.Txt(*v.objOKButton, "Label", {}, "", 30, true, 6), TextCode::OK);
        v.objAdButton = &m.Btn(popup, "buttonStarRewardVideo", {0.0f, -115.0f}, "hud/button_blue", {260.0f, 84.0f},
                               "OnClickedOpenStarRewardAd", false);
        AddVideoCaption(m, *v.objAdButton, "x2");
        v.objCloseButton = &m.Btn(popup, "buttonStarRewardClose", {0.0f, -225.0f}, "hud/button_red", {260.0f, 90.0f},
                                  "OnClickedCloseStarReward", false);
        label(m.Txt(*v.objCloseButton, "Label", {}, "", 30, true, 6), TextCode::Close);
    }
    // The table must be complete by now: currency bar, gold, refill and gift box pieces reach the
    // profile through this one call. Later changes to the local table would not be handed over.
    profile_.SetViews(views);

    // Daily bonus: the day's reward, and the same again for a video.
    {
        DailyRewardViews v;
        v.objDailyRewardPopup = &AddPopup(m, canvas, "objDailyRewardPopup", {480.0f, 560.0f});
        SceneObject& popup = *v.objDailyRewardPopup;
        label(m.Txt(popup, "textDailyBonusTitle", {0.0f, 215.0f}, "", 44, true, 6), TextCode::DailyBonus);
        // Only the first three item pictures, hammer, rainbow and palette, are passed on, so an
        // item index used with this table must stay in 0 to 2; gold has its own coinIcon.
        v.itemIcons = {kItemPictures[0], kItemPictures[1], kItemPictures[2]};
        v.coinIcon = kCoinPile;
        v.imageDailyReward = &m.Pic(popup, "imageDailyReward", {0.0f, 85.0f}, kCoinPile, true, 2);
        v.imageDailyReward->SetLocalScale(1.3f);
        v.textDailyReward = &m.Txt(popup, "textDailyReward", {0.0f, -20.0f}, "", 48);
        v.objAdBonusButton = &m.Btn(popup, "buttonDailyBonusVideo", {0.0f, -110.0f}, "hud/button_blue",
                                    {260.0f, 84.0f}, "OnClickedRewardToDailyBonusDoubleButton");
        AddVideoCaption(m, *v.objAdBonusButton, "x2");
        SceneObject& ok = m.Btn(popup, "buttonDailyBonusOk", {0.0f, -205.0f}, "hud/button_green", {220.0f, 84.0f},
                                "HideDailyRewardPopup");
        label(m.Txt(ok, "Label", {}, "", 30, true, 6), TextCode::OK);
        dailyBonus_.SetViews(v);
    }

    // Skins: a preview per colour over its two fruits; the chosen one wears the gold ring.
    {
        SkinViews v;
        for (std::size_t c = 0; c < kColours.size(); ++c) {
            v.selectSkinASprites[c] = BallPicture(c, 'a');
            v.selectSkinBSprites[c] = BallPicture(c, 'b');
        }
        v.objSelectSkinPopup = &AddPopup(m, canvas, "objSelectSkinPopup", {640.0f, 740.0f});
        SceneObject& popup = *v.objSelectSkinPopup;
        label(m.Txt(popup, "textSkinSelectPopupTitle", {0.0f, 305.0f}, "", 44, true, 6), TextCode::SkinTitle);
        for (std::size_t c = 0; c < kColours.size(); ++c) {
            // Centres five columns 116 units apart: colour 0 stands at -232, colour 2 at 0 and
            // colour 4 at 232.
            const float x = -232.0f + 116.0f * static_cast<float>(c);
            v.imageSelectSkinPreview[c] = &m.Pic(popup, "imageSelectSkinPreview" + std::to_string(c), {x, 190.0f},
                                                 BallPicture(c, 'a'), true, 3);
            v.imageSelectSkinPreview[c]->SetLocalScale(0.7f);
            for (int skin = 0; skin < 2; ++skin) {
                // Slots are numbered row by row, the 'a' skins first: blue (c = 2) is slot 2 in
                // the upper row and slot 7 in the lower. The same number goes into the object
                // names, the operation name and the highlight table, so they must change together.
                const std::size_t index = c + static_cast<std::size_t>(skin) * kColours.size();
                const Vec2 at{x, skin == 0 ? 40.0f : -85.0f};
                SceneObject& slot = m.Pic(popup, "objSelectSkinSlot" + std::to_string(index), at, "hud/skin_slot", true, 1);
                slot.SetLocalScale(0.6f);
                SceneObject& button = m.Btn(slot, "buttonSelectSkin" + std::to_string(index), {}, BallPicture(c, skin == 0 ? 'a' : 'b'),
                                            {180.0f, 180.0f}, "OnClickedSelectSkinSlotButton" + std::to_string(index));
                // The button is a child of the slot, so its scale multiplies the slot's: 0.9 * 0.6
                // = 0.54. The 180-unit square comes to about 97 units, which fits within the 116
                // between columns.
                button.SetLocalScale(0.9f);
                v.objSelectHighlights[index] = &m.Pic(slot, "objSelectSkinHighlight" + std::to_string(index), {},
                                                      "hud/skin_highlight", false, 4);
            }
        }
        // One ring serves the whole popup and starts hidden at the place of slot 9, the last
        // colour in the lower row; it has to be moved to mark another slot.
        v.objSelectSkinFocus = &m.Pic(popup, "objSelectSkinFocus", {232.0f, -85.0f}, "effects/glow_focus", false, 6);
        SceneObject& ok = m.Btn(popup, "buttonSkinSelectOk", {0.0f, -245.0f}, "hud/button_green", {240.0f, 90.0f},
                                "OnClickedSelectSkinOKButton");
        label(m.Txt(ok, "Label", {}, "", 30, true, 6), TextCode::OK);
        AddCloseTab(m, popup, "buttonSkinSelectClose", {290.0f, 340.0f}, "OnClickedHideSelectSkinButton");
        // "Are you sure?" of the first-time form.
        const UiMaker confirm(kPopupOrder + 50);
        // Made a child of the skin popup rather than of the canvas, so it cannot stay on screen
        // when that popup is hidden.
        v.objSelectSkinConfirm = &AddPopup(confirm, popup, "objSelectSkinConfirm", {460.0f, 320.0f});
        label(confirm.Txt(*v.objSelectSkinConfirm, "textSkinSelectPopupDesc", {0.0f, 60.0f}, "", 36, true, 6),
              TextCode::SkinOK);
        // Carries the same operation as the popup's own OK button. SkinSelection gets an identical
        // call from both, so only its own state can tell the first press from the confirming one.
        SceneObject& yes = confirm.Btn(*v.objSelectSkinConfirm, "buttonSkinConfirmOk", {100.0f, -70.0f},
                                       "hud/button_green", {180.0f, 84.0f}, "OnClickedSelectSkinOKButton");
        label(confirm.Txt(yes, "Label", {}, "", 28, true, 6), TextCode::OK);
        SceneObject& no = confirm.Btn(*v.objSelectSkinConfirm, "buttonSkinConfirmCancel", {-100.0f, -70.0f},
                                      "hud/button_red", {180.0f, 84.0f}, "OnClickedHideSelectSkinCancelButton");
        label(confirm.Txt(no, "Label", {}, "", 28, true, 6), TextCode::Cancel);
        skins_.SetViews(v);
    }

    // Notice: why a press did nothing (the lobby's result popup writes it).
    {
        const UiMaker n(kNoticeOrder);
        notice_ = &AddPopup(n, canvas, "objResultPopup", {480.0f, 360.0f});
        // Title and message are not registered with label(), because they change with each notice;
        // ApplyLanguage leaves them alone, and only the Close caption is translated.
        n.Txt(*notice_, "textResultTitle", {0.0f, 110.0f}, "", 40, true, 6);
        n.Txt(*notice_, "textResultDesc", {0.0f, 15.0f}, "", 28).text()->size = {420.0f, 110.0f};
        SceneObject& close = n.Btn(*notice_, "buttonResultClose", {0.0f, -115.0f}, "hud/button_red", {220.0f, 84.0f},
                                   "OnClickedHideResultPopupButton");
        label(n.Txt(close, "Label", {}, "", 30, true, 6), TextCode::Close);
    }

    // The error popup: something the player asked for could not be done.
    {
        const UiMaker n(kNoticeOrder);
        SceneObject& error = AddPopup(n, canvas, "objErrorPopup", {480.0f, 360.0f});
        // Goes straight into the profile's views because SetViews has already run. If this were
        // moved above that call, the table handed over there, which lacks this popup, would take
        // its place.
        profile_.Views().objErrorPopup = &error;
        label(n.Txt(error, "textErrorTitle", {0.0f, 110.0f}, "", 40, true, 6), TextCode::Notice);
        SceneObject& text = label(n.Txt(error, "textNetworkError", {0.0f, 15.0f}, "", 28), TextCode::NetworkError);
        text.text()->size = {420.0f, 110.0f};
        SceneObject& close = n.Btn(error, "buttonErrorClose", {0.0f, -115.0f}, "hud/button_red", {220.0f, 84.0f},
                                   "HideErrorPopup");
        label(n.Txt(close, "Label", {}, "", 30, true, 6), TextCode::Close);
    }

    // Welcome gift: the five items, one each.
    {
        const UiMaker n(kNoteOrder);
        // Built hidden from a plain picture with no button. The shared popup frame is given a
        // wide, low size here instead of a picture of its own.
        welcomeGift_ = &n.Pic(canvas, "objWelcomeGift", ProfileLayout::welcomeNote, kFrame, false);
        welcomeGift_->sprite()->size = {560.0f, 170.0f};
        label(n.Txt(*welcomeGift_, "textWelcomeBonus", {0.0f, 50.0f}, "", 32, true, 6), TextCode::WelcomeBonus);
        for (std::size_t i = 0; i < kItemPictures.size(); ++i) {
            // Five places 100 units apart, from -200 to 200. In each, the picture sits 8 units
            // left of the centre and its count 26 units right and lower down, so the two stay
            // legible together.
            const float x = -200.0f + 100.0f * static_cast<float>(i);
            n.Pic(*welcomeGift_, "imageWelcomeItem" + std::to_string(i), {x - 8.0f, -15.0f}, kItemPictures[i], true, 2)
                .SetLocalScale(0.6f);
            n.Txt(*welcomeGift_, "textWelcomeItem" + std::to_string(i), {x + 26.0f, -40.0f}, "x1", 24, true, 6);
        }
    }
    // Has to follow the last label() call, since a caption registered after it would stay empty
    // until the next change of language.
    ApplyLanguage();
}

// Walks the captions collected by Build and writes each in the language the profile reports now.
// Nothing here watches for a change, so it must be called again after one. Without a TextMaster
// the table captions keep their present text, while the "free" captions are still written because
// they do not need it.
void ProfileScene::ApplyLanguage() {
    const DataMaster::LanguageType lang = profile_.LangType();
    if (const TextMaster* texts = TextMaster::getInstance()) {
        for (const auto& [object, code] : labels_) view::SetText(object, texts->GetText(code, lang));
    }
    for (SceneObject* caption : freeLabels_) view::SetText(caption, GetFixedText(FixedText::Free, lang));
}

// Leaves the work to the MenuManager and does not touch notice_ itself, so with no menu nothing
// appears. HideNotice and IsActivedNotice, by contrast, act directly on the popup object.
void ProfileScene::ShowNotice(TextCode title, TextCode message) {
    if (MenuManager* menu = MenuManager::getInstance()) menu->ShowResultPopup(title, message);
}

void ProfileScene::HideNotice() { view::SetActive(notice_, false); }

bool ProfileScene::IsActivedNotice() const { return view::IsActive(notice_); }

void ProfileScene::ShowNoVideoNotice() { ShowNotice(TextCode::Notice, TextCode::NetworkError); }

// Each call creates a new coroutine, and with it a full new wait of welcomeNoteSeconds.
void ProfileScene::ShowWelcomeGift() { RestartSequence("PlayWelcomeGift", PlayWelcomeGift()); }

bool ProfileScene::IsActivedWelcomeGift() const { return view::IsActive(welcomeGift_); }

// Shows the note, suspends for the wait, then hides it on resuming. The hiding is the last step of
// the coroutine, so a run that is dropped during the wait leaves the note visible until something
// else hides it.
engine::Sequence ProfileScene::PlayWelcomeGift() {
    view::SetActive(welcomeGift_, true);
    co_await engine::WaitReal(ProfileLayout::welcomeNoteSeconds);
    view::SetActive(welcomeGift_, false);
}

namespace {

// Button operations look their owner up when pressed, so they follow the current scene.
template <class Owner, class Action>
std::function<void()> On(Action action) {
    // The closure keeps only the action, no pointer to a scene or owner, so it may outlive the
    // scene it was bound in. If there is no current scene, or it holds no such owner, the press is
    // ignored.
    return [action] {
        engine::Scene* scene = engine::Scene::Current();
        if (Owner* owner = scene != nullptr ? scene->Find<Owner>() : nullptr) action(*owner);
    };
}

}  // namespace

void ProfileScene::BindButtons(UIManager& ui) {
    using Profile = PlayerInfoManager;
    // Takes operations with no argument and no result, so a plain button needs one row here.
    // Several names may share an operation: the three bonus-gold rows do, and the profile is not
    // told by this call which of them was pressed.
    const std::pair<const char*, void (Profile::*)()> profileButtons[] = {
        {"ShowChargePopup", &Profile::ShowChargePopup},
        {"HideChargePopup", &Profile::HideChargePopup},
        {"OnClickedRewardToGoldButton", &Profile::OnClickedRewardToGoldButton},
        {"HideGoldRewardPopup", &Profile::HideGoldRewardPopup},
        {"OnClickedReChargeButton", &Profile::OnClickedReChargeButton},
        {"OnClickedRewardToItemChargeButton", &Profile::OnClickedRewardToItemChargeButton},
        {"OnClickedGetStarReward", &Profile::OnClickedGetStarReward},
        {"OnClickedOpenStarReward", &Profile::OnClickedOpenStarReward},
        {"OnClickedOpenStarRewardAd", &Profile::OnClickedOpenStarRewardAd},
        {"OnClickedCloseStarReward", &Profile::OnClickedCloseStarReward},
        {"OnClickedRewardToDailyBonusDoubleButton", &Profile::OnClickedRewardToDailyBonusDoubleButton},
        // The stage popups' video offers.
        {"OnClickedContinueAdButton", &Profile::OnClickedRewardToContinueButton},
        {"OnClickedMoreTurnAdButton", &Profile::OnClickedRewardToMoreTurnButton},
        {"OnClickedClearGoldAdButton", &Profile::OnClickedRewardToBonusGoldButton},
        {"OnClickedFailGoldAdButton", &Profile::OnClickedRewardToBonusGoldButton},
        {"OnClickedClearRankGoldAdButton", &Profile::OnClickedRewardToBonusGoldButton},
    };
    for (const auto& [name, operation] : profileButtons) {
        // The init-capture copies the member pointer into the closure; the table is a local and is
        // gone by the time a button is pressed, so a reference to it would dangle.
        ui.BindButton(name, On<Profile>([operation = operation](Profile& p) { (p.*operation)(); }));
    }
    // Bound by hand because it needs an argument, which the table's function type has no room for.
    ui.BindButton("HideItemAddPopup", On<Profile>([](Profile& p) { p.HideItemAddPopup(false); }));
    ui.BindButton("HideDailyRewardPopup", On<DailyBonus>([](DailyBonus& d) { d.HideDailyRewardPopup(); }));

    const std::pair<const char*, void (SkinSelection::*)()> skinButtons[] = {
        {"OnClickedSelectSkinOKButton", &SkinSelection::OnClickedSelectSkinOKButton},
        {"OnClickedHideSelectSkinButton", &SkinSelection::OnClickedHideSelectSkinButton},
        {"OnClickedHideSelectSkinCancelButton", &SkinSelection::OnClickedHideSelectSkinCancelButton},
        {"OnClickedOpenSelectSkinPopupButton", &SkinSelection::OnClickedOpenSelectSkinPopupButton},
    };
    for (const auto& [name, operation] : skinButtons) {
        ui.BindButton(name, On<SkinSelection>([operation = operation](SkinSelection& s) { (s.*operation)(); }));
    }
    // Rebuilds the operation names that Build gave the slots, so prefix and numbering must match
    // there: slot 7's button sends "OnClickedSelectSkinSlotButton7", and its closure holds its own
    // copy of i = 7.
    for (int i = 0; i < SkinSelection::kButtons; ++i) {
        ui.BindButton("OnClickedSelectSkinSlotButton" + std::to_string(i),
                      On<SkinSelection>([i](SkinSelection& s) { s.OnClickedSelectSkinSlotButton(i); }));
    }
}

ProfileScene& BuildProfileScene(engine::Scene& scene, PlayerInfoManager& profile, DailyBonus& dailyBonus,
                                SkinSelection& skins) {
    // The constructor runs Build, so objects, views and captions are in place when this returns.
    ProfileScene& built = scene.Emplace<ProfileScene>(scene, profile, dailyBonus, skins);
    // Looks in the scene being built rather than through getInstance(), which follows the current
    // scene and need not be this one. Without a UIManager the popups still exist, but their
    // operation names are not bound.
    if (UIManager* ui = scene.Find<UIManager>()) built.BindButtons(*ui);
    return built;
}

}  // namespace berrova
