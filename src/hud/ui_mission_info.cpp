// The opening of a stage: the mission-information popup and the ready/go banners.
#include "engine/scene_object.h"
#include "hud/hud_rules.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "services/audio_manager.h"
#include "stage_data/db_manager.h"

namespace berrova {

using hud::Show;

namespace {

constexpr engine::Vec2 kInfoRest{0.0f, 120.0f};
constexpr engine::Vec2 kMoreTurnRest{0.0f, -260.0f};
constexpr engine::Vec2 kInfoSlide{-900.0f, 0.0f};
// The score or combo row (at y -80 under the icons) as the card's only goal: in its middle.
constexpr engine::Vec2 kLoneGoalLift{0.0f, 84.0f};
constexpr float kLoneGoalScale = 1.0f;

template <class Fn>
void Sound(Fn&& play) {
    if (AudioManager* audio = AudioManager::getInstance()) play(*audio);
}

void SlideOut(HudObject frame, engine::Vec2 rest) {
    if (frame != nullptr) frame->TweenPosition(rest - kInfoSlide, 0.4, engine::Easing::BackIn);
}

}  // namespace

void UIManager::ShowMissionPlayInfo(int missionStep, bool isTutorial) {
    missionStep_ = missionStep;
    SetActiveBlackFrame(true);
    Show(ui_.info.frame, true);
    Show(ui_.info.moreTurnFrame, true);
    hud::Place(ui_.info.frame, kInfoRest + kInfoSlide);
    hud::Place(ui_.info.moreTurnFrame, kMoreTurnRest + kInfoSlide);
    FillMissionInfo(missionStep);
    RestartSequence("PlayMissionInfo", PlayMissionInfo(isTutorial));
}

void UIManager::FillMissionInfo(int missionStep) {
    const MissionInfoElements& info = ui_.info;
    const DBManager* db = DBManager::getInstance();
    const int stage = stageNum_;
    const LimitType limit = db != nullptr ? db->GetLimitType(stage, missionStep) : limitType_;
    const bool isTime = limit == LimitType::Time;
    Show(info.limitTime, isTime);
    Show(info.limitTurn, limit == LimitType::Turn);
    // The top panel's counter of the same limit shows from the card on.
    if (isTime) Show(ui_.top.limitTime, true);
    if (limit == LimitType::Turn) Show(ui_.top.limitTurn, true);
    if (db != nullptr) hud::SetNumber(info.limitValue, db->GetLimitValue(stage, missionStep));
    const bool multiStep = db != nullptr && db->GetStepCount(stage) > 0;
    if (stage == 1 || !multiStep) {
        hud::SetPicture(info.frameImage, isTime ? pictures_.ingameMissionTimeSprite : pictures_.ingameMissionSprite);
    } else {
        hud::SetPicture(info.frameImage, pictures_.ingameMissionMultiSprite);
    }
    Show(info.adMoreTurn, !isTime);
    Show(info.adMoreTime, isTime);

    auto icon = [&](GoalSlot slot) -> const GoalSlotElements& { return info.icons[static_cast<std::size_t>(slot)]; };
    for (const GoalSlotElements& e : info.icons) Show(e.slot, false);

    if (stage > 9000) {
        for (HudObject panel : info.panels) Show(panel, false);
        Show(info.rankPanel, true);
        return;
    }
    if (stage == 1) {
        for (int i = 0; i < static_cast<int>(GoalType::End); ++i) {
            const auto type = static_cast<GoalType>(i);
            Show(info.panels[static_cast<std::size_t>(i)], type == GoalType::Star || type == GoalType::ClearAllStar);
        }
        Show(info.rankPanel, false);
        for (int j = 0; j < DataMaster::ColorCount; ++j) Show(icon(ColourSlot(j)).slot, false);
        Show(icon(GoalSlot::AllStar).slot, true);
        hud::Place(icon(GoalSlot::AllStar).slot, {0.0f, 0.0f});
        Show(info.allClearMark, false);
        Show(icon(GoalSlot::AllStar).count, true);
        hud::SetText(icon(GoalSlot::AllStar).count, "24");
        return;
    }

    Show(info.allClearMark, true);
    Show(icon(GoalSlot::AllStar).count, false);
    const GoalSet goals = db != nullptr ? db->GetGoalType(stage, missionStep) : goalTypes_;
    const bool hasStars = goals.Contains(GoalType::Star) || goals.Contains(GoalType::ClearAllStar);
    for (int i = 0; i < static_cast<int>(GoalType::End); ++i) {
        const auto type = static_cast<GoalType>(i);
        const bool on = (type == GoalType::Star || type == GoalType::ClearAllStar) ? hasStars : goals.Contains(type);
        Show(info.panels[static_cast<std::size_t>(i)], on);
    }
    Show(info.rankPanel, false);
    if (db == nullptr) return;

    std::vector<HudObject> row;
    auto count = [&](GoalSlot slot, int value) {
        const GoalSlotElements& e = icon(slot);
        Show(e.slot, true);
        hud::SetNumber(e.count, value);
        row.push_back(e.slot);
    };
    if (hasStars) {
        const auto clear = db->GetClearStarList(stage, missionStep);
        const auto goal = db->GetStarGoalList(stage, missionStep);
        bool allColours = true;
        for (int c : clear) allColours = allColours && c != 0;
        for (int j = 0; j < DataMaster::ColorCount; ++j) {
            const auto idx = static_cast<std::size_t>(j);
            const GoalSlotElements& e = icon(ColourSlot(j));
            const bool on = !allColours && (clear[idx] > 0 || goal[idx] > 0);
            Show(e.slot, on);
            if (!on) continue;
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
    if (goals.Contains(GoalType::Score)) hud::SetNumber(info.scoreCount, db->GetGoalScore(stage, missionStep));
    if (goals.Contains(GoalType::Combo)) DrawDigits(info.comboDigits, db->GetComboGoalCount(stage, missionStep));
    if (goals.Contains(GoalType::Boss)) {
        const auto letter = [](char16_t c) { return c < 128 ? static_cast<char>(c) : '0'; };
        const int index = hud::BossInfoIconIndex(letter(db->GetBossType(stage, missionStep)),
                                                 letter(db->GetSpecialBossType(stage, missionStep)));
        hud::SetPicture(icon(GoalSlot::Boss).icon, PictureAt(pictures_.goalInfoBossIconSprites, index));
        count(GoalSlot::Boss, db->GetBossCount(stage, missionStep));
    }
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
        int sum = 0;
        for (int v : db->GetUFOGoalList(stage, missionStep)) sum += v;
        count(GoalSlot::UFO, sum);
    }
    if (goals.Contains(GoalType::Over)) {
        hud::SetPicture(icon(GoalSlot::Over).icon,
                        PictureAt(pictures_.overGoalSprite, hud::OverSpriteIndex(db->GetOverCount(stage, missionStep))));
        count(GoalSlot::Over, db->GetOverGoal(stage, missionStep));
    }

    // The popup's row order differs from the panel's: drop comes before UFO and over.
    const std::vector<float> xs = hud::InfoRowX(static_cast<int>(row.size()));
    for (std::size_t i = 0; i < row.size() && i < xs.size(); ++i) hud::Place(row[i], {xs[i], 0.0f});
    // A score or combo goal with no icons beside it fills the card instead of its foot.
    for (GoalType type : {GoalType::Score, GoalType::Combo}) {
        hud::PlaceLoneGoal(info.panels[static_cast<std::size_t>(ToInt(type))], row.empty(), kLoneGoalLift, kLoneGoalScale);
    }
}

engine::Sequence UIManager::PlayMissionInfo(bool isTutorial) {
    HudObject frame = ui_.info.frame;
    HudObject moreTurn = ui_.info.moreTurnFrame;
    co_await engine::WaitGame(0.1);
    hud::Slide(frame, kInfoRest, kInfoSlide, 0.4);
    hud::Slide(moreTurn, kMoreTurnRest, kInfoSlide, 0.4);
    if (isTutorial) co_return;
    co_await engine::WaitGame(1.2);
    SlideOut(frame, kInfoRest);
    co_await engine::WaitGame(0.8);
    SlideOut(moreTurn, kMoreTurnRest);
    co_await engine::WaitGame(0.6);
    Show(frame, false);
    Show(moreTurn, false);
}

void UIManager::ShowStartUI(float delayTime) { RestartSequence("PlayStartUI", PlayStartUI(delayTime)); }

engine::Sequence UIManager::PlayStartUI(float delayTime) {
    Show(ui_.overlay.stageReady, delayTime > 0.0f);
    if (delayTime > 0.0f) Sound([](AudioManager& audio) { audio.PlayReadySE(); });
    if (delayTime > 0.0f) {
        co_await engine::WaitGame(delayTime);
    } else {
        co_await engine::NextFrame();
    }
    Sound([](AudioManager& audio) { audio.PlayStageStartSE(); });
    Show(ui_.overlay.stageReady, false);
    Show(ui_.overlay.stageGo, true);
    if (delayTime > 0.0f) Sound([](AudioManager& audio) { audio.PlayGoSE(); });
    co_await engine::WaitGame(1.0);
    Show(ui_.overlay.stageGo, false);
}

}  // namespace berrova
