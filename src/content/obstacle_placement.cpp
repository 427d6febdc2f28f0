// GameMaster: placing each obstacle kind on the opening field. Most kinds share
// the spaced scan of obstacle_scatter.h; jelly with snow balls and reapers have
// their own rules. Every placement uses eligible balls only (live colour balls
// with no cover), so each ball carries at most one obstacle.
#include <algorithm>
#include <numeric>
#include <string>

#include "content/obstacle_scatter.h"
#include "play/ball.h"
#include "play/game_master.h"

namespace berrova {

namespace {

template <size_t N>
bool AnyLeft(const std::array<int32_t, N>& counts) {
    return std::any_of(counts.begin(), counts.end(), [](int32_t n) { return n > 0; });
}

// Lesson stages that put their first obstacle of a kind at a fixed ball.
constexpr int kUfoLessonStage = 23;
constexpr int kWebLessonStage = 26;
constexpr int kJailLessonStage = 31;

}  // namespace

bool GameMaster::IsEligibleForObstacle(const Ball* ball) {
    return ball != nullptr && !ball->IsDead() && DataMaster::IsColor(ball->BallKind()) && ball->Hp() < 1;
}

Ball* GameMaster::FindBallBySpawnNumber(int ballNum) const {
    for (Ball* ball : ballList) {
        if (ball != nullptr && ball->ballNum == ballNum) return ball;
    }
    return nullptr;
}

// Walks ballList by index; `inSector` answers for the spaced and sector passes.
static scatter::Kind FieldKind(const GameMaster::BallList& list, std::function<bool()> remaining,
                               std::function<bool(const Ball&)> inSector,
                               std::function<bool(Ball&, scatter::Pass)> place) {
    scatter::Kind kind;
    kind.remaining = std::move(remaining);
    kind.size = [&list] { return static_cast<int>(list.size()); };
    kind.isCandidate = [&list, inSector](int i, scatter::Pass pass) {
        const Ball* ball = list[static_cast<size_t>(i)];
        if (!GameMaster::IsEligibleForObstacle(ball)) return false;
        return pass == scatter::Pass::Free || inSector(*ball);
    };
    kind.place = [&list, place](int i, scatter::Pass pass) { return place(*list[static_cast<size_t>(i)], pass); };
    return kind;
}

// The same kind, with balls of spawn numbers first...last no longer candidates
// (a lesson keeps those balls free of further pieces).
static scatter::Kind SparingSpawnNumbers(const GameMaster::BallList& list, scatter::Kind kind, int first, int last) {
    kind.isCandidate = [&list, base = std::move(kind.isCandidate), first, last](int i, scatter::Pass pass) {
        const Ball* ball = list[static_cast<size_t>(i)];
        return base(i, pass) && !(ball->ballNum >= first && ball->ballNum <= last);
    };
    return kind;
}

void GameMaster::PlaceBoxes(const std::array<int32_t, 3>& counts, int typeIndex, const SectorFlags& flags) {
    std::array<int32_t, 3> left = counts;
    if (!AnyLeft(left)) return;
    const scatter::Kind kind = FieldKind(
        ballList, [&] { return AnyLeft(left); },
        [&](const Ball& ball) { return IsInConvertibleSector(ball.ballNum, flags); },
        [&](Ball& ball, scatter::Pass) {
            // Boxes with no hits left first, then one, then two.
            const auto hp = static_cast<size_t>(std::find_if(left.begin(), left.end(), [](int32_t n) { return n > 0; }) -
                                                left.begin());
            ball.InitBatBoxBall(static_cast<int>(hp), typeIndex);
            rockList.push_back(&ball);
            --left[hp];
            return true;
        });
    scatter::Place(rand, {.startMax = 18, .spacedPasses = 33}, kind);
}

void GameMaster::PlaceUFOs(int count) {
    int left = count;
    if (StageNum() == kUfoLessonStage) {
        // The lesson's UFO sits just above the ball with spawn number 8.
        if (Ball* host = FindBallBySpawnNumber(8)) {
            const auto queued = std::find(ufoEntry.begin(), ufoEntry.end(), 0);
            if (queued != ufoEntry.end()) ufoEntry.erase(queued);
            if (Ball* ufo = CreateUFOBall(0)) {
                ufo->SetLocalPosition(host->LocalPosition() + engine::Vec2{0.0f, 1.0f});
                --left;
            }
        }
    }
    const bool isLesson = StageNum() == kUfoLessonStage;
    const scatter::Kind kind = FieldKind(
        ballList, [&] { return left > 0 && !ufoEntry.empty(); },
        [&](const Ball& ball) { return IsInConvertibleSectorUFO(ball.ballNum); },
        [&](Ball& ball, scatter::Pass) {
            Ball* ufo = CreateUFOBall(ufoEntry.front());
            if (ufo == nullptr) {
                left = 0;  // the pool is empty: nothing more can be made
                return true;
            }
            ufoEntry.erase(ufoEntry.begin());
            ufo->SetLocalPosition(ball.LocalPosition());
            --left;
            return true;
        });
    // The lesson keeps the first row free of further UFOs.
    scatter::Place(rand, {}, isLesson ? SparingSpawnNumbers(ballList, kind, 1, 7) : kind);
}

void GameMaster::PlaceJellyAndSnow(std::array<int32_t, 10> jellyCounts, int snowCount) {
    int snowLeft = std::max(snowCount, 0);
    const auto snowAt = [&](const Ball& ball) {
        Ball* snow = CreateSnowBall();
        if (snow == nullptr) {
            snowLeft = 0;
            return;
        }
        snow->SetLocalPosition(ball.LocalPosition());
        --snowLeft;
    };
    // The first jelly entry with a count left whose colour is the ball's: entry
    // j covers colour j mod 5 with one layer (j < 5) or two.
    const auto coverWithJelly = [&](Ball& ball) {
        for (int j = 0; j < static_cast<int>(jellyCounts.size()); ++j) {
            if (jellyCounts[static_cast<size_t>(j)] <= 0 || j % 5 != ToInt(ball.BallKind())) continue;
            ball.AddCover(j < 5 ? 1 : 2);
            jellyList.push_back(&ball);
            --jellyCounts[static_cast<size_t>(j)];
            return true;
        }
        return false;
    };

    if (AnyLeft(jellyCounts) && snowLeft > 0) {
        const int start = rand.Next(3, 22);
        const int gap = scatter::DrawGap(rand);
        int jellyCounter = 0;
        int snowCounter = 0;
        for (int pass = 0; pass < 33 && AnyLeft(jellyCounts) && snowLeft > 0; ++pass) {
            for (int i = pass == 0 ? start : 0; i < static_cast<int>(ballList.size()); ++i) {
                Ball* ball = ballList[static_cast<size_t>(i)];
                if (!IsEligibleForObstacle(ball)) continue;
                if (AnyLeft(jellyCounts) && IsInConvertibleSectorJelly(ball->ballNum)) {
                    if (jellyCounter > gap) {
                        if (coverWithJelly(*ball)) {
                            jellyCounter = 0;
                            continue;
                        }
                    } else {
                        ++jellyCounter;
                    }
                }
                if (snowLeft > 0 && IsInConvertibleSectorSnowBall(ball->ballNum)) {
                    if (snowCounter > gap) {
                        snowAt(*ball);
                        snowCounter = 0;
                    } else {
                        ++snowCounter;
                    }
                }
            }
        }
    }
    for (const bool isSectorPass : {true, false}) {
        for (int i = 0; i < static_cast<int>(ballList.size()) && AnyLeft(jellyCounts); ++i) {
            Ball* ball = ballList[static_cast<size_t>(i)];
            if (!IsEligibleForObstacle(ball)) continue;
            if (isSectorPass && !IsInConvertibleSectorJelly(ball->ballNum)) continue;
            coverWithJelly(*ball);
        }
    }
    if (snowLeft > 0) {
        const int start = rand.Next(3, 22);
        for (int i = start; i < static_cast<int>(ballList.size()) && snowLeft > 0; ++i) {
            const Ball* ball = ballList[static_cast<size_t>(i)];
            if (IsEligibleForObstacle(ball) && IsInConvertibleSectorSnowBall(ball->ballNum)) snowAt(*ball);
        }
        for (int i = 0; i < static_cast<int>(ballList.size()) && snowLeft > 0; ++i) {
            const Ball* ball = ballList[static_cast<size_t>(i)];
            if (IsEligibleForObstacle(ball)) snowAt(*ball);
        }
    }
}

void GameMaster::PlaceFrogs(std::array<int32_t, 3> counts) {
    if (!AnyLeft(counts)) return;
    const std::array<const SectorFlags*, 3> sectors{&convertibleSectorFrog1, &convertibleSectorFrog2,
                                                    &convertibleSectorFrog3};
    const scatter::Kind kind = FieldKind(
        ballList, [&] { return AnyLeft(counts); }, [](const Ball&) { return true; },
        [&](Ball& ball, scatter::Pass pass) {
            // The first kind with frogs left whose sectors hold the ball; the
            // free pass takes kind 1, then 2, then 3.
            for (size_t k = 0; k < counts.size(); ++k) {
                if (counts[k] <= 0) continue;
                if (pass != scatter::Pass::Free && !IsInConvertibleSector(ball.ballNum, *sectors[k])) continue;
                ball.AddFrog(static_cast<int>(k) + 1, false);
                frogList.push_back(&ball);
                --counts[k];
                return true;
            }
            return false;
        });
    scatter::Place(rand, {.startMax = 22, .spacedPasses = 100}, kind);
}

void GameMaster::PlaceIce(std::array<int32_t, 3> counts) {
    if (!AnyLeft(counts)) return;
    const std::array<const SectorFlags*, 3> sectors{&convertibleSectorIce1, &convertibleSectorIce2,
                                                    &convertibleSectorIce3};
    const scatter::Kind kind = FieldKind(
        ballList, [&] { return AnyLeft(counts); }, [](const Ball&) { return true; },
        [&](Ball& ball, scatter::Pass pass) {
            for (size_t k = 0; k < counts.size(); ++k) {
                if (counts[k] <= 0) continue;
                if (pass != scatter::Pass::Free && !IsInConvertibleSector(ball.ballNum, *sectors[k])) continue;
                ball.ChangeIceBlock(static_cast<int>(k), false);
                rockList.push_back(&ball);
                iceList.push_back(&ball);
                --counts[k];
                return true;
            }
            return false;
        });
    scatter::Place(rand, {.startMax = 22, .spacedPasses = 100}, kind);
}

void GameMaster::PlaceTimeBombs(int count) {
    int left = count;
    const auto sectorOf = [this](int entry) -> const SectorFlags& {
        if (entry < 5) return convertibleSectorTimeBomb1;
        if (entry < 10) return convertibleSectorTimeBomb2;
        return convertibleSectorTimeBomb3;
    };
    const scatter::Kind kind = FieldKind(
        ballList, [&] { return left > 0 && !timeBombEntry.empty(); }, [](const Ball&) { return true; },
        [&](Ball& ball, scatter::Pass pass) {
            const int entry = timeBombEntry.front();
            // The front entry's timer kind decides where it may go.
            if (pass != scatter::Pass::Free && !IsInConvertibleSector(ball.ballNum, sectorOf(entry))) return false;
            const size_t timerKind = static_cast<size_t>(std::clamp(entry / 5, 0, 2));
            Ball* bomb = CreateTBombBall(entry, bombCountDown[timerKind]);
            if (bomb == nullptr) {
                left = 0;
                return true;
            }
            timeBombEntry.erase(timeBombEntry.begin());
            tBombList.push_back(bomb);
            bomb->SetLocalPosition(ball.LocalPosition());
            --left;
            return true;
        });
    scatter::Place(rand, {}, kind);
}

void GameMaster::MakeJailBall(Ball* ball, int jailHp) {
    int colour = lastJailColour_;
    for (int c = 0; c < static_cast<int>(jailGoalCounts.size()); ++c) {
        if (jailGoalCounts[static_cast<size_t>(c)] > 0) {
            colour = c;
            break;
        }
    }
    lastJailColour_ = colour;
    ball->InitUFO(colour, 1, GetUfoIndex());
    ball->InitJailBall(jailHp);
    SetUFOHpTarget(ball);
    ChangeUFOHpUI(ball, ball->hp);
    leftJailCountAll = std::max(leftJailCountAll - 1, 0);
    int& perColour = jailGoalCounts[static_cast<size_t>(colour)];
    perColour = std::max(perColour - 1, 0);
}

void GameMaster::PlaceJails(int count, int jailHp) {
    int left = count;
    lastJailColour_ = 0;
    const bool isLesson = StageNum() == kJailLessonStage;
    if (isLesson && left > 0) {
        if (Ball* ball = FindBallBySpawnNumber(5); IsEligibleForObstacle(ball)) {
            // The lesson's jail is always green.
            const std::array<int, 5> kept = jailGoalCounts;
            jailGoalCounts = {0, 1, 0, 0, 0};
            MakeJailBall(ball, jailHp);
            jailGoalCounts = kept;
            jailGoalCounts[1] = std::max(jailGoalCounts[1] - 1, 0);
            --left;
        }
    }
    const scatter::Kind kind = FieldKind(
        ballList, [&] { return left > 0; },
        [&](const Ball& ball) { return IsInConvertibleSectorJail(ball.ballNum); },
        [&](Ball& ball, scatter::Pass) {
            MakeJailBall(&ball, jailHp);
            --left;
            return true;
        });
    scatter::Place(rand, {}, isLesson ? SparingSpawnNumbers(ballList, kind, 2, 5) : kind);
}

void GameMaster::PlaceReapers(int count, const std::array<int32_t, 5>& lockCounts,
                              const std::array<int32_t, 5>& codes) {
    // Local positions by the last digit of a reaper code.
    static constexpr std::array<engine::Vec2, 10> kReaperPlaces{{
        {2.0f, -2.25f}, {-2.0f, -0.5f}, {-1.0f, -0.5f}, {0.0f, -0.5f}, {1.0f, -0.5f},
        {2.0f, -0.5f}, {-2.0f, -2.25f}, {-1.0f, -2.25f}, {0.0f, -2.25f}, {1.0f, -2.25f},
    }};
    // One set of marks shared by the step's reapers, overwritten in turn.
    std::array<bool, 5> marks{};
    const int reapers = std::min(count, static_cast<int>(codes.size()));
    for (int i = 0; i < reapers; ++i) {
        const int32_t code = codes[static_cast<size_t>(i)];
        const std::string text = std::to_string(code);
        if (text.size() >= marks.size()) {
            for (size_t c = 0; c < marks.size(); ++c) marks[c] = text[c] == '1';
        }
        const int digit = static_cast<int>((code < 0 ? -static_cast<int64_t>(code) : code) % 10);
        Ball* reaper = CreateReaperBall(i, marks, lockCounts[static_cast<size_t>(i)]);
        if (reaper == nullptr) continue;
        reaper->SetLocalPosition(kReaperPlaces[static_cast<size_t>(digit)]);
        reaperList.push_back(reaper);
    }
}

void GameMaster::PlaceWebs(std::array<int32_t, 2> counts) {
    if (StageNum() == kWebLessonStage && AnyLeft(counts)) {
        if (Ball* ball = FindBallBySpawnNumber(4); IsEligibleForObstacle(ball)) {
            ball->AddWeb(1);
            webList.push_back(ball);
            if (counts[0] > 0) {
                --counts[0];
            } else {
                --counts[1];
            }
        }
    }
    if (!AnyLeft(counts)) return;
    const scatter::Kind kind = FieldKind(
        ballList, [&] { return AnyLeft(counts); },
        [&](const Ball& ball) { return IsInConvertibleSectorSpiderWeb(ball.ballNum); },
        [&](Ball& ball, scatter::Pass) {
            const size_t strength = counts[0] > 0 ? 0 : 1;
            ball.AddWeb(static_cast<int>(strength) + 1);
            webList.push_back(&ball);
            --counts[strength];
            return true;
        });
    scatter::Place(rand, {}, kind);
}

}  // namespace berrova
