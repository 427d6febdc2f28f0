/*
 * Sorts a ball into one obstacle kind from its type, flags and counters, and spells that kind for
 * traces. The checks run in a fixed order and the first match wins, so a ball carrying several
 * marks still gets a single kind.
 */
#include "play/piece_kind.h"

#include "play/ball.h"

namespace berrova {

PieceKind PieceOf(const Ball& ball) {
    using BallType = DataMaster::BallType;
    switch (ball.ballType) {
        case BallType::Rock:
            if (ball.isSnowBall) return PieceKind::SnowBall;
            if (ball.isIceBall) return PieceKind::IceBlock;
            if (ball.isBatBox) return PieceKind::BatBox;
            if (ball.isGhostBox) return PieceKind::GhostBox;
            return PieceKind::Box;
        case BallType::Boss: return PieceKind::Boss;
        case BallType::UFO:
            // Locks are tested before the time count, so a ball with lockCount 2 and timeCount 5
            // is a Jail.
            if (ball.lockCount > 0) return PieceKind::Jail;
            if (ball.timeCount > 0) return PieceKind::TimeBomb;
            return PieceKind::Ufo;
        case BallType::Link: return ball.isReaperBall ? PieceKind::Reaper : PieceKind::None;
        default: break;
    }
    // Covers and hp matter only on colour balls. A frog outranks a web, and a web outranks jelly.
    if (!ball.IsColorBall()) return PieceKind::None;
    if (ball.isCoverFrog) return PieceKind::Frog;
    if (ball.isCoverWeb) return PieceKind::Web;
    return ball.hp > 0 ? PieceKind::Jelly : PieceKind::None;
}

const char* PieceName(PieceKind kind) {
    switch (kind) {
        case PieceKind::None: return nullptr;
        case PieceKind::Box: return "Box";
        case PieceKind::BatBox: return "BatBox";
        case PieceKind::GhostBox: return "GhostBox";
        case PieceKind::IceBlock: return "IceBlock";
        case PieceKind::SnowBall: return "SnowBall";
        case PieceKind::Jelly: return "Jelly";
        case PieceKind::Web: return "Web";
        case PieceKind::Frog: return "Frog";
        case PieceKind::Boss: return "Boss";
        // PieceOf has no path to Shield, so this name appears only when a caller passes the kind
        // itself.
        case PieceKind::Shield: return "Shield";
        case PieceKind::Ufo: return "UFO";
        case PieceKind::Jail: return "Jail";
        case PieceKind::TimeBomb: return "TimeBomb";
        case PieceKind::Reaper: return "Reaper";
    }
    return nullptr;
}

}  // namespace berrova
