// GameMaster: reapers: placing them on the opening field, their colour badges, their goal, the
// marks chains, blasts and the hammer take off them and their defeat.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/reapers.h"
#include "content/ufos.h"
#include "engine/scene_object.h"
#include "engine/sequence.h"
#include "play/ball.h"
#include "play/ball_pictures.h"
#include "play/game_master.h"
#include "play/hud_flights.h"
#include "play/play_outside.h"

namespace berrova {

namespace obstacles::reapers {

// Each stage code is decoded into colour marks and a place, and CreateReaperBall turns a pooled
// ball into a reaper with one badge for its marks and one for its lock count. Blasts and the
// hammer enter through StrikeReaper, which lowers the lock count to a floor and then hands over to
// PlayDamageToReaper, where each call takes one mark. When no marks remain, the same sequence runs
// the defeat, from the help mark to the goal count and the ball's removal. The state they share is
// reapers.reaperList and the badge objects, reached through each ball's jailIndex and ufoIndex.
void ReadMarks(int32_t code, std::array<bool, 5>& marks) {
    const std::string text = std::to_string(code);
    // This also keeps the indexing below in range. Leading zeros are lost in an integer, so marks
    // meant as 01010 arrive as 1010, four characters, and are not read.
    if (text.size() < marks.size()) return;
    for (size_t c = 0; c < marks.size(); ++c) marks[c] = text[c] == '1';
}

// Digits 1 to 5 run left to right along the upper row, then 6 to 9 and 0 along the lower one. In a
// five-digit code the last digit does double duty: 10101 marks the fifth colour and also picks
// place 1, at (-2, -0.5).
engine::Vec2 PlaceOfCode(int32_t code) {
    // Local positions by the last digit of the code.
    static constexpr std::array<engine::Vec2, 10> kPlaces{{
        {2.0f, -2.25f}, {-2.0f, -0.5f}, {-1.0f, -0.5f}, {0.0f, -0.5f}, {1.0f, -0.5f},
        {2.0f, -0.5f}, {-2.0f, -2.25f}, {-1.0f, -2.25f}, {0.0f, -2.25f}, {1.0f, -2.25f},
    }};
    // The value is widened to 64 bits before it is negated, because the lowest int32_t has no
    // positive counterpart. The remainder is therefore 0 to 9 and fits the table.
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
        // Without a ball from the pool this reaper is skipped, so the list receives no null from
        // here.
        if (reaper == nullptr) continue;
        reaper->SetLocalPosition(obstacles::reapers::PlaceOfCode(code));
        reapers.reaperList.push_back(reaper);
    }
}

void GameMaster::ResetReaperTargetCount() { LoadCountGoal(GoalType::Reaper); }

void GameMaster::ChangeReaperGoalCount(int value) { ChangeCountGoal(GoalType::Reaper, value); }

void GameMaster::CheckCompleteReaperGoal() { CheckCountGoal(GoalType::Reaper); }

int GameMaster::GetReaperIndex() const { return obstacles::ufos::FirstHiddenBadge(objImageJailBalls); }

namespace {

// The colour marks of a reaper's colour badge, by colour; null where the badge has none.
engine::SceneObject* MarkOf(engine::SceneObject* badge, int colour) {
    if (badge == nullptr || colour < 0 || colour >= DataMaster::ColorCount) return nullptr;
    // The mark is looked up by child name, "Mark" followed by the colour's name, so the badge's
    // children must keep that naming.
    return badge->Find(std::string("Mark") + pictures::ColourName(static_cast<DataMaster::BallType>(colour)));
}

}  // namespace

engine::SceneObject* GameMaster::ReaperBadgeOf(const Ball& ball) const {
    // The index must fit both the badge list and the colour badge limit: with eight badges in the
    // list, index 5 still yields null.
    if (ball.jailIndex < 0 || ball.jailIndex >= static_cast<int>(objImageJailBalls.size()) ||
        ball.jailIndex >= obstacles::reapers::kColourBadges) {
        return nullptr;
    }
    return objImageJailBalls[static_cast<size_t>(ball.jailIndex)];
}

void GameMaster::SetJailBallTarget(Ball* ball, const std::array<bool, 5>& isMarked) {
    if (ball == nullptr) return;
    engine::SceneObject* badge = ReaperBadgeOf(*ball);
    if (badge == nullptr) return;
    obstacles::ufos::ShowBadgeOn(badge, *ball);
    // The marks shown stand in a row centred over the reaper.
    const int shown = static_cast<int>(std::count(isMarked.begin(), isMarked.end(), true));
    int place = 0;
    for (int c = 0; c < DataMaster::ColorCount; ++c) {
        engine::SceneObject* mark = MarkOf(badge, c);
        if (mark == nullptr) continue;
        const bool on = isMarked[static_cast<size_t>(c)];
        mark->SetActive(on);
        if (!on) continue;
        // Subtracting half the row's width centres it: three marks stand at -0.2, 0 and 0.2, two
        // at -0.1 and 0.1. The height set in the scene is kept.
        mark->SetLocalPosition({(static_cast<float>(place) - static_cast<float>(shown - 1) * 0.5f) *
                                    obstacles::reapers::kMarkStep,
                                mark->localPosition().y});
        ++place;
    }
}

Ball* GameMaster::CreateReaperBall(int /*reaperIndex*/, const std::array<bool, 5>& isMarked, int reaperLockCount) {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    // A link ball without the change effect (ChangeToLinkBall(ball, false)).
    ball->ChangeBallType(BallType::Link);
    // This comes before the badge calls below, which work from the ball's own fields;
    // SetJailBallTarget finds its badge by jailIndex.
    ball->InitReaperBall(isMarked, reaperLockCount, GetReaperIndex(), GetUfoIndex());
    ball->ballNum = TakeSpawnNumber();
    SetJailBallTarget(ball, isMarked);
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball, reaperLockCount);
    return ball;
}

void GameMaster::DamageToReaper(Ball* ball, BallType matchType) { PlayDamageToReaper(ball, matchType); }

void GameMaster::PlayDamageToReaper(Ball* ball, BallType matchType) {
    if (!IsLive(ball) || !ball->isReaperBall) return;
    // The current hit cause is passed by value, so the steps keep the cause of this hit even if
    // the member changes later. BallRef lets them ask after each wait whether the ball still
    // exists.
    StartSequence(PlayDamageToReaperSteps(BallRef(ball), matchType, hitCause));
}

engine::Sequence GameMaster::PlayDamageToReaperSteps(BallRef piece, BallType matchType, HitCause cause) {
    Ball* reaper = piece.Get();
    if (!IsLive(reaper) || !reaper->isReaperBall) co_return;
    engine::SceneObject* badge = ReaperBadgeOf(*reaper);
    UIManager& ui = Hud();
    if (matchType == BallType::End) {
        // A blast or the hammer takes one of the marks still shown, at random.
        std::vector<BallType> shown;
        for (int c = 0; c < DataMaster::ColorCount; ++c) {
            const engine::SceneObject* mark = MarkOf(badge, c);
            if (mark != nullptr && mark->activeSelf()) shown.push_back(static_cast<BallType>(c));
        }
        // A reaper without a colour badge also ends here, since MarkOf gives null for each colour.
        if (shown.empty()) {
            CheckCompleteAll();
            co_return;
        }
        matchType = shown[static_cast<size_t>(rand.Next(0, static_cast<int>(shown.size())))];
    }
    {
        // The surrounding braces end this scope before the waits further down, so the cause covers
        // only this hit and its report.
        const HitCauseScope scope(*this, cause);
        reaper->RemoveReaperLock(matchType);
        // Counted after the mark is removed, so the report carries what is still left; 0 also
        // flags the hit as the defeating one.
        const int needed = static_cast<int>(std::count(reaper->isJailComp.begin(), reaper->isJailComp.end(), false));
        ReportHit(*reaper, 1, needed, needed == 0, PieceKind::None, matchType);
    }
    Sound([](AudioManager& a) { a.PlayReaperSE(); });
    if (badge != nullptr) {
        if (engine::SceneObject* mark = MarkOf(badge, ToInt(matchType))) mark->SetActive(false);
        ui.ShowReleaseEffect(matchType, reaper->WorldPosition(), rand.Next(0, 2) == 1);
    }
    if (!reaper->IsAllCompJail()) co_return;

    // Defeated: the help mark shows over it for a moment, then it flies to its goal slot.
    KillBall(reaper);
    ui.SetActiveHelpMark(true, obstacles::reapers::kHelpMarkPicture);
    for (int i = 0; i < obstacles::reapers::kHelpMarkSteps; ++i) {
        // The position is read again at each step so the mark follows a reaper that moves. If the
        // ball is gone, the mark stays where it was until the time is up.
        if (Ball* still = piece.Get()) ui.SetTargetHelpMark(still->WorldPosition());
        co_await engine::WaitGame(obstacles::reapers::kHelpMarkStepSeconds);
    }
    // Hidden before the ball is checked, so the mark does not stay on screen when the field was
    // cleared during the wait.
    ui.SetActiveHelpMark(false, 0);
    reaper = piece.Get();
    if (reaper == nullptr) co_return;  // the field was cleared meanwhile
    std::erase(reapers.reaperList, reaper);
    if (!isTutorialMission) ShowReleaseEffect_2(ui, reaper, nullptr, true, false, BombType::End, 0, false);
    // Position, type, skin and badge indexes are all read before DestroyBall gives the ball up.
    const engine::Vec2 at = reaper->WorldPosition();
    ShowSparkEffect(at.x, at.y, reaper->ballType, reaper->skinType);
    ChangeReaperGoalCount(1);
    ResetJailBallUI(reaper->jailIndex);
    ResetUFOHpUI(reaper->ufoIndex);
    DestroyBall(reaper);
    CheckCompleteAll();
}

void GameMaster::ResetJailBallUI(int index) {
    if (index < 0 || index >= static_cast<int>(objImageJailBalls.size())) return;
    engine::SceneObject* badge = objImageJailBalls[static_cast<size_t>(index)];
    if (badge == nullptr) return;
    badge->SetActive(false);
    if (objField != nullptr) badge->SetParent(objField);
}

void GameMaster::ResetAllJailBallUI() {
    for (int i = 0; i < static_cast<int>(objImageJailBalls.size()); ++i) ResetJailBallUI(i);
}

void GameMaster::ClearAllJail() {
    // The list is emptied before the loop, so nothing called from the loop can change the sequence
    // being walked.
    for (Ball* reaper : std::exchange(reapers.reaperList, {})) {
        if (reaper == nullptr || !reaper->IsActive()) continue;
        reaper->StopAllSequences();
        reaper->UnMarkBall();
        ResetJailBallUI(reaper->jailIndex);
        ResetUFOHpUI(reaper->ufoIndex);
        // A ball already waiting in the pool must not be pushed a second time, or it could be
        // handed out twice.
        if (ballPool != nullptr && ballPool->Contains(reaper) && !ballPool->IsWaiting(reaper)) ballPool->Push(reaper);
    }
}

void GameMaster::HitReaperByBlast(Ball* ball) { StrikeReaper(ball); }

void GameMaster::StrikeReaper(Ball* ball) {
    if (!IsLive(ball) || !ball->isReaperBall) return;
    // Above three locks a strike takes one lock off; from three down it takes a mark.
    if (ball->reaperLockCount <= obstacles::reapers::kStrikeLockFloor) {
        PlayDamageToReaper(ball, BallType::End);
        return;
    }
    --ball->reaperLockCount;
    // The report counts marks, not locks, so this number stays the same while locks come off; only
    // the lock badge changes.
    const int needed = static_cast<int>(std::count(ball->isJailComp.begin(), ball->isJailComp.end(), false));
    ReportHit(*ball, 1, needed, false);
    ChangeUFOHpUI(ball, ball->reaperLockCount);
    ShowUFODamage(Hud(), ball, 1);
}

}  // namespace berrova
