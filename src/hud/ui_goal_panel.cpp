// The goal panel: which panels and slots show, the slot row, the counts and clear icons.
#include "engine/scene_object.h"
#include "hud/hud_rules.h"
#include "hud/hud_view.h"
#include "hud/info_goals.h"
#include "hud/ui_manager.h"

namespace berrova {

using hud::Show;

namespace {

// Height of every slot in the row; SetPosCountSlots changes only the x from slot to slot.
constexpr float kSlotRowY = 50.0f;
// The score or combo row (at y -8 under the slots) as the panel's only goal: in its middle, larger.
constexpr engine::Vec2 kLoneGoalLift{0.0f, 52.0f};
constexpr float kLoneGoalScale = 1.5f;

}  // namespace

// An index outside the panel gives a shared empty element, not an invalid reference, so callers
// can use the result without checking the slot first.
const GoalSlotElements& UIManager::Slot(GoalSlot slot) const {
    static const GoalSlotElements none;
    const int index = static_cast<int>(slot);
    if (index < 0 || index >= kGoalSlotCount) return none;
    return ui_.goals.slots[static_cast<std::size_t>(index)];
}

// This is the position within the slot's parent; flights need SlotTarget, which works in the
// pool's space. A missing slot gives (0, 0).
engine::Vec2 UIManager::SlotPosition(GoalSlot slot) const {
    const HudObject object = Slot(slot).slot;
    return object != nullptr ? object->localPosition() : engine::Vec2{};
}

bool UIManager::IsSlotShown(GoalSlot slot) const { return hud::IsShown(Slot(slot).slot); }

// Looks at the count as well as the slot, whereas IsSlotShown looks at the slot alone.
bool UIManager::IsSlotOpen(GoalSlot slot) const {
    const GoalSlotElements& s = Slot(slot);
    return hud::IsOpen(s.slot, s.count);
}

std::string UIManager::SlotCountText(GoalSlot slot) const { return hud::TextOf(Slot(slot).count); }

bool UIManager::IsSlotClearIconShown(GoalSlot slot) const { return hud::IsShown(Slot(slot).clearIcon); }

// Both limit displays are set on each call, so a type that is neither Time nor Turn hides both.
void UIManager::SetGameLimitUI(LimitType type) {
    limitType_ = type;
    Show(ui_.top.limitTime, type == LimitType::Time);
    Show(ui_.top.limitTurn, type == LimitType::Turn);
}

void UIManager::SetGameGoalUI(const GoalSet& goals) {
    goalTypes_ = goals;
    for (int i = 0; i < static_cast<int>(GoalType::End); ++i) {
        const auto type = static_cast<GoalType>(i);
        bool on = goals.Contains(type);
        if (type == GoalType::Star || type == GoalType::ClearAllStar) {
            // Either star goal switches on both star panels, the same rule that FillInfoGoals
            // follows on the card.
            on = goals.Contains(GoalType::Star) || goals.Contains(GoalType::ClearAllStar);
        }
        Show(ui_.goals.panels[static_cast<std::size_t>(i)], on);
    }
}

// Turn and time variants of a mode share one best-value row. The rows that do not fit are hidden
// on the same call, and the survive display is switched off for every type.
void UIManager::SetRankGameGoalUI(RankGameType type) {
    const bool score = type == RankGameType::TurnScore || type == RankGameType::TimeScore;
    const bool link = type == RankGameType::TurnLink || type == RankGameType::TimeLink;
    const bool drop = type == RankGameType::TurnDrop || type == RankGameType::TimeDrop;
    Show(ui_.rank.bestScore, score);
    Show(ui_.rank.bestLink, link);
    Show(ui_.rank.bestCombo, type == RankGameType::Combo);
    Show(ui_.rank.bestDrop, drop);
    Show(ui_.rank.survive, false);
}

// Shows the slot and adds it to targetSlotCount, or hides it for a count of 0 or less. The number
// itself is not written here. Each call with a positive count adds one, so a second call for the
// same slot without a reset would make SetPosCountSlots lay out a row for one slot too many.
void UIManager::InitSingleSlot(GoalSlot slot, int count) {
    const GoalSlotElements& s = Slot(slot);
    if (count <= 0) {
        Show(s.slot, false);
        return;
    }
    Show(s.slot, true);
    Show(s.clearIcon, false);
    ++targetSlotCount;
}

void UIManager::InitRockCountSlots(int count) { InitSingleSlot(GoalSlot::Rock, count); }
void UIManager::InitBatCountSlots(int count) { InitSingleSlot(GoalSlot::Bat, count); }
void UIManager::InitGhostCountSlots(int count) { InitSingleSlot(GoalSlot::Ghost, count); }
void UIManager::InitJellyCountSlots(int count) { InitSingleSlot(GoalSlot::Jelly, count); }
void UIManager::InitFrogCountSlots(int count) { InitSingleSlot(GoalSlot::Frog, count); }
void UIManager::InitIceCountSlots(int count) { InitSingleSlot(GoalSlot::Ice, count); }
void UIManager::InitWebCountSlots(int count) { InitSingleSlot(GoalSlot::Web, count); }
void UIManager::InitJailCountSlots(int count) { InitSingleSlot(GoalSlot::Jail, count); }
void UIManager::InitReaperCountSlots(int count) { InitSingleSlot(GoalSlot::Reaper, count); }
void UIManager::InitTimeBombCountSlots(int count) { InitSingleSlot(GoalSlot::TimeBomb, count); }
void UIManager::InitDropCountSlots(int count) { InitSingleSlot(GoalSlot::Drop, count); }
void UIManager::InitUFOCountSlots(int count) { InitSingleSlot(GoalSlot::UFO, count); }

void UIManager::InitBombCountSlots(const std::array<int, 4>& goalCount) {
    // Only whether a size is wanted matters here, so each amount is reduced to 1 or 0: {3,0,0,1}
    // opens the slots of sizes 0 and 3.
    for (int size = 0; size < 4; ++size) InitSingleSlot(BombSlot(size), goalCount[static_cast<std::size_t>(size)] >= 1 ? 1 : 0);
}

// Follows the star rule of FillInfoGoals. If every colour must be cleared, the five colour slots
// give way to the combined one and targetSlotCount grows by 1, not 5. Otherwise each colour with a
// clear flag or a goal gets a slot: clears {0,1,0,0,0} with goals {10,0,0,0,0} open two.
void UIManager::InitBallCountSlots(const std::array<int, 5>& goalCounts, const std::array<int, 5>& clearCounts) {
    bool allColours = true;
    for (int c : clearCounts) allColours = allColours && c != 0;
    for (int j = 0; j < DataMaster::ColorCount; ++j) {
        const auto idx = static_cast<std::size_t>(j);
        const GoalSlotElements& s = Slot(ColourSlot(j));
        const bool on = !allColours && (clearCounts[idx] > 0 || goalCounts[idx] > 0);
        Show(s.slot, on);
        if (!on) continue;
        Show(s.clearIcon, false);
        ++targetSlotCount;
        // The mark asks for the whole colour and the number for an amount; a colour with both
        // conditions shows both.
        Show(ui_.goals.starAllClearMarks[idx], clearCounts[idx] > 0);
        Show(s.count, goalCounts[idx] > 0);
    }
    const GoalSlotElements& combined = Slot(GoalSlot::AllStar);
    Show(combined.slot, allColours);
    if (allColours) {
        Show(combined.clearIcon, false);
        // The number may have been hidden in an earlier use, so it is switched on here; its value
        // comes from SetBallCount or ChangeAllStarGoalCount.
        Show(combined.count, true);
        ++targetSlotCount;
    }
}

void UIManager::InitBossHpSlots(int leftBoss, char bossType) {
    const GoalSlotElements& s = Slot(GoalSlot::Boss);
    if (leftBoss <= 0) {
        Show(s.slot, false);
        return;
    }
    Show(s.slot, true);
    Show(s.clearIcon, false);
    ++targetSlotCount;
    // SetBosssGoalUI hides the number once the last boss is beaten, so it has to be shown again
    // for a new one. Unlike InitSingleSlot, this method also writes the count.
    Show(s.count, true);
    hud::SetNumber(s.count, leftBoss);
    hud::SetPicture(s.icon, PictureAt(pictures_.goalInfoBossIconSprites, hud::BossSlotIconIndex(bossType)));
}

// Translates the enum into the character form that the other overload takes. Types without a case
// of their own use '0'.
void UIManager::InitBossHpSlots(int leftBoss, DataMaster::BossType bossType) {
    switch (bossType) {
        case DataMaster::BossType::Water: InitBossHpSlots(leftBoss, '1'); break;
        case DataMaster::BossType::Ice: InitBossHpSlots(leftBoss, '2'); break;
        default: InitBossHpSlots(leftBoss, '0'); break;
    }
}

// `count` decides whether the slot shows, while `overCountLine` only picks the picture. The over
// gauge gets the same picture, so that the two match.
void UIManager::InitOverCountSlots(int count, int overCountLine) {
    const GoalSlotElements& s = Slot(GoalSlot::Over);
    if (count <= 0) {
        Show(s.slot, false);
        return;
    }
    const std::string* picture = PictureAt(pictures_.overGoalSprite, hud::OverSpriteIndex(overCountLine));
    hud::SetPicture(s.icon, picture);
    Show(s.slot, true);
    Show(s.clearIcon, false);
    hud::SetPicture(ui_.rank.overGaugeIcon, picture);
    ++targetSlotCount;
}

// Must run after the Init calls, since it builds the row from targetSlotCount. Positions are
// handed out in the order of GoalSlot: with three slots shown at indexes 2, 5 and 9, they take
// xs[0], xs[1] and xs[2].
void UIManager::SetPosCountSlots() {
    const std::vector<float> xs = hud::SlotRowX(targetSlotCount);
    std::size_t next = 0;
    for (int i = 0; i < kGoalSlotCount; ++i) {
        const HudObject slot = ui_.goals.slots[static_cast<std::size_t>(i)].slot;
        // A hidden slot uses up no position, so the row has no gaps.
        if (!hud::IsShown(slot)) continue;
        if (next >= xs.size()) break;  // slots past the list keep their place
        slot->SetLocalPosition({xs[next++], kSlotRowY});
    }
    // A score or combo goal with no slots beside it fills the panel instead of its foot.
    for (GoalType type : {GoalType::Score, GoalType::Combo}) {
        hud::PlaceLoneGoal(ui_.goals.panels[static_cast<std::size_t>(ToInt(type))], targetSlotCount == 0, kLoneGoalLift,
                           kLoneGoalScale);
    }
}

// The panel's counterpart of the stage 1 branch in FillInfoGoals, with the same fixed text of 24.
// It leaves targetSlotCount and the slot's position alone.
void UIManager::SetTutoAllClear() {
    for (int i = 0; i < static_cast<int>(GoalType::End); ++i) {
        const auto type = static_cast<GoalType>(i);
        Show(ui_.goals.panels[static_cast<std::size_t>(i)], type == GoalType::Star || type == GoalType::ClearAllStar);
    }
    for (int j = 0; j < DataMaster::ColorCount; ++j) Show(Slot(ColourSlot(j)).slot, false);
    const GoalSlotElements& combined = Slot(GoalSlot::AllStar);
    Show(combined.slot, true);
    Show(combined.clearIcon, false);
    Show(combined.count, true);
    Show(ui_.goals.allClearMark, false);
    hud::SetText(combined.count, "24");
}

// A positive count is written as a number; 0 or less blanks the number and shows the clear icon. A
// later positive count does not hide that icon again, which is left to the Init methods and
// SetActiveAllMissionClearMark.
void UIManager::WriteSlotCount(GoalSlot slot, int count) {
    const GoalSlotElements& s = Slot(slot);
    if (count > 0) {
        hud::SetNumber(s.count, count);
    } else {
        Show(s.clearIcon, true);
        hud::SetText(s.count, "");
    }
}

// The slot and count are passed by value and so live through the wait; what is written is the
// count given at the call, not the newest one.
engine::Sequence UIManager::PlaySlotCount(GoalSlot slot, int count, double delay) {
    co_await engine::WaitGame(delay);
    WriteSlotCount(slot, count);
}

// The common path of the Change methods. With isDelay the panel follows goalCountDelay seconds
// later as a sequence of this object; without it the slot changes before the call returns.
void UIManager::ChangeSlotCount(GoalSlot slot, int count, bool isDelay) {
    if (isDelay) {
        StartSequence(PlaySlotCount(slot, count, goalCountDelay), "PlaySlotCount");
    } else {
        WriteSlotCount(slot, count);
    }
}

void UIManager::ChangeStarGoalCount(BallType type, int count, bool isDelay) {
    // ToInt of a type that is no colour would not name a colour slot, so such types are ignored.
    if (!DataMaster::IsColor(type)) return;
    ChangeSlotCount(ColourSlot(ToInt(type)), count, isDelay);
}

void UIManager::ChangeAllStarGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::AllStar, count, isDelay); }

// For a colour that must be cleared completely, the clear icon and the mark take turns: one shows
// exactly when the other is hidden. The count is not touched.
void UIManager::ChangeAllClearGoalCount(BallType type, bool isClear) {
    const int index = ToInt(type);
    if (index < 0 || index >= DataMaster::ColorCount) return;
    Show(Slot(ColourSlot(index)).clearIcon, isClear);
    Show(ui_.goals.starAllClearMarks[static_cast<std::size_t>(index)], !isClear);
}

// Bomb counts change at once; there is no delayed form. Types outside the four sizes have no slot
// and are ignored.
void UIManager::ChangeBombCount(BombType type, int count) {
    const int size = ToInt(type);
    if (size < 0 || size >= 4) return;
    ChangeSlotCount(BombSlot(size), count, false);
}

void UIManager::ChangeRockGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Rock, count, isDelay); }
void UIManager::ChangeBatGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Bat, count, isDelay); }
void UIManager::ChangeGhostGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Ghost, count, isDelay); }
void UIManager::ChangeJellyGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Jelly, count, isDelay); }
void UIManager::ChangeFrogGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Frog, count, isDelay); }
void UIManager::ChangeIceGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Ice, count, isDelay); }
void UIManager::ChangeWebGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Web, count, isDelay); }
void UIManager::ChangeJailGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Jail, count, isDelay); }
void UIManager::ChangeReaperGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Reaper, count, isDelay); }
void UIManager::ChangeTimeBombGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::TimeBomb, count, isDelay); }
void UIManager::ChangeDropGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Drop, count, isDelay); }
void UIManager::ChangeUFOGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::UFO, count, isDelay); }
void UIManager::ChangeOverGoalCount(int count, bool isDelay) { ChangeSlotCount(GoalSlot::Over, count, isDelay); }

// Writes the number alone. Unlike WriteSlotCount, it does not turn 0 into a clear icon, so it
// suits setting a starting value.
void UIManager::SetBallCount(BallType type, int value) {
    // End stands for the combined slot of the all-colours goal.
    if (type == BallType::End) {
        hud::SetNumber(Slot(GoalSlot::AllStar).count, value);
        return;
    }
    if (!DataMaster::IsColor(type)) return;
    hud::SetNumber(Slot(ColourSlot(ToInt(type))).count, value);
}

void UIManager::SetTargetScore(int score) { hud::SetNumber(ui_.goals.scoreCount, score); }

// Blanks the number as well as showing the icon, as WriteSlotCount does for a slot. SetTargetScore
// writes the number again but leaves the icon on.
void UIManager::SetClearScoreGoalUI() {
    Show(ui_.goals.scoreClearIcon, true);
    hud::SetText(ui_.goals.scoreCount, "");
}

void UIManager::DrawDigits(const std::array<HudObject, 3>& images, int count) {
    hud::DrawDigits(images, pictures_, count);
}

// Setting a new target takes back the clear icon that ChangeComboGoalClear may have shown for the
// step before.
void UIManager::SetTargetComboCount(int count) {
    DrawDigits(ui_.goals.comboDigits, count);
    Show(ui_.goals.comboClearIcon, false);
}

void UIManager::ChangeComboGoalClear() { Show(ui_.goals.comboClearIcon, true); }

void UIManager::SetTargetBossCount(int count) { hud::SetNumber(Slot(GoalSlot::Boss).count, count); }

// The two conditions are exact opposites, so either the icon or the number shows. The goal is met
// only when no boss is left and the current one has no health: with bossHp 0 and leftBoss 1 the
// number stays.
void UIManager::SetBosssGoalUI(int leftBoss, int bossHp) {
    const GoalSlotElements& s = Slot(GoalSlot::Boss);
    Show(s.clearIcon, bossHp <= 0 && leftBoss <= 0);
    Show(s.count, bossHp > 0 || leftBoss > 0);
}

// Swaps numbers for clear icons, or back, inside each slot, without showing or hiding the slots
// themselves.
void UIManager::SetActiveAllMissionClearMark(bool isOn) {
    for (int i = 0; i < kGoalSlotCount; ++i) {
        const auto slot = static_cast<GoalSlot>(i);
        // These two keep their state: the boss slot follows SetBosssGoalUI, and the combined slot
        // has its own count and mark.
        if (slot == GoalSlot::AllStar || slot == GoalSlot::Boss) continue;
        const GoalSlotElements& s = Slot(slot);
        Show(s.clearIcon, isOn);
        Show(s.count, !isOn);
    }
}

// Steps count from 0, and the two locks belong to the second and third steps. With missionStep 1
// and missionStepMax 1, lock 0 is off and lock 1 on, mark 1 shows the current step, and step 0 has
// its clear icon.
void UIManager::SetMissionStepUI(int missionStep, int missionStepMax) {
    for (int i = 0; i < 2; ++i) Show(ui_.top.missionStepLocks[static_cast<std::size_t>(i)], i >= missionStepMax);
    for (int i = 0; i < 3; ++i) {
        Show(ui_.top.missionStepMarks[static_cast<std::size_t>(i)], i == missionStep);
        Show(ui_.top.missionStepClearIcons[static_cast<std::size_t>(i)], i < missionStep);
    }
}

void UIManager::SetActiveMissionStepArrow(bool isOn) { Show(ui_.top.missionStepArrow, isOn); }

// ---------------------------------------------------------------------------
// Ranked modes.
// ---------------------------------------------------------------------------

void UIManager::ShowRankTopMark(bool isOn) { Show(ui_.rank.topMark, isOn); }
// The target and best values below are only written here; which best row is visible is decided by
// SetRankGameGoalUI.
void UIManager::SetTargetRankScore(int value) { hud::SetNumber(ui_.rank.targetScore, value); }
void UIManager::SetTargetRankLink(int value) { hud::SetNumber(ui_.rank.targetLink, value); }
void UIManager::SetTargetRankCombo(int value) { hud::SetNumber(ui_.rank.targetCombo, value); }
void UIManager::SetTargetRankDrop(int value) { hud::SetNumber(ui_.rank.targetDrop, value); }
void UIManager::SetBestRankScore(int value) { hud::SetNumber(ui_.rank.bestScoreText, value); }
void UIManager::SetBestRankLink(int value) { hud::SetNumber(ui_.rank.bestLinkText, value); }
void UIManager::SetBestRankCombo(int value) { hud::SetNumber(ui_.rank.bestComboText, value); }
void UIManager::SetBestDropCombo(int value) { hud::SetNumber(ui_.rank.bestDropText, value); }

void UIManager::SetTargetRankRush(int level, int score) {
    hud::SetNumber(ui_.rank.rushLevel, level);
    hud::SetNumber(ui_.rank.rushScore, score);
}

void UIManager::SetOverLinkGauge(int count, int countMax) {
    // A hidden gauge ignores the call completely and does not even store the counts, so
    // SetActiveOverLinkGauge(true) has to come before the first values.
    if (!hud::IsShown(ui_.rank.overLinkGauge)) return;
    uiOverCount = count;
    uiOverCountMax = countMax;
    // A count of 3 out of 4 fills 0.75, and the full effect starts at 1. A maximum of 0 or less
    // gives an empty gauge, which avoids a division by zero.
    const float fill = countMax > 0 ? static_cast<float>(count) / static_cast<float>(countMax) : 0.0f;
    hud::SetFill(ui_.rank.overGaugeFill, fill);
    Show(ui_.rank.overLinkEffect, fill >= 1.0f);
    hud::SetNumber(ui_.rank.overGaugeCount, count);
    hud::SetNumber(ui_.rank.overGaugeCountMax, countMax);
}

// Empties the gauge but keeps the last maximum.
void UIManager::ResetOverLinkGauge() {
    uiOverCount = 0;
    SetOverLinkGauge(uiOverCount, uiOverCountMax);
    // Needed on its own because SetOverLinkGauge returns early for a hidden gauge and would leave
    // the effect switched on.
    Show(ui_.rank.overLinkEffect, false);
}

void UIManager::SetActiveOverLinkGauge(bool isOn) { Show(ui_.rank.overLinkGauge, isOn); }

// Copies the picture that the Over slot has at this moment, so InitOverCountSlots must have chosen
// it first.
void UIManager::SetOverLinkGaugeIcon() {
    hud::SetPicture(ui_.rank.overGaugeIcon, hud::PictureOf(Slot(GoalSlot::Over).icon));
}

// Uses the plain over picture, so unlike SetOverLinkGaugeIcon it does not depend on the Over slot
// having been set up.
void UIManager::SetOverLinkGaugeIconRank() { hud::SetPicture(ui_.rank.overGaugeIcon, pictures_.overIconSprite); }

}  // namespace berrova
