// The stage map: the open stage, and the page of slots that follows the scroll position.
#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "lobby/lobby_controllers.h"
#include "lobby/menu_manager.h"
#include "lobby/slot_stage.h"
#include "profile/preference_keys.h"
#include "profile/view_helpers.h"

namespace berrova {

namespace {

// The page formula's constants: scroll units from the top per unit of (1 - y), the offset of the
// first page change, and pages per scroll unit.
constexpr float kPageScrollUnits = 82885.0f;
constexpr float kPageOffset = 195.0f;
constexpr float kPagesPerUnit = 0.000301f;
// Stages the map jumps by: four to a row, each row 0.002 of the scroll.
constexpr float kRowScroll = 0.002f;
constexpr int kTopRows = 12;
constexpr int kBottomStages = 1988;
// Slots on a row of the map.
constexpr int kSlotsPerRow = 4;
// Pages of slots one stretch of the map's background lasts.
constexpr int kPagesPerBackground = 5;

}  // namespace

int MenuManager::PageOfScroll(float scrollY) {
    return static_cast<int>(std::trunc(((1.0f - scrollY) * kPageScrollUnits - kPageOffset) * kPagesPerUnit));
}

float MenuManager::ScrollOfStage(int index) {
    if (index <= kTopRows) return 1.0f;
    if (index > kBottomStages) return 0.0f;
    return 1.0f - std::trunc(static_cast<float>(index - 1) * 0.25f) * kRowScroll;
}

void MenuManager::UnlockLastStage() {
    const GameProgress* progress = lobby::Progress();
    const auto stars = [progress](int stage) { return progress != nullptr ? progress->GetData(stage) : 0; };
    if (stars(DataMaster::stageCount) > 0) {
        lastStage = DataMaster::stageOpenCount;
    } else {
        int open = 1;
        while (open < DataMaster::stageCount && stars(open) > 0) ++open;
        lastStage = std::min(open, DataMaster::stageOpenCount);
    }
    if (views_.map.scrollRect != nullptr) {
        if (engine::ScrollView* scroll = views_.map.scrollRect->scrollView()) scroll->scrollEnabled = true;
    }
    view::SetActive(views_.map.objFirstFocusHand, false);
    const bool rankModeOpen = lastStage > 10;
    view::SetActive(views_.map.objRankModeButton, rankModeOpen);
    const engine::Preferences* prefs = lobby::Prefs();
    const bool notSeen = prefs != nullptr && Read(*prefs, keys::RankModeFirstNoti) == 0;
    view::SetActive(views_.map.objRankModeNoti, rankModeOpen && notSeen);
}

void MenuManager::InitStageSlots() {
    UnlockLastStage();
    InitScrollSlotPos(lastStage);
}

void MenuManager::InitScrollSlotPos(int index) {
    const float y = ScrollOfStage(index);
    if (views_.map.scrollRect != nullptr) {
        if (engine::ScrollView* scroll = views_.map.scrollRect->scrollView()) {
            scroll->StopMovement();
            scroll->SetNormalizedPosition(y);
        }
    }
    scrollIndexTemp = -1;
    SetScrollSlotPos(y);
}

void MenuManager::OnScrollRectValueChanged(float value) { SetScrollSlotPos(value); }

void MenuManager::OnClickedFocusButton() { InitScrollSlotPos(lastStage); }

void MenuManager::SetScrollSlotPos(float scrollY) {
    const int page = PageOfScroll(scrollY);
    scrollIndex = page;
    if (page >= 0 && page < kPageCount && page != scrollIndexTemp) {
        MapViews& map = views_.map;
        view::SetLocalPosition(map.scrollGridGroup, {0.0f, static_cast<float>(page) * -kPageHeight + kGridTop});
        const GameProgress* progress = lobby::Progress();
        const DBManager* db = lobby::Db();
        SlotStage* ready = nullptr;
        for (std::size_t j = 0; j < map.slotStage.size(); ++j) {
            SlotStage* slot = map.slotStage[j];
            if (slot == nullptr) continue;
            slot->Init(page * kStagesPerPage + static_cast<int>(j) + 1, progress, db);
            if (slot->StageNum() == lastStage) ready = slot;
        }
        if (ready != nullptr && map.currentStepEffect != nullptr && ready->imageBackground() != nullptr) {
            map.currentStepEffect->SetActive(true);
            map.currentStepEffect->SetParent(ready->imageBackground());
            map.currentStepEffect->SetLocalPosition({});
            ready->SetReadyStage();
        } else {
            view::SetActive(map.currentStepEffect, false);
            if (ready != nullptr) ready->SetReadyStage();
        }
        if (!map.mapBackgrounds.empty()) {
            const std::size_t stretch = static_cast<std::size_t>(page / kPagesPerBackground) % map.mapBackgrounds.size();
            view::SetPicture(map.imageMapBackground, map.mapBackgrounds[stretch]);
            if (!map.mapPaths.empty()) {
                const std::string& path = map.mapPaths[stretch % map.mapPaths.size()];
                for (LobbyObject tile : map.imageMapPaths) view::SetPicture(tile, path);
            }
        }
        // Each tile of the path runs under two rows of slots; past the last stage there is none.
        for (std::size_t tile = 0; tile < map.imageMapPaths.size(); ++tile) {
            const int firstStage = page * kStagesPerPage + static_cast<int>(tile) * 2 * kSlotsPerRow + 1;
            view::SetActive(map.imageMapPaths[tile], firstStage <= DataMaster::stageCount);
        }
    }
    scrollIndexTemp = scrollIndex;
}

}  // namespace berrova
