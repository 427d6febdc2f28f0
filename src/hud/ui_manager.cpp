/*
 * Holds the HUD's elements and pictures and switches, fills and resets them for a stage. Bind
 * stores the elements and the rest positions that were set in the scene, and the other methods act
 * on what it stored. Init prepares an attempt: it stops the running sequences, then resets
 * numbers, visibility, popups, cut tweens and language. Timed effects run as named sequences owned
 * by this object, so they can be replaced by name or stopped together. Where a flag such as
 * isTutorialFrame mirrors an element, its setter changes both.
 */
#include "hud/ui_manager.h"

#include <utility>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/hud_view.h"
#include "profile/player_info_manager.h"
#include "services/text_master.h"

namespace berrova {

using hud::Show;

// Without a given sequencer the object creates its own. Members are initialised in the order they
// are declared, so ownSequencer_ has to be declared before sequencer_, which points to it.
UIManager::UIManager() : ownSequencer_(std::make_unique<engine::Sequencer>()), sequencer_(ownSequencer_.get()), camera_(nullptr) {}

// The sequencer and the camera are borrowed. The sequencer must outlive this object, because the
// destructor still calls it; the camera may be null.
UIManager::UIManager(engine::Sequencer& sequencer, const engine::Camera* camera)
    : sequencer_(&sequencer), camera_(camera) {}

UIManager::~UIManager() {
    // Icons and this controller run sequences that capture them; stop them all first.
    releaseEffects_.clear();
    sequencer_->StopAll(this);
}

UIManager* UIManager::getInstance() { return engine::FindInCurrentScene<UIManager>(); }

// Must run while the elements still stand where the scene placed them, since their positions are
// recorded here as home. Binding in the middle of a tween would record a half-way point.
void UIManager::Bind(const HudElements& elements, HudPictures pictures) {
    ui_ = elements;
    pictures_ = std::move(pictures);
    for (int i = 0; i < kGoalSlotCount; ++i) {
        const HudObject slot = ui_.goals.slots[static_cast<std::size_t>(i)].slot;
        slotHome_[static_cast<std::size_t>(i)] = slot != nullptr ? slot->localPosition() : engine::Vec2{};
    }
    for (std::size_t i = 0; i < ui_.field.ufoDamages.size(); ++i) {
        if (ui_.field.ufoDamages[i] != nullptr) ufoDamageHome_[i] = ui_.field.ufoDamages[i]->localPosition();
    }
    // Emptied first, so a second Bind does not list the same sprites twice.
    forceButtonOrders_.clear();
    if (HudObject button = ui_.bottom.buttonForce) {
        // Walks the button and everything under it, recording each sprite with its sorting order.
        // The lambda receives itself as an argument in order to recurse, and needs the written
        // return type because it calls itself before one could be deduced. The stored sprite
        // pointers are valid only as long as those objects live.
        auto remember = [this](auto& self, engine::SceneObject& object) -> void {
            if (engine::Sprite* sprite = object.sprite()) forceButtonOrders_.emplace_back(sprite, sprite->sortingOrder);
            for (engine::SceneObject* child : object.children()) self(self, *child);
        };
        remember(remember, *button);
        if (const engine::Button* widget = button->button()) forceButtonClickOrder_ = widget->sortingOrder;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (ui_.clear.coins[i] != nullptr) coinHome_[i] = ui_.clear.coins[i]->localPosition();
        if (ui_.clear.starRewards[i] != nullptr) starRewardHome_[i] = ui_.clear.starRewards[i]->localPosition();
    }
    // The pool is filled once: on a later Bind releaseEffects_ is no longer empty, and adopting
    // the children again would give each two effects.
    if (ui_.effects.starPool != nullptr && releaseEffects_.empty()) {
        for (engine::SceneObject* child : ui_.effects.starPool->children()) {
            releaseEffects_.push_back(std::make_unique<ReleaseEffect>(*child, sequencer()));
            starPool.Adopt(*releaseEffects_.back());
        }
    }
}

// Binding a name again replaces its earlier action.
void UIManager::BindButton(const std::string& name, std::function<void()> action) {
    buttons_[name] = std::move(action);
}

// Returns true only after an action has run; an unknown name and a name bound to an empty function
// both give false.
bool UIManager::ClickButton(const std::string& name) const {
    const auto found = buttons_.find(name);
    if (found == buttons_.end() || !found->second) return false;
    found->second();
    return true;
}

void UIManager::StartSequence(engine::Sequence seq, std::string name) {
    sequencer().Start(this, std::move(seq), std::move(name));
}

// For effects that must not overlap with themselves, such as the hand or a delayed text: the name
// identifies the run to replace.
void UIManager::RestartSequence(const std::string& name, engine::Sequence seq) {
    sequencer().Restart(this, name, std::move(seq));
}

// Converts a world point to the HUD's layer in two steps: first to a 0 to 1 share of the camera's
// view, then to reference units around the centre, raised by kUiLift. A point at the camera's
// centre gives 0.5 and so lands at x 0, y kUiLift; one on the right edge gives 1 and lands at half
// the reference width.
engine::Vec2 UIManager::ChangeUIVector(engine::Vec2 worldPos) const {
    const engine::Camera fallback;
    const engine::Camera& camera = camera_ != nullptr ? *camera_ : fallback;
    const float halfWidth = camera.HalfWidth();
    const float halfHeight = camera.orthographicSize;
    // A view without width or height would divide by zero, so the point is treated as centred on
    // that axis.
    const float vx = halfWidth > 0.0f ? (worldPos.x - camera.center.x) / (2.0f * halfWidth) + 0.5f : 0.5f;
    const float vy = halfHeight > 0.0f ? (worldPos.y - camera.center.y) / (2.0f * halfHeight) + 0.5f : 0.5f;
    return {(vx - 0.5f) * engine::Camera::kUiReferenceWidth,
            (vy - 0.5f) * engine::Camera::kUiReferenceHeight + kUiLift};
}

// Gives the field's lower left and upper right corners in HUD units. With an empty field it
// returns false and leaves both arguments unchanged.
bool UIManager::FieldInLayer(engine::Vec2& low, engine::Vec2& high) const {
    const FieldBox& box = ui_.field.field;
    if (box.IsEmpty()) return false;
    low = ChangeUIVector({box.left, box.bottom});
    high = ChangeUIVector({box.right, box.top});
    return true;
}

void UIManager::HideLimitUpEffects() {
    for (HudObject image : ui_.top.limitUpEffects) Show(image, false);
}

void UIManager::HideFieldTexts() {
    Show(ui_.field.chainValue, false);
    Show(ui_.field.scoreUpValue, false);
    Show(ui_.overlay.stageReady, false);
    Show(ui_.overlay.stageGo, false);
}

// Brings the HUD to its starting state whatever the last attempt left behind. The sequences stop
// first because one still waiting could wake later and show an element that the following steps
// have hidden.
void UIManager::Init() {
    // 1. Nothing of the last attempt may touch this one.
    sequencer().StopAll(this);
    // 2-3. The HUD's own numbers and texts.
    ResetOwnValues();
    // 4-5. What every start shows and hides.
    ShowStartElements();
    HideAttemptElements();
    // 6. Frames back in place, move-minus mark reset.
    ResetFrames();
    // 7. The profile's popups close too (without handing play back: the stage is not running yet).
    CloseProfilePopups();
    // 8. Every popup closed; pooled effects back.
    CloseStagePopups();
    // 9. Slides and fades cut off by the last attempt would otherwise resume when their panel
    // shows again (tweens only pause while hidden).
    StopCutTweens();
    // 10. Pictures that differ by language.
    ApplyLanguagePictures();
}

void UIManager::ResetOwnValues() {
    uiGetCoin = uiOverCountMax = uiOverCount = uiScore = 0;
    uiScoreMax = 1;
    targetSlotCount = 0;
    const float canvasScale = ui_.root != nullptr ? ui_.root->WorldScale().x : 1.0f;
    // The inverse of the root's scale: a canvas at 0.5 gives 2. A missing root or a zero scale
    // gives 1.
    sizeFix = canvasScale != 0.0f ? 1.0f / canvasScale : 1.0f;
    lastChainEffect = KillEffectType::End;
    comboShown = 0;
    chainSpan_ = {};

    hud::SetText(ui_.field.chainValue, "+1");
    hud::SetText(ui_.top.scoreValue, "0");
    hud::SetText(ui_.field.scoreUpValue, "0");
    goalCountDelay = 0.75;
}

void UIManager::ShowStartElements() {
    Show(ui_.goals.frame, true);
    Show(ui_.top.missionStepFrame, true);
    Show(ui_.info.startLimitBonusButton, true);
    Show(ui_.goals.allClearMark, true);
    Show(ui_.top.topFrameBack, true);
}

// Elements with a flag or a running sequence are hidden through their own methods, so that flags
// such as isTutorialFrame and isTipPopup are cleared and the hand and arrow loops end. A plain
// Show would leave those behind.
void UIManager::HideAttemptElements() {
    Show(ui_.field.chainValue, false);
    Show(ui_.field.scoreUpValue, false);
    Show(ui_.top.warningBlink, false);
    // The glow's flag goes with it: a jump of the new attempt must not pass for a free one.
    isForceButtonEffect = false;
    Show(ui_.bottom.forceEffect, false);
    Show(ui_.bottom.forceHand, false);
    // An item armed in the last attempt leaves no caption or prompt over the new field.
    Show(ui_.bottom.itemText, false);
    Show(ui_.bottom.hintClear, false);
    Show(ui_.bottom.hintReplace, false);
    HideLimitUpEffects();
    Show(ui_.clear.imageClear, false);
    Show(ui_.clear.buttons, false);
    Show(ui_.overlay.feverEffect, false);
    Show(ui_.overlay.stageReady, false);
    Show(ui_.overlay.stageGo, false);
    Show(ui_.overlay.rankWinText, false);
    Show(ui_.info.frame, false);
    Show(ui_.info.moreTurnFrame, false);
    SetActiveTutorialFrame(false);
    // This also sets lessonPanel_ to -1, so no lesson panel counts as open in the new attempt.
    HideTutoImageText();
    HideTutorialDesc();
    HideTutoFocusObject();
    HideTutorialHand();
    Show(ui_.overlay.lesson.focusHandFrame, false);
    Show(ui_.overlay.lesson.frameButton, false);
    Show(ui_.overlay.lesson.boxButton, false);
    SetActiveMissionStepArrow(false);
    Show(ui_.goals.scoreClearIcon, false);
    Show(Slot(GoalSlot::Boss).clearIcon, false);
    for (GoalSlot slot : {GoalSlot::Jelly, GoalSlot::Drop, GoalSlot::UFO, GoalSlot::Over}) Show(Slot(slot).clearIcon, false);
    Show(ui_.goals.comboClearIcon, false);
    Show(ui_.top.limitCover, false);
    Show(ui_.field.comboEffect, false);
    Show(ui_.top.timeWarnChar, false);
    Show(ui_.popups.rankRecordEffect, false);
    Show(ui_.field.bossDamage, false);
    Show(Slot(GoalSlot::AllStar).count, false);
    for (HudObject text : ui_.field.ufoDamages) Show(text, false);
    Show(ui_.field.ufoHelpMark, false);
    Show(ui_.overlay.timeUpText, false);
    Show(ui_.overlay.missionFailText, false);
    Show(ui_.overlay.levelUpText, false);
    SetActiveTipPopup(false);
    Show(ui_.rank.topMark, false);
    Show(ui_.overlay.gameClearText, false);
    // The character of the last clear jumps over its result only.
    Show(ui_.clear.clearChar, false);
}

void UIManager::ResetFrames() {
    for (HudObject frame : {ui_.top.topFrame, ui_.bottom.botFrame}) {
        // A tween still running would go on moving its frame after the reset below.
        if (frame != nullptr) frame->StopTween(engine::TweenProperty::Position);
    }
    OnFinishedMoveMinusEffect();
}

void UIManager::CloseProfilePopups() {
    // Without a profile manager there are no such popups to close, and the step is skipped.
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) {
        profile->HideItemAddPopup(true);
        profile->HideChargePopup();
        profile->HideGoldRewardPopup();
    }
}

void UIManager::CloseStagePopups() {
    Show(ui_.field.bornBomb, false);
    HideGameOverUI();
    HideGamePauseUI();
    HideGameContinueUI();
    HideStageClearUI();
    HideRankStageClearUI();
    HideRankBoardUI();
    HideItemInfoFrame();
    HideDailyFirstPopup();
    ClearAllScoreUI();
    ClearAllReleaseEffect();
    Show(ui_.field.chainEffect, false);
}

void UIManager::StopCutTweens() {
    for (HudObject panel : {ui_.info.frame, ui_.info.moreTurnFrame, ui_.overlay.tutorialFrame}) {
        if (panel != nullptr) panel->StopTweens();
    }
    for (HudObject mark : {ui_.popups.rankClearNew, ui_.popups.rankNewRecordGold, ui_.popups.rankNewRecordSGold}) {
        if (mark == nullptr) continue;
        mark->StopTweens();
        // A fade stopped part-way leaves the mark half transparent, and it would look so the next
        // time it is shown.
        mark->SetAlpha(1.0f);
    }
    // Score-bar stars and the dim.
    ShowScoreBarStar(false);
    // Clears both dark overlays, as the setter turns the smaller one off as well.
    SetActiveAllBlackFrame(false);
}

void UIManager::ApplyLanguagePictures() {
    // Read before any text is set, since all the lookups below use language_. Without a profile
    // the language stays as it was.
    if (const PlayerInfoManager* profile = PlayerInfoManager::getInstance()) language_ = profile->LangType();
    if (const TextMaster* texts = TextMaster::getInstance()) {
        for (const auto& [label, code] : ui_.labels) hud::SetText(label, texts->GetText(code, language_));
    }
    for (const auto& [label, fixed] : ui_.fixedLabels) hud::SetText(label, GetFixedText(fixed, language_));
    // These pictures come in two sets: English has its own, and every other language uses the
    // second.
    const bool english = language_ == LanguageType::English;
    hud::SetPicture(ui_.overlay.missionFailText, english ? pictures_.levelFailTextEN : pictures_.levelFailTextKR);
    hud::SetPicture(ui_.overlay.noLinkImage, english ? pictures_.noLinkTextEN : pictures_.noLinkTextKR);
    hud::SetPicture(ui_.overlay.challengeImage, english ? pictures_.challengeTextEN : pictures_.challengeTextKR);
    // A caption beside what it names comes first in reading order: on the right in Arabic.
    const float reading = language_ == LanguageType::Arabic ? -1.0f : 1.0f;
    // The place is worked out from the stored left-to-right position, not from the current one, so
    // repeated calls do not flip a caption back and forth. In Arabic an x of 40 becomes -40, and y
    // is unchanged.
    for (const auto& [object, leftToRight] : ui_.readingOrder) hud::Place(object, {leftToRight.x * reading, leftToRight.y});
}

void UIManager::DestroyManager() { sequencer().StopAll(this); }

// ---------------------------------------------------------------------------
// Overlays, tip and banners.
// ---------------------------------------------------------------------------

void UIManager::SetActiveBlackFrame(bool isOn) {
    // The flag is kept together with the element's visibility, so change the overlay through this
    // method.
    isBlackFrame = isOn;
    Show(ui_.overlay.blackFrame, isOn);
}

// The two overlays are never left on together by this call: it turns the other off first, even
// when its own is being switched off.
void UIManager::SetActiveAllBlackFrame(bool isOn) {
    SetActiveBlackFrame(false);
    isAllBlackFrame = isOn;
    Show(ui_.overlay.allBlackFrame, isOn);
}

void UIManager::SetActiveStoreNotice(bool isOn) { Show(ui_.overlay.storeNotice, isOn); }

void UIManager::SetActiveTipPopup(bool isOn) {
    isTipPopup = isOn;
    Show(ui_.overlay.tipPopup, isOn);
    // Opening starts again from the first picture; closing leaves the picture and tipFrame as they
    // are.
    if (isOn) {
        tipFrame = 0;
        hud::SetPicture(ui_.overlay.tipFrame, PictureAt(pictures_.tipSprites, 0));
    }
}

bool UIManager::IsActivedTipPopup() const { return isTipPopup; }

// Finds the page by the picture now shown rather than by tipFrame, then moves one on: index 2 goes
// to 3, and index 5 wraps to 0, a cycle of six pages. If a picture appears twice in the table, its
// first place counts.
void UIManager::ChangeTipFrame() {
    const int count = static_cast<int>(pictures_.tipSprites.size());
    const std::string current = hud::PictureOf(ui_.overlay.tipFrame);
    for (int i = 0; i < count; ++i) {
        if (pictures_.tipSprites[static_cast<std::size_t>(i)] != current) continue;
        tipFrame = i >= 5 ? 0 : i + 1;
        hud::SetPicture(ui_.overlay.tipFrame, PictureAt(pictures_.tipSprites, tipFrame));
        return;
    }
    // A picture not in the table stays.
}

// Both turning on and turning off cancel a slide of the lesson panel, so a new slide has to be
// started after this call.
void UIManager::SetActiveTutorialFrame(bool isOn) {
    isTutorialFrame = isOn;
    // A slide left half-way ends at rest: the panel shows where it belongs, or goes.
    if (HudObject panel = ui_.overlay.lesson.panel) {
        panel->StopTween(engine::TweenProperty::Position);
        hud::Place(panel, {});
    }
    Show(ui_.overlay.tutorialFrame, isOn);
}

bool UIManager::IsActivedTutorialFrame() const { return isTutorialFrame; }

namespace {

// Banners slide in from above the screen to where the scene placed them.
constexpr engine::Vec2 kBannerSlide{0.0f, 700.0f};

// Shows the banner and slides it to the given rest position over half a second, so callers need
// not switch it on first.
void SlideBanner(HudObject banner, engine::Vec2 rest) {
    Show(banner, true);
    hud::Slide(banner, rest, kBannerSlide, 0.5);
}

}  // namespace

void UIManager::SetActiveTimeUpText(bool isOn) { Show(ui_.overlay.timeUpText, isOn); }

void UIManager::SetTimeUpTextAnim() { SlideBanner(ui_.overlay.timeUpText, {0.0f, 0.0f}); }

void UIManager::SetActiveLevelUpText(bool isOn) { Show(ui_.overlay.levelUpText, isOn); }

void UIManager::SetLevelUpTextAnim() { SlideBanner(ui_.overlay.levelUpText, {0.0f, 0.0f}); }

void UIManager::SetActiveRankGameWinText(bool isOn) { Show(ui_.overlay.rankWinText, isOn); }

void UIManager::SetRankGameWinTextAnim(bool isOn) {
    HudObject banner = ui_.overlay.rankWinText;
    if (isOn) {
        // The picture is set before the slide, so the banner already carries it when it comes into
        // view.
        hud::SetPicture(banner, pictures_.rankComplete);
        SlideBanner(banner, {0.0f, 0.0f});
    } else if (banner != nullptr) {
        // Slides the banner up by 700 on real time but does not hide it; SetActiveRankGameWinText
        // does that.
        banner->TweenPosition(kBannerSlide, 0.5, engine::Easing::BackIn, {}, engine::TimeMode::Real);
    }
}

void UIManager::SetActiveFeverTimeText(bool isOn) { Show(ui_.overlay.feverEffect, isOn); }

}  // namespace berrova
