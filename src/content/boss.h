#pragma once
// The boss: the family's own rules. Its state and operations are the play controller's boss
// block (play/game_master.h); their bodies are in boss.cpp.
#include "definitions/data_master.h"
#include "engine/vec2.h"

namespace berrova::obstacles::boss {

// The record's boss letter: 'B' a water boss, 'C' an ice boss, anything else a normal one.
constexpr DataMaster::BossType KindOfLetter(char16_t letter) {
    if (letter == u'B') return DataMaster::BossType::Water;
    if (letter == u'C') return DataMaster::BossType::Ice;
    return DataMaster::BossType::Normal;
}

// The record's shield letter of a normal boss: 'A', 'B', 'C' yield to a small, cross and large
// bomb; any other letter, and every water or ice boss, has none.
constexpr DataMaster::BombType ShieldOfLetter(DataMaster::BossType kind, char16_t letter) {
    if (kind != DataMaster::BossType::Normal) return DataMaster::BombType::End;
    if (letter == u'A') return DataMaster::BombType::BombS;
    if (letter == u'B') return DataMaster::BombType::BombM;
    if (letter == u'C') return DataMaster::BombType::BombL;
    return DataMaster::BombType::End;
}

// Hit points a blast of each size takes from an unshielded boss; an item's bomb (End) hits as
// hard as the largest.
constexpr int BombDamage(DataMaster::BombType size) {
    switch (size) {
        case DataMaster::BombType::BombS: return 3;
        case DataMaster::BombType::BombM: return 5;
        case DataMaster::BombType::BombL: return 10;
        default: return 20;
    }
}

// A new boss waits above the field's middle and falls in.
inline constexpr engine::Vec2 kStartPosition{0.0f, 4.0f};
inline constexpr double kBombHitDelay = 0.4;
inline constexpr double kHurtSeconds = 0.5;
// The hit flashes: "Hit Boss" for a chain's hit, "Hit Boss Bomb" for a blast's, a shield's
// break and the death.
inline constexpr const char* kHitClip = "Hit Boss";
inline constexpr const char* kHitBombClip = "Hit Boss Bomb";
inline constexpr double kHitEffectSeconds = 0.3;
inline constexpr double kHitBombEffectSeconds = 0.5;
// The HP badge: its digits sit near the top of the boss, brown on the badge's cream plate.
inline constexpr float kDigitY = 0.325f;
// A water or ice boss attacks after every second chain: it turns the first free ball within this
// reach of it into a frog-covered ball or an ice block.
inline constexpr int kAttackEvery = 2;
inline constexpr float kAttackReach = 1.3125f;
inline constexpr engine::Color kDigitColour{0.3f, 0.14f, 0.04f, 1.0f};

}  // namespace berrova::obstacles::boss
