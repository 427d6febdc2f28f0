// GameMaster: the pieces the opening layout adds to the field (UFOs, time bombs,
// snow balls, reapers) and the badges that show their counts and colours.
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"

namespace berrova {

namespace {

// Null slots are passed over. The answer is also 0 when no badge is hidden or the list is empty,
// so the result alone does not tell whether a badge is free.
int FirstHidden(const std::vector<engine::SceneObject*>& badges) {
    for (size_t i = 0; i < badges.size(); ++i) {
        if (badges[i] != nullptr && !badges[i]->activeSelf()) return static_cast<int>(i);
    }
    return 0;
}

// Position and rotation are reset after the parent is set, because they are local values and must
// be relative to the new ball.
void ShowBadgeOn(engine::SceneObject* badge, Ball& ball) {
    if (badge == nullptr) return;
    badge->SetParent(&ball.object());
    badge->SetLocalPosition({});
    badge->SetLocalRotation(0.0f);
    badge->SetActive(true);
}

}  // namespace

int GameMaster::GetUfoIndex() const { return FirstHidden(objImageUFOHps); }

int GameMaster::GetReaperIndex() const { return FirstHidden(objImageJailBalls); }

void GameMaster::SetUFOHpTarget(Ball* ball) {
    // An index outside the list means the ball has no badge to show, so nothing happens.
    if (ball == nullptr || ball->ufoIndex < 0 || ball->ufoIndex >= static_cast<int>(objImageUFOHps.size())) return;
    ShowBadgeOn(objImageUFOHps[static_cast<size_t>(ball->ufoIndex)], *ball);
}

void GameMaster::SetJailBallTarget(Ball* ball, const std::array<bool, 5>& /*isMarked*/) {
    if (ball == nullptr || ball->jailIndex < 0 || ball->jailIndex >= static_cast<int>(objImageJailBalls.size())) {
        return;
    }
    ShowBadgeOn(objImageJailBalls[static_cast<size_t>(ball->jailIndex)], *ball);
}

Ball* GameMaster::CreateUFOBall(int typeIndex) {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    // The index only names a hidden badge and does not reserve it; the badge counts as taken once
    // SetUFOHpTarget shows it. Another lookup before that would give the same index.
    const int badge = GetUfoIndex();
    ball->InitUFO(typeIndex, ufoHpMax, badge);
    // Above the field, spread by badge so that UFOs made together do not overlap.
    static constexpr float kColumns[5] = {0.0f, -1.0f, 1.0f, -2.0f, 2.0f};
    // Badge 7 gives 7 % 5 = 2 and so column 1.0; badges five apart share a column.
    ball->SetLocalPosition({kColumns[badge % 5], 6.0f});
    ballList.push_back(ball);
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball, ball->hp);
    --leftUFOCountAll;
    return ball;
}

Ball* GameMaster::CreateTBombBall(int typeIndex, int timeCount) {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    // Wraps any index into 0 ... 4, negative ones included: 7 becomes 2, and -1 becomes (-1 + 5) %
    // 5 = 4.
    const int colour = ((typeIndex % 5) + 5) % 5;
    // A time bomb is first set up as a UFO with a count of 1, which gives it a badge from the UFO
    // list; that badge then shows the countdown.
    ball->InitUFO(colour, 1, GetUfoIndex());
    ball->InitTimeBombBall(colour, timeCount);
    ballList.push_back(ball);
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball, timeCount);
    --leftTimeBombCountAll;
    return ball;
}

Ball* GameMaster::CreateSnowBall() {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    ball->InitSnowBall();
    // A snow ball is entered in both lists, so code that walks the rocks meets it as well as code
    // that walks the whole field.
    rockList.push_back(ball);
    ballList.push_back(ball);
    return ball;
}

// A reaper uses one badge from each list: the jail badge, and the UFO badge that shows its lock
// count. Unlike the other creators here, this one leaves ballList alone and just returns the ball.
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

}  // namespace berrova
