/*
 * Pins which text the player sees for a text code and a language value, including values that
 * match no known language. The tests work at three levels: GetText on the shipped texts, LookUp on
 * a small table built by a fixture, and the raw columns in text_tables, where a missing
 * translation is still visible as an empty cell. Most loops run over textCodeTable, whose row and
 * shape fields say whose texts a code shows and which languages translate it. The HUD's fixed
 * words, kept in a table of their own, get the same treatment, and a last test ties the global
 * TextMaster to the life of its scene.
 */
#include "services/text_master.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "services/fixed_texts.h"
#include "services/text_tables.h"

namespace berrova {
namespace {

using LanguageType = DataMaster::LanguageType;

// Lets a case pass numbers that have no enumerator, such as -1 or 15.
constexpr LanguageType Lang(int32_t value) { return static_cast<LanguageType>(value); }
constexpr TextCode Code(int32_t value) { return static_cast<TextCode>(value); }

std::string LanguageName(int32_t lang) { return std::string(text_table::ColumnName(lang)); }

// Languages and language values outside the known ones, as the profile might hold them.
const std::vector<int32_t> everyLanguageAndStrays = [] {
    // The known languages run from 0 to 14, so -1 and 15 are the nearest values outside them; the
    // two limits catch arithmetic on the value before its range is tested.
    std::vector<int32_t> values{-1, 15, 16, 1000, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::max()};
    for (int32_t lang = 0; lang < text_table::languageCount; ++lang) values.push_back(lang);
    return values;
}();

// The language is a plain number so that a case can hold a stray value, which Lang casts at the
// call.
struct TextCase {
    TextCode code;
    int32_t lang;
    std::string_view expected;
};

TEST(TextMasterGetText, ReturnsTheWrittenTextsAndFallbacks) {
    // Two kinds of fallback meet here. A code with a text per language has a separate text for
    // unknown languages, so Tip reads "Tips" in English but "Tip" for a stray value. The other
    // codes give a stray value the English text itself. Code numbers without a text, whether
    // retired, negative or past the end, must give an empty text and not read outside the table.
    const std::vector<TextCase> cases{
        // Codes with a text per language read a separate English text for unknown languages.
        {TextCode::NetworkError, 0, "Cannot reload data right now."},
        {TextCode::NetworkError, 15, "Not connected to the network."},
        {TextCode::NetworkError, -1, "Not connected to the network."},
        {TextCode::Tip, 0, "Tips"},
        {TextCode::Tip, std::numeric_limits<int32_t>::min(), "Tip"},
        {TextCode::ItemBomb, 15, "Magic Marble"},
        {TextCode::TutorialTitle2, 15, "Match to clear missions in Berrova!"},
        // Translated codes read English for English and for every unknown language.
        {TextCode::AllClear, 0, "Congratulations! You cleared all stages!"},
        {TextCode::AllClear, 15, "Congratulations! You cleared all stages!"},
        {TextCode::AllClear, -7, "Congratulations! You cleared all stages!"},
        // Korean-and-Japanese-only codes read English in every other language.
        {TextCode::Login, ToInt(LanguageType::Spanish), "Login"},
        {TextCode::Login, ToInt(LanguageType::ChineseSm), "Login"},
        {TextCode::Logout, -1, "Logout"},
        // The captions of the stage popups read in the player's language, in one casing per row.
        {TextCode::Resume, 15, "Resume"},
        {TextCode::Restart, ToInt(LanguageType::Thai), "เริ่มใหม่"},
        {TextCode::Level, ToInt(LanguageType::Russian), "Уровень"},
        {TextCode::Coin, ToInt(LanguageType::Arabic), "العملات"},
        {TextCode::SkinOK, -1, "Are you sure?"},
        // The table keeps line breaks, odd spacing and typographic marks as written.
        {TextCode::TimeMode, 0, "Clear in under 60 sec\nHurry up!"},
        {TextCode::Tutorial14, 0, "A Magic Marble reduces the number by 3. "},
        {TextCode::Tutorial19, 0, "Ice spreads every turn. "},
        {TextCode::Tutorial25, 0, "You can\u2019t attack until the ice is gone."},
        {TextCode::ReviewPopupText, 0, "Leave us a review,it helps the developers make the game better!"},
        {TextCode::Language, 0, "English"},
        // Codes sharing another code's texts.
        {TextCode::SelectReplaceBall, 0, "Select a target."},
        {TextCode::Confirm, 0, "Confirm"},
        {TextCode::RankModeDesc4, 0, "Challenge the highest link!"},
        // No text at all.
        {TextCode::Thanks, 0, ""},
        {TextCode::Thanks, ToInt(LanguageType::Korean), ""},
        {TextCode::Thanks, 15, ""},
        {Code(3), 0, ""},  // a retired number
        {Code(143), ToInt(LanguageType::German), "Bist du sicher?"},  // SkinOK, the last code
        {Code(144), 0, ""},
        {Code(144), ToInt(LanguageType::German), ""},
        {Code(textCodeEnd), 0, ""},
        {Code(1000), ToInt(LanguageType::Japanese), ""},
        {Code(-1), 0, ""},
        {Code(std::numeric_limits<int32_t>::min()), 0, ""},
    };
    // GetText needs no scene, so a plain local object will do.
    const TextMaster texts;
    for (const TextCase& c : cases) {
        // The raw numbers are part of the trace because values such as Code(1000) have no
        // enumerator to tell them apart by.
        SCOPED_TRACE(std::string(TextCodeName(c.code)) + " code " + std::to_string(ToInt(c.code)) +
                     ", language " + std::to_string(c.lang));
        EXPECT_EQ(texts.GetText(c.code, Lang(c.lang)), c.expected);
    }
}

TEST(TextMasterGetText, KoreanJapaneseOnlyCodesAreTranslatedForThoseTwoOnly) {
    const TextMaster texts;
    for (const TextCodeInfo& info : textCodeTable) {
        if (info.shape != TextRowShape::KoreanJapanese) continue;
        SCOPED_TRACE(std::string(info.name));
        const std::string_view english = texts.GetText(info.code, LanguageType::English);
        // Korean and Japanese must differ from English, so a missing text that falls back and an
        // English text copied into the column both fail here.
        EXPECT_NE(texts.GetText(info.code, LanguageType::Korean), english);
        EXPECT_NE(texts.GetText(info.code, LanguageType::Japanese), english);
        for (int32_t lang : everyLanguageAndStrays) {
            // The two translated languages were compared above; the remaining languages and all
            // strays must read exactly the English text.
            if (lang == ToInt(LanguageType::Korean) || lang == ToInt(LanguageType::Japanese)) continue;
            EXPECT_EQ(texts.GetText(info.code, Lang(lang)), english) << "language " << lang;
        }
    }
}

TEST(TextMasterGetText, TranslatedLanguagesReadTheirOwnText) {
    const TextMaster texts;
    // Login is translated for Korean and Japanese alone, so Spanish reads English here, while Play
    // on the next line has a Spanish text.
    EXPECT_EQ(texts.GetText(TextCode::Login, LanguageType::Spanish), "Login");
    EXPECT_NE(texts.GetText(TextCode::Play, LanguageType::Spanish), texts.GetText(TextCode::Play, LanguageType::English));
    // A code with a text per language reads the language's own text, not the fallback one.
    EXPECT_NE(texts.GetText(TextCode::Tip, LanguageType::Russian), texts.GetText(TextCode::Tip, LanguageType::English));
    // Tip has two English versions, one for English and one for unknown languages, so a Russian
    // text that fell back to either must be caught by its own comparison.
    EXPECT_NE(texts.GetText(TextCode::Tip, LanguageType::Russian), texts.GetText(TextCode::Tip, Lang(15)));
}

TEST(TextMasterGetText, SharedCodesShowTheirOwnersTextInEveryLanguage) {
    const TextMaster texts;
    for (const TextCodeInfo& info : textCodeTable) {
        // The row field names the code whose texts are shown. A code that is its own row would
        // just be compared with itself, so it is skipped.
        if (info.row == info.code) continue;
        for (int32_t lang : everyLanguageAndStrays) {
            EXPECT_EQ(texts.GetText(info.code, Lang(lang)), texts.GetText(info.row, Lang(lang)))
                << info.name << ", language " << lang;
        }
    }
}

TEST(TextMasterGetText, EveryCodeButThanksHasATextInEveryLanguageValue) {
    const TextMaster texts;
    for (const TextCodeInfo& info : textCodeTable) {
        for (int32_t lang : everyLanguageAndStrays) {
            const std::string_view text = texts.GetText(info.code, Lang(lang));
            // Thanks is the one code meant to be blank; an empty text for another code would show
            // as an empty caption.
            if (info.code == TextCode::Thanks) {
                EXPECT_EQ(text, "") << "language " << lang;
            } else {
                EXPECT_FALSE(text.empty()) << info.name << ", language " << lang;
            }
        }
    }
}

// Each language names itself, so the language choice lists fifteen different names.
TEST(TextMasterGetText, LanguageNamesAreDistinct) {
    const TextMaster texts;
    std::set<std::string_view> names;
    for (int32_t lang = 0; lang < text_table::languageCount; ++lang) {
        // Looks at the raw cell because GetText hides a gap: a language without its own name would
        // read "English" and be reported as a repeat. EveryLanguageTranslatesEveryCode is the test
        // that reports gaps.
        if (text_tables::texts[static_cast<std::size_t>(lang)][ToInt(TextCode::Language)].empty()) continue;
        // insert() returns false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(texts.GetText(TextCode::Language, Lang(lang))).second)
            << LanguageName(lang) << " repeats another language's name";
    }
}

// The lookup rules on a small table with gaps, independent of the shipped texts.
class TextLookUpWithGaps : public ::testing::Test {
protected:
    // Each code stands for one way of falling back: Play is translated, Tip also has a fallback
    // text, Login is for Korean and Japanese, and SelectItem lends its texts to other codes.
    // Italian, Thai and the other languages not set here are the gaps.
    void SetUp() override {
        Set(0, TextCode::Play, "Play");
        Set(ToInt(LanguageType::German), TextCode::Play, "Spielen");
        Set(0, TextCode::Tip, "Tips");
        Set(ToInt(LanguageType::Korean), TextCode::Tip, "tip-ko");
        // Differs from the English "Tips" by one letter, so a case can tell which of the two
        // columns was read.
        Set(text_table::fallbackColumn, TextCode::Tip, "Tip");
        Set(0, TextCode::Login, "Login");
        Set(ToInt(LanguageType::Japanese), TextCode::Login, "login-ja");
        Set(0, TextCode::SelectItem, "Select a target.");
        Set(ToInt(LanguageType::French), TextCode::SelectItem, "select-fr");
    }
    // Writes a single cell; the column comes first, then the code, the same order in which the
    // shipped texts are indexed.
    void Set(int column, TextCode code, std::string_view text) {
        columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(ToInt(code))] = text;
    }
    // Runs the lookup on this fixture's own columns, so a change in a shipped translation can't
    // break these cases.
    std::string_view LookUp(TextCode code, int32_t lang) const { return text_tables::LookUp(columns, code, Lang(lang)); }

    // Starts with all cells empty, and an empty cell is what the lookup takes for a missing
    // translation. GoogleTest builds a new fixture for each test, so nothing set in one reaches
    // another.
    text_tables::Columns columns{};
};

TEST_F(TextLookUpWithGaps, MissingTranslationsReadEnglishAsTheRowShapeSays) {
    // The pair to keep apart is Tip in Thai and Tip in 15. Thai is a known language with an empty
    // cell and reads the English "Tips"; 15 is no language and reads "Tip" from the fallback
    // column. The last two cases go through a shared row first: SelectBreakBall finds SelectItem's
    // French text, and SelectReplaceBall finds no Arabic one and ends at SelectItem's English.
    const std::vector<TextCase> cases{
        {TextCode::Play, ToInt(LanguageType::German), "Spielen"},
        {TextCode::Play, ToInt(LanguageType::Italian), "Play"},  // not translated
        {TextCode::Play, 15, "Play"},
        {TextCode::Tip, ToInt(LanguageType::Korean), "tip-ko"},
        {TextCode::Tip, ToInt(LanguageType::Thai), "Tips"},  // not translated: English, not the fallback
        {TextCode::Tip, 0, "Tips"},
        {TextCode::Tip, 15, "Tip"},
        {TextCode::Login, ToInt(LanguageType::Japanese), "login-ja"},
        {TextCode::Login, ToInt(LanguageType::Korean), "Login"},  // not translated
        {TextCode::Login, ToInt(LanguageType::Vietnamese), "Login"},
        {TextCode::SelectBreakBall, ToInt(LanguageType::French), "select-fr"},
        {TextCode::SelectReplaceBall, ToInt(LanguageType::Arabic), "Select a target."},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(TextCodeName(c.code)) + ", language " + std::to_string(c.lang));
        EXPECT_EQ(LookUp(c.code, c.lang), c.expected);
    }
}

// The digit runs of a text in order ("6~7 of 15" -> 6, 7, 15).
std::multiset<std::string> Numbers(std::string_view text) {
    // A multiset, because a translation may name the numbers in another order but must use each as
    // often as the English does.
    std::multiset<std::string> numbers;
    std::string run;
    for (const char c : text) {
        // Just the ASCII digits count. Testing single bytes works on UTF-8, as the bytes of a
        // longer character are all above 0x7F and can't look like a digit.
        if (c >= '0' && c <= '9') {
            run += c;
        } else if (!run.empty()) {
            numbers.insert(run);
            run.clear();
        }
    }
    // A number at the very end has no character after it to close its run; without this the 15 of
    // "6~7 of 15" would be lost.
    if (!run.empty()) numbers.insert(run);
    return numbers;
}

std::size_t LineBreaks(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += c == '\n' ? 1 : 0;
    return count;
}

TEST(TextTables, TranslationsKeepTheNumbersAndLineBreaksOfTheEnglish) {
    // Column 0 is the English that the others are measured against, so the loop starts at 1.
    for (int32_t lang = 1; lang < text_table::languageCount; ++lang) {
        for (const TextCodeInfo& info : textCodeTable) {
            const std::string_view own = text_tables::texts[static_cast<std::size_t>(lang)][ToInt(info.code)];
            // An empty cell is a missing translation, not a wrong one; comparing it would report
            // lost numbers as well.
            if (own.empty()) continue;
            const std::string_view english = text_tables::texts[0][ToInt(info.code)];
            EXPECT_EQ(Numbers(own), Numbers(english)) << LanguageName(lang) << " " << info.name << ": " << own;
            EXPECT_EQ(LineBreaks(own), LineBreaks(english)) << LanguageName(lang) << " " << info.name;
        }
        // The HUD's words may spell a number out ("+1 Move" in Arabic), but never change it.
        for (std::size_t word = 0; word < kFixedTextCount; ++word) {
            const std::string_view own = text_tables::words[static_cast<std::size_t>(lang)][word];
            const std::string_view english = text_tables::words[0][word];
            const std::string name(fixedTextNames[word]);
            // A word without digits may have its number spelled out and passes; once it has
            // digits, they must match the English ones.
            if (!Numbers(own).empty()) {
                EXPECT_EQ(Numbers(own), Numbers(english)) << LanguageName(lang) << " " << name << ": " << own;
            }
            EXPECT_EQ(LineBreaks(own), LineBreaks(english)) << LanguageName(lang) << " " << name;
        }
    }
}

// Every language file is complete; a failure names, per language, the codes that
// still show English there.
TEST(TextTables, EveryLanguageTranslatesEveryCode) {
    for (int32_t lang = 1; lang < text_table::languageCount; ++lang) {
        std::string missing;
        for (const TextCodeInfo& info : textCodeTable) {
            // A code that shows another code's texts has no cells of its own to fill; the owner is
            // tested on its own turn.
            if (info.row != info.code) continue;
            // Works out whether this language is expected to give the text at all. Login, for
            // example, counts for Korean and Japanese but is not missed in Spanish.
            const bool shown = info.shape == TextRowShape::Translated || info.shape == TextRowShape::AllLanguages ||
                               (info.shape == TextRowShape::KoreanJapanese &&
                                (lang == ToInt(LanguageType::Korean) || lang == ToInt(LanguageType::Japanese)));
            if (shown && text_tables::texts[static_cast<std::size_t>(lang)][ToInt(info.code)].empty()) {
                // Gathered in one string so that a language fails once with its whole list, not
                // once per code.
                missing += " " + std::string(info.name);
            }
        }
        EXPECT_TRUE(missing.empty()) << LanguageName(lang) << " lacks:" << missing;
    }
}

// The HUD's own words: every language has its own, an unknown language value reads English.
TEST(FixedTexts, EveryLanguageHasItsOwnAndUnknownLanguagesReadEnglish) {
    const std::vector<std::pair<FixedText, std::string_view>> english{
        {FixedText::MoreTurnAdDesc, "Add 5 moves"}, {FixedText::MoreTurnAdOK, "Watch video"},
        {FixedText::MoreGameMain, "MORE\nGAMES"},  {FixedText::Free, "FREE"},
        {FixedText::PauseGame, "Pause"},            {FixedText::FailTitle, "Game Over"},
        {FixedText::Continue, "CONTINUE"},          {FixedText::Ready, "Ready"},
        {FixedText::LevelClear, "Level Clear!"},    {FixedText::TipCard0, "Link 3 or more fruits\nof the same colour!"},
        {FixedText::ProgressNotKept, "Your progress will not be saved"},
    };
    for (const auto& [label, words] : english) {
        EXPECT_EQ(GetFixedText(label, LanguageType::English), words);
        // Unlike text codes such as Tip, a HUD word has no separate text for unknown languages, so
        // strays must read the same English words.
        for (const int32_t stray : {-1, 15, 1000}) EXPECT_EQ(GetFixedText(label, Lang(stray)), words) << stray;
    }
    for (std::size_t word = 0; word < kFixedTextCount; ++word) {
        // Relies on the words being numbered from 0 without gaps up to kFixedTextCount.
        const auto label = static_cast<FixedText>(word);
        // Name and value must convert both ways, since the language files refer to words by name.
        EXPECT_EQ(FixedTextFromName(FixedTextName(label)), label);
        for (int32_t lang = 0; lang < text_table::languageCount; ++lang) {
            EXPECT_FALSE(GetFixedText(label, Lang(lang)).empty()) << FixedTextName(label) << " in " << LanguageName(lang);
        }
    }
    EXPECT_EQ(GetFixedText(FixedText::PauseGame, LanguageType::Thai), "หยุดชั่วคราว");
    EXPECT_EQ(GetFixedText(FixedText::ProgressNotKept, LanguageType::German), "Dein Fortschritt wird nicht gespeichert");
    // End is not a word, so it reads as empty, just like the out-of-range -1 below.
    EXPECT_EQ(GetFixedText(FixedText::End, LanguageType::English), "");
    EXPECT_EQ(GetFixedText(static_cast<FixedText>(-1), LanguageType::Korean), "");
    EXPECT_EQ(FixedTextFromName("Resume"), FixedText::End);  // a text code, not a word
}

TEST(TextMasterInstance, IsTheLiveScenesController) {
    // Holds only if no earlier test in the same process left a scene with a TextMaster alive.
    EXPECT_EQ(TextMaster::getInstance(), nullptr);
    {
        engine::Scene scene;
        // A scene alone brings no TextMaster; the instance appears when one is emplaced.
        EXPECT_EQ(TextMaster::getInstance(), nullptr);
        TextMaster& added = scene.Emplace<TextMaster>();
        EXPECT_EQ(TextMaster::getInstance(), &added);
    }
    EXPECT_EQ(TextMaster::getInstance(), nullptr);  // never a pointer into a destroyed scene
    // A second scene shows that the instance can be set again after it was cleared, as happens at
    // each change of scene.
    engine::Scene next;
    TextMaster& again = next.Emplace<TextMaster>();
    EXPECT_EQ(TextMaster::getInstance(), &again);
}

}  // namespace
}  // namespace berrova
