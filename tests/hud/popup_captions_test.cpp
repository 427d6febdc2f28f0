// What the popups read: titles and button captions in the player's language (and in no other),
// the gold a continue costs, and where the clear popup's coins fly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hud_fixture.h"
#include "play/game_master.h"
#include "services/fixed_texts.h"
#include "services/text_master.h"
#include "services/text_tables.h"

namespace berrova::testing {
namespace {

using Language = DataMaster::LanguageType;

// Compares the captions on the widgets with the text tables. Texts are written when the UI is
// initialised, so tests change language through StartIn and then read the widgets.
class PopupCaptionsTest : public HudTest {
protected:
    PopupCaptionsTest() {
        // TextMaster has to exist in the scene before getInstance is asked for it. The member
        // texts only points at it.
        scene.Emplace<TextMaster>();
        texts = TextMaster::getInstance();
    }
    std::string Text(TextCode code, Language language) const { return std::string(texts->GetText(code, language)); }
    void StartIn(Language language) {
        // The language is set first, because Init is what writes the captions.
        ui.SetLanguage(language);
        ui.Init();
    }
    // Walks the tree depth first, starting with the object itself. Visibility is not looked at, so
    // buttons that are hidden at the moment are collected as well.
    static void CollectButtons(const engine::SceneObject& object, std::vector<const engine::SceneObject*>& out) {
        if (object.button() != nullptr) out.push_back(&object);
        for (const engine::SceneObject* child : object.children()) CollectButtons(*child, out);
    }

    const TextMaster* texts = nullptr;
};

TEST_F(PopupCaptionsTest, MissionCardTitleAndOfferCaptionFollowTheLanguage) {
    // Both labels are looked up once and read in every language, so Init has to rewrite the
    // existing widgets and not replace them.
    const engine::SceneObject* title = e().info.frame->Find("textMissionInfoTitle");
    const engine::SceneObject* offer = e().info.startLimitBonusButton->Find("Label");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(offer, nullptr);
    // English comes first so that its caption is already standing when the translated ones must
    // replace it.
    for (Language language : {Language::English, Language::Japanese, Language::Arabic, Language::Korean}) {
        StartIn(language);
        EXPECT_EQ(hud::TextOf(title), Text(TextCode::Mission, language)) << ToInt(language);
        EXPECT_EQ(hud::TextOf(offer), GetFixedText(FixedText::MoreTurnAdOK, language)) << ToInt(language);
        EXPECT_FALSE(hud::TextOf(title).empty()) << ToInt(language);
        if (language != Language::English) {
            // A translated title, not the English one left behind by an earlier stage.
            EXPECT_NE(hud::TextOf(title), Text(TextCode::Mission, Language::English)) << ToInt(language);
        }
    }
}

TEST_F(PopupCaptionsTest, EveryBoundCaptionReadsItsTextInTheLanguageOfTheStage) {
    // Without this check an empty list would let the loop below pass while testing nothing.
    ASSERT_FALSE(e().labels.empty());
    // English comes last, so the captions must also change back after Arabic.
    for (Language language : {Language::Japanese, Language::Arabic, Language::English}) {
        StartIn(language);
        for (const auto& [label, code] : e().labels) {
            ASSERT_NE(label, nullptr);
            // Many captions are simply called Label, so the parent's name tells more in a failure
            // message.
            const std::string where = label->parent() != nullptr ? label->parent()->name() : label->name();
            EXPECT_EQ(hud::TextOf(label), Text(code, language)) << where << " in " << ToInt(language);
        }
    }
}

// A popup reads in one language: every caption the HUD writes has a text of the player's own
// language, never an English one left standing beside translated words.
TEST_F(PopupCaptionsTest, EveryCaptionReadsThePlayersOwnLanguage) {
    ASSERT_FALSE(e().fixedLabels.empty());
    for (int32_t lang = 0; lang < text_table::languageCount; ++lang) {
        const auto language = static_cast<Language>(lang);
        StartIn(language);
        for (const auto& [label, code] : e().labels) {
            const TextCodeInfo* info = FindTextCode(ToInt(code));
            ASSERT_NE(info, nullptr);
            // Takes the cell for this language and row straight from the table and not through
            // GetText, so a missing translation shows up as an empty cell.
            const std::string_view own = text_tables::texts[static_cast<std::size_t>(lang)][ToInt(info->row)];
            EXPECT_FALSE(own.empty()) << info->name << " on " << label->name() << " has no text in language " << lang;
            EXPECT_EQ(hud::TextOf(label), own) << label->name() << " in language " << lang;
        }
        for (const auto& [label, fixed] : e().fixedLabels) {
            // Fixed captions live in a table of their own, indexed by language and then by the
            // FixedText value, with no row lookup in between.
            const std::string_view own = text_tables::words[static_cast<std::size_t>(lang)][static_cast<std::size_t>(fixed)];
            EXPECT_FALSE(own.empty()) << FixedTextName(fixed);
            EXPECT_EQ(hud::TextOf(label), own) << label->name() << " in language " << lang;
        }
    }
    // The loops above compare widgets with the tables, so a wrong table would still agree with
    // itself. These two literal texts check the content too.
    StartIn(Language::Thai);
    EXPECT_EQ(hud::TextOf(e().popups.pauseFrame->Find("textPauseGame")), "หยุดชั่วคราว");
    EXPECT_EQ(hud::TextOf(e().popups.pauseFrame->FindPath("buttonResume/Label")), "เล่นต่อ");
}

// A caption beside its number is read first: on its left, and on its right in Arabic.
TEST_F(PopupCaptionsTest, CaptionsStandBeforeTheirNumbersInReadingOrder) {
    const engine::SceneObject* score = e().goals.panels[static_cast<std::size_t>(ToInt(DataMaster::GoalType::Score))];
    ASSERT_NE(score, nullptr);
    const std::pair<const engine::SceneObject*, const engine::SceneObject*> pairs[] = {
        {score->Find("textTargetScoreCaption"), e().goals.scoreCount},
        {e().clear.frame->Find("textClearLevelCaption"), e().clear.playLevel},
        {e().top.missionStepFrame->Find("textMissionStepCaption"), e().top.missionStepMarks[0]},
    };
    // Thai follows Arabic, so the captions have to move back to the left and not stay where Arabic
    // put them.
    for (const auto& [language, captionFirstOnTheLeft] : {std::pair{Language::English, true}, std::pair{Language::Arabic, false},
                                                         std::pair{Language::Thai, true}}) {
        StartIn(language);
        for (const auto& [caption, number] : pairs) {
            ASSERT_NE(caption, nullptr);
            ASSERT_NE(number, nullptr);
            // Comparing two booleans checks both directions at once: the caption must be left of
            // the number when the flag is true and must not be when it is false.
            EXPECT_EQ(caption->localPosition().x < number->localPosition().x, captionFirstOnTheLeft)
                << caption->name() << " in " << ToInt(language);
            EXPECT_FALSE(hud::TextOf(caption).empty()) << caption->name();
        }
    }
}

TEST_F(PopupCaptionsTest, EveryPopupButtonShowsWhatItDoes) {
    StartIn(Language::English);
    const engine::SceneObject* frames[] = {e().popups.pauseFrame,     e().popups.continueFrame, e().popups.rankContinueFrame,
                                           e().popups.gameOverFrame,  e().clear.frame,          e().popups.rankClearFrame,
                                           e().info.moreTurnFrame};
    for (const engine::SceneObject* frame : frames) {
        ASSERT_NE(frame, nullptr);
        std::vector<const engine::SceneObject*> buttons;
        CollectButtons(*frame, buttons);
        EXPECT_FALSE(buttons.empty()) << frame->name();
        for (const engine::SceneObject* button : buttons) {
            // The caption is looked for as Label and then as Price. A button with either is judged
            // by that text alone, and the checks after it are for buttons with neither.
            const engine::SceneObject* caption = button->Find("Label");
            if (caption == nullptr) caption = button->Find("Price");
            if (caption != nullptr) {
                EXPECT_FALSE(hud::TextOf(caption).empty()) << button->name();
                continue;
            }
            // A button drawn as its own icon (no plain "hud/button_" plate) shows what it does.
            const engine::Sprite* plate = button->sprite();
            // rfind with position 0 can match only at the start, so it works as a prefix test. A
            // picture such as "hud/button_x" gives 0 and needs a caption, while another name gives
            // npos and passes as an icon.
            if (plate != nullptr && !plate->picture.empty() && plate->picture.name().rfind("hud/button_", 0) != 0) continue;
            // The ad offers carry their word picture over the button instead of a text.
            bool coveredByPicture = false;
            for (const engine::SceneObject* sibling : button->parent()->children()) {
                // The word picture is a sibling of the button and not a child. It counts only if
                // it has a picture, stands at exactly the same position and has AdText in its
                // name.
                if (sibling != button && sibling->sprite() != nullptr && !sibling->sprite()->picture.empty() &&
                    sibling->localPosition() == button->localPosition() && sibling->name().find("AdText") != std::string::npos) {
                    coveredByPicture = true;
                }
            }
            EXPECT_TRUE(coveredByPicture) << button->name() << " has no caption";
        }
    }
}

TEST_F(PopupCaptionsTest, ContinueButtonsShowTheGoldTheyCost) {
    // A continue costs 500 gold on an ordinary stage and 1000 on a ranked one.
    const std::pair<const engine::SceneObject*, int> cases[] = {{e().popups.continueFrame, 500},
                                                                {e().popups.rankContinueFrame, 1000}};
    for (auto [frame, cost] : cases) {
        // The two frames name their gold button differently, so the name is chosen by comparing
        // the frame pointer.
        const engine::SceneObject* gold = frame->Find(frame == e().popups.continueFrame ? "buttonContinueGold" : "buttonRankContinueGold");
        ASSERT_NE(gold, nullptr);
        EXPECT_EQ(hud::TextOf(gold->Find("Price")), std::to_string(cost)) << frame->name();
        const engine::SceneObject* coin = gold->Find("Coin");
        ASSERT_NE(coin, nullptr);
        EXPECT_FALSE(coin->sprite()->picture.empty());
    }
}

TEST_F(PopupCaptionsTest, NewStarCoinsFlyIntoTheGiftBox) {
    const double start = scene.GetClock().gameTime;
    // One star earned and none held before makes star 0 new, and only a new star sends a coin.
    ui.ShowStageClearUI(1800, 3000, 0, 1, 0);
    const engine::Vec2 box = e().clear.starRewardBox->localPosition();
    // Read before any frame has run, while the coin is still at its starting place.
    const engine::Vec2 home = e().clear.coins[0]->localPosition();
    // Star 0 shows after 0.5 s; its coin needs 0.58 s to reach the box.
    RunSeconds(start + 1.07 - scene.GetClock().gameTime);
    ASSERT_TRUE(hud::IsShown(e().clear.coins[0]));
    const engine::Vec2 at = e().clear.coins[0]->localPosition();
    const float fromBox = std::hypot(at.x - box.x, at.y - box.y);
    const float fromHome = std::hypot(home.x - box.x, home.y - box.y);
    // Measured against the whole flight, so the check does not depend on the layout's size: at
    // least nine tenths of the distance must be behind the coin.
    EXPECT_LT(fromBox, 0.1f * fromHome);
}

}  // namespace
}  // namespace berrova::testing
