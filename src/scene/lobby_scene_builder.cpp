/*
 * Builds the lobby under one UI canvas: title, stage map, popups, fade and click blockers. The
 * Build methods of LobbyScene create the objects and note those the menu has to change in a
 * LobbyViews, which goes to the MenuManager once it is complete. Buttons made through the UiMaker
 * carry the name of an operation, and BindLobbyButtons ties those names to MenuManager methods in
 * the UIManager. BuildLobbyScene runs these steps in order. The profile's canvas, the HUD and the
 * play field must be in the scene before it, because Build looks for them at the root.
 */
#include "scene/lobby_scene_builder.h"

#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/ui_manager.h"
#include "lobby/back_key.h"
#include "lobby/menu_manager.h"
#include "profile/player_info_manager.h"
#include "scene/animation_clips.h"
#include "scene/hud_scene_builder.h"
#include "scene/lobby_bindings.h"
#include "scene/profile_scene_builder.h"
#include "scene/tip_art.h"
#include "scene/ui_maker.h"
#include "services/text_master.h"

namespace berrova {
namespace {

using engine::SceneObject;
using engine::Vec2;

// Drawing bands. The map and the title lie under the HUD's bands (the play field and the HUD are
// hidden while they show); the lobby's popups open over the HUD's popups (3000: the stage
// information opens over the field after a clear) and under the profile's (4000 on, their dims at
// 3900: the gold popup, the currency bar); the fade covers everything. A popup's dim lies 100
// under its band, so a popup that opens over another has a band at least that much higher.
constexpr int kMapBackOrder = 100;
constexpr int kMapPathOrder = 200;
// Lies under the slots, whose buttons sort at 302, so a press on a slot is not covered by the
// scroll view's own area at 290.
constexpr int kScrollOrder = 290;
constexpr int kSlotOrder = 300;
constexpr int kMapBarOrder = 1500;
constexpr int kTitleOrder = 1700;
constexpr int kPopupOrder = 3150;      // the stage information
// The popup bands step by 120 from 3150 to 3870. With a dim 100 under its band, the rank
// information (3390) dims at 3290, which is 20 above the selection's 3270. Parts of a popup
// therefore need offsets below 20, or they would show over the dim of the next popup.
constexpr int kRankSelectOrder = 3270;
constexpr int kRankInfoOrder = 3390;   // over the selection
constexpr int kSettingsOrder = 3510;
constexpr int kLanguageOrder = 3630;   // over the settings
constexpr int kCloudOrder = 3750;      // over the settings: the cloud; and the review, tips, more games
constexpr int kExitOrder = 3870;       // the exit question and share's notice
constexpr int kFadeOrder = 5000;

constexpr Vec2 kScreen{720.0f, 1280.0f};
const char* const kFrame = "hud/popup_frame";
const engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kClear = engine::Color::Clear();

// Text codes and the lobby's own words of the captions, kept for SetLanguageUI.
struct Captions {
    // A reference to the views being filled, so a Captions must not outlive them; the Build
    // methods make one as a local. Labels are created with empty text, and the pair recorded here
    // is what ties them to their words. Code and Word return the label they were given, so a call
    // can wrap the creation of a label and still go on to set its size or take its address.
    LobbyViews& views;
    SceneObject& Code(SceneObject& label, TextCode code) const {
        views.labels.emplace_back(&label, code);
        return label;
    }
    SceneObject& Word(SceneObject& label, FixedText word) const {
        views.fixedLabels.emplace_back(&label, word);
        return label;
    }
};

// A text drawn smaller when a translation would be wider than `widest`.
SceneObject& Fit(SceneObject& label, float widest) {
    // The object must have a text component, as what m.Txt makes has; it is dereferenced without a
    // test.
    label.text()->maxWidth = widest;
    return label;
}

// A popup whose contents stand on its panel.
SceneObject& Popup(const UiMaker& m, SceneObject& parent, const std::string& name, Vec2 size, SceneObject** panel) {
    // Relies on AddPopup naming the panel after the popup: for "objInfoPopup" it looks for
    // "objInfoPopupPanel". Callers dereference the panel without a test, so the two names have to
    // stay in step. The root is what gets shown and hidden, the panel is what contents are placed
    // on.
    SceneObject& root = AddPopup(m, parent, name, size);
    *panel = root.Find(name + "Panel");
    return root;
}

// A coloured button with a caption in the player's language.
SceneObject& CaptionButton(const UiMaker& m, const Captions& captions, SceneObject& parent, const std::string& name,
                           Vec2 at, const std::string& picture, Vec2 size, const std::string& action, TextCode code) {
    // The caption may be 40 narrower than the button, 20 on either side: a button 300 wide holds
    // words up to 260 before they are drawn smaller.
    SceneObject& button = m.Btn(parent, name, at, picture, size, action);
    captions.Code(Fit(m.Txt(button, "Label", {}, "", 30, true, 6), size.x - 40.0f), code);
    return button;
}

// The same button for the lobby's own words: the caption is recorded in fixedLabels as a
// FixedText, where CaptionButton records a TextCode in labels.
SceneObject& WordButton(const UiMaker& m, const Captions& captions, SceneObject& parent, const std::string& name,
                        Vec2 at, const std::string& picture, Vec2 size, const std::string& action, FixedText word) {
    SceneObject& button = m.Btn(parent, name, at, picture, size, action);
    captions.Word(Fit(m.Txt(button, "Label", {}, "", 30, true, 6), size.x - 40.0f), word);
    return button;
}

// A round button of the map with its picture and a small caption under it.
SceneObject& MapButton(const UiMaker& m, SceneObject& parent, const std::string& name, Vec2 at,
                       const std::string& icon, const std::string& action) {
    // The size is the same for the whole map; callers that want a smaller button scale the
    // returned object, which takes icon and caption with it. The child's name "Icon" matters,
    // since BuildMapButtons finds it again to resize the skin button's ball.
    SceneObject& button = m.Btn(parent, name, at, "lobby/round_button", {104.0f, 104.0f}, action);
    m.Pic(button, "Icon", {0.0f, 4.0f}, icon, true, 3);
    return button;
}

// The bottom band's buttons stand 140 apart: a caption a little narrower leaves a gap to the next.
SceneObject& MapCaption(const UiMaker& m, SceneObject& button, const std::string& name) {
    // Centred at -54, just past the lower edge of a button 104 high. The label comes back
    // unrecorded, so the caller chooses between Code and Word for it; without one of them it would
    // stay empty.
    SceneObject& label = Fit(m.Txt(button, name, {0.0f, -54.0f}, "", 20, true, 8), 124.0f);
    return label;
}

}  // namespace

// ---------------------------------------------------------------------------

LobbyScene::LobbyScene(engine::Scene& scene, MenuManager& menu) {
    // The clips are loaded before Build, because Build gives their library to the animators it
    // adds. The views are a local that Build fills piece by piece; SetViews comes last so that the
    // menu does not get a half-filled set. Adding a view after that call would not reach the menu
    // through this object.
    clips::AddGameClips(clips_, clips::ClipOwner::Hud);
    LobbyViews views;
    views.links = ReadLobbyLinks();
    Build(scene, views);
    menu.SetViews(views);
}

LobbyScene::~LobbyScene() = default;

// Adds an animator that plays from this scene's clips. It is given the address of the member
// clips_, so the LobbyScene has to stay alive and in place for as long as the animated objects are
// used. No clip is started here.
engine::Animator& LobbyScene::Animate(SceneObject& object) {
    engine::Animator& animator = object.AddAnimator();
    animator.SetLibrary(&clips_);
    return animator;
}

void LobbyScene::Build(engine::Scene& scene, LobbyViews& views) {
    // The canvas and then objMainMenuUI have to exist first: BuildMap and BuildTitle hang their
    // roots under menuUI_, while the popups and blockers go straight on canvas_. The search
    // through the root's children comes at the end and needs canvas_ to recognise the lobby's own
    // object.
    canvas_ = &scene.Root().CreateChild("LobbyCanvas");
    canvas_->SetSpace(engine::Space::UI);
    // The title and the map hide during play; the lobby's popups, fade and blockers stay on the
    // canvas, so they also open over the field.
    menuUI_ = &UiMaker(0).Obj(*canvas_, "objMainMenuUI", {});
    views.panels.objMainMenuUI = menuUI_;
    BuildMap(views);
    BuildTitle(views);
    BuildInfoPopup(views);
    BuildRankPopups(views);
    BuildSettings(views);
    BuildOtherPopups(views);
    BuildFadeAndBlockers(views);

    // The profile's popups the lobby shows, opens and closes.
    if (ProfileScene* profile = scene.Find<ProfileScene>()) {
        // These objects belong to the profile's canvas and are merely pointed to here. If no
        // ProfileScene is in the scene yet, the four views keep their initial values. The view
        // called objDailyRewardResult takes the object named objDailyRewardPopup, so search for
        // both names when changing either.
        views.popups.objResultPopup = profile->canvas().FindInDescendants("objResultPopup");
        views.popups.textResultTitle = profile->canvas().FindInDescendants("textResultTitle");
        views.popups.textResultDesc = profile->canvas().FindInDescendants("textResultDesc");
        views.popups.objDailyRewardResult = profile->canvas().FindInDescendants("objDailyRewardPopup");
    }
    // Everything else at the root is the play field and its HUD: the lobby's other group.
    for (SceneObject* object : scene.Root().children()) {
        // Sorting goes by object name. The lobby's and the profile's canvases are left out, since
        // hiding them with the play field would take the lobby's popups away too. A canvas renamed
        // in its own builder would fall through to objMainGame and be treated as part of the
        // field. An object added to the root after this loop is in neither group.
        if (object == canvas_ || object->name() == "ProfileCanvas") continue;
        if (object->name() == "HudCanvas") {
            views.panels.objMainGameUI = object;
        } else {
            views.panels.objMainGame.push_back(object);
        }
    }
}

// Builds the title screen: background, logo, loading bar, touch prompt and the button over the
// whole screen. The band of 1700 puts it over the map and its bars (1500), which share the parent
// menuUI_.
void LobbyScene::BuildTitle(LobbyViews& views) {
    const UiMaker m(kTitleOrder);
    const Captions captions{views};
    TitleScreenViews& t = views.title;
    SceneObject& title = m.Obj(*menuUI_, "objMenuTitleUI", {});
    views.panels.objMenuTitleUI = &title;
    t.imageTitleBg = &m.Pic(title, "imageTitleBg", {}, "lobby/title_bg");
    m.Pic(title, "imageTitleLogo", {0.0f, 330.0f}, "lobby/title_logo", true, 4);
    // The bar and the touch prompt below stand on the same spot, y -430, and are kept as separate
    // views so that one can take the other's place when loading ends.
    t.objLoadBar = &m.Obj(title, "objLoadBar", {0.0f, -430.0f});
    m.Fill(*t.objLoadBar, "imageLoadBarBack", {}, {440.0f, 34.0f}, engine::Color::White(), "hud/score_bar_frame", true, 6);
    // The fill is 424 by 20 in a frame of 440 by 34, which leaves a rim of 8 at the ends and 7
    // above and below. It starts half full, until something else sets the amount.
    t.imageLoadBar = &m.Fill(*t.objLoadBar, "imageLoadBar", {}, {424.0f, 20.0f}, engine::Color::White(), "hud/score_bar_fill", true, 7);
    t.imageLoadBar->image()->SetFillAmount(0.5f);
    captions.Code(m.Txt(*t.objLoadBar, "textNowLoading", {0.0f, 46.0f}, "", 28, true, 8), TextCode::NowLoading);
    // Word and Fit both hand back the label they got, so the address stored is that of the new
    // text object itself. The limit of 620 leaves 50 free on either side of the 720 wide screen.
    t.objTouchScreenText = &captions.Word(Fit(m.Txt(title, "objTouchScreenText", {0.0f, -430.0f}, "", 44, false, 8), 620.0f),
                                          FixedText::TouchToStart);
    Animate(*t.objTouchScreenText);
    // The whole screen is the button that asks for the touch.
    t.objTitleButton = &m.Obj(title, "objTitleButton", {}, false);
    // Made by hand instead of with m.Btn, because it has no picture: just a hit area as large as
    // the screen. Its order, 1800, lies above the title's parts, whose offsets reach 8, so a touch
    // on the logo or the bar counts as well.
    engine::Button& button = t.objTitleButton->AddButton();
    button.hitRect = {{}, kScreen};
    button.sortingOrder = kTitleOrder + 100;
    // Goes through the UIManager by name like the other buttons, and looks it up at the press, so
    // the UIManager need not exist when the title is built. Without one the press does nothing.
    button.onClick = [] {
        if (UIManager* ui = UIManager::getInstance()) ui->ClickButton("OnClickTitleButton");
    };
}

// Builds the stage map: background, scroll view, path tiles, the pool of slots, the mark of the
// open stage and, at the end, the buttons around it. Tiles, slots and mark are children of
// scrollGridGroup, so moving that one object moves a whole page. Three makers with their own bands
// (100, 200, 300) settle what is drawn over what, independent of the order in which the objects
// are made.
void LobbyScene::BuildMap(LobbyViews& views) {
    MapViews& map = views.map;
    const UiMaker m(kMapBackOrder);
    SceneObject& stage = m.Obj(*menuUI_, "objMenuStageUI", {}, false);
    views.panels.objMenuStageUI = &stage;
    // Backgrounds and paths are parallel lists: the same index must mean the same scenery in both.
    // The map starts with entry 0 of each.
    map.mapBackgrounds = {"lobby/map_orchard", "lobby/map_graveyard", "lobby/map_moon"};
    map.mapPaths = {"lobby/map_path_orchard", "lobby/map_path_graveyard", "lobby/map_path_moon"};
    map.imageMapBackground = &m.Pic(stage, "imageMapBackground", {}, map.mapBackgrounds[0]);

    // The scroll view covers the screen; its content is as long as the whole map, but only one
    // page of slots (and the rows the view can show past it) exists, moved page by page.
    map.scrollRect = &m.Obj(stage, "scrollRect", {});
    // The content is higher than the viewport by exactly kScrollSpan, so that is the distance the
    // map can travel. At 720 both are equally wide, which leaves no sideways travel.
    engine::ScrollView& scroll = map.scrollRect->AddScrollView();
    scroll.sortingOrder = kScrollOrder;
    scroll.SetViewportSize(kScreen);
    scroll.SetContentSize({kScreen.x, kScreen.y + MenuManager::kScrollSpan});
    map.scrollContentRectTrans = &m.Obj(*map.scrollRect, "scrollContentRectTrans", {});
    scroll.SetContent(map.scrollContentRectTrans);
    // The grid's place follows the page formula; the origin under it puts stage 1's row at the
    // top of the map.
    SceneObject& origin = m.Obj(*map.scrollContentRectTrans, "scrollGridOrigin",
                                {0.0f, LobbyLayout::firstRowY - MenuManager::kGridTop});
    // The two offsets cancel at the start: (firstRowY - kGridTop) + kGridTop = firstRowY. When the
    // group is moved away from kGridTop, its rows shift by that same difference, while the origin
    // stays where it is.
    map.scrollGridGroup = &m.Obj(origin, "scrollGridGroup", {0.0f, MenuManager::kGridTop});

    const UiMaker path(kMapPathOrder);
    // One path tile spans two rows, so tiles are counted in pairs; an odd number of rows would
    // leave the last one without a path.
    const int rows = LobbyLayout::slotCount / LobbyLayout::slotsPerRow;
    for (int tile = 0; tile < rows / 2; ++tile) {
        // The centre of a tile lies midway between its two rows. Tile 0 joins rows 0 and 1 and
        // stands half a row height below the first; tile 1 joins rows 2 and 3 and stands two and a
        // half below it.
        const float y = -LobbyLayout::rowHeight * static_cast<float>(2 * tile) - LobbyLayout::rowHeight * 0.5f;
        map.imageMapPaths.push_back(&path.Pic(*map.scrollGridGroup, "imageMapPath" + std::to_string(tile), {0.0f, y},
                                              map.mapPaths[0]));
    }

    // Filled before the slots are made: their first pictures are taken from these lists, and the
    // SlotStage constructor is given slotPictures_ as well. The position in a list is its meaning,
    // so new entries must not shift the old ones.
    slotPictures_.stageUnlockSprites = {"lobby/slot_closed", "lobby/slot_ready", "lobby/slot_beyond"};
    slotPictures_.stageUnlockChar1Sprites = {"lobby/slot_star1", "lobby/slot_star2", "lobby/slot_star3"};
    // The picture's number is its index, for turn goals and time goals alike, so both sets need a
    // file for each number from 0 to kGoalIconCount - 1.
    for (int i = 0; i < SlotStage::kGoalIconCount; ++i) {
        slotPictures_.clearTypeTurnSprites[static_cast<std::size_t>(i)] = "lobby/slot_goal_turn_" + std::to_string(i);
        slotPictures_.clearTypeTimeSprites[static_cast<std::size_t>(i)] = "lobby/slot_goal_time_" + std::to_string(i);
    }
    const UiMaker slots(kSlotOrder);
    for (int j = 0; j < LobbyLayout::slotCount; ++j) {
        // A winding path: rows run left to right and back.
        const int row = j / LobbyLayout::slotsPerRow;
        const int column = j % LobbyLayout::slotsPerRow;
        // Odd rows are mirrored, so that the next stage stands beside the last one at the turn.
        // With four slots to a row, j = 3 is at place 3 of row 0, and j = 4 is column 0 of row 1,
        // which becomes place 3 again, directly below.
        const int place = row % 2 == 0 ? column : LobbyLayout::slotsPerRow - 1 - column;
        // The 1.5 centres a row of four: places 0 to 3 lie at -1.5, -0.5, 0.5 and 1.5 column
        // widths. Another number of slots per row needs half of that number less one here.
        const Vec2 at{LobbyLayout::columnWidth * (static_cast<float>(place) - 1.5f), -LobbyLayout::rowHeight * static_cast<float>(row)};
        SceneObject& root = slots.Obj(*map.scrollGridGroup, "slotStage" + std::to_string(j + 1), at);
        SceneObject& background = slots.Pic(root, "imageBackground", {}, slotPictures_.stageUnlockSprites[0]);
        SceneObject& icon = slots.Pic(root, "imageGoalIcon", {0.0f, 14.0f}, slotPictures_.clearTypeTurnSprites[0], true, 10);
        SceneObject& number = slots.Txt(root, "textStageLevel", {0.0f, -34.0f}, "", 30, true, 20);
        // slots_ owns the SlotStage; the views and the button below hold plain pointers to it.
        // Those stay valid when the unique_ptr moves into slots_ and when that list grows, because
        // the object itself does not move. They end with this LobbyScene, so nothing may press a
        // slot after it is gone.
        auto slot = std::make_unique<SlotStage>(&root, &background, &icon, &number, slotPictures_);
        // The press goes straight to this slot's own object, without a name in the UIManager: the
        // slots are reused from page to page, and the slot itself knows which stage it stands for.
        // Order 302 is above the scroll view's 290.
        engine::Button& button = root.AddButton();
        button.hitRect = {{}, {136.0f, 136.0f}};
        button.sortingOrder = kSlotOrder + 2;
        button.onClick = [owner = slot.get()] { owner->OnClickedOpenPopupInfoButton(); };
        map.slotStage.push_back(slot.get());
        slots_.push_back(std::move(slot));
    }
    // The mark on the open stage's slot, moved onto it at each refresh.
    map.currentStepEffect = &slots.Pic(*map.scrollGridGroup, "currentStepEffect", {}, "lobby/slot_current", false, -5);
    Animate(*map.currentStepEffect);
    BuildMapButtons(views);
}

// Adds the fixed bars at the top and bottom of the map with their buttons. They hang on the stage
// object and not in the scroll content, so they stay put while the map moves, and the band of 1500
// lets the slots pass beneath them.
void LobbyScene::BuildMapButtons(LobbyViews& views) {
    MapViews& map = views.map;
    const Captions captions{views};
    const UiMaker m(kMapBarOrder);
    // Dereferenced without a test: BuildMap sets this view first and calls this method at its end.
    SceneObject& stage = *views.panels.objMenuStageUI;
    // The top row over the currency bar (the profile's): tips and skins on the left, the gift box
    // and the settings on the right; the first row of slots starts under it.
    m.Pic(stage, "imageMapTopBar", {0.0f, 560.0f}, "lobby/map_top_bar", true, -4);
    MapButton(m, stage, "buttonOption", {300.0f, 585.0f}, "lobby/icon_settings", "OnClickedOptionButton").SetLocalScale(0.85f);
    // The scale of 0.7 applies to the children too: the box of 120 comes out 84 wide, and the
    // gauge at -74 stands about 52 under its centre.
    SceneObject& gift = m.Btn(stage, "buttonStarReward", {190.0f, 590.0f}, "hud/gift_box", {120.0f, 120.0f}, "OnClickedGetStarReward");
    gift.SetLocalScale(0.7f);
    // The "0 /5" stays until the profile writes the gauge. The profile can only be told of this
    // label if its manager already exists here; otherwise the text is not connected to it by this
    // method.
    SceneObject& gauge = m.Txt(gift, "textStarReward", {0.0f, -74.0f}, "0 /5", 30, true, 8);
    // The profile writes the gauge on it as on the clear popup's.
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) profile->Views().starGauge.textStarReward = &gauge;
    MapButton(m, stage, "buttonTip", {-300.0f, 585.0f}, "lobby/icon_tips", "OnClickedShowTipPopupButton").SetLocalScale(0.85f);
    SceneObject& skins = MapButton(m, stage, "buttonOpenSelectSkin", {-200.0f, 585.0f}, "balls/yellow_a",
                                   "OnClickedOpenSelectSkinPopupButton");
    skins.SetLocalScale(0.85f);
    // The ball of the skin button is made of two pictures, the body and the eyes. Both need the
    // same scale and the same place, and the eyes lie one step higher (4 over 3), or the face
    // would come apart.
    skins.Find("Icon")->SetLocalScale(0.5f);
    m.Pic(skins, "Eyes", {0.0f, 4.0f}, "balls/eyes_open", true, 4).SetLocalScale(0.5f);

    // The bottom band: more games, share, back to the open stage, gold for a video, ranked modes.
    m.Pic(stage, "imageMapBottomBar", {0.0f, -580.0f}, "lobby/map_bottom_bar", true, -4);
    captions.Word(MapCaption(m, MapButton(m, stage, "buttonMoreGame", {-280.0f, -562.0f}, "lobby/icon_more_games",
                                          "OnClickedMoreGameButton"), "textMoreGameMain"),
                  FixedText::MoreGame);
    captions.Word(MapCaption(m, MapButton(m, stage, "buttonShare", {-140.0f, -562.0f}, "lobby/icon_share",
                                          "OnClickedSharedButton"), "textShare"),
                  FixedText::Share);
    SceneObject& focus = m.Btn(stage, "buttonFocus", {0.0f, -560.0f}, "lobby/focus_button", {130.0f, 130.0f}, "OnClickedFocusButton");
    map.objFirstFocusHand = &m.Pic(focus, "objFirstFocusHand", {40.0f, -40.0f}, "effects/hand", false, 8);
    // Built from the same picture and size as MapButton but kept apart, since it takes a scaled
    // coin pile and a video mark. The children named here are scaled one by one, so the button's
    // hit area stays at 104.
    map.objMenuAdButton = &m.Btn(stage, "objMenuAdButton", {140.0f, -562.0f}, "lobby/round_button", {104.0f, 104.0f},
                                 "OnClickedRewardToGoldButton");
    m.Pic(*map.objMenuAdButton, "Icon", {0.0f, 8.0f}, "hud/coin_pile", true, 3).SetLocalScale(0.55f);
    m.Pic(*map.objMenuAdButton, "VideoMark", {30.0f, 30.0f}, "hud/video_ad", true, 4).SetLocalScale(0.6f);
    captions.Word(MapCaption(m, *map.objMenuAdButton, "textMenuAdFree"), FixedText::Free);
    map.objRankModeButton = &MapButton(m, stage, "objRankModeButton", {280.0f, -562.0f}, "lobby/icon_rank",
                                       "OnClickedRankGameSelectButton");
    captions.Code(MapCaption(m, *map.objRankModeButton, "textRankMode"), TextCode::RankMode);
    // Sits on the button's upper right corner at offset 9, over the icon (3) and the caption (8).
    // It has its own animator, so it can move without moving the button.
    map.objRankModeNoti = &m.Pic(*map.objRankModeButton, "objRankModeNoti", {38.0f, 38.0f}, "hud/ready_mark", false, 9);
    Animate(*map.objRankModeNoti);
}

// Builds the stage information: title with the level number, mission steps, goals, star scores,
// the play button and two close tabs. What depends on the stage is stored in views.info, while
// captions with fixed words go into the label lists. Positions are relative to the panel, so
// moving the panel moves the lot.
void LobbyScene::BuildInfoPopup(LobbyViews& views) {
    InfoPopupViews& info = views.info;
    const Captions captions{views};
    const UiMaker m(kPopupOrder);
    SceneObject* panel = nullptr;
    info.objInfoPopup = &Popup(m, *canvas_, "objInfoPopup", {600.0f, 800.0f}, &panel);
    info.objInfoPanel = panel;
    panel->SetLocalPosition({0.0f, -30.0f});
    Animate(*panel);
    // Both frame pictures are kept, so that the frame can be changed between normal and hard
    // stages without building the popup again. The frame is found by the name AddPopup gives it,
    // the popup's name followed by "Frame".
    info.missionWinNormalSprite = kFrame;
    info.missionWinHardSprite = "lobby/info_frame_hard";
    info.imageMissionWinFrame = panel->Find("objInfoPopupFrame");

    SceneObject& title = m.Obj(*panel, "InfoTitle", {0.0f, 335.0f});
    captions.Code(Fit(m.Txt(title, "textReadyInfoTitle", {-50.0f, 0.0f}, "", 44, true, 6), 220.0f), TextCode::Level);
    info.textStagePopupLevelNum = &m.Txt(title, "textStagePopupLevelNum", {90.0f, 0.0f}, "1", 48, true, 6);

    // The mission steps: a button per step the stage has, a lock on those it lacks.
    SceneObject& steps = m.Obj(*panel, "InfoMissionSteps", {0.0f, 245.0f});
    captions.Code(Fit(m.Txt(steps, "textInfoMissionMark", {-190.0f, 0.0f}, "", 26, true, 6), 150.0f), TextCode::Mission);
    for (std::size_t j = 0; j < 3; ++j) {
        const Vec2 at{-60.0f + 90.0f * static_cast<float>(j), 0.0f};
        // The number at the end of the name is the step's index and must match the three names
        // BindLobbyButtons registers, 0 to 2. The player sees the index plus one: the button bound
        // to step 0 reads "1".
        SceneObject& button = m.Btn(steps, "objMissionInfoStepButtons" + std::to_string(j), at, "hud/step_dot",
                                    {76.0f, 76.0f}, "OnClickedMissionInfoStepButton" + std::to_string(j));
        button.SetLocalScale(1.6f);
        m.Txt(button, "Label", {0.0f, 0.0f}, std::to_string(j + 1), 18, true, 8);
        info.objMissionInfoStepButtons[j] = &button;
        info.objMissionInfoStepMark[j] = &m.Pic(button, "objMissionInfoStepMark", {}, "hud/step_mark", false, 4);
        // How many missions the stage has.
        info.objMissionInfoCountImage[j] = &m.Txt(steps, "objMissionInfoCountImage" + std::to_string(j), {215.0f, 0.0f},
                                                  "x" + std::to_string(j + 1), 30, false, 6);
        // Lock j covers the button after it. Button 0 stands at x -60 and lock 0 at 30, which is
        // the place of button 1; lock 1 stands at 120, over button 2. The first step has no lock,
        // hence two locks for three buttons, and offset 6 draws them over the step's dot.
        if (j < 2) {
            info.objMissionInfoStepLock[j] = &m.Pic(steps, "objMissionInfoStepLock" + std::to_string(j),
                                                    {at.x + 90.0f, 0.0f}, "hud/step_lock", false, 6);
            info.objMissionInfoStepLock[j]->SetLocalScale(1.4f);
        }
    }
    // Its x of 30 is that of the second step's button, so it points at step 2 from below.
    info.objMissionStepTutoArrow = &m.Pic(steps, "objMissionStepTutoArrow", {30.0f, -60.0f}, "hud/step_arrow", false, 9);

    // The goals, built like the mission card's.
    SceneObject& goals = m.Obj(*panel, "InfoGoals", {0.0f, 100.0f});
    // BuildInfoGoals also notes a reading order and needs somewhere to put it. Here the list is a
    // local and ends with this method; the labels go into the same lists as the rest of the
    // lobby's captions.
    std::vector<std::pair<HudObject, engine::Vec2>> readingOrder;
    HudCaptions goalCaptions{views.labels, views.fixedLabels, readingOrder};
    BuildInfoGoals(m, goals, info.goals, goalCaptions);

    // The score to reach for each star: a bar with marks at a third, two thirds and the end.
    SceneObject& stars = m.Obj(*panel, "InfoScoreStars", {0.0f, -100.0f});
    m.Fill(stars, "imageScoreStarBar", {}, {460.0f, 24.0f}, engine::Color::White(), "hud/score_bar_frame", true, 2);
    // The marks run over 440 of the bar's 460, leaving 10 at either end: x = -220 + 440 * share
    // gives -74.8, 70.4 and 220. The score printed under a star starts as "0" and is written
    // through textScoreStar.
    const std::array<float, 3> share = {0.33f, 0.66f, 1.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        const float x = -220.0f + 440.0f * share[i];
        m.Pic(stars, "imageScoreStarEmpty" + std::to_string(i), {x, 6.0f}, "effects/star_empty", true, 4).SetLocalScale(0.55f);
        // The filled star lies on the empty one, at the same place and scale and one step higher,
        // so showing it covers the empty star completely and hiding it brings that back.
        info.objScoreStar[i] = &m.Pic(stars, "objScoreStar" + std::to_string(i), {x, 6.0f}, "effects/star_filled", false, 5);
        info.objScoreStar[i]->SetLocalScale(0.55f);
        info.textScoreStar[i] = &m.Txt(stars, "textScoreStar" + std::to_string(i), {x, -50.0f}, "0", 24, true, 6);
    }

    CaptionButton(m, captions, *panel, "buttonStageStart", {0.0f, -280.0f}, "hud/button_green", {300.0f, 100.0f},
                  "OnClickedStageStartButton", TextCode::Play);
    // The two tabs stand on the same spot but carry different operations, so the one that is
    // showing decides how the popup closes. Both are kept as views for that choice.
    info.objInfoCloseButton = &AddCloseTab(m, *panel, "buttonInfoClose", {270.0f, 370.0f}, "OnClickClosePopupButton");
    info.objStartInfoCrossButton =
        &AddCloseTab(m, *panel, "objStartInfoCrossButton", {270.0f, 370.0f}, "OnClickedCloseReadyInfoButton");
}

// Builds the list of the seven ranked modes and the information popup that opens over it. Grades
// are drawn from two parallel lists, a mark and a per picture, indexed 0 to 9. Grade 9 stands in
// both as the first picture until a player's grade is set.
void LobbyScene::BuildRankPopups(LobbyViews& views) {
    RankPopupViews& rank = views.rank;
    const Captions captions{views};
    const UiMaker m(kRankSelectOrder);
    for (int g = 0; g < 10; ++g) {
        rank.gradeMarks[static_cast<std::size_t>(g)] = "hud/rank_mark_" + std::to_string(g);
        rank.gradePers[static_cast<std::size_t>(g)] = "hud/rank_per_" + std::to_string(g);
    }
    for (int mode = 0; mode < 7; ++mode) rank.rankTitles[static_cast<std::size_t>(mode)] = "hud/rank_title_" + std::to_string(mode);

    SceneObject* panel = nullptr;
    // Short enough that its title clears the gold bar, which stays over every lobby popup.
    rank.objRankSelectPopup = &Popup(m, *canvas_, "objRankSelectPopup", {620.0f, 1000.0f}, &panel);
    captions.Code(Fit(m.Txt(*panel, "textRankSelectTitle", {0.0f, 420.0f}, "", 44, true, 6), 460.0f), TextCode::RankMode);
    for (int mode = 0; mode < 7; ++mode) {
        const auto i = static_cast<std::size_t>(mode);
        // Rows are 115 apart and 110 high, which leaves 5 between them. Mode 0 stands at 320 and
        // mode 6 at -370, whose lower edge, -425, is still inside the panel's -500. An eighth row
        // would stand at -485 and cross the edge.
        const Vec2 at{0.0f, 320.0f - 115.0f * static_cast<float>(mode)};
        SceneObject& row = m.Btn(*panel, "buttonRankMode" + std::to_string(mode), at, "hud/list_slot", {520.0f, 110.0f},
                                 "OnClickedInfoRankButton" + std::to_string(mode));
        // The mode's name stands left of its grade; a long lettering is drawn narrower so that it
        // keeps clear of the row's rounded edge.
        SceneObject& title = m.Pic(row, "imageRankTitle", {-60.0f, 0.0f}, rank.rankTitles[i], true, 4);
        title.SetLocalScale(0.7f);
        title.sprite()->maxWidth = 460.0f;
        // Mark and per picture are made for the row but held back until there is a grade to show;
        // the title alone is visible from the start.
        rank.imageRankSelectMarks[i] = &m.Pic(row, "imageRankSelectMark", {150.0f, 0.0f}, rank.gradeMarks[9], false, 4);
        rank.imageRankSelectMarks[i]->SetLocalScale(0.5f);
        rank.imageRankSelectPers[i] = &m.Pic(row, "imageRankSelectPer", {215.0f, 0.0f}, rank.gradePers[9], false, 4);
        rank.imageRankSelectPers[i]->SetLocalScale(0.5f);
    }
    AddCloseTab(m, *panel, "buttonRankSelectClose", {280.0f, 470.0f}, "OnClickedHideRankGameSelectButton");

    const UiMaker info(kRankInfoOrder);
    // From here on panel points at this second popup, so anything meant for the selection has to
    // be added above this line.
    rank.objInfoRankPopup = &Popup(info, *canvas_, "objInfoRankPopup", {600.0f, 820.0f}, &panel);
    rank.imageRankModeTitle = &info.Pic(*panel, "imageRankModeTitle", {0.0f, 320.0f}, rank.rankTitles[0], true, 4);
    rank.imageRankModeBigMark = &info.Pic(*panel, "imageRankModeBigMark", {-60.0f, 150.0f}, rank.gradeMarks[9], false, 4);
    rank.imageRankModeBigPer = &info.Pic(*panel, "imageRankModeBigPer", {90.0f, 150.0f}, rank.gradePers[9], false, 4);
    // Two lines of description: the first, larger one has a box of 520 by 90 for longer texts, the
    // second is a small single line under it. They are entries 0 and 1 of the same array.
    rank.textRankModeDesc[0] = &info.Txt(*panel, "textRankModeDesc", {0.0f, 10.0f}, "", 32, true, 6);
    rank.textRankModeDesc[0]->text()->size = {520.0f, 90.0f};
    rank.textRankModeDesc[1] = &info.Txt(*panel, "textRankModeSubDesc", {0.0f, -60.0f}, "", 22, true, 6);
    info.Pic(*panel, "imageRankRecordCaption", {0.0f, -120.0f}, "hud/rank_best_score", true, 4);
    rank.textRankModeRecord = &info.Txt(*panel, "textRankModeRecord", {0.0f, -170.0f}, "0", 40, true, 6);
    // Shares its operation with the play button of the stage information, so the menu has to know
    // from its own state whether a stage or a ranked mode is to start.
    CaptionButton(info, captions, *panel, "buttonRankStart", {0.0f, -300.0f}, "hud/button_green", {300.0f, 100.0f},
                  "OnClickedStageStartButton", TextCode::Play);
    AddCloseTab(info, *panel, "buttonInfoRankClose", {270.0f, 380.0f}, "OnClickedHideInfoRankButton");
}

// Builds the settings and the language choice that opens over them. Parts whose look depends on
// the player's choices (switches, sign-in caption, last save, version, language marks) are kept in
// views.popups; the rest is fixed once the captions are written.
void LobbyScene::BuildSettings(LobbyViews& views) {
    LobbyPopupViews& p = views.popups;
    const Captions captions{views};
    const UiMaker m(kSettingsOrder);
    p.switchOnSprite = "lobby/switch_on";
    p.switchOffSprite = "lobby/switch_off";
    SceneObject* panel = nullptr;
    p.objOptionPopup = &Popup(m, *canvas_, "objOptionPopup", {600.0f, 1000.0f}, &panel);
    // Its top stays under the currency bar.
    panel->SetLocalPosition({0.0f, -60.0f});
    // The scale shrinks the panel of 1000 to 940, so with its centre at -60 the top edge lies at
    // 410. The language panel below, 980 high at -50 with the same scale, ends at about the same
    // height.
    panel->SetLocalScale(0.94f);
    captions.Word(Fit(m.Txt(*panel, "textOptionTitle", {0.0f, 440.0f}, "", 44, true, 6), 460.0f), FixedText::Settings);

    // Music, effects and reminders: a caption and a switch each.
    const struct {
        // The name serves twice: as the button's object name and as the key that picks the branch
        // in the loop below.
        const char* name;
        const char* action;
        float y;
    } switches[] = {
        {"buttonOptionMusic", "OnClickedOptionMusicButton", 340.0f},
        {"buttonOptionSE", "OnClickedOptionSEButton", 250.0f},
        {"buttonOptionPush", "OnClickedOptionPushButton", 160.0f},
    };
    for (const auto& each : switches) {
        SceneObject& row = m.Obj(*panel, std::string(each.name) + "Row", {0.0f, each.y});
        SceneObject& caption = Fit(m.Txt(row, "Caption", {-110.0f, 0.0f}, "", 30, true, 6), 300.0f);
        SceneObject& button = m.Btn(row, each.name, {170.0f, 0.0f}, p.switchOnSprite, {150.0f, 70.0f}, each.action);
        // Compared as strings, since comparing the char pointers would test addresses and not the
        // words. The last branch takes whatever is neither music nor sound, so a fourth switch
        // needs a branch of its own or it would overwrite the reminder's mark.
        if (std::string(each.name) == "buttonOptionMusic") {
            captions.Word(caption, FixedText::Music);
            p.imageOptionMusic = &button;
        } else if (std::string(each.name) == "buttonOptionSE") {
            captions.Word(caption, FixedText::Sound);
            p.imageOptionSE = &button;
        } else {
            captions.Code(caption, TextCode::AlarmSetting);
            // The reminder is a check box: its button keeps one picture and the mark on it is
            // shown or hidden. Music and sound work the other way, with the button's own picture
            // exchanged between switchOnSprite and switchOffSprite.
            button.sprite()->picture = "lobby/check_box";
            p.objOptionPushMark = &m.Pic(button, "objOptionPushMark", {}, "icons/check", true, 4);
        }
    }
    SceneObject& language = m.Btn(*panel, "buttonOptionLanguage", {0.0f, 60.0f}, "hud/button_blue", {460.0f, 84.0f},
                                  "OnClickedOpenLangPopup");
    m.Pic(language, "Globe", {-190.0f, 0.0f}, "lobby/icon_language", true, 4).SetLocalScale(0.55f);
    captions.Code(Fit(m.Txt(language, "Label", {20.0f, 0.0f}, "", 30, true, 6), 360.0f), TextCode::Language);
    // Three buttons share this row. The sign-in covers x -230 to 40, the boards 58 to 142 and the
    // achievements 150 to 234, so widening one means moving its neighbours.
    SceneObject& login = m.Btn(*panel, "buttonOptionLogin", {-95.0f, -40.0f}, "hud/button_green", {270.0f, 84.0f},
                               "OnClickedLoginButton");
    // Not recorded with a text code, because no single caption fits it; its words have to be
    // written through textOptionLogin, including after a change of language.
    p.textOptionLogin = &Fit(m.Txt(login, "textOptionLogin", {}, "", 30, true, 6), 240.0f);
    // The game services' boards and achievements, beside the sign-in.
    SceneObject& boards = m.Btn(*panel, "buttonOptionLeaderBoard", {100.0f, -40.0f}, "lobby/round_button",
                                {84.0f, 84.0f}, "OnClickedShowLeaderBoard");
    m.Pic(boards, "Icon", {}, "lobby/icon_rank", true, 4).SetLocalScale(0.6f);
    SceneObject& achievements = m.Btn(*panel, "buttonOptionAchievements", {192.0f, -40.0f}, "lobby/round_button",
                                      {84.0f, 84.0f}, "OnClickedShowAchievements");
    m.Pic(achievements, "Icon", {0.0f, 4.0f}, "hud/rank_top_mark", true, 4).SetLocalScale(0.7f);
    CaptionButton(m, captions, *panel, "buttonOptionSave", {-120.0f, -140.0f}, "hud/button_blue", {220.0f, 84.0f},
                  "ShowSaveQuestionPopup", TextCode::Save);
    CaptionButton(m, captions, *panel, "buttonOptionLoad", {120.0f, -140.0f}, "hud/button_blue", {220.0f, 84.0f},
                  "ShowLoadQuestionPopup", TextCode::Load);
    SceneObject& saved = m.Obj(*panel, "LastSave", {0.0f, -215.0f});
    captions.Code(Fit(m.Txt(saved, "textSaveTime", {-130.0f, 0.0f}, "", 22, true, 6), 200.0f), TextCode::SaveTime);
    // Day and time are separate texts so that they can be written and shown one by one. They hold
    // no text code, unlike the caption to their left.
    p.textLastSaveDay = &m.Txt(saved, "textLastSaveDay", {40.0f, 0.0f}, "", 22, true, 6);
    p.textLastSaveTime = &m.Txt(saved, "textLastSaveTime", {170.0f, 0.0f}, "", 22, false, 6);
    SceneObject& warning = captions.Code(m.Txt(*panel, "textWarningSave", {0.0f, -265.0f}, "", 20, true, 6), TextCode::WarningSave);
    warning.text()->size = {520.0f, 50.0f};
    WordButton(m, captions, *panel, "buttonOptionMail", {-120.0f, -345.0f}, "hud/button_blue", {220.0f, 80.0f},
               "OnClickedSendMail", FixedText::Contact);
    WordButton(m, captions, *panel, "buttonOptionLike", {120.0f, -345.0f}, "hud/button_blue", {220.0f, 80.0f},
               "OnClickedLikeButton", FixedText::DeveloperPage);
    p.textVersion = &m.Txt(*panel, "textVersion", {0.0f, -440.0f}, "", 20, true, 6);
    AddCloseTab(m, *panel, "buttonOptionClose", {270.0f, 470.0f}, "OnClickedCloseOptionButton");

    // The languages, each written in its own words.
    const UiMaker lang(kLanguageOrder);
    // Needed just for the lookups in the loop below. The words are copied into a string there, so
    // the labels do not depend on this local afterwards.
    const TextMaster texts;
    p.objOptionLangPopup = &Popup(lang, *canvas_, "objOptionLangPopup", {620.0f, 980.0f}, &panel);
    panel->SetLocalPosition({0.0f, -50.0f});
    panel->SetLocalScale(0.94f);
    captions.Code(Fit(lang.Txt(*panel, "textLanguageOptionTitle", {0.0f, 430.0f}, "", 40, true, 6), 480.0f),
                  TextCode::LanguageSelect);
    for (int i = 0; i < 15; ++i) {
        // Eight languages in the left column and seven in the right, 100 apart. Index 7 ends the
        // left column at y -370; index 8 starts the right one at 330; index 10 stands at x 140, y
        // 130.
        const Vec2 at{i < 8 ? -140.0f : 140.0f, 330.0f - 100.0f * static_cast<float>(i % 8)};
        // The index is also the value of the LanguageType: it picks the word on the button, the
        // operation's number and the check mark's place in the array. A change in the order of
        // that enum therefore reorders the buttons, and a new language needs this count, the mark
        // array and the loop in BindLobbyButtons raised together.
        SceneObject& button = lang.Btn(*panel, "buttonLanguage" + std::to_string(i), at, "hud/button_blue",
                                       {260.0f, 84.0f}, "OnClickedChangeLang" + std::to_string(i));
        // Each button names its language in that language, whatever the player reads.
        const std::string own(texts.GetText(TextCode::Language, static_cast<DataMaster::LanguageType>(i)));
        Fit(lang.Txt(button, "Label", {10.0f, 0.0f}, own, 26, true, 6), 190.0f);
        views.popups.imageLangCheckMarks[static_cast<std::size_t>(i)] =
            &lang.Pic(button, "imageLangCheckMark", {-105.0f, 0.0f}, "icons/check", false, 8);
        views.popups.imageLangCheckMarks[static_cast<std::size_t>(i)]->SetLocalScale(0.5f);
    }
    AddCloseTab(lang, *panel, "buttonLanguageClose", {280.0f, 460.0f}, "OnClickedCloseLangPopup");
}

// Builds the cloud save question, the review prompt, the tips, the list of other games, the exit
// question and the share notice. The first four share one band and the last two another, so two
// popups of the same band are not layered against each other. The local panel is pointed at a new
// popup each time, so the parts of a popup must be added before the next Popup call.
void LobbyScene::BuildOtherPopups(LobbyViews& views) {
    LobbyPopupViews& p = views.popups;
    const Captions captions{views};
    SceneObject* panel = nullptr;

    // The cloud save: the question, then what happened.
    const UiMaker cloud(kCloudOrder);
    p.objSavePopup = &Popup(cloud, *canvas_, "objSavePopup", {560.0f, 460.0f}, &panel);
    // Makes one of the four messages of the cloud popup. They stand on the same spot and start
    // hidden, so that one is shown according to what is being asked or what has happened. The
    // lambda takes panel by reference and must be used while it still points at the cloud popup.
    const auto text = [&](const char* name, TextCode code) -> SceneObject* {
        SceneObject& label = captions.Code(cloud.Txt(*panel, name, {0.0f, 70.0f}, "", 30, false, 6), code);
        label.text()->size = {480.0f, 160.0f};
        return &label;
    };
    p.textSaveData = text("textSaveData", TextCode::SaveData);
    p.textLoadData = text("textLoadData", TextCode::LoadData);
    p.textSaveSuccess = text("textSaveSuccess", TextCode::SaveSuccess);
    p.textLoadSuccess = text("textLoadSuccess", TextCode::LoadSuccess);
    // Makes an OK and Cancel pair in a hidden group, so that one switch shows both. Saving and
    // loading differ in the OK operation; Cancel closes the popup in either case.
    const auto pair = [&](const char* name, const char* ok) -> SceneObject* {
        SceneObject& group = cloud.Obj(*panel, name, {0.0f, -140.0f}, false);
        CaptionButton(cloud, captions, group, std::string(name) + "Ok", {110.0f, 0.0f}, "hud/button_green",
                      {200.0f, 84.0f}, ok, TextCode::OK);
        CaptionButton(cloud, captions, group, std::string(name) + "Cancel", {-110.0f, 0.0f}, "hud/button_red",
                      {200.0f, 84.0f}, "OnClickedCloseSavePopup", TextCode::Cancel);
        return &group;
    };
    p.objOptionSaveOkCancelButtons = pair("objOptionSaveOkCancelButtons", "OnClickedSaveGameButton");
    p.objOptionLoadOkCancelButtons = pair("objOptionLoadOkCancelButtons", "OnClickedLoadGameButton");
    // The single OK for the result stands at the same height as the two pairs, so one of the three
    // sets is meant to show at a time. It only closes the popup.
    p.objOptionSaveOkButton = &CaptionButton(cloud, captions, *panel, "objOptionSaveOkButton", {0.0f, -140.0f},
                                             "hud/button_green", {220.0f, 84.0f}, "OnClickedCloseSavePopup", TextCode::OK);
    // Hidden in a step of its own, because CaptionButton has no parameter for it, while the pairs
    // get it from their group.
    p.objOptionSaveOkButton->SetActive(false);

    // The review prompt.
    p.objEventPopup = &Popup(cloud, *canvas_, "objEventPopup", {560.0f, 520.0f}, &panel);
    captions.Code(Fit(cloud.Txt(*panel, "textReviewPopupTitle", {0.0f, 180.0f}, "", 38, true, 6), 480.0f),
                  TextCode::ReviewPopupTitle);
    captions.Code(cloud.Txt(*panel, "textReviewPopupText", {0.0f, 40.0f}, "", 26, true, 6), TextCode::ReviewPopupText)
        .text()->size = {480.0f, 160.0f};
    CaptionButton(cloud, captions, *panel, "buttonReviewLater", {-120.0f, -170.0f}, "hud/button_red", {210.0f, 84.0f},
                  "OnClickedCloseReviewPopup", TextCode::Later);
    CaptionButton(cloud, captions, *panel, "buttonReviewOk", {120.0f, -170.0f}, "hud/button_green", {210.0f, 84.0f},
                  "OnClickedReviewOKButton", TextCode::RateNow);

    // Tips: six pages, turned either way.
    for (int i = 0; i < 6; ++i) p.tipPages[static_cast<std::size_t>(i)] = "hud/tip_" + std::to_string(i);
    p.objTipPopup = &Popup(cloud, *canvas_, "objTipPopup", {620.0f, 860.0f}, &panel);
    captions.Code(Fit(cloud.Txt(*panel, "textTipTitle", {0.0f, 380.0f}, "", 40, true, 6), 460.0f), TextCode::Tip);
    // One frame serves the six pages: the picture is changed from tipPages when a page is turned,
    // and it starts with page 0. The art from AddTipArts stands above it in the same panel and is
    // kept in tipArts.
    p.imageTipFrame = &cloud.Pic(*panel, "imageTipFrame", {0.0f, -150.0f}, p.tipPages[0], true, 3);
    p.tipArts = AddTipArts(cloud, *panel, {0.0f, 130.0f});
    SceneObject& left = cloud.Btn(*panel, "buttonTipLeft", {-150.0f, -340.0f}, "hud/button_blue", {140.0f, 84.0f}, "OnClickedChangeTipFrameLeft");
    // Arrows as pictures: a "<" in text would turn round in a right-to-left language.
    cloud.Pic(left, "Arrow", {}, "lobby/arrow_left", true, 4);
    SceneObject& right = cloud.Btn(*panel, "buttonTipRight", {150.0f, -340.0f}, "hud/button_blue", {140.0f, 84.0f}, "OnClickedChangeTipFrameRight");
    cloud.Pic(right, "Arrow", {}, "lobby/arrow_right", true, 4);
    AddCloseTab(cloud, *panel, "buttonTipPopupClose", {280.0f, 400.0f}, "OnClickedCloseTipPopupButton");

    // More games: the maker's other games, each opening its store page.
    p.objMoreGameFrame = &Popup(cloud, *canvas_, "objMoreGameFrame", {620.0f, 760.0f}, &panel);
    captions.Word(Fit(cloud.Txt(*panel, "textMoreGameTitle", {0.0f, 320.0f}, "", 40, true, 6), 460.0f), FixedText::MoreGame);
    for (int i = 0; i < 7; ++i) {
        const int row = i / 4;  // four to a row
        // Games 0 to 3 fill the upper row from x -180 to 180, and 4 to 6 the lower one from the
        // left. Game 6 is row 1, column 2, so it stands at x 60, y 0.
        const Vec2 at{-180.0f + 120.0f * static_cast<float>(i % 4), 170.0f - 170.0f * static_cast<float>(row)};
        // The number in the operation is the index into the links' moreGames, counted from 0,
        // while the label under the icon counts from 1: the game labelled 1 opens the entry
        // moreGame0.
        SceneObject& game = cloud.Btn(*panel, "buttonMoreGame" + std::to_string(i), at, "lobby/round_button",
                                      {104.0f, 104.0f}, "OnClickedMoreGameLink" + std::to_string(i));
        cloud.Pic(game, "Icon", {0.0f, 4.0f}, "lobby/icon_more_games", true, 3);
        cloud.Txt(game, "Label", {0.0f, -66.0f}, std::to_string(i + 1), 24, true, 6);
    }
    AddCloseTab(cloud, *panel, "buttonMoreGameClose", {280.0f, 350.0f}, "OnClickedCloseMoreGame");

    // The exit question.
    const UiMaker exit(kExitOrder);
    // The band of 3870 puts its dim at 3770, over the cloud popups at 3750, so the question can be
    // asked while one of them is open.
    p.objExitGamePopup = &Popup(exit, *canvas_, "objExitGamePopup", {540.0f, 440.0f}, &panel);
    captions.Word(Fit(exit.Txt(*panel, "textQuitTitle", {0.0f, 150.0f}, "", 44, true, 6), 440.0f), FixedText::QuitTitle);
    captions.Code(exit.Txt(*panel, "textQuit", {0.0f, 40.0f}, "", 30, true, 6), TextCode::Quit).text()->size = {460.0f, 110.0f};
    CaptionButton(exit, captions, *panel, "buttonExitGame", {110.0f, -130.0f}, "hud/button_green", {200.0f, 84.0f},
                  "OnClickedExitGameButton", TextCode::OK);
    CaptionButton(exit, captions, *panel, "buttonExitCancel", {-110.0f, -130.0f}, "hud/button_red", {200.0f, 84.0f},
                  "OnClickedCloseQuitPopupButton", TextCode::Cancel);

    // What share did.
    p.objFacebookSharePopup = &Popup(exit, *canvas_, "objFacebookSharePopup", {540.0f, 420.0f}, &panel);
    captions.Code(Fit(exit.Txt(*panel, "textShareTitle", {0.0f, 140.0f}, "", 40, true, 6), 440.0f), TextCode::Notice);
    captions.Word(exit.Txt(*panel, "textShareDesc", {0.0f, 30.0f}, "", 28, true, 6), FixedText::ShareCopied)
        .text()->size = {460.0f, 130.0f};
    CaptionButton(exit, captions, *panel, "buttonShareOk", {0.0f, -130.0f}, "hud/button_green", {220.0f, 84.0f},
                  "HideFacebookSharePopup", TextCode::OK);
}

// Builds three sheets as large as the screen, hidden at the start: the black fade, the dark
// blocker 50 above it and the invisible one 100 above it. A visible sheet stops clicks from
// reaching what lies under it, so whoever shows one has to hide it again or the lobby stays
// locked. The fade alone has an animator.
void LobbyScene::BuildFadeAndBlockers(LobbyViews& views) {
    BlockerViews& b = views.blockers;
    const UiMaker m(kFadeOrder);
    b.objAllBlackFrame = &m.Fill(*canvas_, "objFadeBlackFrame", {}, kScreen, kBlack, kUiDimSheet, false);
    b.objAllBlackFrame->image()->blocksClicks = true;
    Animate(*b.objAllBlackFrame);
    b.objTouchBlockBlack = &m.Fill(*canvas_, "objTouchBlockBlack", {}, kScreen, kUiDim, kUiDimSheet, false, 50);
    b.objTouchBlockBlack->image()->blocksClicks = true;
    // Fully transparent, so it is blocksClicks and not the colour that makes it stop a press.
    b.objTouchBlockInvisible = &m.Fill(*canvas_, "objTouchBlockInvisible", {}, kScreen, kClear, kUiDimSheet, false, 100);
    b.objTouchBlockInvisible->image()->blocksClicks = true;
}

// ---------------------------------------------------------------------------

LobbyLinks ReadLobbyLinks() {
    // Reads the lobby's addresses from a text file with one entry per line, a name and an address
    // parted by a tab. Problems are logged and skipped instead of stopping the start: a missing
    // file gives the default links, and a line that does not pass is left out while the others
    // still count.
    LobbyLinks links;
#ifdef BERROVA_DEFAULT_DATA_DIR
    // The folder is fixed when the program is built, if the build defines it; otherwise the path
    // is relative to the working directory.
    const std::string path = std::string(BERROVA_DEFAULT_DATA_DIR) + "/links.tsv";
#else
    const std::string path = "data/links.tsv";
#endif
    std::ifstream in(path);
    if (!in) {
        engine::Log().warn("no links file {}: the lobby opens no addresses", path);
        return links;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so that the number in a warning is
        // the line's true place in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        // The first tab parts name and address. Without a tab, find returns npos: the name becomes
        // the whole line and the address stays empty, which both tests below refuse. A second tab
        // ends up in the address and is refused too.
        const std::size_t tab = line.find('\t');
        const std::string name = line.substr(0, tab);
        const std::string url = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        const bool mail = name == "supportMail";
        const bool ok = mail ? !url.empty() && url.find_first_of(" \t\r\n?&:/") == std::string::npos
                             : url.rfind("https://", 0) == 0 && url.find_first_of(" \t\r\n") == std::string::npos;
        if (!ok) {
            engine::Log().warn("{}:{}: not an address the lobby opens; left out", path, number);
            continue;
        }
        // If a name occurs twice, the later line wins. The address has been tested by now, so an
        // unknown name with a bad address gets the warning about the address instead of the one
        // about its name.
        if (name == "storePage") links.storePage = url;
        else if (name == "developerPage") links.developerPage = url;
        else if (mail) links.supportMail = url;
        else if (name.rfind("moreGame", 0) == 0 && name.size() == 9 && name[8] >= '0' && name[8] <= '6') {
            // "moreGame" is 8 characters long, so name[8] is the digit and its value the index:
            // moreGame3 goes to entry 3. The tests for a length of 9 and a digit from 0 to 6 keep
            // the index inside the seven games; moreGame7 and moreGame10 end in the warning below.
            links.moreGames[static_cast<std::size_t>(name[8] - '0')] = url;
        } else {
            engine::Log().warn("{}:{}: unknown link {}; left out", path, number, name);
        }
    }
    return links;
}

namespace {

// Button operations look their owner up when pressed, so they follow the current scene.
template <class Fn>
std::function<void()> OnMenu(Fn action) {
    // The action is copied into the stored function, so it may be a temporary lambda at the call.
    // A press while there is no MenuManager is ignored.
    return [action] {
        if (MenuManager* menu = MenuManager::getInstance()) action(*menu);
    };
}

// Registers the menu's operations under the names the buttons carry. Names are matched as text, so
// a slip in either place is not caught when compiling. Operations without arguments go in the
// table; those that need a side or an index are bound one by one below it.
void BindLobbyButtons(UIManager& ui) {
    using Menu = MenuManager;
    const std::pair<const char*, void (Menu::*)()> buttons[] = {
        {"OnClickTitleButton", &Menu::OnClickTitleButton},
        {"OnClickedFocusButton", &Menu::OnClickedFocusButton},
        {"OnClickedStageStartButton", &Menu::OnClickedStageStartButton},
        {"OnClickedCloseReadyInfoButton", &Menu::OnClickedCloseReadyInfoButton},
        {"OnClickClosePopupButton", &Menu::OnClickClosePopupButton},
        {"OnClickedRankGameSelectButton", &Menu::OnClickedRankGameSelectButton},
        {"OnClickedHideRankGameSelectButton", &Menu::OnClickedHideRankGameSelectButton},
        {"OnClickedHideInfoRankButton", &Menu::OnClickedHideInfoRankButton},
        {"OnClickedOptionButton", &Menu::OnClickedOptionButton},
        {"OnClickedCloseOptionButton", &Menu::OnClickedCloseOptionButton},
        {"OnClickedOptionMusicButton", &Menu::OnClickedOptionMusicButton},
        {"OnClickedOptionSEButton", &Menu::OnClickedOptionSEButton},
        {"OnClickedOptionPushButton", &Menu::OnClickedOptionPushButton},
        {"OnClickedOpenLangPopup", &Menu::OnClickedOpenLangPopup},
        {"OnClickedCloseLangPopup", &Menu::OnClickedCloseLangPopup},
        {"OnClickedLoginButton", &Menu::OnClickedLoginButton},
        {"ShowSaveQuestionPopup", &Menu::ShowSaveQuestionPopup},
        {"ShowLoadQuestionPopup", &Menu::ShowLoadQuestionPopup},
        {"OnClickedSaveGameButton", &Menu::OnClickedSaveGameButton},
        {"OnClickedLoadGameButton", &Menu::OnClickedLoadGameButton},
        {"OnClickedCloseSavePopup", &Menu::OnClickedCloseSavePopup},
        {"OnClickedSendMail", &Menu::OnClickedSendMail},
        {"OnClickedLikeButton", &Menu::OnClickedLikeButton},
        {"OnClickedSharedButton", &Menu::OnClickedSharedButton},
        {"HideFacebookSharePopup", &Menu::HideFacebookSharePopup},
        {"OnClickedMoreGameButton", &Menu::OnClickedMoreGameButton},
        {"OnClickedCloseMoreGame", &Menu::OnClickedCloseMoreGame},
        {"OnClickedShowTipPopupButton", &Menu::OnClickedShowTipPopupButton},
        {"OnClickedCloseTipPopupButton", &Menu::OnClickedCloseTipPopupButton},
        {"OnClickedReviewOKButton", &Menu::OnClickedReviewOKButton},
        {"OnClickedCloseReviewPopup", &Menu::OnClickedCloseReviewPopup},
        {"OnClickedExitGameButton", &Menu::OnClickedExitGameButton},
        {"OnClickedCloseQuitPopupButton", &Menu::OnClickedCloseQuitPopupButton},
        {"OnClickedHideResultPopupButton", &Menu::OnClickedHideResultPopupButton},
        {"HideErrorPopup", &Menu::HideErrorPopup},
    };
    for (const auto& [name, operation] : buttons) {
        // The member pointer is captured through a copy with its own initializer, because lambdas
        // could not capture a structured binding directly before C++20. The copy also keeps it
        // valid after the table, a local, is gone.
        ui.BindButton(name, OnMenu([operation = operation](Menu& menu) { (menu.*operation)(); }));
    }
    // The two tip buttons share one method; true turns to the left and false to the right.
    ui.BindButton("OnClickedChangeTipFrameLeft", OnMenu([](Menu& menu) { menu.OnClickedChangeTipFrame(true); }));
    ui.BindButton("OnClickedChangeTipFrameRight", OnMenu([](Menu& menu) { menu.OnClickedChangeTipFrame(false); }));
    // The index is captured by value, so each stored function keeps its own number after the loop
    // has moved on. The counts in these loops must equal those used when the buttons were built: 3
    // steps, 7 modes, 7 games and 15 languages.
    for (int i = 0; i < 3; ++i) {
        ui.BindButton("OnClickedMissionInfoStepButton" + std::to_string(i),
                      OnMenu([i](Menu& menu) { menu.OnClickedMissionInfoStepButton(i); }));
    }
    // Ranked modes and other games share a loop because there happen to be seven of both; if one
    // count changes, they have to be split.
    for (int i = 0; i < 7; ++i) {
        ui.BindButton("OnClickedInfoRankButton" + std::to_string(i), OnMenu([i](Menu& menu) { menu.OnClickedInfoRankButton(i); }));
        ui.BindButton("OnClickedMoreGameLink" + std::to_string(i), OnMenu([i](Menu& menu) { menu.OnClickedMoreGameLink(i); }));
    }
    for (int i = 0; i < 15; ++i) {
        ui.BindButton("OnClickedChangeLang" + std::to_string(i), OnMenu([i](Menu& menu) { menu.OnClickedChangeLang(i); }));
    }
}

}  // namespace

// Puts the lobby into the scene and returns its menu, which the scene owns. Call it after the HUD
// and the profile are built, since it looks for their objects and for the UIManager.
MenuManager& BuildLobbyScene(engine::Scene& scene) {
    MenuManager& menu = scene.Emplace<MenuManager>(scene.GetSequencer());
    // Set before the LobbyScene is made, whose constructor gives the menu its views, so the menu
    // already has its outside calls by then.
    menu.SetOutsideCalls(LiveLobbyOutsideCalls());
    scene.Emplace<LobbyScene>(scene, menu);
    scene.Emplace<BackKey>(scene.GetSequencer());
    // Without a UIManager in the scene the lobby is still built, but its named buttons are not
    // bound here.
    if (UIManager* ui = scene.Find<UIManager>()) BindLobbyButtons(*ui);
    return menu;
}

}  // namespace berrova
