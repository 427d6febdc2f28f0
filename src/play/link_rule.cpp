/*
 * Decides whether one ball may follow another in a chain. Each ball is first reduced to a
 * LinkPiece with its role and either a colour or a reaper's needs; the verdict then depends on the
 * roles of the last and the touched ball, and for some pairs on the first two balls of the chain.
 * Distance and whether the touched ball is already in the chain are not looked at here.
 */
#include "play/link_rule.h"

#include "play/ball.h"

namespace berrova {

using BallType = DataMaster::BallType;

LinkRole LinkRoleOf(const Ball& ball) {
    if (DataMaster::IsColor(ball.ballType)) return LinkRole::Colour;
    if (ball.ballType == BallType::Link) return ball.isReaperBall ? LinkRole::Reaper : LinkRole::PlainLink;
    if (ball.ballType == BallType::UFO) return LinkRole::UfoType;
    return LinkRole::Other;
}

LinkPiece LinkPieceOf(const Ball& ball) {
    LinkPiece piece;
    piece.role = LinkRoleOf(ball);
    switch (piece.role) {
        case LinkRole::Colour:
            piece.colour = ball.ballType;
            break;
        case LinkRole::UfoType:
            // A UFO-type ball without a valid colour links with nothing by colour.
            piece.colour = DataMaster::IsColor(ball.ufoType) ? ball.ufoType : BallType::End;
            break;
        case LinkRole::Reaper:
            // isJailComp is true for a lock already done, hence the negation. Index c must match
            // the colour's BallType value, because Needs indexes the array by it.
            for (size_t c = 0; c < piece.needs.size(); ++c) piece.needs[c] = !ball.isJailComp[c];
            break;
        default:
            break;
    }
    return piece;
}

// Null entries count towards length but leave a default piece of role Other, so a chain with a
// null first ball passes no colour check.
ChainStart ChainStartOf(const std::vector<Ball*>& chain) {
    ChainStart start;
    start.length = static_cast<int>(chain.size());
    if (!chain.empty() && chain[0] != nullptr) start.first = LinkPieceOf(*chain[0]);
    if (chain.size() > 1 && chain[1] != nullptr) start.second = LinkPieceOf(*chain[1]);
    return start;
}

// A reaper in first place must need c and, once there is a second ball, that must be a colour ball
// of c: after reaper and colour A, colour B fails even if needed. A chain opened by a plain link
// fails for every colour.
bool PassesChainCheck(const ChainStart& chain, BallType c) {
    if (chain.length == 0) return true;
    const LinkPiece& f = chain.first;
    if ((f.role == LinkRole::Colour || f.role == LinkRole::UfoType) && f.colour == c) return true;
    if (f.role == LinkRole::Reaper && f.Needs(c)) {
        if (chain.length == 1) return true;
        return chain.second.role == LinkRole::Colour && chain.second.colour == c;
    }
    return false;
}

bool MayFollow(const LinkPiece& last, const LinkPiece& touched, const ChainStart& chain) {
    // Without the IsColor test two balls with no colour would match as End and End.
    const bool colourMatch = DataMaster::IsColor(last.colour) && last.colour == touched.colour;
    switch (last.role) {
        case LinkRole::Colour:
            switch (touched.role) {
                case LinkRole::Colour: return colourMatch;
                case LinkRole::PlainLink: return true;
                case LinkRole::Reaper: return touched.Needs(last.colour);
                case LinkRole::UfoType: return colourMatch && PassesChainCheck(chain, last.colour);
                default: return false;
            }
        case LinkRole::PlainLink:
            // Only the role counts here, so the colour may change across a plain link.
            return touched.role != LinkRole::Reaper;
        case LinkRole::UfoType:
            switch (touched.role) {
                case LinkRole::Colour:
                case LinkRole::UfoType: return colourMatch;
                case LinkRole::PlainLink: return true;
                case LinkRole::Reaper: return touched.Needs(last.colour);
                default: return false;
            }
        case LinkRole::Reaper:
            if (touched.role == LinkRole::Colour || touched.role == LinkRole::UfoType) {
                return last.Needs(touched.colour) && PassesChainCheck(chain, touched.colour);
            }
            return false;
        case LinkRole::Other:
            // Any ball but a reaper may be followed by a plain link ball.
            return touched.role == LinkRole::PlainLink;
    }
    return false;
}

bool MayFollow(const Ball& last, const Ball& touched, const std::vector<Ball*>& chain) {
    return MayFollow(LinkPieceOf(last), LinkPieceOf(touched), ChainStartOf(chain));
}

}  // namespace berrova
