// The five items through the real loop: arming, switching and disarming from the bar, when play
// refuses them, and what each does to the ball a touch uses it on, with its stock and use count.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "play/ball.h"
#include "play/play_events.h"
#include "play/play_fixture.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"

namespace berrova::testing {
namespace {

using Item = DataMaster::ItemType;
using BombType = DataMaster::BombType;
using Action = ItemReport::Action;
using Effect = ItemReport::Effect;

constexpr int kStage = 60;

// Presses go through the game master's own button handler and touches through the simulated
// finger, so the tests see the same path as play. The results are then read from three places: the
// armed mode and use counts on the game master, the stock in the profile, and the reports
// collected here.
class ItemTest : public PlayTest {
protected:
    // The listener is attached before a stage starts, so a test sees the reports from its first
    // press on, in the order they were sent.
    ItemTest() {
        scene->Find<PlayEvents>()->onItem = [this](const ItemReport& report) { reports.push_back(report); };
    }

    // A turn stage of green and yellow balls with `stock` of every item; the rainbow's one-time
    // hint is already seen unless `hintSeen` is false.
    void StartWith(int stock, bool hintSeen = true, int balls = 30) {
        // The count is written here but not cleared, so `hintSeen` false works only while the
        // preference is still unset: after an earlier start with true in the same test the hint
        // would stay seen.
        if (hintSeen) Write(*prefs, keys::TutoRainbowCount, 1);
        // The stock is set, not added to, so a second StartWith in one test begins again from
        // `stock` whatever the first part used up.
        for (int i = 0; i < DataMaster::ItemButtonCount; ++i) profile->SetItemCount(static_cast<Item>(i), stock);
        AddStage(Record(kStage, balls, {200, 200, 0, 0, 0}));
        StartStage(kStage);
    }
    void Press(Item item) {
        gm->OnClickedUseItemButton(ToInt(item));
        Steps();
    }
    // A tap on a ball: down for a step, then up.
    void Tap(const Ball* ball) {
        // A fatal assertion in a helper leaves only the helper. With a null ball the test is
        // marked failed and no touch is made, but the calling test body runs on.
        ASSERT_NE(ball, nullptr);
        Down(ball->WorldPosition());
        Up();
    }
    // Item::End stands for "nothing armed". The item type counts only while item mode is on, so a
    // type left from an earlier arming is not taken for an armed item.
    Item Armed() const { return gm->isUseItemMode ? gm->itemType : Item::End; }
    int Stock(Item item) const { return profile->ItemCount(item); }
    // The use count is kept apart from the stock, and the two can move differently: the hammer on
    // a bomb takes one from the stock and leaves this at 0.
    int Uses(Item item) const { return gm->itemUseCounts[static_cast<size_t>(ToInt(item))]; }
    // Finds a ball with no hit points left to take off, which is what the tests treat as bare.
    // Gives null when there is none, so callers check before they use it.
    Ball* First(BallType kind) const {
        for (Ball* ball : LiveBalls()) {
            if (IsLive(ball) && ball->ballType == kind && ball->hp == 0) return ball;
        }
        return nullptr;
    }
    // Unlike First this has no hit point test, so covered balls are included. The list is a
    // snapshot: tests keep the one taken before a blow to know how many balls should go.
    std::vector<Ball*> Live(BallType kind) const {
        std::vector<Ball*> out;
        for (Ball* ball : LiveBalls()) {
            if (IsLive(ball) && ball->ballType == kind) out.push_back(ball);
        }
        return out;
    }
    // Searches from the newest report back, so arming or disarming reports sent after the use do
    // not hide it. The pointer leads into `reports` and holds only until the next report is added.
    const ItemReport* LastUse() const {
        for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
            if (it->action == Action::Used) return &*it;
        }
        return nullptr;
    }

    std::vector<ItemReport> reports;
};

TEST_F(ItemTest, TheBarArmsSwitchesAndDisarms) {
    StartWith(3);
    Press(Item::Hammer);
    EXPECT_EQ(Armed(), Item::Hammer);
    Press(Item::Hammer);
    EXPECT_EQ(Armed(), Item::End) << "the armed item's button again disarms it";
    Press(Item::Hammer);
    Press(Item::Pallette);
    EXPECT_EQ(Armed(), Item::Pallette) << "another button switches";
    // Called directly and not through Press, so no step runs before the check: the disarming has
    // to happen inside the click itself.
    gm->OnClickedUseItemButton(ToInt(Item::End));
    EXPECT_EQ(Armed(), Item::End) << "the sixth slot arms nothing and disarms";
    for (int i = 0; i < DataMaster::ItemButtonCount; ++i) EXPECT_EQ(Stock(static_cast<Item>(i)), 3) << "arming costs nothing";
    // Five clicks give six reports, because the switch from hammer to palette sends two: Disarmed
    // for the old item, then Armed for the new one.
    const std::vector<Action> expected{Action::Armed, Action::Disarmed, Action::Armed, Action::Disarmed,
                                       Action::Armed, Action::Disarmed};
    std::vector<Action> seen;
    for (const ItemReport& r : reports) seen.push_back(r.action);
    EXPECT_EQ(seen, expected);
}

TEST_F(ItemTest, AnEmptyStockOffersTheRefillAndArmsNothing) {
    StartWith(0);
    Press(Item::Hammer);
    EXPECT_EQ(Armed(), Item::End);
    EXPECT_EQ(profile->SelectedItem(), Item::Hammer) << "the refill is offered for the hammer";
    ASSERT_FALSE(reports.empty());
    // The last report is checked as well as the selected item, since the selection alone would not
    // show that the press ended in an offer.
    EXPECT_EQ(reports.back().action, Action::Refill);
    EXPECT_EQ(Stock(Item::Hammer), 0);
}

TEST_F(ItemTest, PlayRefusesItemsWhileAChainIsDrawnOrTheStageIsCleared) {
    StartWith(3);
    Ball* ball = First(BallType::Green);
    ASSERT_NE(ball, nullptr);
    // The finger stays down across the press of the item button, so a chain is still open when the
    // item is asked for.
    Down(ball->WorldPosition());
    Press(Item::Hammer);
    EXPECT_EQ(Armed(), Item::End) << "refused while the finger draws a chain";
    Up();

    // The flags are set by hand and put back one at a time, so each refusal has a single cause.
    // The same press arming the hammer at the end shows that nothing else was holding it back.
    gm->isStageClear = true;
    Press(Item::Hammer);
    EXPECT_EQ(Armed(), Item::End) << "refused during the stage clear";
    gm->isStageClear = false;
    gm->isPlayable = false;
    Press(Item::Hammer);
    EXPECT_EQ(Armed(), Item::End) << "refused while play is held";
    gm->isPlayable = true;
    Press(Item::Hammer);
    EXPECT_EQ(Armed(), Item::Hammer);
    // The end of play takes an armed item back.
    gm->StartSequence(gm->GameSetReady(), "GameSetReady");
    Steps();
    EXPECT_EQ(Armed(), Item::End);
    // The armed hammer was taken back unused, so the stock is still the 3 it started with.
    EXPECT_EQ(Stock(Item::Hammer), 3);
}

TEST_F(ItemTest, TheHammerBreaksABareBallForTenPointsWithoutATurn) {
    StartWith(3);
    const std::vector<Ball*> greens = Live(BallType::Green);
    // Two balls are needed: the first takes the blow and the second is where the finger slides
    // afterwards.
    ASSERT_GE(greens.size(), 2u);
    Ball* ball = greens[0];
    // The number is saved before the blow because the ball is looked up by it afterwards; the
    // pointer is not read again once the ball is broken.
    const int num = ball->ballNum;
    const int score = Score();
    const int turns = view().TurnsLeft();
    Press(Item::Hammer);
    // The finger stays down after the blow and slides on: the press is spent and starts no chain.
    Down(ball->WorldPosition());
    Move(greens[1]->WorldPosition());
    Steps(2);
    EXPECT_TRUE(gm->checkList.empty()) << "the press that used the hammer drew a chain";
    Up();
    EXPECT_EQ(BallByNum(num), nullptr) << "the ball is broken";
    EXPECT_EQ(Score(), score + 10);
    EXPECT_EQ(view().TurnsLeft(), turns) << "an item uses no turn";
    EXPECT_EQ(Stock(Item::Hammer), 2);
    EXPECT_EQ(Uses(Item::Hammer), 1);
    EXPECT_EQ(Armed(), Item::End);
    EXPECT_EQ(CountEffects("hammer"), 1);
    ASSERT_NE(LastUse(), nullptr);
    EXPECT_EQ(LastUse()->ball, num);
    EXPECT_EQ(LastUse()->effect, Effect::Break);
    EXPECT_EQ(LastUse()->stock, 2);
}

// The hammer on each piece: one blow, no turn; covers all come off at once and the ball stays.
TEST_F(ItemTest, TheHammerOnAPieceHitsItAndUsesNoTurn) {
    struct Case {
        const char* name;
        std::function<void(Ball&, GameMaster&)> make;
        std::function<bool(const Ball&)> after;  // the piece after the blow
        Effect effect;
        int uses;  // the attempt's use count of the hammer after it
    };
    // Each `make` turns a green ball into the piece in place, and adds jelly and box to the list
    // the game keeps for them. One blow takes both jelly layers, so hp ends at 0, but only one
    // step from the others: the box goes from 2 to 1 and the UFO from 3 to 2.
    const Case cases[] = {
        {"double jelly",
         [](Ball& b, GameMaster& g) {
             b.AddCover(2);
             g.jelly.jellyList.push_back(&b);
         },
         [](const Ball& b) { return IsLive(&b) && b.IsColorBall() && b.hp == 0; }, Effect::Uncover, 1},
        {"box of two layers",
         [](Ball& b, GameMaster& g) {
             b.InitBatBoxBall(2, 0);
             g.rocks.rockList.push_back(&b);
         },
         [](const Ball& b) { return IsLive(&b) && b.ballType == BallType::Rock && b.hp == 1; }, Effect::Hit, 0},
        {"UFO of three hit points", [](Ball& b, GameMaster&) { b.InitUFO(0, 3, 0); },
         [](const Ball& b) { return IsLive(&b) && b.ballType == BallType::UFO && b.hp == 2; }, Effect::Damage, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting again must also reset the use count: the jelly case leaves it at 1, and the box
        // case after it expects 0.
        StartWith(3);
        Ball* piece = First(BallType::Green);
        ASSERT_NE(piece, nullptr);
        c.make(*piece, *gm);
        // Pinned where it already lies, after the change of kind, so that the tap meets the piece
        // at the position it is aimed at.
        Pin(piece, piece->LocalPosition());
        Steps();
        const int turns = view().TurnsLeft();
        Press(Item::Hammer);
        Tap(piece);
        RunSeconds(1.0);
        EXPECT_TRUE(c.after(*piece)) << "kind " << ToInt(piece->ballType) << ", hp " << piece->hp;
        EXPECT_EQ(view().TurnsLeft(), turns) << "an item uses no turn";
        EXPECT_EQ(Stock(Item::Hammer), 2);
        // For the box this is 0 although the stock fell from 3 to 2, so neither number can be
        // worked out from the other.
        EXPECT_EQ(Uses(Item::Hammer), c.uses);
        EXPECT_EQ(Armed(), Item::End);
        ASSERT_NE(LastUse(), nullptr);
        EXPECT_EQ(LastUse()->effect, c.effect);
    }
}

TEST_F(ItemTest, TheHammerTakesABombOffWithoutItsBlast) {
    StartWith(3);
    std::vector<BombBlasted> blasts;
    scene->Find<PlayEvents>()->onBombBlasted = [&blasts](const BombBlasted& b) { blasts.push_back(b); };
    Ball* target = First(BallType::Green);
    ASSERT_NE(target, nullptr);
    // The bomb is made 3 units from a green ball and has to settle among the others first; its
    // position is read only at the tap.
    Ball* bomb = gm->CreateBomb(target->WorldPosition() + engine::Vec2{0.0f, 3.0f}, BombType::BombL);
    ASSERT_NE(bomb, nullptr);
    Settle();
    const int bombNum = bomb->ballNum;
    const size_t balls = Live(BallType::Green).size() + Live(BallType::Yellow).size();
    RunSeconds(0.3);  // a new bomb blocks touches for a moment
    Press(Item::Hammer);
    Tap(bomb);
    RunSeconds(1.5);
    EXPECT_TRUE(blasts.empty()) << "the bomb went off";
    EXPECT_TRUE(Live(BallType::Bomb).empty()) << "the bomb is still on the field";
    // At least as many, not exactly as many: refilling is left on here, so new balls may raise the
    // count, while a blast would lower it.
    EXPECT_GE(Live(BallType::Green).size() + Live(BallType::Yellow).size(), balls) << "no ball round it burst";
    EXPECT_EQ(Stock(Item::Hammer), 2);
    EXPECT_EQ(Uses(Item::Hammer), 0) << "a bomb taken off is not counted as a use";
    ASSERT_NE(LastUse(), nullptr);
    EXPECT_EQ(LastUse()->ball, bombNum);
    EXPECT_EQ(LastUse()->effect, Effect::Defuse);
}

TEST_F(ItemTest, ARainbowOnACoveredBallStaysArmedForTheNextBareOne) {
    StartWith(3);
    std::vector<Ball*> greens = Live(BallType::Green);
    ASSERT_GE(greens.size(), 2u);
    Ball* covered = greens[0];
    covered->AddCover(1);
    Press(Item::Rainbow);
    // The refused tap costs nothing and keeps the item ready, so the second tap needs no new press
    // of the button.
    Tap(covered);
    EXPECT_EQ(Armed(), Item::Rainbow) << "a covered ball is not the rainbow's";
    EXPECT_EQ(covered->ballType, BallType::Green);
    EXPECT_EQ(Stock(Item::Rainbow), 3);
    Ball* bare = greens[1];
    Tap(bare);
    // The ball is changed in place: the same object that was green is now the link.
    EXPECT_EQ(bare->ballType, BallType::Link);
    EXPECT_EQ(Armed(), Item::End);
    EXPECT_EQ(Stock(Item::Rainbow), 2);
    EXPECT_EQ(Uses(Item::Rainbow), 1);
}

TEST_F(ItemTest, ThePaletteBreaksEveryBallOfTheColourCoveredOnesIncludedTenPointsEach) {
    StartWith(3, true, 40);
    gm->isEnableRebornBall = false;  // what it broke stays gone, so it can be counted
    std::vector<Ball*> greens = Live(BallType::Green);
    ASSERT_GE(greens.size(), 3u);
    const size_t yellows = Live(BallType::Yellow).size();
    const int score = Score();
    Press(Item::Pallette);
    Tap(greens.back());
    EXPECT_TRUE(Live(BallType::Green).empty()) << "a green ball is left";
    EXPECT_EQ(Live(BallType::Yellow).size(), yellows) << "another colour was broken";
    EXPECT_EQ(Score(), score + 10 * static_cast<int>(greens.size()));
    ASSERT_NE(LastUse(), nullptr);
    // The report lists the broken balls one by one, so its length must match the greens counted
    // before the tap.
    EXPECT_EQ(LastUse()->broken.size(), greens.size());
    EXPECT_EQ(Stock(Item::Pallette), 2);
    EXPECT_EQ(CountEffects("color_light"), 1);

    // A covered ball of the colour goes with the others: its covers first, then the ball.
    StartWith(3, true, 40);
    gm->isEnableRebornBall = false;
    greens = Live(BallType::Green);
    ASSERT_GE(greens.size(), 2u);
    greens[0]->AddCover(2);
    // The cover alone is not enough: the ball must also be in the jelly list, which the palette is
    // expected to empty again.
    gm->jelly.jellyList.push_back(greens[0]);
    const int before = Score();
    Press(Item::Pallette);
    // The tap goes to a bare ball, so the covered one is reached only through its colour.
    Tap(greens[1]);
    EXPECT_TRUE(Live(BallType::Green).empty()) << "the covered green ball is still there";
    EXPECT_TRUE(gm->jelly.jellyList.empty());
    // With 12 green balls, for example, this is 12 * 10 for the balls and 2 * 20 for the two
    // layers, 160 in all.
    EXPECT_EQ(Score(), before + 10 * static_cast<int>(greens.size()) + 2 * 20)
        << "each ball's 10 and each layer's own points";
}

TEST_F(ItemTest, TheBombItemsTurnABareBallIntoTheirBomb) {
    struct Case {
        Item item;
        BombType size;
        bool isItemBomb;
    };
    // The two items differ in more than size: only the XL bomb is marked as an item bomb.
    for (const Case c : {Case{Item::Bomb, BombType::BombXL, true}, Case{Item::BombM, BombType::BombM, false}}) {
        SCOPED_TRACE(DataMaster::ItemTypeName(c.item));
        StartWith(2);
        std::vector<Ball*> greens = Live(BallType::Green);
        ASSERT_GE(greens.size(), 2u);
        greens[0]->AddCover(1);
        Press(c.item);
        Tap(greens[0]);
        EXPECT_EQ(Armed(), c.item) << "a covered ball is not a bomb item's";
        // Still the same arming: the refused tap on the covered ball used nothing, so the stock
        // goes from 2 to 1 over both taps.
        Tap(greens[1]);
        EXPECT_EQ(greens[1]->ballType, BallType::Bomb);
        EXPECT_EQ(greens[1]->bombType, c.size);
        EXPECT_EQ(greens[1]->isItemBomb, c.isItemBomb);
        EXPECT_EQ(Stock(c.item), 1);
        EXPECT_EQ(Uses(c.item), 1);
    }
}

TEST_F(ItemTest, ATouchAnItemDoesNotTakeDisarmsIt) {
    StartWith(3);
    Ball* target = First(BallType::Green);
    ASSERT_NE(target, nullptr);
    Ball* bomb = gm->CreateBomb(target->WorldPosition() + engine::Vec2{0.0f, 3.0f}, BombType::BombS);
    ASSERT_NE(bomb, nullptr);
    Settle();
    // Without this wait the new bomb could still be blocking touches, and the touch below would
    // not test the item.
    RunSeconds(0.3);
    Press(Item::Rainbow);
    // Only the press is made before the checks, because the item must be disarmed on the way down
    // and that same touch must not go on to select the bomb.
    Down(bomb->WorldPosition());
    EXPECT_EQ(Armed(), Item::End) << "only the hammer takes a bomb";
    EXPECT_TRUE(gm->bombList.empty()) << "the touch that disarmed the rainbow selected the bomb";
    Up();
    EXPECT_EQ(bomb->ballType, BallType::Bomb);
    EXPECT_EQ(Stock(Item::Rainbow), 3);
}

TEST_F(ItemTest, TheFirstRainbowShowsItsHintAndArmsOnTheTap) {
    StartWith(2, false);
    EXPECT_TRUE(gm->isFirstTutoRainbow);
    Press(Item::Rainbow);
    // The stock is 2, so it is the hint that holds the arming back and not an empty stock.
    EXPECT_EQ(Armed(), Item::End) << "the hint comes first";
    EXPECT_TRUE(gm->IsActiveTutoFrameButton());
    EXPECT_EQ(Read(*prefs, keys::TutoRainbowCount), 1) << "the hint is remembered at once";
    gm->OnClickedTutoFrameButton();
    EXPECT_EQ(Armed(), Item::Rainbow);
    EXPECT_FALSE(gm->IsActiveTutoFrameButton());
    // The first press disarms the rainbow and the second arms it. Were the hint to come up again,
    // the second would leave nothing armed.
    Press(Item::Rainbow);
    Press(Item::Rainbow);
    EXPECT_EQ(Armed(), Item::Rainbow) << "the second time it arms at once";
    EXPECT_EQ(Stock(Item::Rainbow), 2);
}

}  // namespace
}  // namespace berrova::testing
