// The bottom bar: item buttons and their info frame, the jump button and the shuffle gauge.
#include "engine/scene_object.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "services/text_code.h"
#include "services/text_master.h"

namespace berrova {

using hud::Show;

namespace {

// Bounds the item index, which is either passed in directly or taken from ToInt of an ItemType.
constexpr int kItemSlots = 5;
// Scale of the move-minus mark at rest; ShowMoveMinusEffect enlarges it to 1 while it fades.
constexpr float kMoveMinusRestScale = 0.4f;

bool IsItemSlot(int index) { return index >= 0 && index < kItemSlots; }

}  // namespace

// Switching a slot either way also takes away the cancel picture, so an item that was armed no
// longer looks armed.
void UIManager::SetItemButton(int index, bool isOn) {
    if (!IsItemSlot(index)) return;
    const ItemSlotElements& item = ui_.bottom.items[static_cast<std::size_t>(index)];
    // A switched-off slot shows the grey padlock only: the cancel picture is the armed item's
    // red cross, and over a slot that cannot be pressed it would read as an item waiting for a ball.
    Show(item.lockImage, !isOn);
    Show(item.cancelImage, false);
    Show(item.unlockImage, isOn);
    Show(item.useButton, isOn);
}

void UIManager::SetItemCountText(int index, int count) {
    if (!IsItemSlot(index)) return;
    const ItemSlotElements& item = ui_.bottom.items[static_cast<std::size_t>(index)];
    hud::SetNumber(item.count, count);
    // The charge picture stands for an empty stock: it shows at 0 or below and goes away from 1
    // upwards.
    Show(item.chargeImage, count <= 0);
}

void UIManager::SetItemCountText(ItemType type, int count) { SetItemCountText(ToInt(type), count); }

// Puts the bar into or out of the state where an item waits for its ball. The slot swaps its
// unlock picture for the cancel picture, and one of two hints shows. Switching off hides both
// hints, whichever item was armed.
void UIManager::SetItemButtonEffect(ItemType type, bool isOn) {
    const int index = ToInt(type);
    if (!IsItemSlot(index)) return;
    Show(ui_.bottom.itemText, isOn);
    if (isOn) hud::SetPicture(ui_.bottom.itemText, PictureAt(pictures_.itemEffectTexts, index));
    const bool asksForBallToClear = type == ItemType::Hammer || type == ItemType::Pallette;
    Show(ui_.bottom.hintGeneral, false);
    Show(ui_.bottom.hintClear, isOn && asksForBallToClear);
    Show(ui_.bottom.hintReplace, isOn && !asksForBallToClear);
    const ItemSlotElements& item = ui_.bottom.items[static_cast<std::size_t>(index)];
    Show(item.cancelImage, isOn);
    Show(item.unlockImage, !isOn);
}

void UIManager::ShowItemInfoFrame(ItemType type) {
    const int index = ToInt(type);
    if (!IsItemSlot(index)) return;
    // Indexed with ToInt(type), so the order must follow the numeric values of ItemType, as must
    // the two picture lists below.
    static constexpr TextCode kDescriptions[kItemSlots] = {
        TextCode::ItemHammerText, TextCode::ItemRainbowText, TextCode::ItemColorLightText,
        TextCode::ItemBombText, TextCode::ItemBombMText};
    Show(ui_.bottom.itemInfoFrame, true);
    hud::SetPicture(ui_.bottom.itemInfoImage, PictureAt(pictures_.itemInfoFrames, index));
    hud::SetPicture(ui_.bottom.itemInfoTitle, PictureAt(pictures_.itemNames, index));
    // Without a text master the frame still opens, with the description it had before.
    if (const TextMaster* texts = TextMaster::getInstance()) {
        hud::SetText(ui_.bottom.itemInfoDesc, texts->GetText(kDescriptions[index], language_));
    }
}

void UIManager::HideItemInfoFrame() { Show(ui_.bottom.itemInfoFrame, false); }

namespace {

// Where the jump button stands in the bottom frame, and how far the lessons lift its drawing.
constexpr engine::Vec2 kForceButtonInFrame{287.5f, -235.0f};
// Added to the stored orders and not to the current ones, so lifting twice gives the same result:
// a stored order of 10 becomes 2010 both times.
constexpr int kFrontLift = 2000;

}  // namespace

void UIManager::MoveFrontDepthForceButton() {
    HudObject button = ui_.bottom.buttonForce;
    if (button == nullptr) return;
    for (auto [sprite, order] : forceButtonOrders_) sprite->sortingOrder = order + kFrontLift;
    // The click order rises by the same amount as the drawing, so that the button takes presses at
    // the depth where it is seen.
    if (engine::Button* widget = button->button()) widget->sortingOrder = forceButtonClickOrder_ + kFrontLift;
    Show(ui_.bottom.forceHand, true);
}

// Undoes MoveFrontDepthForceButton from the stored orders. It also puts the button back at its
// fixed place in the frame, wherever it was moved in the meantime.
void UIManager::MoveDefaultDepthForceButton() {
    HudObject button = ui_.bottom.buttonForce;
    if (button == nullptr) return;
    for (auto [sprite, order] : forceButtonOrders_) sprite->sortingOrder = order;
    if (engine::Button* widget = button->button()) widget->sortingOrder = forceButtonClickOrder_;
    button->SetLocalPosition(kForceButtonInFrame);
    Show(ui_.bottom.forceHand, false);
}

void UIManager::SetActiveForceButton(bool isOn) {
    // A button that is switched on starts in its plain state, so a running effect is ended first.
    // Switching the button off leaves the effect flag as it is.
    if (isOn && IsActivedForceButtonEffect()) SetActiveForceButtonEffect(false);
    Show(ui_.bottom.buttonForce, isOn);
}

// Keeps the flag, the glow, the hand and the button picture in step. The jump count slot is hidden
// in both directions, so ending the effect does not bring it back.
void UIManager::SetActiveForceButtonEffect(bool isOn) {
    isForceButtonEffect = isOn;
    Show(ui_.bottom.forceEffect, isOn);
    Show(ui_.bottom.forceHand, isOn);
    Show(ui_.bottom.jumpCountSlot, false);
    SetJumpButtonUI(isOn);
}

bool UIManager::IsActivedForceButtonEffect() const { return isForceButtonEffect; }

void UIManager::SetJumpButtonUI(bool isOn) {
    hud::SetPicture(ui_.bottom.jumpButton, isOn ? pictures_.buttonJumpSpriteOrange : pictures_.buttonJumpSpriteYellow);
}

// The value covers two gauges, with the red one filled from the part above 1. At 1.5 the red gauge
// is half full, the main one is empty and the move-minus mark shows; at 2 both are full and the
// mark is left alone.
void UIManager::DrawShuffleGauge(float value) {
    const float red = value - 1.0f;
    hud::SetFill(ui_.bottom.shuffleGaugeRed, red);
    if (red < 1.0f) {
        hud::SetFill(ui_.bottom.shuffleGauge, 0.0f);
        HudObject mark = ui_.bottom.moveMinus;
        Show(mark, true);
        if (mark != nullptr) {
            // A move-minus effect cut off half-way must not leave the mark half faded.
            mark->StopTweens();
            mark->SetAlpha(1.0f);
            mark->SetLocalScale(kMoveMinusRestScale);
        }
    } else {
        hud::SetFill(ui_.bottom.shuffleGauge, 1.0f);
    }
}

void UIManager::ShowMoveMinusEffect(bool isMinusTurn) {
    // The text picture changes even when there is no mark to animate.
    hud::SetPicture(ui_.bottom.shuffleText, isMinusTurn ? pictures_.shuffleMinisTurnSprite : pictures_.shuffleMinisSprite);
    HudObject mark = ui_.bottom.moveMinus;
    if (mark == nullptr) return;
    Show(mark, true);
    // A fade still running from the move before would keep lowering the alpha that is set here.
    mark->StopTweens();
    mark->SetLocalScale(1.0f);
    mark->SetAlpha(1.0f);
    mark->TweenAlpha(0.0f, 0.8, engine::Easing::QuadIn, [this] {
        if (ui_.bottom.moveMinus != nullptr) ui_.bottom.moveMinus->SetAlpha(1.0f);
        OnFinishedMoveMinusEffect();
    });
}

void UIManager::SetVisibleMoveMinusMark(bool isOn) { Show(ui_.bottom.moveMinus, isOn); }

// Hides the mark and restores its resting scale and full alpha, so that SetVisibleMoveMinusMark
// can show it again without setting it up.
void UIManager::OnFinishedMoveMinusEffect() {
    HudObject mark = ui_.bottom.moveMinus;
    Show(mark, false);
    if (mark == nullptr) return;
    mark->StopTweens();
    mark->SetAlpha(1.0f);
    mark->SetLocalScale(kMoveMinusRestScale);
}

}  // namespace berrova
