#pragma once
// Which ball may follow which in a chain. The one definition used by touch
// linking, the group search, hints and the stuck-field check.
//
// A ball's linking colour: a colour ball has its own colour, a UFO-type ball
// (UFO, jail ball, time bomb) its ufoType, link balls have none. A reaper needs
// a colour while that colour's lock is still open (isJailComp false).
#include <array>
#include <cstddef>
#include <vector>

#include "definitions/data_master.h"

namespace berrova {

class Ball;

enum class LinkRole {
    Colour,     // one of the five fruit colours
    PlainLink,  // a link (rainbow) ball that is not a reaper
    Reaper,     // a link ball that is a reaper
    UfoType,    // UFO, jail ball or time bomb, linking by its ufoType
    Other,      // bombs, the boss, rocks and boxes, drop balls: never link
};

// What the rule needs to know of one ball.
struct LinkPiece {
    LinkRole role = LinkRole::Other;
    DataMaster::BallType colour = DataMaster::BallType::End;  // End when none
    std::array<bool, 5> needs{};  // reapers: the colours still needed

    bool Needs(DataMaster::BallType c) const {
        return DataMaster::IsColor(c) && needs[static_cast<std::size_t>(c)];
    }
};

// The start of the chain being drawn: its length and its first two balls.
struct ChainStart {
    int length = 0;
    LinkPiece first;
    LinkPiece second;
};

LinkRole LinkRoleOf(const Ball& ball);
LinkPiece LinkPieceOf(const Ball& ball);
ChainStart ChainStartOf(const std::vector<Ball*>& chain);

// Keeps a chain on one colour around a reaper or a UFO-type ball.
bool PassesChainCheck(const ChainStart& chain, DataMaster::BallType c);

// Whether `touched` may follow `last`, the chain's end, in `chain`.
bool MayFollow(const LinkPiece& last, const LinkPiece& touched, const ChainStart& chain);
bool MayFollow(const Ball& last, const Ball& touched, const std::vector<Ball*>& chain);

}  // namespace berrova
