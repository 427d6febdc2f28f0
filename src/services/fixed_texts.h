#pragma once
// The HUD's own words: labels of the play screen and its popups that are not text codes, and the
// words of the HUD's pictures (tools/text_art letters those). Their texts are in data/text beside
// the text codes, under these names, and every language gives every one of them, so a popup never
// mixes its own words with English ones.
#include <array>
#include <string_view>

#include "definitions/data_master.h"
#include "services/text_code.h"

namespace berrova {

enum class FixedText {
    // Labels drawn as text.
    MoreTurnAdDesc,  // textMoreTurnAdDesc, textContinueTurn
    MoreTimeAdDesc,  // textMoreTimeAdDesc, textContinueTime
    MoreTurnAdOK,    // textMoreTurnAdOK
    MoreGameMain,    // textMoreGameMain
    MoreGame,        // textMoreGameQuit, textMoreGameOption
    TipText,         // textTipText
    Free,            // textStoreAdFree, textStoreAdFreeDesc, textFailAdButton, textClearAdButton
    PauseGame,       // textPauseGame
    RetryGame,       // textRetryGame
    FailTitle,       // textFailTitle
    FailDesc,        // textFailDesc
    Continue,        // textContinueTitle, textContinueButton
    QuitTitle,       // textQuitTitle
    ShuffleGauge,    // the caption on the gauge over the jump button
    ProgressNotKept, // the notice while the profile store has no file it can write
    // Words of the HUD's pictures.
    Ready,
    Go,
    LevelClear,
    FeverTime,
    LevelUp,
    TimeUp,
    RankComplete,
    GradeGood,
    GradeExcellent,
    GradePerfect,
    GradeAmazing,
    GradeNice,
    Combo,
    NewRecord,
    ContinueTurn,
    ContinueTime,
    ContinueAdTurn,
    ContinueAdTime,
    RankTurnScore,
    RankTurnLink,
    RankTimeScore,
    RankTimeLink,
    RankTurnDrop,
    RankTimeDrop,
    RankModeOpen,
    BestScore,
    BestLink,
    BestCombo,
    BestDrop,
    ItemUseHammer,
    ItemUseRainbow,
    ItemUsePallette,
    ItemUseBomb,
    ItemUseBombM,
    ItemHintClear,
    ItemHintReplace,
    Shuffled,
    MoveMinus,
    LimitUpTurn,
    LimitUpTime,
    TipCard0,
    TipCard1,
    TipCard2,
    TipCard3,
    TipCard4,
    TipCard5,
    // The lobby's words.
    GameTitle,             // the title picture's lettering
    TouchToStart,          // objTouchScreenText
    Settings,
    Music,
    Sound,
    Share,
    ShareCopied,           // what the share did: the link is on the clipboard
    ShareText,             // the shared sentence (English for every language but Korean)
    Contact,
    DeveloperPage,
    AgreementTitle,
    AgreementTerms,
    AgreementPrivacy,
    AgreementTermsText,
    AgreementPrivacyText,
    End,
};

inline constexpr std::size_t kFixedTextCount = static_cast<std::size_t>(FixedText::End);

// The names the text files give the words, in FixedText order.
inline constexpr std::array<std::string_view, kFixedTextCount> fixedTextNames{
    "MoreTurnAdDesc", "MoreTimeAdDesc", "MoreTurnAdOK", "MoreGameMain", "MoreGame", "TipText", "Free",
    "PauseGame", "RetryGame", "FailTitle", "FailDesc", "Continue", "QuitTitle", "ShuffleGauge",
    "ProgressNotKept",
    "Ready", "Go", "LevelClear", "FeverTime", "LevelUp", "TimeUp", "RankComplete",
    "GradeGood", "GradeExcellent", "GradePerfect", "GradeAmazing", "GradeNice", "Combo",
    "NewRecord", "ContinueTurn", "ContinueTime", "ContinueAdTurn", "ContinueAdTime",
    "RankTurnScore", "RankTurnLink", "RankTimeScore", "RankTimeLink", "RankTurnDrop", "RankTimeDrop",
    "RankModeOpen", "BestScore", "BestLink", "BestCombo", "BestDrop",
    "ItemUseHammer", "ItemUseRainbow", "ItemUsePallette", "ItemUseBomb", "ItemUseBombM",
    "ItemHintClear", "ItemHintReplace", "Shuffled", "MoveMinus", "LimitUpTurn", "LimitUpTime",
    "TipCard0", "TipCard1", "TipCard2", "TipCard3", "TipCard4", "TipCard5",
    "GameTitle", "TouchToStart", "Settings", "Music", "Sound", "Share", "ShareCopied", "ShareText",
    "Contact", "DeveloperPage", "AgreementTitle", "AgreementTerms", "AgreementPrivacy",
    "AgreementTermsText", "AgreementPrivacyText",
};

constexpr std::string_view FixedTextName(FixedText label) {
    const auto index = static_cast<std::size_t>(label);
    return index < kFixedTextCount ? fixedTextNames[index] : std::string_view{};
}

// The word named `name`, or End for a name that is none.
constexpr FixedText FixedTextFromName(std::string_view name) {
    for (std::size_t i = 0; i < kFixedTextCount; ++i) {
        if (fixedTextNames[i] == name) return static_cast<FixedText>(i);
    }
    return FixedText::End;
}

namespace fixed_text_detail {
// One line of a text file names either a text code or a word, never something both could be.
constexpr bool NamesAreApart() {
    for (std::size_t i = 0; i < kFixedTextCount; ++i) {
        if (fixedTextNames[i].empty() || FindTextCodeNamed(fixedTextNames[i]) != nullptr) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (fixedTextNames[j] == fixedTextNames[i]) return false;
        }
    }
    return true;
}
static_assert(NamesAreApart(), "every word needs its own name, different from every text code's");
}  // namespace fixed_text_detail

// The word in `lang`; a language value the game does not know reads English, an out-of-range
// label reads "".
std::string_view GetFixedText(FixedText label, DataMaster::LanguageType lang);

}  // namespace berrova
