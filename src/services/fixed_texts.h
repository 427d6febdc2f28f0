#pragma once
// Labels that are not in the text table: they are lettered in English, Korean and Japanese only,
// and every other language reads the English words. The HUD's popups and the lobby both label
// with these.
#include <array>
#include <string_view>

#include "definitions/data_master.h"

namespace berrova {

enum class FixedText {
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
    End,
};

inline constexpr std::size_t kFixedTextCount = static_cast<std::size_t>(FixedText::End);

// The label's words in `lang`: Korean and Japanese have their own, any other value reads English.
// An out-of-range label reads "".
std::string_view GetFixedText(FixedText label, DataMaster::LanguageType lang);

}  // namespace berrova
