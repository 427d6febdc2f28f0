// Which ball may follow which: the cases as a table over the pure rule.
#include <gtest/gtest.h>

#include <string>

#include "play/link_rule.h"

namespace berrova {
namespace {

using BallType = DataMaster::BallType;

// Only a reaper has needs, so the other helpers leave that set empty.
LinkPiece Colour(BallType c) { return {LinkRole::Colour, c, {}}; }
// Carries a colour just as a ball does; the role alone tells the two apart.
LinkPiece Ufo(BallType c) { return {LinkRole::UfoType, c, {}}; }
// BallType::End stands for "no colour" here and in the two helpers below.
LinkPiece PlainLink() { return {LinkRole::PlainLink, BallType::End, {}}; }
LinkPiece Other() { return {LinkRole::Other, BallType::End, {}}; }
// The needs are flags indexed by the colour's value, so Reaper({Y, G}) sets two of them and the
// order of the list does not matter.
LinkPiece Reaper(std::initializer_list<BallType> needs) {
    LinkPiece p{LinkRole::Reaper, BallType::End, {}};
    for (BallType c : needs) p.needs[static_cast<size_t>(c)] = true;
    return p;
}

// Holds the length and the first two pieces only. From the third piece on, the end of the chain is
// known just from the case's `last`.
ChainStart Chain(int length, LinkPiece first = {}, LinkPiece second = {}) { return {length, first, second}; }

struct Case {
    std::string name;
    LinkPiece last;
    LinkPiece touched;
    ChainStart chain;
    bool allowed;
};

// The name is part of the test's name, so it must be unique in the table and made of letters and
// digits.
class LinkRuleTable : public ::testing::TestWithParam<Case> {};

TEST_P(LinkRuleTable, Decides) {
    const Case& c = GetParam();
    EXPECT_EQ(MayFollow(c.last, c.touched, c.chain), c.allowed);
}

const BallType Y = BallType::Yellow;
const BallType G = BallType::Green;

// The length counts `last` but not the touched piece. The first pieces can refuse what `last`
// would allow: a green ball may be followed by a green UFO, but not as the third piece of a chain
// begun with yellow and a link. After a reaper and a yellow ball, a yellow UFO joins if the reaper
// needs yellow and is refused if it needs only green.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkRuleTable,
    ::testing::Values(
        Case{"SameColour", Colour(Y), Colour(Y), Chain(1, Colour(Y)), true},
        Case{"OtherColour", Colour(Y), Colour(G), Chain(2, Colour(Y), Colour(Y)), false},
        Case{"ColourToPlainLink", Colour(Y), PlainLink(), Chain(2, Colour(Y), Colour(Y)), true},
        Case{"PlainLinkToOtherColour", PlainLink(), Colour(G), Chain(3, Colour(Y), Colour(Y)), true},
        Case{"PlainLinkToPlainLink", PlainLink(), PlainLink(), Chain(1, PlainLink()), true},
        Case{"PlainLinkToReaper", PlainLink(), Reaper({Y}), Chain(1, PlainLink()), false},
        Case{"ReaperToPlainLink", Reaper({Y}), PlainLink(), Chain(1, Reaper({Y})), false},
        Case{"TwoReapers", Reaper({Y}), Reaper({Y}), Chain(1, Reaper({Y})), false},
        Case{"ColourToReaperThatNeedsIt", Colour(Y), Reaper({Y}), Chain(1, Colour(Y)), true},
        Case{"ColourToReaperThatDoesNot", Colour(G), Reaper({Y}), Chain(1, Colour(G)), false},
        Case{"ReaperToNeededColourAfterSameFirst", Reaper({Y}), Colour(Y), Chain(2, Colour(Y), Reaper({Y})), true},
        Case{"ReaperToColourItDoesNotNeed", Reaper({Y}), Colour(G), Chain(2, Colour(Y), Reaper({Y})), false},
        Case{"ReaperNeedsGreenButChainIsYellow", Reaper({Y, G}), Colour(G), Chain(2, Colour(Y), Reaper({Y, G})),
             false},
        Case{"ReaperNeedsGreenChainStartsGreen", Reaper({Y, G}), Colour(G), Chain(2, Colour(G), Reaper({Y, G})),
             true},
        Case{"ReaperFirstAlone", Reaper({G}), Colour(G), Chain(1, Reaper({G})), true},
        Case{"UfoAfterReaperFirstAndItsColourSecond", Colour(Y), Ufo(Y), Chain(2, Reaper({Y, G}), Colour(Y)), true},
        Case{"UfoAfterReaperFirstThatDoesNotNeedIt", Colour(Y), Ufo(Y), Chain(2, Reaper({G}), Colour(Y)), false},
        Case{"UfoToSameColourBall", Ufo(Y), Colour(Y), Chain(1, Ufo(Y)), true},
        Case{"UfoToOtherColourBall", Ufo(Y), Colour(G), Chain(1, Ufo(Y)), false},
        Case{"UfoToSameColourUfo", Ufo(Y), Ufo(Y), Chain(1, Ufo(Y)), true},
        Case{"ColourToUfoOfItsColour", Colour(Y), Ufo(Y), Chain(1, Colour(Y)), true},
        Case{"ColourToUfoAfterLinkChangedColour", Colour(G), Ufo(G), Chain(3, Colour(Y), PlainLink()), false},
        Case{"UfoToReaperThatNeedsIt", Ufo(Y), Reaper({Y}), Chain(1, Ufo(Y)), true},
        Case{"ReaperToUfoOfNeededColour", Reaper({Y}), Ufo(Y), Chain(2, Colour(Y), Reaper({Y})), true},
        Case{"BombNeverFollowsColour", Colour(Y), Other(), Chain(1, Colour(Y)), false},
        Case{"PlainLinkFollowsAnything", Other(), PlainLink(), Chain(1, Other()), true}),
    [](const ::testing::TestParamInfo<Case>& p) { return p.param.name; });

// A default chain has no first piece to compare with the colour, and the check must accept that
// instead of failing.
TEST(LinkRule, ChainCheckOfAnEmptyChainPasses) {
    EXPECT_TRUE(PassesChainCheck(ChainStart{}, BallType::Blue));
}

}  // namespace
}  // namespace berrova
