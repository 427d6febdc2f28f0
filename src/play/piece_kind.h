#pragma once
// What a ball is as an obstacle: the name tools and traces give each kind of piece.
#include "definitions/data_master.h"

namespace berrova {

class Ball;

enum class PieceKind {
    None,      // an ordinary fruit, a bomb, a link ball or a drop ball
    Box,       // a plain box
    BatBox,
    GhostBox,
    IceBlock,
    SnowBall,
    Jelly,     // a fruit under jelly
    Web,       // a fruit in a spider web
    Frog,      // a fruit a frog sits on
    Boss,
    Shield,    // the shield over a boss
    Ufo,
    Jail,      // a UFO-kind ball with locks: a jailed fruit
    TimeBomb,  // a UFO-kind ball with a time count
    Reaper,
};

PieceKind PieceOf(const Ball& ball);
// The kind's name as traces spell it ("Box", "BatBox", ...); null for None.
const char* PieceName(PieceKind kind);

}  // namespace berrova
