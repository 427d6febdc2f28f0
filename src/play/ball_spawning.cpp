// GameMaster: the colour mix of a stage, the random colour draw, where new balls appear, the
// replacement of burst balls and their return to the pool.
#include <algorithm>
#include <cmath>

#include "play/ball.h"
#include "play/game_master.h"
#include "play/spawn_grid.h"
#include "stage_data/db_manager.h"

namespace berrova {
namespace {

constexpr int kColourCount = DataMaster::ColorCount;
constexpr int kBaseWeight = 200;
constexpr float kFailBoost = 1.3f;
constexpr int kSpawnCounterMax = 100;
// Each new ball starts a little to one side of its column, drawn from `rand`: a ball dealt
// straight above another would stay balanced on it, and the field would set in columns
// instead of nesting. Never so far that it would start in a side wall (the walls' inner
// faces are 2.81 from the middle, a ball's solid circle 0.4 around its centre).
constexpr float kSpawnJitter = 0.2f;
constexpr float kSpawnReach = 2.4f;

// Nearest integer with halves going to the even neighbour (the default rounding mode).
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// Failures a stage needs before its heavy colours come more often.
int FailsBeforeBoost(int stage) {
    if (stage < 100) return 1;
    if (stage <= 300) return 5;
    return 10;
}

using Weights = std::array<int, kColourCount>;

// The fixed mixes of the ranked modes: Combo leaves out one colour, the others two.
Weights RankedWeights(DataMaster::RankGameType mode, engine::Random& rand) {
    Weights w{};
    if (mode == DataMaster::RankGameType::Combo) {
        const int left = rand.Next(0, 5);
        for (int c = 0; c < kColourCount; ++c) w[static_cast<std::size_t>(c)] = c == left ? 0 : kBaseWeight;
        return w;
    }
    // Three colours of five, in the order the ten tables are numbered.
    static constexpr std::array<std::array<int, 3>, 10> kTables{{
        {2, 3, 4}, {1, 3, 4}, {1, 2, 4}, {1, 2, 3}, {0, 3, 4},
        {0, 2, 4}, {0, 2, 3}, {0, 1, 4}, {0, 1, 3}, {0, 1, 2},
    }};
    for (int c : kTables[static_cast<std::size_t>(rand.Next(0, 10))]) w[static_cast<std::size_t>(c)] = kBaseWeight;
    return w;
}

}  // namespace

void GameMaster::SetBallTypePercent() {
    const int stage = StageNum();
    Weights w{};
    totalBallCount = 0;
    if (const DBManager* db = DBManager::getInstance()) {
        totalBallCount = db->GetBallCount(stage, missionStep);
        const auto perList = db->GetStarPerList(stage, missionStep);
        std::copy(perList.begin(), perList.end(), w.begin());
    }
    if (rankGameType != RankGameType::End) w = RankedWeights(rankGameType, rand);

    const int colours = static_cast<int>(std::count_if(w.begin(), w.end(), [](int v) { return v != 0; }));
    const float a = static_cast<float>(kBaseWeight * colours);
    const bool boost = failCount >= FailsBeforeBoost(stage);
    ballTypePerSum = 0;  // each mix is built from scratch, even when asked twice for one step
    for (std::size_t c = 0; c < w.size(); ++c) {
        if (w[c] > kBaseWeight && boost) w[c] = RoundHalfEven(static_cast<float>(w[c]) * kFailBoost);
        // With no colour at all nothing is owed (and nothing is divided by zero).
        ballTypeNumList[c] =
            colours == 0 ? 0
                         : RoundHalfEven((1.0f / a) * (static_cast<float>(totalBallCount) * static_cast<float>(w[c])));
        ballTypePerSum += w[c];
        ballTypePerList[c] = ballTypePerSum;
    }
}

GameMaster::BallType GameMaster::GetRandomBallType(bool isFirstSet, BallType denyType) {
    if (isDebugMode) return lastBallType;
    if (isFirstSet) {
        int best = 0;
        for (int c = 0; c < kColourCount; ++c) {
            if (ballTypeNumList[static_cast<std::size_t>(c)] > best) {
                best = ballTypeNumList[static_cast<std::size_t>(c)];
                lastBallType = static_cast<BallType>(c);
            }
        }
        return lastBallType;
    }
    // Drawn again while the denied colour comes up. A draw above the sum picks no colour and
    // repeats the last one, so the loop ends even when the denied colour is the only one.
    while (true) {
        const int r = rand.Next(1, ballTypePerSum + 51);
        int drawn = -1;
        for (int c = 0; c < kColourCount; ++c) {
            const int cumulative = ballTypePerList[static_cast<std::size_t>(c)];
            if (cumulative != 0 && cumulative >= r) {
                drawn = c;
                break;
            }
        }
        if (drawn < 0) return lastBallType;
        if (static_cast<BallType>(drawn) == denyType) continue;
        lastBallType = static_cast<BallType>(drawn);
        return lastBallType;
    }
}

void GameMaster::SetBallCreatePos(Ball* ball) {
    if (ball == nullptr) return;
    const int n = ballCreateCount;
    const engine::Vec2 place = SpawnGrid::Place(n);
    const float x = std::clamp(place.x + rand.NextFloat(-kSpawnJitter, kSpawnJitter), -kSpawnReach, kSpawnReach);
    const float y = IsLessonBlueRefill() ? place.y - 1.0f : place.y;
    TakeSpawnNumber();
    ball->SetLocalPosition({x, y});
}

int GameMaster::TakeSpawnNumber() {
    ballCreateCount = ballCreateCount + 1 > kSpawnCounterMax ? 1 : ballCreateCount + 1;
    return ballCreateCount;
}

Ball* GameMaster::CreateRandomBall(bool isFirstSet) {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    const BallType type = GetRandomBallType(isFirstSet, BallType::End);
    if (DataMaster::IsColor(type)) --ballTypeNumList[static_cast<std::size_t>(ToInt(type))];
    SetBallCreatePos(ball);
    ball->InitBall(type, ballCreateCount);
    return ball;
}

Ball* GameMaster::CreateTypeBall(BallType ballType) {
    Ball* ball = ballPool != nullptr ? ballPool->Pop() : nullptr;
    if (ball == nullptr) return nullptr;
    SetBallCreatePos(ball);
    ball->InitBall(ballType, ballCreateCount);
    return ball;
}

void GameMaster::CreateNormalBalls(int ballCount) {
    for (int i = 0; i < ballCount; ++i) ballList.push_back(CreateTypeBall(GetRandomBallType(false, BallType::End)));
}

void GameMaster::DestroyBall(Ball* ball) {
    // A ball already on its way out is neither counted nor burst again.
    if (ball == nullptr || !ball->IsActive() || ball->IsDestroying()) return;
    if (ball->IsColorBall()) ++ballTypeNumList[static_cast<std::size_t>(ToInt(ball->ballType))];
    ball->DestroyBall();
}

void GameMaster::RebornBall(Ball* ball) {
    if (ball == nullptr || !ball->IsActive() || ball->IsDestroying()) return;
    DestroyBall(ball);
    ballList.push_back(IsLessonBlueRefill() ? CreateTypeBall(BallType::Blue) : CreateRandomBall(false));
}

void GameMaster::ReturnBall(Ball* ball) {
    if (ball == nullptr) return;
    ballList.erase(std::remove(ballList.begin(), ballList.end(), ball), ballList.end());
    // Off the obstacle registers too: a pooled ball must not count down, glow or
    // be hit as the piece it was.
    ForgetBall(ball);
    if (ballPool != nullptr) ballPool->Push(ball);
    else ball->SetActive(false);
}

void GameMaster::Shuffle(std::vector<int>& list) {
    std::size_t n = list.size();
    while (n > 1) {
        const auto j = static_cast<std::size_t>(rand.Next(static_cast<int>(n)));
        --n;
        std::swap(list[j], list[n]);
    }
}

void GameMaster::Shuffle(BallList& list) {
    std::size_t n = list.size();
    while (n > 1) {
        const auto j = static_cast<std::size_t>(rand.Next(static_cast<int>(n)));
        --n;
        std::swap(list[j], list[n]);
    }
}

}  // namespace berrova
