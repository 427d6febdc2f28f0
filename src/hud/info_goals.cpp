// The goal icons of one mission step, as the mission card and the lobby's stage information show
// them: which goal groups and slots show, their counts, and the row they stand in.
#include "hud/info_goals.h"

#include <vector>

#include "engine/scene_object.h"
#include "hud/hud_rules.h"
#include "hud/hud_view.h"
#include "stage_data/db_manager.h"

namespace berrova::hud {

namespace {

using GoalType = DataMaster::GoalType;

// The score or combo row (at y -80 under the icons) as the card's only goal: in its middle.
constexpr engine::Vec2 kLoneGoalLift{0.0f, 84.0f};
// With this scale a lone row keeps scale 1 on the card; the goal panel passes 1.5 to the same
// helper.
constexpr float kLoneGoalScale = 1.0f;

}  // namespace

// DigitImages decides which of the three images carry a digit, and a negative entry marks an image
// that stays hidden. Each image is switched on or off on every call, so going from a three-digit
// count to a one-digit one leaves no old digit behind.
void DrawDigits(const std::array<HudObject, 3>& images, const HudPictures& pictures, int count) {
    const std::array<int, 3> digits = DigitImages(count);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const bool on = digits[i] >= 0;
        Show(images[i], on);
        // A hidden image has a negative digit, which must not be used as a picture index.
        if (on) SetPicture(images[i], PictureAt(pictures.comboCountSprites, digits[i]));
    }
}

// Hides every slot, then switches on what the step asks for and collects those slots in `row`. The
// order of the blocks below is therefore the order in which slots are handed their places. Two
// cases leave early: stage 1 has a fixed display, and without a table only the panels are set.
void FillInfoGoals(const MissionInfoElements& info, const HudPictures& pictures, const DBManager* db, int stage,
                   int missionStep, const GoalSet& fallbackGoals) {
    auto icon = [&](GoalSlot slot) -> const GoalSlotElements& { return info.icons[static_cast<std::size_t>(slot)]; };
    // Clears what an earlier step left on the card; the blocks below mostly switch slots on and
    // rely on this.
    for (const GoalSlotElements& e : info.icons) Show(e.slot, false);

    // Stage 1 never reads the table, so missionStep and fallbackGoals have no effect here.
    if (stage == 1) {
        for (int i = 0; i < static_cast<int>(GoalType::End); ++i) {
            const auto type = static_cast<GoalType>(i);
            // Both star entries get the same state, so the loop order cannot matter even if they
            // hold the same element.
            Show(info.panels[static_cast<std::size_t>(i)], type == GoalType::Star || type == GoalType::ClearAllStar);
        }
        for (int j = 0; j < DataMaster::ColorCount; ++j) Show(icon(ColourSlot(j)).slot, false);
        Show(icon(GoalSlot::AllStar).slot, true);
        // The slot may still stand where a row of an earlier fill put it, so it is moved back to
        // the middle.
        hud::Place(icon(GoalSlot::AllStar).slot, {0.0f, 0.0f});
        Show(info.allClearMark, false);
        Show(icon(GoalSlot::AllStar).count, true);
        hud::SetText(icon(GoalSlot::AllStar).count, "24");
        return;
    }

    // The reverse of stage 1: the mark stands in the combined slot and its number is hidden. Both
    // must be set here because the same elements may have shown stage 1 before.
    Show(info.allClearMark, true);
    Show(icon(GoalSlot::AllStar).count, false);
    const GoalSet goals = db != nullptr ? db->GetGoalType(stage, missionStep) : fallbackGoals;
    const bool hasStars = goals.Contains(GoalType::Star) || goals.Contains(GoalType::ClearAllStar);
    for (int i = 0; i < static_cast<int>(GoalType::End); ++i) {
        const auto type = static_cast<GoalType>(i);
        const bool on = (type == GoalType::Star || type == GoalType::ClearAllStar) ? hasStars : goals.Contains(type);
        Show(info.panels[static_cast<std::size_t>(i)], on);
    }
    // The counts all come from the table, so without it the slots stay hidden and only the panels
    // above are filled.
    if (db == nullptr) return;

    std::vector<HudObject> row;
    // Shows a slot, writes its number and appends it to the row. The value is not tested, so a
    // goal in the set shows its slot even with a count of 0; the bomb loop does its own test
    // first.
    auto count = [&](GoalSlot slot, int value) {
        const GoalSlotElements& e = icon(slot);
        Show(e.slot, true);
        hud::SetNumber(e.count, value);
        row.push_back(e.slot);
    };
    if (hasStars) {
        const auto clear = db->GetClearStarList(stage, missionStep);
        const auto goal = db->GetStarGoalList(stage, missionStep);
        // A nonzero entry in `clear` asks for that whole colour to be cleared. If all are nonzero,
        // one combined slot replaces the colour slots. With clear {1,0,0,0,0} and goal
        // {0,0,12,0,0}, colours 0 and 2 show: the first with its mark, the second with 12.
        bool allColours = true;
        for (int c : clear) allColours = allColours && c != 0;
        for (int j = 0; j < DataMaster::ColorCount; ++j) {
            const auto idx = static_cast<std::size_t>(j);
            const GoalSlotElements& e = icon(ColourSlot(j));
            const bool on = !allColours && (clear[idx] > 0 || goal[idx] > 0);
            Show(e.slot, on);
            if (!on) continue;
            // A colour that only has to be cleared has no number to show, so its count is hidden
            // and not written as 0.
            Show(e.count, goal[idx] > 0);
            if (goal[idx] > 0) hud::SetNumber(e.count, goal[idx]);
            Show(info.starAllClearMarks[idx], clear[idx] > 0);
            row.push_back(e.slot);
        }
        Show(icon(GoalSlot::AllStar).slot, allColours);
        if (allColours) row.push_back(icon(GoalSlot::AllStar).slot);
    }
    if (goals.Contains(GoalType::Special)) {
        const auto specials = db->GetSpecialGoalList(stage, missionStep);
        for (int size = 0; size < 4; ++size) {
            const int value = specials[static_cast<std::size_t>(size)];
            if (value > 0) count(BombSlot(size), value);
        }
    }
    // Score and combo have no slot and never enter `row`, which is why an empty row later means
    // that they stand alone.
    if (goals.Contains(GoalType::Score)) hud::SetNumber(info.scoreCount, db->GetGoalScore(stage, missionStep));
    if (goals.Contains(GoalType::Combo)) DrawDigits(info.comboDigits, pictures, db->GetComboGoalCount(stage, missionStep));
    if (goals.Contains(GoalType::Boss)) {
        // The table gives the boss types as char16_t. Anything outside ASCII becomes '0' and is
        // not cut down to some unrelated char.
        const auto letter = [](char16_t c) { return c < 128 ? static_cast<char>(c) : '0'; };
        const int index = hud::BossInfoIconIndex(letter(db->GetBossType(stage, missionStep)),
                                                 letter(db->GetSpecialBossType(stage, missionStep)));
        hud::SetPicture(icon(GoalSlot::Boss).icon, PictureAt(pictures.goalInfoBossIconSprites, index));
        count(GoalSlot::Boss, db->GetBossCount(stage, missionStep));
    }
    // All eleven counts are read whether or not the step uses them; the goal set alone decides
    // which are shown. The order of the entries is their order in the row.
    const struct {
        GoalType type;
        GoalSlot slot;
        int value;
    } singles[] = {
        {GoalType::Rock, GoalSlot::Rock, db->GetRockGoalCount(stage, missionStep)},
        {GoalType::Bat, GoalSlot::Bat, db->GetBatGoalCount(stage, missionStep)},
        {GoalType::Ghost, GoalSlot::Ghost, db->GetGhostGoalCount(stage, missionStep)},
        {GoalType::Jelly, GoalSlot::Jelly, db->GetJellyGoalCount(stage, missionStep)},
        {GoalType::Frog, GoalSlot::Frog, db->GetFrogGoalCount(stage, missionStep)},
        {GoalType::Ice, GoalSlot::Ice, db->GetIceGoalCount(stage, missionStep)},
        {GoalType::SpiderWeb, GoalSlot::Web, db->GetWebGoalCount(stage, missionStep)},
        {GoalType::Jail, GoalSlot::Jail, db->GetJailGoalCount(stage, missionStep)},
        {GoalType::Reaper, GoalSlot::Reaper, db->GetReaperGoalCount(stage, missionStep)},
        {GoalType::TimeBomb, GoalSlot::TimeBomb, db->GetTimeBombGoalCount(stage, missionStep)},
        {GoalType::Drop, GoalSlot::Drop, db->GetDropGoalCount(stage, missionStep)},
    };
    for (const auto& single : singles) {
        if (goals.Contains(single.type)) count(single.slot, single.value);
    }
    if (goals.Contains(GoalType::UFO)) {
        // The separate UFO goals share one slot, so their counts are added: 2, 0 and 3 show as 5.
        int sum = 0;
        for (int v : db->GetUFOGoalList(stage, missionStep)) sum += v;
        count(GoalSlot::UFO, sum);
    }
    if (goals.Contains(GoalType::Over)) {
        // Two different values are used here: GetOverCount picks the picture and GetOverGoal is
        // the number shown.
        hud::SetPicture(icon(GoalSlot::Over).icon,
                        PictureAt(pictures.overGoalSprite, hud::OverSpriteIndex(db->GetOverCount(stage, missionStep))));
        count(GoalSlot::Over, db->GetOverGoal(stage, missionStep));
    }

    // The popup's row order differs from the panel's: drop comes before UFO and over.
    const std::vector<float> xs = hud::InfoRowX(static_cast<int>(row.size()));
    // If there are more slots than positions, the extra slots stay shown and keep the place they
    // had.
    for (std::size_t i = 0; i < row.size() && i < xs.size(); ++i) hud::Place(row[i], {xs[i], 0.0f});
    // A score or combo goal with no icons beside it fills the card instead of its foot.
    for (GoalType type : {GoalType::Score, GoalType::Combo}) {
        hud::PlaceLoneGoal(info.panels[static_cast<std::size_t>(ToInt(type))], row.empty(), kLoneGoalLift, kLoneGoalScale);
    }
}

}  // namespace berrova::hud
