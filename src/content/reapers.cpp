// GameMaster: reapers: placing them on the opening field, their colour badges, their goal and
// their defeat (still to come).
#include <algorithm>
#include <string>

#include "content/reapers.h"
#include "content/ufos.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"

namespace berrova {

namespace obstacles::reapers {

void ReadMarks(int32_t code, std::array<bool, 5>& marks) {
    const std::string text = std::to_string(code);
    if (text.size() < marks.size()) return;
    for (size_t c = 0; c < marks.size(); ++c) marks[c] = text[c] == '1';
}

engine::Vec2 PlaceOfCode(int32_t code) {
    // Local positions by the last digit of the code.
    static constexpr std::array<engine::Vec2, 10> kPlaces{{
        {2.0f, -2.25f}, {-2.0f, -0.5f}, {-1.0f, -0.5f}, {0.0f, -0.5f}, {1.0f, -0.5f},
        {2.0f, -0.5f}, {-2.0f, -2.25f}, {-1.0f, -2.25f}, {0.0f, -2.25f}, {1.0f, -2.25f},
    }};
    const int digit = static_cast<int>((code < 0 ? -static_cast<int64_t>(code) : code) % 10);
    return kPlaces[static_cast<size_t>(digit)];
}

}  // namespace obstacles::reapers

void GameMaster::PlaceReapers(int count, const std::array<int32_t, 5>& lockCounts,
                              const std::array<int32_t, 5>& codes) {
    // One set of marks shared by the step's reapers, overwritten in turn.
    std::array<bool, 5> marks{};
    const int reaperCount = std::min(count, static_cast<int>(codes.size()));
    for (int i = 0; i < reaperCount; ++i) {
        const int32_t code = codes[static_cast<size_t>(i)];
        obstacles::reapers::ReadMarks(code, marks);
        Ball* reaper = CreateReaperBall(i, marks, lockCounts[static_cast<size_t>(i)]);
        if (reaper == nullptr) continue;
        reaper->SetLocalPosition(obstacles::reapers::PlaceOfCode(code));
        reapers.reaperList.push_back(reaper);
    }
}

void GameMaster::ResetReaperTargetCount() { LoadCountGoal(GoalType::Reaper); }

void GameMaster::ChangeReaperGoalCount(int value) { ChangeCountGoal(GoalType::Reaper, value); }

void GameMaster::CheckCompleteReaperGoal() { CheckCountGoal(GoalType::Reaper); }

int GameMaster::GetReaperIndex() const { return obstacles::ufos::FirstHiddenBadge(objImageJailBalls); }

void GameMaster::SetJailBallTarget(Ball* ball, const std::array<bool, 5>& /*isMarked*/) {
    if (ball == nullptr || ball->jailIndex < 0 || ball->jailIndex >= static_cast<int>(objImageJailBalls.size())) {
        return;
    }
    obstacles::ufos::ShowBadgeOn(objImageJailBalls[static_cast<size_t>(ball->jailIndex)], *ball);
}

Ball* GameMaster::CreateReaperBall(int /*reaperIndex*/, const std::array<bool, 5>& isMarked, int reaperLockCount) {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    ball->InitLink();
    ball->InitReaperBall(isMarked, reaperLockCount, GetReaperIndex(), GetUfoIndex());
    SetJailBallTarget(ball, isMarked);
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball, reaperLockCount);
    return ball;
}

// Filled in when reapers land.
void GameMaster::PlayDamageToReaper(Ball* /*ball*/, BallType /*matchType*/) {}

// Filled in when jail balls land.
void GameMaster::ClearAllJail() {}

void GameMaster::HitReaperByBlast(Ball* ball) {
    // A blast takes a lock off a reaper with more than three; the last three it attacks.
    if (ball->reaperLockCount > 3) {
        --ball->reaperLockCount;
    } else {
        PlayDamageToReaper(ball, BallType::End);
    }
}

}  // namespace berrova
