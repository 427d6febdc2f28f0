// GameMaster::CreateBalls: the opening layout of a stage step. It deals the
// step's balls in their colour order on the spawn grid (or tops up a field kept
// from the previous step), then places the obstacles in a fixed order while the
// balls fall.
#include <algorithm>

#include "content/colour_list.h"
#include "content/rocks.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "stage_data/db_manager.h"

namespace berrova {

std::vector<int> GameMaster::DrawOpeningColours(int count) {
    std::vector<int> colours;
    for (int n = 0; n < count; ++n) {
        const BallType colour = GetRandomBallType(true, BallType::End);
        if (DataMaster::IsColor(colour)) --ballTypeNumList[static_cast<size_t>(ToInt(colour))];
        colours.push_back(ToInt(colour));
    }
    return colours;
}

engine::Sequence GameMaster::CreateBalls() {
    const int stage = StageNum();
    std::vector<int> colours;
    if (const auto fixed = colour_list::FixedColours(stage)) {
        for (char digit : *fixed) colours.push_back(digit - '0');
        // Dealt without a draw; its last colour stands for the draw's, as the colour a refill
        // repeats when its draw picks none (the reset's Yellow may not be in this stage's mix).
        if (!colours.empty()) lastBallType = static_cast<BallType>(colours.back());
        co_await engine::WaitGame(0.05);
    } else {
        colours = DrawOpeningColours(totalBallCount);
        co_await engine::WaitGame(0.05);
        Shuffle(colours);
        co_await engine::WaitGame(0.05);
        Shuffle(colours);
    }
    co_await engine::WaitGame(0.05);

    // The all-clear lesson deals its opening again at every step.
    if (missionStep == 0 || isTutoAllClear) {
        for (int colour : colours) {
            if (Ball* ball = CreateTypeBall(static_cast<BallType>(colour))) ballList.push_back(ball);
        }
    }

    const DBManager* db = DBManager::getInstance();
    const StageInfo info = db != nullptr ? db->GetStageInfo(stage, missionStep) : StageInfo{};
    for (size_t k = 0; k < timeBombs.bombCountDown.size(); ++k) timeBombs.bombCountDown[k] = info.timeBombHps[k];
    const int ufoTotal = ufos.leftUFOMax;
    const int ufoStart = info.ufoStart == 0 ? ufoTotal : std::min(info.ufoStart, ufoTotal);
    const int timeBombQueued = static_cast<int>(timeBombs.timeBombEntry.size());
    const int timeBombStart =
        info.timeBombStart == 0 ? timeBombQueued : std::min(info.timeBombStart, timeBombQueued);

    PlaceBoxes(info.rockCounts, obstacles::rocks::kRockBox, rocks.convertibleSectorBatBox);
    PlaceBoxes(info.batCounts, obstacles::rocks::kBatBox, rocks.convertibleSectorBat);
    PlaceBoxes(info.ghostCounts, obstacles::rocks::kGhostBox, rocks.convertibleSectorGhost);

    // Later steps keep the old field: top it up from the colour list.
    size_t next = ballList.size();
    while (static_cast<int>(ballList.size()) < totalBallCount && !colours.empty()) {
        const int colour = next < colours.size() ? colours[next] : colours.back();
        Ball* ball = CreateTypeBall(static_cast<BallType>(colour));
        if (ball == nullptr) break;  // the pool ran dry
        ballList.push_back(ball);
        ++next;
    }

    co_await engine::WaitGame(0.25);
    PlaceUFOs(ufoStart);
    PlaceJellyAndSnow(info.jellyCounts, info.snowBallCount);
    PlaceFrogs(info.frogCounts);
    PlaceIce(info.iceCounts);
    PlaceTimeBombs(timeBombStart);
    const int jailStart = db != nullptr ? db->GetJailStartCount(stage, missionStep) : 0;
    PlaceJails(jailStart, info.jailHp);

    co_await engine::WaitGame(2.5);
    PlaceReapers(info.reaperCount, info.reaperLockCounts, info.reaperTypes);
    PlaceWebs(info.webCounts);
}

}  // namespace berrova
