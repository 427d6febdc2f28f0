#pragma once
// The boss: the family's own rules. Its state and operations are the play controller's boss
// block (play/game_master.h); their bodies are in boss.cpp.
#include "definitions/data_master.h"

namespace berrova::obstacles::boss {

// The record's boss letter: 'B' a water boss, 'C' an ice boss, anything else a normal one.
constexpr DataMaster::BossType KindOfLetter(char16_t letter) {
    if (letter == u'B') return DataMaster::BossType::Water;
    if (letter == u'C') return DataMaster::BossType::Ice;
    return DataMaster::BossType::Normal;
}

}  // namespace berrova::obstacles::boss
