#pragma once
// Observers of what happens in play, for tools that watch a stage run (the headless runner, bots,
// tests). The play controller reports through the PlayEvents controller of its scene when one has
// been added; without one the reports cost nothing. Observers only read: they must not change the
// field from inside a report.
#include <functional>
#include <vector>

#include "definitions/data_master.h"
#include "engine/scene.h"
#include "engine/vec2.h"
#include "play/piece_kind.h"

namespace berrova {

// A released chain that was resolved. Reported at the end of MatchCheck.
struct ChainResolved {
    std::vector<int> balls;  // spawn numbers (ballNum) of the chain, in link order
    DataMaster::BallType kind = DataMaster::BallType::End;  // the chain colour (matchType)
    int score = 0;           // the chain score added (GetBallsScore of matchDamageCount)
    int matchCheckCount = 0;
    int matchDamageCount = 0;
    DataMaster::BombType bomb = DataMaster::BombType::End;           // the bomb made, End for none
    DataMaster::KillEffectType grade = DataMaster::KillEffectType::End;  // End below a Good chain
};

// One bomb set off. Reported at the end of the blast of its area.
struct BombBlasted {
    int ball = 0;  // spawn number of the bomb ball
    DataMaster::BombType type = DataMaster::BombType::End;
    std::vector<int> hit;  // spawn numbers of the balls in the area, in area order
    int score = 0;         // the blast score added (0 while a lesson holds control)
};

// What a hit on an obstacle came from.
enum class HitCause { Chain, Bomb, Item };
inline const char* HitCauseName(HitCause cause) {
    switch (cause) {
        case HitCause::Chain: return "chain";
        case HitCause::Bomb: return "bomb";
        case HitCause::Item: return "item";
    }
    return "item";
}

// One hit on an obstacle, reported as it is dealt; `broken` when it was the piece's last (the
// piece breaks, is freed, dies or is defeated).
struct PieceHit {
    int ball = 0;  // spawn number (ballNum) of the piece
    PieceKind piece = PieceKind::None;
    HitCause cause = HitCause::Item;
    int damage = 1;  // hit points or layers the hit took (a boss hit by a bomb: 3 to 20)
    int left = 0;    // layers or hit points left after the hit (a boss: bossHp, at most 0 when it died; a reaper:
                     // the colours it still needs)
    bool broken = false;
    int locks = -1;  // a jailed ball's or a reaper's lock count after the hit; -1 for other pieces
    DataMaster::BallType colour = DataMaster::BallType::End;  // the mark a hit took off a reaper; End for none
};

// What an obstacle does besides taking hits: spreads onto a ball, pins one, sets one free, counts
// down, is defused or explodes. Reported as it happens.
enum class PieceChangeKind {
    Spread,     // `ball` now carries the piece (a frog, an ice block); `from` is where it came from
    Pin,        // a web pins `ball` in place
    Free,       // `ball` is free of its web or jail; `as` is the fruit now at its place
    Countdown,  // a time bomb's count went down to `left`
    Defuse,     // a time bomb was destroyed before it reached zero
    Explode,    // a time bomb reached zero
};
inline const char* PieceChangeName(PieceChangeKind kind) {
    switch (kind) {
        case PieceChangeKind::Spread: return "spread";
        case PieceChangeKind::Pin: return "pin";
        case PieceChangeKind::Free: return "free";
        case PieceChangeKind::Countdown: return "countdown";
        case PieceChangeKind::Defuse: return "defuse";
        case PieceChangeKind::Explode: return "explode";
    }
    return "spread";
}

struct PieceChange {
    PieceChangeKind change = PieceChangeKind::Spread;
    int ball = 0;  // spawn number of the ball that changed
    PieceKind piece = PieceKind::None;
    int from = 0;  // Spread: spawn number of the frog, ice block, snow ball or boss it came from
    int as = 0;    // Free: spawn number of the fruit at its place (the same ball for a web)
    int left = 0;  // Countdown: turns or seconds left
};

// A drop ball brought out at the bottom of the field. Reported once its goal count has changed.
struct DropBroughtOut {
    engine::Vec2 position;  // where it touched the sensor, in field units
    int left = 0;           // drop balls the step's goal still asks for
};

// What an item button or an armed item did. Reported when it happened.
struct ItemReport {
    enum class Action {
        Armed,     // the button armed the item
        Disarmed,  // pressed again, another item chosen, a touch it does not take, the end of play
        Refill,    // the stock was empty: the refill popup opened instead
        Hint,      // the first rainbow ever: its hint shows before the item is armed
        Used,      // a touch used it on a ball
    };
    // What a use did to the touched ball.
    enum class Effect { None, Break, Uncover, Damage, Defuse, Hit, Link, Sweep, Bomb };
    DataMaster::ItemType item = DataMaster::ItemType::End;
    Action action = Action::Armed;
    int ball = 0;  // Used: the spawn number of the touched ball
    // Used: what the ball was, Jail, Reaper and TimeBomb named as such (they are UFO and link
    // balls changed in place).
    DataMaster::BallType target = DataMaster::BallType::End;
    Effect effect = Effect::None;
    std::vector<int> broken;  // Used: spawn numbers of the balls it broke, in order
    int stock = 0;            // the item's stock after it (the profile's)
};

struct PlayEvents {
    std::function<void(const ChainResolved&)> onChainResolved;
    std::function<void(const BombBlasted&)> onBombBlasted;
    std::function<void(const PieceHit&)> onPieceHit;
    std::function<void(const PieceChange&)> onPieceChange;
    std::function<void(const DropBroughtOut&)> onDropBroughtOut;
    std::function<void(const ItemReport&)> onItem;
};

// The reporting side, for the play controller: does nothing when the scene has no PlayEvents.
inline void ReportChainResolved(const engine::Scene& scene, const ChainResolved& event) {
    if (const PlayEvents* events = scene.Find<PlayEvents>(); events && events->onChainResolved) {
        events->onChainResolved(event);
    }
}

inline void ReportPieceHit(const engine::Scene& scene, const PieceHit& event) {
    if (const PlayEvents* events = scene.Find<PlayEvents>(); events && events->onPieceHit) events->onPieceHit(event);
}

inline void ReportPieceChange(const engine::Scene& scene, const PieceChange& event) {
    if (const PlayEvents* events = scene.Find<PlayEvents>(); events && events->onPieceChange) events->onPieceChange(event);
}

inline void ReportBombBlasted(const engine::Scene& scene, const BombBlasted& event) {
    if (const PlayEvents* events = scene.Find<PlayEvents>(); events && events->onBombBlasted) {
        events->onBombBlasted(event);
    }
}

inline void ReportDropBroughtOut(const engine::Scene& scene, const DropBroughtOut& event) {
    if (const PlayEvents* events = scene.Find<PlayEvents>(); events && events->onDropBroughtOut) {
        events->onDropBroughtOut(event);
    }
}

inline void ReportItem(const engine::Scene& scene, const ItemReport& event) {
    if (const PlayEvents* events = scene.Find<PlayEvents>(); events && events->onItem) events->onItem(event);
}

}  // namespace berrova
