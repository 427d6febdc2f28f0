/*
 * Builds the object tree of the HUD and its popups and records in HudElements the parts a
 * controller has to reach later. BuildHudScene is the way in: HudScene makes the UI canvas, lets
 * BuildHudObjects run the panel builders and adds the shooting star in world space; then a
 * UIManager gets the elements and the button operations and is initialised. The builders share one
 * HudElements and run in a fixed order, because some hang their objects on a part an earlier one
 * stored. Captions are made empty and queued with a text code, and buttons carry operation names
 * that BindHudButtons ties to play, the lobby or the UIManager.
 */
#include "scene/hud_scene_builder.h"

#include <string>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/shooting_star_randomizer.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "play/game_master.h"
#include "scene/field_art.h"
#include "scene/field_layout.h"
#include "scene/ui_maker.h"

namespace berrova {
namespace {

using engine::SceneObject;
using engine::Vec2;
using GoalType = DataMaster::GoalType;

// Drawing bands: the field dim over the balls, the HUD above it, popups and their dim on top.
constexpr int kFieldDimOrder = 1500;
// The gaps between bands leave room for the offsets builders add inside one, such as 3000 + 50 for
// the rank board. The field dim at 1500 lies below this band, so it darkens the balls and leaves
// the panels bright.
constexpr int kHudOrder = 2000;
// For the counts, damage numbers and pop-ups over the field. BuildEffects adds 100, so the flying
// icons pass over these as well as over the HUD panels.
constexpr int kFeedbackOrder = 2400;
// Kept below the popup dim at 2900, so an open popup darkens the notice together with the HUD.
constexpr int kNoticeOrder = 2800;
constexpr int kPopupDimOrder = 2900;
constexpr int kPopupOrder = 3000;
// Above the popups, so a banner can be seen while one is open. The lesson overlay counts on from
// here, at 3600 and 3650.
constexpr int kBannerOrder = 3500;
// The widest a ranked mode's name is drawn at the head of its result and its board, between the
// corner buttons.
constexpr float kRankTitleWidest = 380.0f;

// Goal pictures are drawn for the field; the panel shows them small enough for a 75-unit row.
constexpr float kSlotIconScale = 0.5f;
// The mission card draws the goal pictures 1.6 times as large as the goal panel does, 0.8 against
// 0.5.
constexpr float kInfoIconScale = 0.8f;
// A flying icon starts at twice its size and shrinks on the way: it starts smaller than the
// ball that burst, so it never reads as a copy of the ball left on the field.
constexpr float kFlyingIconScale = 0.3f;
constexpr float kFlyingTrailScale = 0.6f;
constexpr float kBornBombScale = 0.7f;
constexpr float kMarkScale = 0.3f;
constexpr float kCheckScale = 0.6f;
constexpr float kGoalDigitScale = 0.42f;  // the combo goal's digits on the panel's goal row
constexpr float kInfoDigitScale = 0.5f;   // and on the mission card

// The pop-ups that follow balls are placed by UIManager::ChangeUIVector, which lifts every
// position by kUiLift; their layers stand that much lower, so a pop-up lands on its ball.
constexpr Vec2 kBallFollowingLayer{0.0f, -UIManager::kUiLift};

const engine::Color kDim = kUiDim;
const char* const kDimSheet = kUiDimSheet;
const char* const kBarFill = "hud/score_bar_fill";
const char* const kBarFrame = "hud/score_bar_frame";
const engine::Color kCaptionColour{0.86f, 0.79f, 0.95f, 1.0f};  // pale lilac

using Maker = UiMaker;

// A text that is drawn smaller when a translation would be wider than `widest`.
SceneObject& Fit(SceneObject& label, float widest) {
    // The label has to be an object with a text, as text() is used without a check. Fit and
    // Caption give the label back so that they can be wrapped round the call that makes it.
    label.text()->maxWidth = widest;
    return label;
}

// The name of a number on the HUD: fitted like any label, in a quieter colour than the number.
SceneObject& Caption(SceneObject& label, float widest) {
    label.text()->color = kCaptionColour;
    return Fit(label, widest);
}

// Fills e.top and hangs all of it on TopFrame, which sits at the canvas origin, so positions given
// directly under it are canvas positions. It has to run first: the goal frame and the ranked top
// mark become children of the topFrame stored here. Objects created with false start hidden and
// wait for a controller to show them.
void BuildTopPanel(SceneObject& canvas, HudElements& e) {
    const Maker m(kHudOrder);
    TopPanelElements& t = e.top;
    SceneObject& top = m.Obj(canvas, "TopFrame", {});
    t.topFrame = &top;
    t.topFrameBack = &m.Pic(top, "objTopFrameBack", {0.0f, 550.0f}, "hud/top_panel", true, -2);
    // The stage number under its name, so that it reads as a level and not as a goal count.
    t.missionCaption = &Caption(m.Txt(top, "textMissionCaption", {-285.0f, 626.0f}, "", 16), 120.0f);
    // The text stays empty here; the entry says which translation belongs in it. A caption left
    // out of labels would stay blank.
    e.labels.push_back({t.missionCaption, TextCode::Level});
    t.textMission = &m.Txt(top, "textMission", {-285.0f, 603.0f}, "1", 28);
    m.Btn(top, "buttonPause", HudLayout::pauseButton, "hud/pause_button", {64.0f, 56.0f}, "OnClickedPauseButton")
        .SetLocalScale(0.5f);

    // The turn and time counters share one place and only the turn counter starts shown, so a
    // stage limited by time has to swap them. The cover and the warning lie on that place too, at
    // offset 8, over whichever counter is in use.
    t.limitTurn = &m.Pic(top, "objLimitTurn", HudLayout::limitCounter, "hud/limit_turn");
    t.leftTurn = &m.Txt(*t.limitTurn, "leftTurn", {0.0f, -4.0f}, "0", 52);
    t.limitTime = &m.Pic(top, "objLimitTime", HudLayout::limitCounter, "hud/limit_time", false);
    t.timeValue = &m.Txt(*t.limitTime, "timeValue", {0.0f, -4.0f}, "0", 52);
    t.limitCover = &m.Pic(top, "objLimitCover", HudLayout::limitCounter, "hud/limit_cover", false, 8);
    t.warningBlink = &m.Pic(top, "aniWarningBlink", HudLayout::limitCounter, "hud/limit_warning", false, 8);
    t.timeWarnChar = &m.Pic(top, "objTimeWarnChar", {520.0f, 300.0f}, "hud/warn_char", false, 20);
    SceneObject& limitUps = m.Obj(top, "LimitUpEffects", kBallFollowingLayer);  // they rise from drop balls
    for (std::size_t i = 0; i < t.limitUpEffects.size(); ++i) {
        t.limitUpEffects[i] = &m.Pic(limitUps, "imageRankDropLimitUpEffect" + std::to_string(i), {}, "hud/limit_up_turn", false, 30);
    }

    t.scoreValue = &m.Txt(top, "scoreValue", HudLayout::scoreCounter, "0", 36);
    // The caption is placed from scoreCounter, 27 units above the number, so moving that constant
    // keeps the two together.
    e.labels.push_back({&Caption(m.Txt(top, "textScoreCaption", HudLayout::scoreCounter + Vec2{0.0f, 27.0f}, "", 15), 110.0f),
                        TextCode::Score});
    // The row is hidden as a whole while its stars are active, so one switch brings up all three.
    // Star i sits at -40 + 40 * i from the row's centre, which puts the stars at x 270, 310 and
    // 350 on the canvas.
    t.sliderStars = &m.Obj(top, "objSliderStars", {310.0f, 510.0f}, false);
    for (std::size_t i = 0; i < t.scoreStars.size(); ++i) {
        t.scoreStars[i] = &m.Pic(*t.sliderStars, "imageScoreStars" + std::to_string(i),
                                 {-40.0f + 40.0f * static_cast<float>(i), 0.0f}, "hud/score_star");
    }

    t.missionStepFrame = &m.Obj(top, "objMissionStepFrame", {0.0f, HudLayout::missionStepY});
    // What the row of steps is: the stage's missions, the one in play marked, the ones it lacks locked.
    SceneObject& stepsCaption = Caption(m.Txt(*t.missionStepFrame, "textMissionStepCaption", {-112.0f, 0.0f}, "", 18), 100.0f);
    e.labels.push_back({&stepsCaption, TextCode::Mission});
    // readingOrder keeps a part together with the position it was built at, so a part must be in
    // its final place before it is added.
    e.readingOrder.push_back({&stepsCaption, stepsCaption.localPosition()});
    t.missionStepArrow = &m.Pic(*t.missionStepFrame, "objMissionStepArrow", {0.0f, -22.0f}, "hud/step_arrow", false, 5);
    // The steps sit at x -40, 0 and 40. Mark, clear icon and lock use rising offsets 2, 3 and 4,
    // so a lock covers the other two if they are shown together. The first step has no lock: lock
    // 0 lies at x 0 over the second step and lock 1 at x 40 over the third.
    for (std::size_t i = 0; i < 3; ++i) {
        const Vec2 at{-40.0f + 40.0f * static_cast<float>(i), 0.0f};
        m.Pic(*t.missionStepFrame, "imageMissionStep" + std::to_string(i), at, "hud/step_dot");
        t.missionStepMarks[i] = &m.Pic(*t.missionStepFrame, "objMissionStepMark" + std::to_string(i), at, "hud/step_mark", false, 2);
        t.missionStepClearIcons[i] = &m.Pic(*t.missionStepFrame, "objMissionStepClearIcon" + std::to_string(i), at, "hud/step_clear", false, 3);
        if (i < 2) {
            const Vec2 lockAt{at.x + 40.0f, 0.0f};  // a lock covers the step after it
            t.missionStepLocks[i] = &m.Pic(*t.missionStepFrame, "objMissionStepLock" + std::to_string(i), lockAt, "hud/step_lock", false, 4);
        }
    }
}

// A slot of the goal panel: picture, count below it, clear icon over it.
GoalSlotElements MakeSlot(const Maker& m, SceneObject& panel, const std::string& name, Vec2 pos, const std::string& icon) {
    // The slot starts hidden but its picture and count are active, so showing the slot brings up
    // both, while the clear icon keeps a switch of its own. Count and clear icon are children of
    // the slot and not of the picture, so the picture's scale of 0.5 does not shrink them.
    GoalSlotElements s;
    s.slot = &m.Obj(panel, name, pos, false);
    s.icon = &m.Pic(*s.slot, name + "Icon", {0.0f, 6.0f}, icon);
    s.icon->SetLocalScale(kSlotIconScale);
    s.count = &m.Txt(*s.slot, name + "Count", {0.0f, -26.0f}, "", 24);
    s.clearIcon = &m.Pic(*s.slot, name + "ClearIcon", {16.0f, -20.0f}, "icons/check", false, 8);
    s.clearIcon->SetLocalScale(kCheckScale);
    return s;
}

// Makes hidden panels for the goal kinds, found by GoalType in g.panels, and their
// picture-and-count slots, found by GoalSlot in g.slots. The frame hangs under TopFrame, so the
// goals move and hide with the top panel. Slots that share a panel are all created at {0, 50}, on
// top of each other; they have to be spread out before several are shown.
void BuildGoalPanel(SceneObject& canvas, HudElements& e) {
    const Maker m(kHudOrder);
    GoalPanelElements& g = e.goals;
    SceneObject& frame = m.Obj(*e.top.topFrame, "objGoalUIFrame", HudLayout::goalFrame);
    g.frame = &frame;
    (void)canvas;
    m.Pic(frame, "imageGoalPanel", {0.0f, 40.0f}, "hud/goal_panel", true, -1);
    // Stores the new panel under the number of its GoalType and returns it to be filled, so
    // g.panels needs a place for each type passed in.
    auto panel = [&](GoalType type, const char* name) -> SceneObject& {
        SceneObject& p = m.Obj(frame, name, {}, false);
        g.panels[static_cast<std::size_t>(ToInt(type))] = &p;
        return p;
    };
    SceneObject& stars = panel(GoalType::Star, "objGoalStar");
    // Two goal types share this panel. Code that walks g.panels and sets each entry to "is this
    // the wanted type" would let the later of the two entries undo the earlier one, so hide all
    // panels first and then show the wanted one.
    g.panels[static_cast<std::size_t>(ToInt(GoalType::ClearAllStar))] = &stars;
    // The index is the ball colour: it picks both the picture and ColourSlot(c), so the order has
    // to follow the colour numbers and the table needs ColorCount entries. The words are parts of
    // picture ids and their spelling counts: index 3 asks for balls/puple_a.
    static const char* kColours[] = {"yellow", "green", "blue", "puple", "white"};
    for (int c = 0; c < DataMaster::ColorCount; ++c) {
        const auto idx = static_cast<std::size_t>(c);
        GoalSlotElements s = MakeSlot(m, stars, "objTargetBallSlots" + std::to_string(c), {0.0f, 50.0f},
                                      std::string("balls/") + kColours[idx] + "_a");
        // The mark belongs to the slot, beside the picture, and starts hidden: it tells a colour
        // that must be cleared completely from one that is counted.
        g.starAllClearMarks[idx] = &m.Pic(*s.slot, "objStarAllClearMarks" + std::to_string(c), {-20.0f, -20.0f}, "icons/goal_clear_all", false, 7);
        g.starAllClearMarks[idx]->SetLocalScale(kMarkScale);
        g.slots[static_cast<std::size_t>(ColourSlot(c))] = s;
    }
    g.slots[static_cast<std::size_t>(GoalSlot::AllStar)] = MakeSlot(m, stars, "objTargetBallSlots5", {0.0f, 50.0f}, "icons/goal_clear_all");
    // Active from the start, unlike the marks on the colours, because this slot stands for the
    // all-clear goal alone; the mark appears as soon as the slot does.
    g.allClearMark = &m.Pic(*g.slots[static_cast<std::size_t>(GoalSlot::AllStar)].slot, "objAllClearMark", {-20.0f, -20.0f}, "icons/goal_clear_all", true, 7);
    g.allClearMark->SetLocalScale(kMarkScale);

    SceneObject& specials = panel(GoalType::Special, "objGoalSpecial");
    // The order is that of BombSlot: b = 3 stores the slot with icons/goal_bomb_xl under
    // BombSlot(3).
    static const char* kBombs[] = {"s", "m", "l", "xl"};
    for (int b = 0; b < 4; ++b) {
        g.slots[static_cast<std::size_t>(BombSlot(b))] =
            MakeSlot(m, specials, "objTargetBombSlots" + std::to_string(b), {0.0f, 50.0f}, std::string("icons/goal_bomb_") + kBombs[b]);
    }

    // The score and combo goals have no slot: each is a row, its name beside the number to reach.
    SceneObject& score = panel(GoalType::Score, "objGoalScore");
    g.scoreCount = &m.Txt(score, "targetScoreCount", {48.0f, -8.0f}, "", 20);
    g.scoreClearIcon = &m.Pic(score, "objScoreClearIcon", {48.0f, -6.0f}, "icons/check", false, 8);
    SceneObject& scoreCaption = Caption(m.Txt(score, "textTargetScoreCaption", {-58.0f, -8.0f}, "", 18), 108.0f);
    e.labels.push_back({&scoreCaption, TextCode::TargetScore});

    SceneObject& combo = panel(GoalType::Combo, "objGoalCombo");
    SceneObject& digits = m.Obj(combo, "ComboDigits", {48.0f, -8.0f});
    // The images run from right to left, at x 26, 0 and -26 for i 0, 1 and 2, which gives room for
    // goals up to 999. All start hidden, so that a shorter number need not show its unused places.
    for (std::size_t i = 0; i < 3; ++i) {
        // Image 2 carries the leading digit, image 0 the units.
        g.comboDigits[i] = &m.Pic(digits, "imageGoalComboTexts" + std::to_string(i), {26.0f - 26.0f * static_cast<float>(i), 0.0f}, "icons/digit_0", false);
        g.comboDigits[i]->SetLocalScale(kGoalDigitScale);
    }
    g.comboClearIcon = &m.Pic(combo, "obComboClearIcon", {48.0f, -6.0f}, "icons/check", false, 8);
    SceneObject& comboCaption = Caption(m.Txt(combo, "textComboGoalCaption", {-58.0f, -8.0f}, "", 18), 108.0f);
    e.fixedLabels.push_back({&comboCaption, FixedText::Combo});
    // The digits go in as their common parent, so they count as one part of the row and keep their
    // spacing. The clear icons are listed too, because they sit at the number's end of the row and
    // have to stay with it.
    for (SceneObject* part : {g.scoreCount, g.scoreClearIcon, &scoreCaption, &digits, g.comboClearIcon, &comboCaption}) {
        e.readingOrder.push_back({part, part->localPosition()});
    }

    // These goals each have one picture and one count and differ only in names, so a table drives
    // them. A row must pair the type with its own slot: a slot named twice would overwrite the
    // first goal's entry in g.slots and leave its panel without a reachable count.
    const struct {
        GoalType type;
        GoalSlot slot;
        const char* panelName;
        const char* slotName;
        const char* icon;
    } singles[] = {
        {GoalType::Boss, GoalSlot::Boss, "objGoalBoss", "objTargetBossSlot", "icons/goal_boss"},
        {GoalType::Rock, GoalSlot::Rock, "objGoalRock", "objTargetRockSlot", "icons/goal_rock"},
        {GoalType::Bat, GoalSlot::Bat, "objGoalBat", "objTargetBatSlot", "icons/goal_bat"},
        {GoalType::Ghost, GoalSlot::Ghost, "objGoalGhost", "objTargetGhostSlot", "icons/goal_ghost"},
        {GoalType::Jelly, GoalSlot::Jelly, "objGoalJelly", "objTargetJellySlot", "icons/goal_jelly"},
        {GoalType::Frog, GoalSlot::Frog, "objGoalFrog", "objTargetFrogSlot", "icons/goal_frog"},
        {GoalType::Ice, GoalSlot::Ice, "objGoalIce", "objTargetIceSlot", "icons/goal_ice"},
        {GoalType::SpiderWeb, GoalSlot::Web, "objGoalWeb", "objTargetWebSlot", "icons/goal_web"},
        {GoalType::Jail, GoalSlot::Jail, "objGoalJail", "objTargetJailSlot", "icons/goal_jail"},
        {GoalType::Reaper, GoalSlot::Reaper, "objGoalReaper", "objTargetReaperSlot", "icons/goal_reaper"},
        {GoalType::TimeBomb, GoalSlot::TimeBomb, "objGoalTimeBomb", "objTargetTimeBombSlot", "icons/goal_time_bomb"},
        {GoalType::Drop, GoalSlot::Drop, "objGoalDrop", "objTargetDropSlot", "icons/goal_drop"},
        {GoalType::UFO, GoalSlot::UFO, "objGoalUFO", "objTargetUFOSlot", "icons/goal_ufo"},
        {GoalType::Over, GoalSlot::Over, "objGoalOver", "objTargetOverSlot", "icons/goal_over"},
    };
    for (const auto& single : singles) {
        SceneObject& p = panel(single.type, single.panelName);
        g.slots[static_cast<std::size_t>(single.slot)] = MakeSlot(m, p, single.slotName, {0.0f, 50.0f}, single.icon);
    }
}

// Adds the ranked modes' readouts to the goal frame and the top mark to the top frame, so the top
// panel and the goal panel must have been built. The best panels and the survive panel all sit at
// the frame's origin and start hidden; two shown together would overlap.
void BuildRankPanel(HudElements& e) {
    const Maker m(kHudOrder);
    RankPanelElements& r = e.rank;
    SceneObject& frame = *e.goals.frame;
    // Writes the two number texts through its reference arguments and returns the hidden panel
    // that holds them. Child names grow from the panel's: objGoalBestLink gets
    // objGoalBestLinkLabel, objGoalBestLinkBest and objGoalBestLinkTarget.
    auto best = [&](const char* name, const char* label, HudObject& target, HudObject& bestText) -> HudObject {
        SceneObject& p = m.Obj(frame, name, {}, false);
        // The caption names the kept best right beneath it; the game's own value stands out below.
        m.Pic(p, std::string(name) + "Label", {0.0f, 72.0f}, label);
        bestText = &m.Txt(p, std::string(name) + "Best", {0.0f, 44.0f}, "0", 20);
        target = &m.Txt(p, std::string(name) + "Target", {0.0f, 12.0f}, "0", 30);
        return &p;
    };
    r.bestScore = best("objGoalBestScore", "hud/rank_best_score", r.targetScore, r.bestScoreText);
    r.bestLink = best("objGoalBestLink", "hud/rank_best_link", r.targetLink, r.bestLinkText);
    r.bestCombo = best("objGoalBestCombo", "hud/rank_best_combo", r.targetCombo, r.bestComboText);
    r.bestDrop = best("objGoalBestDrop", "hud/rank_best_drop", r.targetDrop, r.bestDropText);
    r.survive = &m.Obj(frame, "objGoalSurvive", {}, false);
    r.rushLevel = &m.Txt(*r.survive, "targetRankRushLevelCount", {-40.0f, 40.0f}, "0", 26);
    r.rushScore = &m.Txt(*r.survive, "targetRankRushScoreCount", {40.0f, 40.0f}, "0", 26);
    r.topMark = &m.Pic(*e.top.topFrame, "objRankTopMark", {-200.0f, 605.0f}, "hud/rank_top_mark", false);

    r.overLinkGauge = &m.Obj(frame, "objOverLinkGauge", {0.0f, -22.0f}, false);
    // Frame and fill share a centre: 208 by 22 against 196 by 12 leaves a rim of 6 at the ends and
    // 5 above and below. Change one size and the other has to follow. The fill's offset of 1 draws
    // it over the frame.
    m.Fill(*r.overLinkGauge, "imageOverGoalGaugeBack", {}, {208.0f, 22.0f}, engine::Color::White(), kBarFrame);
    r.overGaugeFill = &m.Fill(*r.overLinkGauge, "imageOverGoalGauge", {}, {196.0f, 12.0f}, engine::Color::White(), kBarFill, true, 1);
    r.overGaugeCount = &m.Txt(*r.overLinkGauge, "textOverLinkGauge", {-20.0f, 0.0f}, "0", 16);
    r.overGaugeCountMax = &m.Txt(*r.overLinkGauge, "textOverLinkGaugeMax", {20.0f, 0.0f}, "0", 16);
    r.overLinkEffect = &m.Pic(*r.overLinkGauge, "objOverLinkEffect", {}, "effects/gauge_full", false, 4);
    r.overGaugeIcon = &m.Pic(*r.overLinkGauge, "imageOverGaugeIcon", {-116.0f, 0.0f}, "icons/goal_over", true, 3);
}

// Makes the pop-ups that answer what happens on the field, all hidden. There is one object of each
// kind, apart from the UFO damage texts, which fill the ufoDamages array, so a new event of the
// same kind takes over the object of the last. Most are created at the layer's origin, because
// their place is known only when the event comes.
void BuildFieldFeedback(SceneObject& canvas, HudElements& e) {
    const Maker m(kFeedbackOrder);
    FieldFeedbackElements& f = e.field;
    // The field's edges in the order left, right, bottom, top: -2.81, 2.81, -3.85 and 3.55. These
    // are world units, while the objects built here are placed in UI units.
    f.field = {-FieldLayout::innerHalfWidth, FieldLayout::innerHalfWidth, FieldLayout::floorY, FieldLayout::topEdgeY};
    SceneObject& layer = m.Obj(canvas, "FieldFeedback", kBallFollowingLayer);
    f.chainValue = &m.Txt(layer, "chainValue", {}, "+1", 40, false);
    f.bornBomb = &m.Pic(layer, "ImageBornBomb", {}, "bombs/s", false);
    f.bornBomb->SetLocalScale(kBornBombScale);
    f.chainEffect = &m.Pic(layer, "imageChainEffect", {}, "hud/grade_good", false);
    // The combo banner has a fixed place and follows no ball, so the layer's shift is taken out
    // again: the layer at {0, -kUiLift} and the child at {0, 300 + kUiLift} add up to {0, 300} on
    // the canvas.
    f.comboEffect = &m.Pic(layer, "objComboEffect", Vec2{0.0f, 300.0f} - kBallFollowingLayer, "hud/combo", false);
    for (std::size_t i = 0; i < 3; ++i) {
        // Image 0 is the rightmost, as on the combo goal: the images stand at x 150, 106 and 62
        // from the banner's centre.
        f.comboDigits[i] = &m.Pic(*f.comboEffect, "imageComboTexts" + std::to_string(i),
                                  {150.0f - 44.0f * static_cast<float>(i), 0.0f}, "icons/digit_0", false, 2);
    }
    f.scoreUpValue = &m.Txt(layer, "scoreUpValue", {}, "0", 34, false);
    f.bossDamage = &m.Txt(layer, "targetBossHpDamage", {}, "", 34, false);
    for (std::size_t i = 0; i < f.ufoDamages.size(); ++i) {
        f.ufoDamages[i] = &m.Txt(layer, "targetUFOHpDamages" + std::to_string(i), {}, "", 30, false);
    }
    f.ufoHelpMark = &m.Pic(layer, "imageUFOHelpMark", {}, "icons/goal_ufo", false);
}

// Builds the item slots, the item hints, the jump button and the shuffle gauge under BotFrame. The
// bar object sits at HudLayout::bottomFrame, so at() subtracts that from a screen position; a
// child placed without it would be shifted by the bar's own position.
void BuildBottomBar(SceneObject& canvas, HudElements& e) {
    const Maker m(kHudOrder);
    BottomBarElements& b = e.bottom;
    SceneObject& bar = m.Obj(canvas, "BotFrame", HudLayout::bottomFrame);
    // Children are placed by their screen position.
    auto at = [](Vec2 screen) { return screen - HudLayout::bottomFrame; };
    b.botFrame = &bar;
    m.Pic(bar, "objBotFrameBack", at({0.0f, -588.0f}), "hud/bottom_bar");
    // Index i is the ItemType: it picks this picture, the button's name and the number at the end
    // of its operation, so the order has to follow the enum.
    static const char* kItems[] = {"hammer", "rainbow", "palette", "bomb", "cross_bomb"};
    for (int i = 0; i < 5; ++i) {
        ItemSlotElements& item = b.items[static_cast<std::size_t>(i)];
        const Vec2 place{HudLayout::itemSlotX0 + HudLayout::itemSlotStep * static_cast<float>(i), HudLayout::bottomBarY};
        SceneObject& slot = m.Obj(bar, "itemSlot" + std::to_string(i), at(place));
        // A slot starts out locked: the lock is shown while the item's picture and its button are
        // hidden. Opening a slot therefore takes three switches, and forgetting the button leaves
        // an item that looks usable and cannot be tapped.
        item.lockImage = &m.Pic(slot, "objItemLockImage", {}, "hud/item_lock");
        item.unlockImage = &m.Pic(slot, "objItemUnLockImage", {}, std::string("hud/item_") + kItems[i], false);
        const std::string name = std::string("buttonItem") + DataMaster::ItemTypeName(static_cast<DataMaster::ItemType>(i));
        // The button has no picture, just an 80 by 80 tap area over the item. BindHudButtons
        // builds the same operation name from i and passes that number to GameMaster, so the two
        // spellings must stay alike.
        item.useButton = &m.Btn(slot, name, {}, "", {80.0f, 80.0f}, "OnClickedUseItemButton" + std::to_string(i), false);
        item.cancelImage = &m.Pic(slot, "objItemCancelImage", {}, "hud/item_cancel", false, 3);
        item.chargeImage = &m.Pic(slot, "objItemChargeImage", {26.0f, 26.0f}, "hud/item_charge", false, 4);
        item.count = &m.Txt(slot, "textItemCount", {26.0f, -26.0f}, "0", 20);
    }
    // The chosen item's caption runs along the top of the bar, clear of the shuffle gauge's label
    // on its right: a longer lettering is drawn narrower.
    b.itemText = &m.Pic(bar, "imageItemText", at({-30.0f, -505.0f}), "hud/item_caption_hammer", false, 10);
    b.itemText->sprite()->maxWidth = 500.0f;
    // The three hints share one place and start hidden, so showing one means hiding the others.
    b.hintGeneral = &m.Pic(bar, "imageItemHintGeneral", at({0.0f, -440.0f}), "hud/item_hint", false, 10);
    b.hintClear = &m.Pic(bar, "imageItemHintClear", at({0.0f, -440.0f}), "hud/item_hint_clear", false, 10);
    b.hintReplace = &m.Pic(bar, "imageItemHintReplace", at({0.0f, -440.0f}), "hud/item_hint_replace", false, 10);
    b.itemInfoFrame = &m.Obj(bar, "objItemInfoFrame", at({0.0f, -285.0f}), false);
    // Frame, title and description use offsets 12, 13 and 14: each is drawn over the one before,
    // and all of them over the hints and the item caption at 10.
    b.itemInfoImage = &m.Pic(*b.itemInfoFrame, "imageItemInfoFrame", {}, "hud/item_frame_hammer", true, 12);
    b.itemInfoTitle = &m.Pic(*b.itemInfoFrame, "imageItemInfoTitle", {0.0f, 40.0f}, "hud/item_name_hammer", true, 13);
    b.itemInfoDesc = &m.Txt(*b.itemInfoFrame, "textItemInfoDesc", {0.0f, -10.0f}, "", 20, true, 14);
    // A size makes the description wrap inside a box of 440 by 90. The captions' maxWidth would
    // shrink the text instead, which suits single lines only.
    b.itemInfoDesc->text()->size = {440.0f, 90.0f};

    // jumpButtonInFrame is already measured from the bar, so it does not pass through at(), which
    // would subtract the bar's position a second time.
    b.buttonForce = &m.Btn(bar, "buttonForce", HudLayout::jumpButtonInFrame, "", {110.0f, 90.0f}, "OnClickedAddForceButton");
    // The button itself has no picture; this child carries it, so it can be changed without
    // touching the tap area. The count at offset 4 and the pointing hand at 5 are drawn over it.
    b.jumpButton = &m.Pic(*b.buttonForce, "imageJumpButton", {}, "hud/jump_yellow", true, 1);
    b.forceEffect = &m.Pic(*b.buttonForce, "objForceButtonEffect", {}, "effects/jump_glow", false);
    b.forceHand = &m.Pic(*b.buttonForce, "objForceButtonHandEffect", {30.0f, -30.0f}, "effects/hand", false, 5);
    b.jumpCountSlot = &m.Pic(*b.buttonForce, "objJumpCountSlot", {40.0f, 30.0f}, "hud/jump_count", false, 4);
    SceneObject& gauge = m.Obj(bar, "ShuffleGauge", at(HudLayout::shuffleGauge));
    m.Fill(gauge, "imageShuffleGaugeBack", {}, {116.0f, 20.0f}, engine::Color::White(), kBarFrame);
    // Both fills lie on the same spot with a rim of 5 units inside the frame, 106 by 10 in 116 by
    // 20, and both start active. The red one has the higher offset, so where it is filled it
    // covers the green one.
    b.shuffleGauge = &m.Fill(gauge, "imageShuffleGauge", {}, {106.0f, 10.0f}, {0.7f, 1.0f, 0.6f, 1.0f}, kBarFill, true, 1);
    b.shuffleGaugeRed = &m.Fill(gauge, "imageShuffleGaugeRed", {}, {106.0f, 10.0f}, {1.0f, 0.45f, 0.4f, 1.0f}, kBarFill, true, 2);
    // The gauge says what the button under it does.
    e.fixedLabels.push_back({&Fit(m.Txt(gauge, "textShuffleGaugeCaption", {0.0f, 1.0f}, "", 15, true, 6), 104.0f),
                             FixedText::ShuffleGauge});
    // The x comes from the jump button, so the text stays in line with it when the button is moved
    // sideways; the height is fixed here.
    b.moveMinus = &m.Obj(bar, "transMoveMinusEffect", at({HudLayout::jumpButton.x, -462.0f}), false);
    b.shuffleText = &m.Pic(*b.moveMinus, "imageShuffleText", {}, "hud/move_minus", true, 20);
}

// Makes the field dim, the banners and the tip popup, all hidden, with one Maker for each drawing
// band. tutorialFrame is made here as an empty holder that BuildLessonOverlay fills, so this has
// to run before it.
void BuildOverlays(SceneObject& canvas, HudElements& e) {
    OverlayElements& o = e.overlay;
    const Maker dim(kFieldDimOrder);
    // Centred at y -20 and 960 high, the dim reaches from y -500 to 460, the stretch between the
    // top and bottom panels. The popups' sheet, objAllBlackFrame, covers 720 by 1280 instead.
    o.blackFrame = &dim.Fill(canvas, "objBlackFrame", {0.0f, -20.0f}, {720.0f, 960.0f}, kDim, kDimSheet, false);
    const Maker banners(kBannerOrder);
    o.tutorialFrame = &banners.Obj(canvas, "objTutorialFrame", {}, false);
    o.timeUpText = &banners.Pic(canvas, "objTimeUpText", {}, "hud/banner_time_up", false);
    o.levelUpText = &banners.Pic(canvas, "objLevelUpText", {}, "hud/banner_level_up", false);
    o.rankWinText = &banners.Pic(canvas, "objRankGameWinText", {}, "hud/ribbon", false);
    o.feverEffect = &banners.Pic(canvas, "objFeverEffect", {}, "hud/banner_fever", false);
    o.missionFailText = &banners.Pic(canvas, "objMissionFailText", {}, "hud/level_fail", false);
    o.gameClearText = &banners.Pic(canvas, "objGameClearText", {}, "hud/banner_clear", false);
    o.stageReady = &banners.Pic(canvas, "objStageReadyEffect", {0.0f, 60.0f}, "hud/ready", false);
    o.stageGo = &banners.Pic(canvas, "objStageGoEffect", {0.0f, 60.0f}, "hud/go", false);
    o.noLinkImage = &banners.Pic(canvas, "imageNoLink", {0.0f, 0.0f}, "hud/no_link", false);
    o.challengeImage = &banners.Pic(canvas, "imageChallenge", {0.0f, 200.0f}, "hud/challenge", false);
    const Maker popups(kPopupOrder);
    o.tipPopup = &popups.Obj(canvas, "objTipPopUp", {}, false);
    o.tipFrame = &popups.Pic(*o.tipPopup, "imageTipFrame", {}, "hud/tip_0");
    // AddButtonLabels finds this button and the close button by these names to put captions on
    // them; renaming one here alone leaves it without words.
    popups.Btn(*o.tipPopup, "buttonTipNext", {120.0f, -330.0f}, "hud/button_green", {160.0f, 80.0f}, "OnClickedChangeTip");
    popups.Btn(*o.tipPopup, "buttonTipClose", {-120.0f, -330.0f}, "hud/button_red", {160.0f, 80.0f}, "OnClickedCloseTip");
}

// The lessons' overlay over everything but the popups' banners: the panel in the tutorial frame,
// the hand that points, the focus box, and the buttons the lessons wait on.
void BuildLessonOverlay(SceneObject& canvas, HudElements& e) {
    // The lesson's parts draw from 3600 with offsets up to 8, so the step of 50 to the second
    // Maker keeps the hand and the buttons over all of them.
    constexpr int kLessonOrder = kBannerOrder + 100;
    const Maker m(kLessonOrder);
    const Maker top(kLessonOrder + 50);  // the hand and the buttons a lesson offers over its panel
    LessonElements& l = e.overlay.lesson;
    SceneObject& frame = *e.overlay.tutorialFrame;
    // Has no picture and a tap area of 720 by 1280, so while it is active a tap anywhere on the
    // canvas can answer the lesson. It starts hidden to leave taps to the controls below.
    l.frameButton = &m.Btn(frame, "objTutoFrameButton", {}, "", {720.0f, 1280.0f}, "OnClickedTutoFrameButton", false);
    l.panel = &m.Obj(frame, "objTutorialPanel", {});
    l.picture = &m.Pic(*l.panel, "imageTutorialText", {0.0f, 155.0f}, "hud/lesson_panel", false);
    for (std::size_t i = 0; i < l.parts.size(); ++i) {
        l.parts[i] = &m.Pic(*l.panel, "imageTutorialPart" + std::to_string(i), {}, "balls/yellow_a", false, 3);
    }
    l.pictureHand = &m.Pic(*l.panel, "imageTutorialPictureHand", {}, "effects/hand", false, 6);
    l.desc = &m.Txt(*l.panel, "textTutorialDesc", {0.0f, -220.0f}, "", 27, false, 8);
    l.desc->text()->maxWidth = 570.0f;
    // The plate is a child of the text, so it shows, hides and moves with it, while its offset of
    // 7 against the text's 8 keeps it behind the words.
    l.descPlate = &m.Pic(*l.desc, "imageTutorialDescPlate", {}, "hud/lesson_caption", true, 7);
    l.closeButton = &AddCloseTab(top, *l.panel, "buttonTutorialClose", {175.0f, 415.0f}, "OnClickCloseTutorialButton");
    // AddCloseTab takes no starting state, so the tab is hidden in a step of its own.
    l.closeButton->SetActive(false);
    // Moving the carrier takes the hand and the tap area at its fingertip along together. The tap
    // area has a switch of its own, so the hand can also point at something without catching the
    // tap.
    l.handCarrier = &top.Obj(frame, "objTutorialHandCarrier", {}, false);
    // The fingertip of the hand picture is its upper left corner: it sits on the point.
    l.hand = &top.Pic(*l.handCarrier, "imageTutorialHand", {}, "effects/hand", true, 20);
    l.focusHandFrame = &top.Btn(*l.handCarrier, "objTutoFocusHandFrame", {}, "", {110.0f, 110.0f},
                                "OnClickedTutoBombButton", false);

    // Hangs on the canvas and not on tutorialFrame, so the focus box can be shown while the
    // lesson's frame is hidden.
    l.focusBox = &m.Pic(canvas, "transTutorialFocusBox", {}, "hud/lesson_focus_box", false);
    l.focusBoxText = &Fit(m.Txt(*l.focusBox, "textTutorialFocusBox", {0.0f, -52.0f}, "", 18, true, 4), 130.0f);
    l.focusArrow = &m.Pic(*l.focusBox, "objFocusArrow", {0.0f, -100.0f}, "hud/lesson_arrow", false, 3);
    l.newItemNote = &m.Pic(*l.focusBox, "imageNewItemPopup", {}, "hud/lesson_caption", false, 3);
    // The plate picture is stretched to 480 by 140. The text's widest line of 440 leaves 20 units
    // free at each side, so change both together.
    l.newItemNote->sprite()->size = {480.0f, 140.0f};
    // The note's lines break where its text says; a long line is drawn smaller instead of wrapping
    // onto a third line that would run over the plate.
    l.newItemText = &m.Txt(*l.newItemNote, "textNewItemText", {}, "", 28, true, 6);
    l.newItemText->text()->maxWidth = 440.0f;
    l.boxButton = &top.Btn(*l.focusBox, "objTutoboxButton", {}, "", {150.0f, 150.0f}, "OnClickedFocusBoxButton", false);
}

// Builds the card that announces a stage's goals, and the offer of extra turns or time under it.
// The offer hangs on the canvas beside the card and not inside it, so each needs its own switch.
void BuildMissionInfo(SceneObject& canvas, HudElements& e) {
    const Maker m(kPopupOrder);
    MissionInfoElements& info = e.info;
    info.frame = &m.Obj(canvas, "objGameMissionInfoFrame", {0.0f, 120.0f}, false);
    info.frameImage = &m.Pic(*info.frame, "imageMissionInfoFrame", {}, "hud/mission_turn");
    // The turn and time signs share one place and both start hidden, because the card serves
    // either kind of limit. One value text, drawn over them at offset 6, serves both.
    info.limitTurn = &m.Pic(*info.frame, "objInfoLimitTurn", {0.0f, 110.0f}, "hud/limit_turn", false, 2);
    info.limitTime = &m.Pic(*info.frame, "objInfoLimitTime", {0.0f, 110.0f}, "hud/limit_time", false, 2);
    info.limitValue = &m.Txt(*info.frame, "textInfoLimitValue", {0.0f, 106.0f}, "", 44, true, 6);
    // The card's title stands over its tab; UIManager::Init writes it in the player's language.
    e.labels.push_back({&Fit(m.Txt(*info.frame, "textMissionInfoTitle", {0.0f, 195.0f}, "", 40, true, 6), 360.0f), TextCode::Mission});
    // The offer's words stand over its button, so the button's caption does not hide them.
    info.moreTurnFrame = &m.Obj(canvas, "objMoreTurnFrame", {0.0f, -260.0f}, false);
    // The offer stands on a panel of its own, so it does not float over the fruit.
    m.Pic(*info.moreTurnFrame, "imageMoreTurnPanel", {0.0f, 26.0f}, "hud/popup_frame").sprite()->size = {400.0f, 190.0f};
    info.adMoreTurn = &m.Pic(*info.moreTurnFrame, "objAdMoreTurn", {0.0f, 62.0f}, "hud/ad_more_turn", false, 3);
    info.adMoreTime = &m.Pic(*info.moreTurnFrame, "objAdMoreTime", {0.0f, 62.0f}, "hud/ad_more_time", false, 3);
    info.startLimitBonusButton = &m.Btn(*info.moreTurnFrame, "objStartLimitBonusButton", {0.0f, -10.0f}, "hud/button_green",
                                        {240.0f, 90.0f}, "OnClickedMoreTurnAdButton");

    SceneObject& goals = m.Obj(*info.frame, "InfoGoals", {0.0f, -10.0f});
    // Hands over the caption lists alone, so the goal builder can queue its captions without
    // reaching into the rest of the HUD's elements.
    HudCaptions captions{e.labels, e.fixedLabels, e.readingOrder};
    BuildInfoGoals(m, goals, info, captions);
    info.rankPanel = &m.Pic(goals, "objInfoGoalRank", {}, "hud/rank_goal", false, 2);
}

// Builds the result popup of a cleared stage. Most parts are children of the hidden frame and come
// and go with it, but the daily popup and the jumping character hang on the canvas and have to be
// shown and hidden by themselves.
void BuildStageClear(SceneObject& canvas, HudElements& e) {
    const Maker m(kPopupOrder);
    StageClearElements& c = e.clear;
    c.frame = &m.Pic(canvas, "objGameClearFrame", {}, "hud/popup_frame", false);
    c.frame->sprite()->size = {620.0f, 1000.0f};
    // Top to bottom: stage number, the jumping character, the stars, the clear picture, the score,
    // the coins, the reward button with the gift box beside it, and the button row.
    SceneObject& levelCaption = Fit(m.Txt(*c.frame, "textClearLevelCaption", {-48.0f, 425.0f}, "", 36), 170.0f);
    e.labels.push_back({&levelCaption, TextCode::Level});
    c.playLevel = &m.Txt(*c.frame, "playLevelValue", {62.0f, 425.0f}, "1", 40);
    for (SceneObject* part : {&levelCaption, c.playLevel}) e.readingOrder.push_back({part, part->localPosition()});
    c.score = &m.Txt(*c.frame, "gameClearScore", {0.0f, -45.0f}, "0", 44);
    // Each column, at x -130, 0 and 130, gets a star, a reward star and a coin, all hidden. The
    // middle star rests 20 units higher than its neighbours, 125 against 105, while the reward
    // stars and coins start level at 105. Their offset of 6 draws them over the stars at 3.
    for (std::size_t i = 0; i < 3; ++i) {
        const float x = -130.0f + 130.0f * static_cast<float>(i);
        c.stars[i] = &m.Pic(*c.frame, "objImageClearStar" + std::to_string(i), {x, i == 1 ? 125.0f : 105.0f}, "effects/star_filled", false, 3);
        c.starRewards[i] = &m.Pic(*c.frame, "tweenPositionGetStarReward" + std::to_string(i), {x, 105.0f}, "effects/star_filled", false, 6);
        c.coins[i] = &m.Pic(*c.frame, "imageGetFeverCoin" + std::to_string(i), {x, 105.0f}, "effects/coin", false, 6);
    }
    c.imageClear = &m.Pic(*c.frame, "objImageClear", {0.0f, 25.0f}, "hud/clear_title", false, 4);
    // The buttons hang on one hidden row, so a single switch brings them up together, the close
    // tab included. The tab's {270, 800} is measured from the row: with the row at {0, -340} it
    // comes to {270, 460}, which is 40 units in from the corner {310, 500} of the frame. Moving
    // the row means correcting the tab.
    c.buttons = &m.Obj(*c.frame, "objClearFrameButtons", {0.0f, -340.0f}, false);
    m.Btn(*c.buttons, "buttonClearNext", {120.0f, 0.0f}, "hud/button_green", {200.0f, 90.0f}, "OnClickedNextStageButton");
    m.Btn(*c.buttons, "buttonClearRetry", {-120.0f, 0.0f}, "hud/button_blue", {200.0f, 90.0f}, "OnClickedRetryButton");
    // The close tab rides with the row but sits on the frame's top right corner.
    AddCloseTab(m, *c.buttons, "buttonClearClose", {270.0f, 800.0f}, "OnClickedCloseClearUIButton");
    // The reward button and the notice of the ranked mode share this place and both start hidden,
    // so at most one of them should be shown.
    c.goldButton = &m.Btn(*c.frame, "objClearGoldBonusButton", {35.0f, -215.0f}, "hud/button_green", {260.0f, 80.0f}, "OnClickedClearGoldAdButton", false);
    c.rankModeNoti = &m.Pic(*c.frame, "objRankModeNoti", {35.0f, -215.0f}, "hud/rank_mode_notice", false, 4);
    c.coinAnim = &m.Pic(*c.frame, "aniGetCoinEffect", {-40.0f, -120.0f}, "effects/coin_burst", false, 5);
    m.Pic(*c.frame, "imageClearCoinIcon", {-35.0f, -120.0f}, "effects/coin", true, 4).SetLocalScale(0.5f);
    c.coinText = &m.Txt(*c.frame, "textGetFeverCoin", {30.0f, -120.0f}, "+0", 32, true, 8);
    c.starRewardBox = &m.Pic(*c.frame, "tweenScaleStarRewardBox", {-205.0f, -215.0f}, "hud/gift_box", true, 4);
    // Offset 20 draws this popup over the result frame's parts and over the jumping character,
    // which uses 10.
    c.dailyFirst = &m.Pic(canvas, "objDailyFirstPopup", {}, "hud/popup_frame", false, 20);
    c.dailyFirst->sprite()->size = {480.0f, 360.0f};
    c.clearChar = &m.Pic(canvas, "clearCharEffect1", {0.0f, 270.0f}, "hud/moxa", false, 10);
}

void BuildRankBoard(SceneObject& canvas, PopupElements& p);

// Makes the sheet behind the popups, then the pause, continue and result popups, and last the rank
// board. Each popup is one hidden picture on the canvas with its parts as children, so a single
// switch opens it. AddButtonLabels later looks up buttons by the names given here, so the names
// have to be unique under the canvas.
void BuildPopups(SceneObject& canvas, HudElements& e) {
    const Maker dim(kPopupDimOrder);
    SceneObject& allBlack = dim.Fill(canvas, "objAllBlackFrame", {}, {720.0f, 1280.0f}, kDim, kDimSheet, false);
    // The sheet has to stop taps as well as darken the screen; without this a tap beside a popup
    // would reach the HUD's buttons below.
    allBlack.image()->blocksClicks = true;
    e.overlay.allBlackFrame = &allBlack;

    const Maker m(kPopupOrder);
    PopupElements& p = e.popups;
    p.pauseFrame = &m.Pic(canvas, "objGamePauseFrame", {}, "hud/popup_frame", false);
    // One frame picture serves the popups, so each sets its own size. Parts are placed from the
    // centre: here the frame spans x -210 to 210 and y -260 to 260, and the buttons have to stay
    // inside that.
    p.pauseFrame->sprite()->size = {420.0f, 520.0f};
    e.fixedLabels.push_back({&Fit(m.Txt(*p.pauseFrame, "textPauseGame", {0.0f, 170.0f}, "", 44, true, 6), 360.0f), FixedText::PauseGame});
    m.Btn(*p.pauseFrame, "buttonResume", {0.0f, 65.0f}, "hud/button_green", {260.0f, 90.0f}, "OnClickedResumeButton");
    // The same operation name stands on the retry buttons of the pause, clear, game over and
    // ranked result popups, so one binding serves them all.
    m.Btn(*p.pauseFrame, "buttonPauseRetry", {0.0f, -45.0f}, "hud/button_blue", {260.0f, 90.0f}, "OnClickedRetryButton");
    m.Btn(*p.pauseFrame, "buttonPauseExit", {0.0f, -155.0f}, "hud/button_red", {260.0f, 90.0f}, "OnClickStageEndButton");

    p.continueFrame = &m.Pic(canvas, "objGameContinueFrame", {}, "hud/popup_frame", false);
    p.continueFrame->sprite()->size = {580.0f, 620.0f};
    // At most 420 wide, the title spans x -210 to 210 and so ends short of the close tab, which is
    // centred at x 250.
    p.continueTitle = &Fit(m.Txt(*p.continueFrame, "textContinueTitle", {0.0f, 225.0f}, "", 40, true, 6), 420.0f);
    e.fixedLabels.push_back({p.continueTitle, FixedText::Continue});
    // The time and turn pictures share one place and start hidden: the popup serves both kinds of
    // limit, and whoever opens it has to pick one.
    p.continueTimeImage = &m.Pic(*p.continueFrame, "objAdContinueTimeImage", {0.0f, 115.0f}, "hud/continue_time", false, 2);
    p.continueTurnImage = &m.Pic(*p.continueFrame, "objAdContinueTurnImage", {0.0f, 115.0f}, "hud/continue_turn", false, 2);
    m.Btn(*p.continueFrame, "buttonContinueAd", {0.0f, -25.0f}, "hud/button_blue", {500.0f, 90.0f}, "OnClickedContinueAdButton");
    // The words are a picture laid over the button as its sibling, not its child, so the two
    // positions have to be changed together. AddButtonLabels has no entry for this button.
    p.continueAdText = &m.Pic(*p.continueFrame, "imageContinueAdText", {0.0f, -25.0f}, "hud/continue_ad_turn", true, 3);
    AddPriceButton(m, *p.continueFrame, "buttonContinueGold", {0.0f, -160.0f}, DataMaster::continueValue,
                   "OnClickedContinueButton");
    AddCloseTab(m, *p.continueFrame, "buttonGiveUp", {250.0f, 270.0f}, "OnClickedGiveUpButton");

    p.rankContinueFrame = &m.Pic(canvas, "objRankGameContinueFrame", {}, "hud/popup_frame", false);
    p.rankContinueFrame->sprite()->size = {580.0f, 760.0f};
    p.rankContinueTitle = &Fit(m.Txt(*p.rankContinueFrame, "textRankContinueTitle", {0.0f, 290.0f}, "", 40, true, 6), 420.0f);
    e.fixedLabels.push_back({p.rankContinueTitle, FixedText::Continue});
    p.rankContinueMark = &m.Pic(*p.rankContinueFrame, "imageRankModeContinueMark", {0.0f, 250.0f}, "hud/rank_mark_0", false, 2);
    p.rankContinueTimeImage = &m.Pic(*p.rankContinueFrame, "objRankContinueTimeImage", {0.0f, 190.0f}, "hud/continue_time", false, 2);
    p.rankContinueTurnImage = &m.Pic(*p.rankContinueFrame, "objRankContinueTurnImage", {0.0f, 190.0f}, "hud/continue_turn", false, 2);
    // "Best Score" over the stored best, the score of this game under it.
    m.Pic(*p.rankContinueFrame, "imageRankContinueBestCaption", {0.0f, 115.0f}, "hud/rank_best_score", true, 2);
    p.rankContinueBest = &m.Txt(*p.rankContinueFrame, "textRankModeContinueBestScore", {0.0f, 82.0f}, "0", 28);
    p.rankContinueScore = &m.Txt(*p.rankContinueFrame, "textRankModeContinueScore", {0.0f, 35.0f}, "0", 40);
    p.rankContinueDesc = &m.Txt(*p.rankContinueFrame, "textRankModeContinueDesc", {0.0f, -25.0f}, "", 22);
    p.rankContinueDesc->text()->size = {460.0f, 70.0f};
    m.Btn(*p.rankContinueFrame, "buttonRankContinueAd", {0.0f, -110.0f}, "hud/button_blue", {500.0f, 90.0f}, "OnClickedContinueAdButton");
    p.rankContinueAdText = &m.Pic(*p.rankContinueFrame, "imageRankContinueAdText", {0.0f, -110.0f}, "hud/continue_ad_turn", true, 3);
    // Shows the ranked price, where the stage popup shows DataMaster::continueValue. Both buttons
    // run the same operation, so the price on show does not reach the handler; it has to tell from
    // the game's mode which one applies.
    AddPriceButton(m, *p.rankContinueFrame, "buttonRankContinueGold", {0.0f, -230.0f}, GameMaster::kRankContinueValue,
                   "OnClickedContinueButton");
    AddCloseTab(m, *p.rankContinueFrame, "buttonRankGiveUp", {250.0f, 340.0f}, "OnClickedGiveUpButton");

    p.gameOverFrame = &m.Pic(canvas, "objGameOverFrame", {}, "hud/popup_frame", false);
    p.gameOverFrame->sprite()->size = {560.0f, 560.0f};
    e.fixedLabels.push_back({&Fit(m.Txt(*p.gameOverFrame, "textFailTitle", {0.0f, 160.0f}, "", 52, true, 6), 480.0f), FixedText::FailTitle});
    e.fixedLabels.push_back({&Fit(m.Txt(*p.gameOverFrame, "textFailDesc", {0.0f, 70.0f}, "", 32, true, 4), 480.0f), FixedText::FailDesc});
    m.Btn(*p.gameOverFrame, "buttonFailRetry", {-120.0f, -200.0f}, "hud/button_blue", {200.0f, 90.0f}, "OnClickedRetryButton");
    m.Btn(*p.gameOverFrame, "buttonFailClose", {120.0f, -200.0f}, "hud/button_red", {200.0f, 90.0f}, "OnClickedCloseFailUIButton");
    p.failGoldButton = &m.Btn(*p.gameOverFrame, "objFailGoldBonusButton", {0.0f, -90.0f}, "hud/button_green", {260.0f, 80.0f}, "OnClickedFailGoldAdButton", false);

    p.rankClearFrame = &m.Pic(canvas, "objRankGameClearFrame", {}, "hud/popup_frame", false);
    p.rankClearFrame->sprite()->size = {600.0f, 820.0f};
    p.rankClearTitle = &m.Pic(*p.rankClearFrame, "imageRankModeClearTitle", {0.0f, 320.0f}, "hud/rank_title_0", true, 2);
    // A long lettering of the mode's name is drawn narrower, clear of the board button on the corner.
    p.rankClearTitle->sprite()->maxWidth = kRankTitleWidest;
    p.rankClearMark = &m.Pic(*p.rankClearFrame, "imageRankModeClearMark", {0.0f, 170.0f}, "hud/rank_mark_9", false, 2);
    p.rankClearPer = &m.Pic(*p.rankClearFrame, "imageRankModeClearPer", {120.0f, 170.0f}, "hud/rank_per_9", false, 2);
    // Under the grade: the new-record ribbon, the score between the two gold marks, the best.
    p.rankClearNew = &m.Pic(*p.rankClearFrame, "objRankModeClearNew", {0.0f, -10.0f}, "hud/new_record", false, 4);
    p.rankClearScore = &m.Txt(*p.rankClearFrame, "textRankModeClearScore", {0.0f, -75.0f}, "0", 44);
    p.rankNewRecordGold = &m.Pic(*p.rankClearFrame, "objRankModeNewRecordGold", {-185.0f, -80.0f}, "hud/record_gold", false, 4);
    p.rankNewRecordSGold = &m.Pic(*p.rankClearFrame, "objRankModeNewRecordSGold", {185.0f, -80.0f}, "hud/record_top_gold", false, 4);
    m.Pic(*p.rankClearFrame, "imageRankClearBestCaption", {-70.0f, -135.0f}, "hud/rank_best_score", true, 2);
    p.rankClearBest = &m.Txt(*p.rankClearFrame, "textRankModeClearBestScore", {70.0f, -135.0f}, "0", 26);
    // The effects share the grade's centre at {0, 170}. The glow at offset 1 lies behind the mark
    // at 2, and the record effect at 5 lies in front of it.
    p.rankClearEffect = &m.Pic(*p.rankClearFrame, "objRankModeClearEffect", {0.0f, 170.0f}, "effects/rank_glow", false, 1);
    p.rankRecordEffect = &m.Pic(*p.rankClearFrame, "objRankRecordEffect", {0.0f, 170.0f}, "effects/rank_record", false, 5);
    p.rankClearGoldButton = &m.Btn(*p.rankClearFrame, "objClearRankGoldBonusButton", {0.0f, -215.0f}, "hud/button_green", {260.0f, 80.0f}, "OnClickedClearRankGoldAdButton", false);
    m.Btn(*p.rankClearFrame, "buttonRankRetry", {-120.0f, -320.0f}, "hud/button_blue", {200.0f, 90.0f}, "OnClickedRetryButton");
    m.Btn(*p.rankClearFrame, "buttonRankClose", {120.0f, -320.0f}, "hud/button_red", {200.0f, 90.0f}, "OnClickedCloseClearUIButton");
    // On the frame's top right corner, as the other popups carry their close tab.
    m.Btn(*p.rankClearFrame, "buttonShowMyRank", {255.0f, 365.0f}, "hud/board_button", {112.0f, 112.0f},
          "OnClickedShowMyRankButton");
    BuildRankBoard(canvas, p);
}

// The ranked mode's board, over the ranked result: a sheet that keeps taps off the result, the
// mode's title, ten rows of place and result, and the close tab.
void BuildRankBoard(SceneObject& canvas, PopupElements& p) {
    // The band at 3050 lies above the offsets used by the popups and above their captions, which
    // AddButtonLabels draws from 3010. In a lower band the result's captions would be drawn over
    // the board.
    const Maker m(kPopupOrder + 50);
    SceneObject& board = m.Fill(canvas, "objRankBoardFrame", {}, {720.0f, 1280.0f}, kDim, kDimSheet, false);
    // The sheet is the root of the board, so hiding it takes the board away and gives taps back to
    // the result below in one step.
    board.image()->blocksClicks = true;
    p.rankBoardFrame = &board;
    SceneObject& frame = m.Pic(board, "imageRankBoardFrame", {}, "hud/popup_frame", true, 1);
    frame.sprite()->size = {560.0f, 860.0f};
    p.rankBoardTitle = &m.Pic(frame, "imageRankBoardTitle", {0.0f, 350.0f}, "hud/rank_title_0", true, 2);
    p.rankBoardTitle->sprite()->maxWidth = kRankTitleWidest;
    constexpr float kTopRowY = 250.0f;
    constexpr float kRowStep = 58.0f;
    // Rows go down by 58 from y 250, so the tenth lies at 250 - 58 * 9 = -272, and slots 50 high
    // leave 8 units between them. The slots are active but the texts start hidden, so a place
    // without a result shows as an empty slot.
    for (int row = 0; row < PopupElements::kRankBoardRows; ++row) {
        const float y = kTopRowY - kRowStep * static_cast<float>(row);
        m.Pic(frame, "imageRankBoardRow" + std::to_string(row), {0.0f, y}, "hud/list_slot", true, 2)
            .sprite()->size = {440.0f, 50.0f};
        p.rankBoardPlaces[static_cast<size_t>(row)] =
            &m.Txt(frame, "textRankBoardPlace" + std::to_string(row), {-160.0f, y}, "", 30, false);
        p.rankBoardScores[static_cast<size_t>(row)] =
            &m.Txt(frame, "textRankBoardScore" + std::to_string(row), {60.0f, y}, "", 30, false);
    }
    AddCloseTab(m, frame, "buttonRankBoardClose", {240.0f, 390.0f}, "OnClickedCloseRankBoardButton");
}

// Makes the flying icons in advance, as many as options.flyingIcons asks for; with 0 the pool is
// still made and stored, but empty. Names such as Trail and Ball repeat in each icon, so look for
// a part from its own icon and not from the pool.
void BuildEffects(SceneObject& canvas, HudElements& e, const HudSceneOptions& options) {
    const Maker m(kFeedbackOrder + 100);
    SceneObject& pool = m.Obj(canvas, "starPool", kBallFollowingLayer);
    e.effects.starPool = &pool;
    for (int i = 0; i < options.flyingIcons; ++i) {
        SceneObject& icon = m.Obj(pool, "ReleaseEffect" + std::to_string(i), {}, false);
        m.Pic(icon, "Trail", {}, "effects/trail", false, -1).SetLocalScale(kFlyingTrailScale);
        // Starts active without a picture, while the bat on the same spot starts hidden. The
        // picture has to be set for each flight, and the two switched when a bat flies.
        m.Pic(icon, "Ball", {}, "", true, 1).SetLocalScale(kFlyingIconScale);
        m.Pic(icon, "Bat", {}, "icons/goal_bat", false, 1).SetLocalScale(kFlyingIconScale);
        m.Pic(icon, "Finish", {}, "effects/sparkle", false, 2);
    }
}

// The shooting star crosses the night sky behind the fruit: a world object drawn just over the
// field's background. Its path is laid out in UI units, so its carrier is scaled from UI units
// to world units and the star itself back, to keep the picture its own size.
void BuildSky(engine::Scene& scene, HudElements& e) {
    // The camera shows twice its orthographic size in height, so dividing by the UI's reference
    // height gives the world length of one UI unit. With a size of 5 and a height of 1280, for
    // example, that is 10 / 1280 = 0.0078125.
    const engine::Camera& camera = scene.GetCamera();
    const float worldPerUiUnit = 2.0f * camera.orthographicSize / engine::Camera::kUiReferenceHeight;
    SceneObject& sky = scene.Root().CreateChild("Sky");
    sky.SetLocalPosition(camera.center);
    sky.SetLocalScale(worldPerUiUnit);
    // This extra object between the sky and the star is needed: HudScene takes the star's parent
    // and hands it to ShootingStarRandomizer together with the star.
    SceneObject& element = sky.CreateChild("ShootingStar");
    SceneObject& star = element.CreateChild("objStar");
    star.SetLocalPosition({ShootingStarRandomizer::kStartX, 900.0f});
    // Scales multiply down the tree, so this one cancels the sky's: with the numbers above,
    // 0.0078125 * 128 = 1. The star's position still goes through the sky's scale, so 900 UI units
    // become about 7 world units above the camera's centre, beyond the 5 the camera shows.
    star.SetLocalScale(1.0f / worldPerUiUnit);
    // The picture has its head on the right; mirrored and turned, the head leads down the path.
    star.SetLocalRotation(ShootingStarRandomizer::PathSlopeDegrees());
    engine::Sprite& sprite = star.AddSprite();
    sprite.picture = "effects/shooting_star";
    sprite.flipX = true;
    sprite.sortingOrder = FieldArtOrder::sky;
    star.SetActive(false);
    e.effects.shootingStar = &star;
}

// Captions of the popup buttons; the controller writes them in the player's language.
void AddButtonLabels(SceneObject& canvas, HudElements& e) {
    // The buttons are looked up by name in the finished tree, so the builders of the tip, mission,
    // popup and clear parts must have run. A name that is not found is passed over, and its button
    // goes without words. The band of 3010 keeps the captions over the button pictures.
    const Maker m(kPopupOrder + 10);
    const std::pair<const char*, TextCode> labels[] = {
        {"buttonTipNext", TextCode::Next},          {"buttonTipClose", TextCode::Close},
        {"buttonClearNext", TextCode::Next},        {"buttonClearRetry", TextCode::Restart},
        {"buttonResume", TextCode::Resume},         {"buttonPauseRetry", TextCode::Restart},
        {"buttonPauseExit", TextCode::Close},        {"buttonFailRetry", TextCode::Restart},
        {"buttonFailClose", TextCode::Close},        {"buttonRankRetry", TextCode::Restart},
        {"buttonRankClose", TextCode::Close},
    };
    // A caption keeps clear of its button's rounded ends; a long translation is drawn smaller.
    const auto fitted = [](SceneObject& label, const SceneObject& button, float reserved) -> SceneObject& {
        // Keeps 18 units free at each end: a button 200 wide leaves 164 for its caption. The
        // reserve is for the video mark, so a FREE button 260 wide leaves 260 - 36 - 70 = 154.
        label.text()->maxWidth = button.button()->hitRect.size.x - 36.0f - reserved;
        return label;
    };
    for (const auto& [name, code] : labels) {
        if (SceneObject* button = canvas.FindInDescendants(name)) {
            e.labels.push_back({&fitted(m.Txt(*button, "Label", {}, "", 30), *button, 0.0f), code});
        }
    }
    // The rewarded-video offers read the same in every stage popup.
    const std::pair<const char*, FixedText> fixedLabels[] = {
        {"objStartLimitBonusButton", FixedText::MoreTurnAdOK},
        {"objClearGoldBonusButton", FixedText::Free},
        {"objFailGoldBonusButton", FixedText::Free},
        {"objClearRankGoldBonusButton", FixedText::Free},
    };
    for (const auto& [name, fixed] : fixedLabels) {
        SceneObject* button = canvas.FindInDescendants(name);
        if (button == nullptr) continue;
        // "FREE" alone does not say how: the video mark stands before it, the word in the rest.
        const bool markedFree = fixed == FixedText::Free;
        if (markedFree) m.Pic(*button, "VideoMark", {-84.0f, 2.0f}, "hud/video_ad", true, 4);
        // Beside the video mark the word is centred at x 34 instead of 0. At its widest, 154
        // units, it spans x -43 to 111, to the right of the mark centred at -84.
        SceneObject& label = m.Txt(*button, "Label", {markedFree ? 34.0f : 0.0f, 0.0f}, "", 30);
        e.fixedLabels.push_back({&fitted(label, *button, markedFree ? 70.0f : 0.0f), fixed});
    }
}

// The notice that progress is not being saved, just under the top panel, over the field and the
// HUD but under the popups. Hidden until the store has no file it can write.
void BuildStoreNotice(SceneObject& canvas, HudElements& e) {
    // The notice hangs on the canvas and not on TopFrame, so moving or hiding the top panel leaves
    // it in place.
    const Maker m(kNoticeOrder);
    SceneObject& notice = m.Pic(canvas, "objStoreNotice", {0.0f, 425.0f}, "hud/notice_panel", false);
    SceneObject& label = m.Txt(notice, "Label", {22.0f, 0.0f}, "", 24, true, 2);
    label.text()->size = {560.0f, 0.0f};
    e.fixedLabels.push_back({&label, FixedText::ProgressNotKept});
    e.overlay.storeNotice = &notice;
}

}  // namespace

// Builds the goals of a mission card under `goals`, as hidden panels and icons stored in `info` by
// type and slot. The Maker, the parent and the caption lists all come from the caller, so the
// drawing band and the place are the caller's choice. The layout mirrors BuildGoalPanel, and a new
// goal kind needs an entry in both.
void BuildInfoGoals(const UiMaker& m, SceneObject& goals, MissionInfoElements& info, HudCaptions& captions) {
    auto panel = [&](GoalType type, const char* name) -> SceneObject& {
        SceneObject& p = m.Obj(goals, name, {}, false);
        info.panels[static_cast<std::size_t>(ToInt(type))] = &p;
        return p;
    };
    auto icon = [&](SceneObject& p, GoalSlot slot, const std::string& name, const std::string& picture) {
        // Unlike the goal panel's slots, these get no clear icon, so code that handles both kinds
        // cannot count on clearIcon here.
        GoalSlotElements s;
        s.slot = &m.Obj(p, name, {}, false);
        s.icon = &m.Pic(*s.slot, name + "Icon", {}, picture, true, 2);
        s.icon->SetLocalScale(kInfoIconScale);
        s.count = &m.Txt(*s.slot, name + "Count", {0.0f, -46.0f}, "", 26, true, 6);
        // The struct holds pointers, so the stored copy and the returned one refer to the same
        // objects. Callers use the returned one to hang marks on the slot.
        info.icons[static_cast<std::size_t>(slot)] = s;
        return s;
    };
    SceneObject& stars = panel(GoalType::Star, "objInfoGoalStars");
    // As on the goal panel, two goal types share this panel, so it has two entries in info.panels.
    info.panels[static_cast<std::size_t>(ToInt(GoalType::ClearAllStar))] = &stars;
    // The same colour order as in BuildGoalPanel; the two tables have to be changed together, or
    // the card and the panel would show different fruit for one goal.
    static const char* kColours[] = {"yellow", "green", "blue", "puple", "white"};
    for (int c = 0; c < DataMaster::ColorCount; ++c) {
        GoalSlotElements s = icon(stars, ColourSlot(c), "imageGoalInfoStars" + std::to_string(c), std::string("balls/") + kColours[c] + "_a");
        info.starAllClearMarks[static_cast<std::size_t>(c)] = &m.Pic(*s.slot, "objStarAllClearMarkInfo" + std::to_string(c), {-28.0f, -30.0f}, "icons/goal_clear_all", false, 5);
    }
    GoalSlotElements all = icon(stars, GoalSlot::AllStar, "imageGoalInfoStars5", "icons/goal_clear_all");
    info.allClearMark = &m.Pic(*all.slot, "objAllClearMarkInfo", {-28.0f, -30.0f}, "icons/goal_clear_all", true, 5);
    SceneObject& specials = panel(GoalType::Special, "objInfoGoalSpecials");
    static const char* kBombs[] = {"s", "m", "l", "xl"};
    for (int b = 0; b < 4; ++b) icon(specials, BombSlot(b), "imageGoalInfoSpecials" + std::to_string(b), std::string("icons/goal_bomb_") + kBombs[b]);
    // As on the goal panel, the score and combo goals are rows: the name beside the number.
    SceneObject& score = panel(GoalType::Score, "objInfoGoalScore");
    info.scoreCount = &m.Txt(score, "textGoalInfoScoreCount", {56.0f, -80.0f}, "", 28, true, 6);
    SceneObject& scoreCaption = Caption(m.Txt(score, "textGoalInfoScoreCaption", {-48.0f, -80.0f}, "", 20, true, 6), 96.0f);
    captions.labels.push_back({&scoreCaption, TextCode::TargetScore});
    SceneObject& combo = panel(GoalType::Combo, "objInfoGoalCombo");
    SceneObject& digits = m.Obj(combo, "ComboInfoDigits", {56.0f, -80.0f});
    // The units stand on the right here too: the images are at x 30, 0 and -30, spaced wider than
    // on the goal panel to suit the larger scale of 0.5.
    for (std::size_t i = 0; i < 3; ++i) {
        info.comboDigits[i] = &m.Pic(digits, "imageGoalComboInfoTexts" + std::to_string(i), {30.0f - 30.0f * static_cast<float>(i), 0.0f}, "icons/digit_0", false, 2);
        info.comboDigits[i]->SetLocalScale(kInfoDigitScale);
    }
    SceneObject& comboCaption = Caption(m.Txt(combo, "textGoalInfoComboCaption", {-48.0f, -80.0f}, "", 20, true, 6), 96.0f);
    captions.fixedLabels.push_back({&comboCaption, FixedText::Combo});
    for (SceneObject* part : {info.scoreCount, &scoreCaption, &digits, &comboCaption}) {
        captions.readingOrder.push_back({part, part->localPosition()});
    }
    const struct {
        GoalType type;
        GoalSlot slot;
        const char* panelName;
        const char* iconName;
        const char* picture;
    } singles[] = {
        {GoalType::Boss, GoalSlot::Boss, "objInfoGoalBoss", "imageGoalInfoBoss", "icons/goal_boss"},
        {GoalType::Rock, GoalSlot::Rock, "objInfoGoalRock", "imageGoalInfoRock", "icons/goal_rock"},
        {GoalType::Bat, GoalSlot::Bat, "objInfoGoalBat", "imageGoalInfoBat", "icons/goal_bat"},
        {GoalType::Ghost, GoalSlot::Ghost, "objInfoGoalGhost", "imageGoalInfoGhost", "icons/goal_ghost"},
        {GoalType::Jelly, GoalSlot::Jelly, "objInfoGoalJelly", "imageGoalInfoJelly", "icons/goal_jelly"},
        {GoalType::Frog, GoalSlot::Frog, "objInfoGoalFrog", "imageGoalInfoFrog", "icons/goal_frog"},
        {GoalType::Ice, GoalSlot::Ice, "objInfoGoalIce", "imageGoalInfoIce", "icons/goal_ice"},
        {GoalType::SpiderWeb, GoalSlot::Web, "objInfoGoalWeb", "imageGoalInfoWeb", "icons/goal_web"},
        {GoalType::Jail, GoalSlot::Jail, "objInfoGoalJail", "imageGoalInfoJail", "icons/goal_jail"},
        {GoalType::Reaper, GoalSlot::Reaper, "objInfoGoalReaper", "imageGoalInfoReaper", "icons/goal_reaper"},
        {GoalType::TimeBomb, GoalSlot::TimeBomb, "objInfoGoalTimeBomb", "imageGoalInfoTimeBomb", "icons/goal_time_bomb"},
        {GoalType::Drop, GoalSlot::Drop, "objInfoGoalDrop", "imageGoalInfoDrop", "icons/goal_drop"},
        {GoalType::UFO, GoalSlot::UFO, "objInfoGoalUFO", "imageGoalInfoUFO", "icons/goal_ufo"},
        {GoalType::Over, GoalSlot::Over, "objInfoGoalOver", "imageOverGoalInfo", "icons/goal_over"},
    };
    // The panel is made first, as the argument, and then gets its single icon. The returned slot
    // is not needed, since icon() has already stored it.
    for (const auto& single : singles) icon(panel(single.type, single.panelName), single.slot, single.iconName, single.picture);
}

// Runs the builders in the order their parts depend on. The top panel gives the goal panel its
// parent, the goal panel gives the rank panel its frame, and the overlays give the lessons theirs;
// the button captions wait until the buttons exist. The result holds plain pointers into the
// canvas's tree, so it is of use only as long as those objects live.
HudElements BuildHudObjects(engine::SceneObject& canvas, const HudSceneOptions& options) {
    HudElements e;
    e.root = &canvas;
    BuildTopPanel(canvas, e);
    BuildGoalPanel(canvas, e);
    BuildRankPanel(e);
    BuildBottomBar(canvas, e);
    BuildFieldFeedback(canvas, e);
    BuildEffects(canvas, e, options);
    BuildOverlays(canvas, e);
    BuildLessonOverlay(canvas, e);
    BuildMissionInfo(canvas, e);
    BuildPopups(canvas, e);
    BuildStageClear(canvas, e);
    // UFO damage texts beyond the three the panel keeps are not made.
    (void)options.ufoDamageTexts;
    AddButtonLabels(canvas, e);
    BuildStoreNotice(canvas, e);
    return e;
}

// The canvas holds the HUD in UI space, while the sky is added to the scene's root in world space,
// so that it is drawn among the field's art. BuildSky has to follow BuildHudObjects: it writes the
// star into elements_, which the assignment before it replaces as a whole.
HudScene::HudScene(engine::Scene& scene, const HudSceneOptions& options) {
    canvas_ = &scene.Root().CreateChild("HudCanvas");
    canvas_->SetSpace(engine::Space::UI);
    elements_ = BuildHudObjects(*canvas_, options);
    BuildSky(scene, elements_);
    if (elements_.effects.shootingStar != nullptr) {
        engine::SceneObject& element = *elements_.effects.shootingStar->parent();
        shootingStar_ = std::make_unique<ShootingStarRandomizer>(element, *elements_.effects.shootingStar, scene.GetSequencer());
        shootingStar_->Init();
    }
}

// Defined here, where ShootingStarRandomizer is a complete type, because destroying a unique_ptr
// to it requires that.
HudScene::~HudScene() = default;

// Adds the HudScene first, since the UIManager works on the objects it made. Bind has to come
// before Init, which writes the queued captions in the player's language and needs the list of
// them. Both parts belong to the scene, so the returned reference is good only as long as the
// scene keeps them.
UIManager& BuildHudScene(engine::Scene& scene, const HudSceneOptions& options) {
    HudScene& parts = scene.Add(std::make_unique<HudScene>(scene, options));
    UIManager& ui = scene.Add(std::make_unique<UIManager>(scene.GetSequencer(), &scene.GetCamera()));
    ui.Bind(parts.elements());
    BindHudButtons(ui);
    ui.Init();
    return ui;
}

// Ties the operation names given to the buttons to code; a name has to match the builder's string
// exactly. GameMaster and MenuManager are looked up at each tap and not captured, so the HUD can
// be built before them, and a tap that comes while they are absent does nothing. The video offers'
// operations, such as OnClickedMoreTurnAdButton, are not bound here.
void BindHudButtons(UIManager& ui) {
    ui.BindButton("OnClickedCloseRankBoardButton", [&ui] { ui.HideRankBoardUI(); });
    // The handler keeps its own copy of the member pointer, because it is called long after this
    // function has returned; ui is used only while binding.
    auto play = [&ui](const std::string& name, void (GameMaster::*operation)()) {
        ui.BindButton(name, [operation] {
            if (GameMaster* gm = GameMaster::getInstance()) (gm->*operation)();
        });
    };
    play("OnClickedPauseButton", &GameMaster::OnClickedPauseButton);
    play("OnClickedResumeButton", &GameMaster::OnClickedResumeButton);
    play("OnClickedChangeTip", &GameMaster::OnClickedChangeTip);
    play("OnClickedCloseTip", &GameMaster::OnClickedCloseTip);
    play("OnClickedContinueButton", &GameMaster::OnClickedContinueButton);
    play("OnClickedGiveUpButton", &GameMaster::OnClickedGiveUpButton);
    play("OnClickedRetryButton", &GameMaster::OnClickedRetryButton);
    play("OnClickedNextStageButton", &GameMaster::OnClickedNextStageButton);
    play("OnClickedShowMyRankButton", &GameMaster::OnClickedShowMyRankButton);
    // Leaving a stage: the result popups' Close buttons report the close, then, like the pause
    // popup's, go back to the lobby.
    auto leave = [&ui](const std::string& name, void (GameMaster::*report)()) {
        ui.BindButton(name, [report] {
            // The report goes out first, so that play hears of the close before the lobby takes
            // over. It is null for the pause popup, which has nothing to report, and a missing
            // GameMaster does not keep the player from getting back to the lobby.
            if (GameMaster* gm = GameMaster::getInstance(); gm != nullptr && report != nullptr) (gm->*report)();
            if (MenuManager* menu = MenuManager::getInstance()) menu->OnClickStageEndButton();
        });
    };
    leave("OnClickedCloseClearUIButton", &GameMaster::OnClickedCloseClearUIButton);
    leave("OnClickedCloseFailUIButton", &GameMaster::OnClickedCloseFailUIButton);
    leave("OnClickStageEndButton", nullptr);
    play("OnClickedTutoFrameButton", &GameMaster::OnClickedTutoFrameButton);
    play("OnClickedFocusBoxButton", &GameMaster::OnClickedFocusBoxButton);
    play("OnClickedTutoBombButton", &GameMaster::OnClickedTutoBombButton);
    play("OnClickCloseTutorialButton", &GameMaster::OnClickCloseTutorialButton);
    // This operation takes an argument, so it does not fit play(), which accepts only members
    // without parameters.
    ui.BindButton("OnClickedAddForceButton", [] {
        if (GameMaster* gm = GameMaster::getInstance()) gm->OnClickedAddForceButton(true);
    });
    play("OnClickedTutoFrameButton", &GameMaster::OnClickedTutoFrameButton);
    for (int i = 0; i < DataMaster::ItemButtonCount; ++i) {
        // i is captured by value, so each handler keeps its own item number; a reference would
        // point to a loop variable that is gone by the time of the tap.
        ui.BindButton("OnClickedUseItemButton" + std::to_string(i), [i] {
            if (GameMaster* gm = GameMaster::getInstance()) gm->OnClickedUseItemButton(i);
        });
    }
}

}  // namespace berrova
