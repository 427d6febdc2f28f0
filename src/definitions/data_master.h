#pragma once
// The game's fixed numbers and shared enumerations. Every value here is part of
// the stage table, stored preferences or ranked stage numbers, so none may move.
#include <cstdint>

namespace berrova {

struct DataMaster {
    // Integer constants.
    static constexpr int gameFps = 60;
    static constexpr int timeCountDown = 10;
    static constexpr int turnCountDown = 5;
    static constexpr int totalBallCount = 49;
    static constexpr int bombSChain = 6;
    static constexpr int bombMChain = 8;
    static constexpr int bombLChain = 10;
    static constexpr int bombXLChain = 15;
    static constexpr int ballPoolCount = 100;
    static constexpr int bounsGoalCount = 50;         // reserved
    static constexpr int matchSuccessCount = 3;
    static constexpr int matchSuccessCountRank = 5;   // reserved
    static constexpr int maxStarCount = 3;
    static constexpr int maxHeartCount = 10;          // reserved
    static constexpr int heartRechargeTime = 1200;    // reserved
    static constexpr int heartRechargeTimeBoost = 300;  // reserved
    static constexpr int findMatchWaitTime = 7;
    static constexpr int stageCount = 2000;
    static constexpr int stageOpenCount = 1700;
    static constexpr int rockAScore = 20;
    static constexpr int rockBScore = 20;
    static constexpr int jellyScore = 20;
    static constexpr int dropScore = 200;
    static constexpr int bossScore = 500;
    static constexpr int shildAScore = 100;  // reserved
    static constexpr int shildBScore = 200;  // reserved
    static constexpr int shildCScore = 300;  // reserved
    static constexpr int item1CountMax = 5;
    static constexpr int item2CountMax = 4;
    static constexpr int item3CountMax = 4;
    static constexpr int item4CountMax = 5;
    static constexpr int item5CountMax = 5;
    static constexpr int item6CountMax = 5;  // reserved: the shuffle slot has no stock
    static constexpr int item1Value = 1000;
    static constexpr int item2Value = 1000;
    static constexpr int item3Value = 1500;
    static constexpr int item4Value = 2000;
    static constexpr int item5Value = 1200;
    static constexpr int item6Value = 3000;  // reserved
    static constexpr int continueValue = 500;
    static constexpr int ballScore = 10;
    static constexpr int ballScoreBonus = 5;         // reserved
    static constexpr int levelUpScoreBase = 1500;    // reserved
    static constexpr int levelUPScorePerLevel = 1500;  // reserved

    // Float constants, in world units of the play field (an ordinary ball is 0.775 across).
    static constexpr float shuffleValueMax = 2.0f;
    static constexpr float ballDropDelay = 1.0f;  // reserved
    static constexpr float connectDistance = 0.875f;
    static constexpr float connectDistanceCol = 1.276f;
    static constexpr float bossSize = 0.6f;
    static constexpr float ballSize = 0.775f;
    static constexpr float ballBigSize = 1.0f;
    static constexpr float ballBigColSize = 0.5f;
    static constexpr float ballBigCheckColSize = 0.6f;
    static constexpr float ballColSize = 0.4f;
    static constexpr float ballCheckColSize = 0.5f;
    static constexpr float ballSeedSize = 0.67f;

    // Each enumeration ends with End: the count of its real members and the "none" value.
    enum class BallType : int32_t {
        Yellow = 0, Green = 1, Blue = 2, Puple = 3, White = 4, End = 5,
        Bomb = 6, Boss = 7, Rock = 8, Drop = 9, Link = 10, UFO = 11, Over = 12,
        Jail = 13, Reaper = 14, TimeBomb = 15,
    };
    enum class BombType : int32_t { BombS = 0, BombM = 1, BombL = 2, BombXL = 3, End = 4 };
    enum class ItemType : int32_t { Hammer = 0, Rainbow = 1, Pallette = 2, Bomb = 3, BombM = 4, End = 5 };
    enum class KillEffectType : int32_t { Good = 0, Excellent = 1, Perfect = 2, Amazing = 3, End = 4 };
    enum class LimitType : int32_t { Time = 0, Turn = 1, End = 2 };
    enum class GoalType : int32_t {
        Star = 0, Special = 1, Score = 2, Boss = 3, Rock = 4, Jelly = 5, Drop = 6, UFO = 7,
        Over = 8, ClearAllStar = 9, Combo = 10, Frog = 11, Ice = 12, SpiderWeb = 13, Jail = 14,
        Reaper = 15, TimeBomb = 16, Bat = 17, Ghost = 18, End = 19,
    };
    enum class AdRequestType : int32_t {
        HeartCharge = 0, ContinueGame = 1, DailyBonusDouble = 2, BuyItem1 = 3, BuyItem2 = 4,
        BuyItem3 = 5, BuyItem4 = 6, BuyItem5 = 7, ChangeSkin = 8, GiftBox = 9, MoreTurn = 10, End = 11,
    };
    enum class RankGameType : int32_t {
        TurnScore = 0, TurnLink = 1, TimeScore = 2, TimeLink = 3, Combo = 4, TurnDrop = 5,
        TimeDrop = 6, End = 7,
    };
    enum class LanguageType : int32_t {
        English = 0, Korean = 1, ChineseSm = 2, ChineseTr = 3, Japanese = 4, Spanish = 5,
        Portuguese = 6, Russian = 7, Italian = 8, German = 9, French = 10, Indonesian = 11,
        Thai = 12, Arabic = 13, Vietnamese = 14, End = 15,
    };
    enum class BossType : int32_t { Normal = 0, Water = 1, Ice = 2, End = 3 };
    enum class MapType : int32_t { Normal = 0, Special1 = 1, Special2 = 2, Special3 = 3, End = 4 };

    // Ranked modes live on the reserved stage numbers 9901..9907.
    static constexpr int firstRankStage = 9901;
    static constexpr RankGameType RankTypeOfStage(int stage) {
        return (stage >= 9901 && stage <= 9907) ? static_cast<RankGameType>(stage - 9901) : RankGameType::End;
    }
    // A kind below End is a linkable colour and may index per-colour arrays.
    static constexpr bool IsColor(BallType t) { return static_cast<int32_t>(t) >= 0 && t < BallType::End; }
    static constexpr int ColorCount = static_cast<int>(BallType::End);
    // The items with a button, Hammer ... BombM, by their enumerator names (scripts and traces
    // name them so, and the item bar's buttons are "buttonItem" and the name).
    static constexpr int ItemButtonCount = static_cast<int>(ItemType::End);
    static constexpr const char* ItemTypeName(ItemType t) {
        constexpr const char* names[] = {"Hammer", "Rainbow", "Pallette", "Bomb", "BombM"};
        const int32_t i = static_cast<int32_t>(t);
        return i >= 0 && i < ItemButtonCount ? names[i] : "End";
    }
};

// Underlying value of any of the enumerations above.
template <typename E>
constexpr int32_t ToInt(E e) { return static_cast<int32_t>(e); }

// These numbers are written into stage tables, preferences and ranked stage keys: they never move.
static_assert(ToInt(DataMaster::LimitType::Time) == 0 && ToInt(DataMaster::LimitType::Turn) == 1);
static_assert(ToInt(DataMaster::GoalType::Bat) == 17 && ToInt(DataMaster::GoalType::End) == 19);
static_assert(ToInt(DataMaster::LanguageType::Vietnamese) == 14 && ToInt(DataMaster::LanguageType::End) == 15);
static_assert(ToInt(DataMaster::BallType::TimeBomb) == 15);
static_assert(ToInt(DataMaster::AdRequestType::End) == 11);

}  // namespace berrova
