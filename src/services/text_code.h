/*
 * Describes the game's localized texts at compile time: the enum gives each its number, and
 * textCodeTable adds its name, the languages it covers and the code whose texts it shows. A new
 * code needs an entry in both, because the finders search the table and know nothing of the enum.
 * They look up by number or by name and return pointers into the table, and the two converters are
 * built on them. The static_assert at the end checks the table while compiling, so TextMaster's
 * lookup and the text file parser can follow a shared row without checking it again.
 */
#pragma once
// Identifiers of the game's localized texts. The numbers are fixed: they are
// what the lobby, the popups and the lessons ask for, and gaps are codes that
// were retired and must stay unused.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace berrova {

// The fixed underlying type makes a cast from an arbitrary 32-bit number well defined even when no
// enumerator has that value, so the lookups have to expect such values. The numbers also index the
// text columns, so changing one moves its slot.
enum class TextCode : int32_t {
    AllClear = 0,
    ReviewPopupTitle = 1,
    ReviewPopupText = 2,
    // 3 and 4 are gaps: FindTextCode returns null for them, and a lookup of either gives an empty
    // text.
    NetworkError = 5,
    ChallengeNewRecord = 7,
    LoadData = 8,
    Later = 9,
    RateNow = 10,
    MissionFailed = 11,
    Quit = 12,
    LoadSuccess = 13,
    SaveSuccess = 14,
    WelcomeBonus = 15,
    QuitNow = 16,
    WarningDeleteData = 17,
    WarningSave = 18,
    SaveTime = 19,
    RankMode = 20,
    TargetScore = 21,
    NewChapterOpen = 22,
    Next = 23,
    NowLoading = 24,
    Play = 25,
    TitleText = 26,
    ItemHammer = 27,
    ItemRainbow = 28,
    ItemColorLight = 29,
    ItemBomb = 30,
    ItemHammerText = 31,
    ItemRainbowText = 32,
    ItemColorLightText = 33,
    ItemBombText = 34,
    SelectItem = 35,
    // This code and SelectReplaceBall have numbers of their own but show the texts of SelectItem,
    // which their table entries name as the row.
    SelectBreakBall = 36,
    SelectReplaceBall = 37,
    NoConnectBall = 38,
    NewItem = 39,
    ConnectMore = 40,
    LanguageSelect = 41,
    Language = 42,
    TimeMode = 43,
    ChainMission = 44,
    Tutorial1 = 45,
    Tutorial2 = 46,
    Tutorial3 = 47,
    Tutorial4 = 48,
    Tutorial5 = 49,
    Tutorial6 = 50,
    Tutorial7 = 51,
    Tutorial8 = 52,
    Tutorial9 = 53,
    Tutorial10 = 54,
    Tutorial11 = 55,
    Tutorial12 = 56,
    Tutorial13 = 57,
    Tutorial14 = 58,
    Tutorial15 = 59,
    Tutorial16 = 60,
    Tutorial17 = 61,
    Tutorial18 = 62,
    Tutorial19 = 63,
    Tutorial20 = 64,
    Tutorial21 = 65,
    Tutorial22 = 66,
    Tutorial23 = 67,
    Tutorial24 = 68,
    Tutorial25 = 69,
    Tutorial26 = 70,
    Tutorial27 = 71,
    Tutorial28 = 72,
    Tutorial29 = 73,
    Tutorial30 = 74,
    Tutorial31 = 75,
    Tutorial32 = 76,
    Tutorial33 = 77,
    Tutorial34 = 78,
    TutorialTitle1 = 79,
    TutorialTitle2 = 80,
    TutorialTitle3 = 81,
    TutorialTitle4 = 82,
    TutorialTitle5 = 83,
    ItemBombM = 84,
    ItemBombMText = 85,
    RewardStep = 86,
    ItemShuffle = 87,
    ItemShuffleText = 88,
    RankModeDesc1 = 89,
    RankModeDesc2 = 90,
    RankModeDesc3 = 91,
    RankModeDesc4 = 92,
    RankModeDesc5 = 93,
    Tutorial35 = 94,
    Level = 95,
    MoreStar = 99,
    Reward = 100,
    AlarmSetting = 101,
    StartGame = 102,
    RewardList = 105,
    Thanks = 106,
    FacebookShare = 107,
    Notice = 108,
    BannerAd = 109,
    Tip = 110,
    OK = 111,
    DailyBonus = 112,
    Login = 113,
    Logout = 114,
    Save = 115,
    Load = 116,
    Mission = 117,
    Clear = 118,
    Score = 119,
    // Shows the texts of OK, so a lookup reads slot 111 of a column and not slot 122.
    Confirm = 122,
    Cancel = 123,
    Fail = 124,
    Close = 128,
    Resume = 129,
    Restart = 130,
    TreasureBox = 132,
    GiftMail = 136,
    ChallengeStage = 138,
    Coin = 140,
    SaveData = 141,
    SkinTitle = 142,
    // A code added after this one, say 144, also needs textCodeEnd raised to 145, or the
    // static_assert fails as soon as the code is in the table.
    SkinOK = 143,
};

// One past the highest code; every value at or above it has no text. Words the game adds of its
// own (the HUD's labels and notices) are not codes: they are in services/fixed_texts.h.
inline constexpr int32_t textCodeEnd = 144;

// Which languages a code's texts cover.
enum class TextRowShape : int32_t {
    // LookUp returns an empty text for this shape without reading a column, and the parser refuses
    // a line for it in any file.
    None,            // no text in any language
    // A language number outside the known range reads the English column, so the fallback file
    // must not give these texts.
    Translated,      // English, plus one translation per other language
    // Only an unknown language number reads the fallback column. A known language with an empty
    // slot still reads English, column 0.
    AllLanguages,    // one text per language, plus an English text for unknown languages
    // The parser refuses a line for such a code in the file of any other language.
    KoreanJapanese,  // English, Korean and Japanese; everyone else reads English
};

// One table entry. The shape and the row work together: LookUp picks the column by this entry's
// shape, then reads the slot of the row's code in it.
struct TextCodeInfo {
    // The search key for numbers; it must be greater than the code of the entry before.
    TextCode code;
    // The key that lines of the text files start with, so renaming it here means renaming it in
    // those files too. Names should be unique, because the search by name stops at the first
    // match.
    std::string_view name;
    // For a shared row this must equal the owner's shape, since the parser accepts texts by the
    // owner's shape while LookUp reads them by this one.
    TextRowShape shape;
    // The code whose texts this one shows (itself unless it shares another's texts).
    TextCode row;
};

namespace text_code_detail {
using enum TextCode;
// Short names keep each table entry on one line. They stay in this namespace, and the table's
// lambda opens it only for its own body.
constexpr TextRowShape T = TextRowShape::Translated;
constexpr TextRowShape A = TextRowShape::AllLanguages;
constexpr TextRowShape K = TextRowShape::KoreanJapanese;
constexpr TextRowShape N = TextRowShape::None;

// Builds the entry of a code that has its own texts. Entries that borrow texts are written out as
// TextCodeInfo with another code last.
constexpr TextCodeInfo Own(TextCode code, std::string_view name, TextRowShape shape) {
    // Code and row are the same here, and that equality is how the parser and the check below
    // recognise an owner.
    return {code, name, shape, code};
}
}  // namespace text_code_detail

// Every code in ascending order of its number.
inline constexpr auto textCodeTable = [] {
    using namespace text_code_detail;
    // The array's size is deduced from the entries, so adding one needs no count to be updated.
    // Deduction requires all the elements to have one type, which both ways of writing an entry
    // give.
    return std::array{
        Own(AllClear, "AllClear", T),
        Own(ReviewPopupTitle, "ReviewPopupTitle", T),
        Own(ReviewPopupText, "ReviewPopupText", T),
        Own(NetworkError, "NetworkError", A),
        Own(ChallengeNewRecord, "ChallengeNewRecord", T),
        Own(LoadData, "LoadData", T),
        Own(Later, "Later", T),
        Own(RateNow, "RateNow", A),
        Own(MissionFailed, "MissionFailed", T),
        Own(Quit, "Quit", T),
        Own(LoadSuccess, "LoadSuccess", T),
        Own(SaveSuccess, "SaveSuccess", T),
        Own(WelcomeBonus, "WelcomeBonus", T),
        Own(QuitNow, "QuitNow", T),
        Own(WarningDeleteData, "WarningDeleteData", T),
        Own(WarningSave, "WarningSave", T),
        Own(SaveTime, "SaveTime", T),
        Own(RankMode, "RankMode", T),
        Own(TargetScore, "TargetScore", T),
        Own(NewChapterOpen, "NewChapterOpen", T),
        Own(Next, "Next", T),
        Own(NowLoading, "NowLoading", A),
        Own(Play, "Play", T),
        Own(TitleText, "TitleText", T),
        Own(ItemHammer, "ItemHammer", T),
        Own(ItemRainbow, "ItemRainbow", T),
        Own(ItemColorLight, "ItemColorLight", T),
        Own(ItemBomb, "ItemBomb", A),
        Own(ItemHammerText, "ItemHammerText", T),
        Own(ItemRainbowText, "ItemRainbowText", T),
        Own(ItemColorLightText, "ItemColorLightText", T),
        Own(ItemBombText, "ItemBombText", T),
        Own(SelectItem, "SelectItem", T),
        TextCodeInfo{SelectBreakBall, "SelectBreakBall", T, SelectItem},
        TextCodeInfo{SelectReplaceBall, "SelectReplaceBall", T, SelectItem},
        Own(NoConnectBall, "NoConnectBall", T),
        Own(NewItem, "NewItem", T),
        Own(ConnectMore, "ConnectMore", A),
        Own(LanguageSelect, "LanguageSelect", T),
        Own(Language, "Language", T),
        Own(TimeMode, "TimeMode", T),
        Own(ChainMission, "ChainMission", T),
        Own(Tutorial1, "Tutorial1", T),
        Own(Tutorial2, "Tutorial2", T),
        Own(Tutorial3, "Tutorial3", T),
        Own(Tutorial4, "Tutorial4", T),
        Own(Tutorial5, "Tutorial5", T),
        Own(Tutorial6, "Tutorial6", T),
        Own(Tutorial7, "Tutorial7", T),
        Own(Tutorial8, "Tutorial8", T),
        Own(Tutorial9, "Tutorial9", T),
        Own(Tutorial10, "Tutorial10", T),
        Own(Tutorial11, "Tutorial11", T),
        Own(Tutorial12, "Tutorial12", T),
        Own(Tutorial13, "Tutorial13", T),
        Own(Tutorial14, "Tutorial14", T),
        Own(Tutorial15, "Tutorial15", T),
        Own(Tutorial16, "Tutorial16", T),
        Own(Tutorial17, "Tutorial17", T),
        Own(Tutorial18, "Tutorial18", T),
        Own(Tutorial19, "Tutorial19", T),
        Own(Tutorial20, "Tutorial20", T),
        Own(Tutorial21, "Tutorial21", T),
        Own(Tutorial22, "Tutorial22", T),
        Own(Tutorial23, "Tutorial23", T),
        Own(Tutorial24, "Tutorial24", T),
        Own(Tutorial25, "Tutorial25", T),
        Own(Tutorial26, "Tutorial26", T),
        Own(Tutorial27, "Tutorial27", T),
        Own(Tutorial28, "Tutorial28", T),
        Own(Tutorial29, "Tutorial29", T),
        Own(Tutorial30, "Tutorial30", T),
        Own(Tutorial31, "Tutorial31", T),
        Own(Tutorial32, "Tutorial32", T),
        Own(Tutorial33, "Tutorial33", T),
        Own(Tutorial34, "Tutorial34", A),
        Own(TutorialTitle1, "TutorialTitle1", T),
        Own(TutorialTitle2, "TutorialTitle2", A),
        Own(TutorialTitle3, "TutorialTitle3", A),
        Own(TutorialTitle4, "TutorialTitle4", T),
        Own(TutorialTitle5, "TutorialTitle5", T),
        Own(ItemBombM, "ItemBombM", A),
        Own(ItemBombMText, "ItemBombMText", T),
        Own(RewardStep, "RewardStep", T),
        Own(ItemShuffle, "ItemShuffle", K),
        Own(ItemShuffleText, "ItemShuffleText", T),
        Own(RankModeDesc1, "RankModeDesc1", T),
        Own(RankModeDesc2, "RankModeDesc2", T),
        TextCodeInfo{RankModeDesc3, "RankModeDesc3", T, RankModeDesc1},
        TextCodeInfo{RankModeDesc4, "RankModeDesc4", T, RankModeDesc2},
        Own(RankModeDesc5, "RankModeDesc5", T),
        Own(Tutorial35, "Tutorial35", A),
        Own(Level, "Level", T),
        Own(MoreStar, "MoreStar", T),
        Own(Reward, "Reward", T),
        Own(AlarmSetting, "AlarmSetting", T),
        Own(StartGame, "StartGame", T),
        Own(RewardList, "RewardList", T),
        Own(Thanks, "Thanks", N),
        Own(FacebookShare, "FacebookShare", T),
        Own(Notice, "Notice", T),
        Own(BannerAd, "BannerAd", T),
        Own(Tip, "Tip", A),
        Own(OK, "OK", T),
        Own(TextCode::DailyBonus, "DailyBonus", T),  // qualified: berrova::DailyBonus is a class too
        Own(Login, "Login", K),
        Own(Logout, "Logout", K),
        Own(Save, "Save", T),
        Own(Load, "Load", T),
        Own(Mission, "Mission", T),
        Own(Clear, "Clear", K),
        Own(Score, "Score", T),
        TextCodeInfo{Confirm, "Confirm", T, OK},
        Own(Cancel, "Cancel", T),
        Own(Fail, "Fail", T),
        Own(Close, "Close", T),
        Own(Resume, "Resume", T),
        Own(Restart, "Restart", T),
        Own(TreasureBox, "TreasureBox", T),
        Own(GiftMail, "GiftMail", T),
        Own(ChallengeStage, "ChallengeStage", T),
        Own(Coin, "Coin", T),
        Own(SaveData, "SaveData", T),
        Own(SkinTitle, "SkinTitle", T),
        Own(SkinOK, "SkinOK", T),
    };
}();

// The table index of a code, or the table size for a number that names no code.
constexpr std::size_t TextCodeIndex(int32_t value) {
    // A linear search, because gaps make the index differ from the number: NetworkError is code 5
    // but sits at index 3, after codes 0, 1 and 2. Asking for 3 matches nothing and runs to the
    // end.
    std::size_t i = 0;
    while (i < textCodeTable.size() && static_cast<int32_t>(textCodeTable[i].code) != value) ++i;
    // The table size is not a valid index, so callers must compare against it before using the
    // result.
    return i;
}

// The entry of a code, or nothing for a number that names no code.
constexpr const TextCodeInfo* FindTextCode(int32_t value) {
    // Takes a plain number, so values from outside the enum can be looked up without a cast first.
    const std::size_t i = TextCodeIndex(value);
    // The pointer refers to the constant table itself, so it stays valid for the whole run and
    // nobody has to free it.
    return i < textCodeTable.size() ? &textCodeTable[i] : nullptr;
}

// The entry of the code with this name, or nothing for an unknown name.
constexpr const TextCodeInfo* FindTextCodeNamed(std::string_view name) {
    // Names are compared exactly, including case. An empty name finds nothing, as no entry has
    // one.
    for (const TextCodeInfo& info : textCodeTable) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

// Converts a name to its code. An optional is needed because 0 is a real code, AllClear, and could
// not stand for an unknown name.
constexpr std::optional<TextCode> TextCodeFromName(std::string_view name) {
    const TextCodeInfo* info = FindTextCodeNamed(name);
    return info ? std::optional<TextCode>(info->code) : std::nullopt;
}

// The code's name as written in the text tables; empty for a number without a code.
constexpr std::string_view TextCodeName(TextCode code) {
    // Goes through the table, so a gap such as 3 gives an empty name. GenerateTextTableSource
    // relies on that when it walks all the numbers below textCodeEnd.
    const TextCodeInfo* info = FindTextCode(static_cast<int32_t>(code));
    return info ? info->name : std::string_view{};
}

namespace text_code_detail {
// Checks the rules that code elsewhere takes for granted. It does not compare names or look for
// enumerators that have no entry.
constexpr bool TableIsWellFormed() {
    for (std::size_t i = 0; i < textCodeTable.size(); ++i) {
        const TextCodeInfo& info = textCodeTable[i];
        // Codes are used directly as indices into columns of textCodeEnd slots, so a number
        // outside 0 to 143 would read past the array.
        if (static_cast<int32_t>(info.code) < 0 || static_cast<int32_t>(info.code) >= textCodeEnd) return false;
        // Strictly ascending order also rules out duplicates: two entries with the same code would
        // be neighbours and fail here.
        if (i > 0 && textCodeTable[i - 1].code >= info.code) return false;
        // An entry that owns its texts needs no further check; the rest concerns shared rows.
        if (info.row != info.code) {
            // Indices, not pointers: GCC's sanitizers make a pointer-to-null test non-constant.
            const std::size_t owner = TextCodeIndex(static_cast<int32_t>(info.row));
            // The row names a code that has no entry, so no file could supply its texts.
            if (owner == textCodeTable.size()) return false;
            // The owner must show its own texts, because LookUp follows the row once and not a
            // chain. Confirm passes: its row is OK, OK's row is OK, and both are Translated.
            if (textCodeTable[owner].row != textCodeTable[owner].code || textCodeTable[owner].shape != info.shape) {
                return false;
            }
        }
    }
    return true;
}
// Evaluated wherever this header is included, so a broken table stops the build and cannot surface
// as a wrong text at run time.
static_assert(TableIsWellFormed(), "text codes must ascend, and a shared row must belong to a code of the same shape");
}  // namespace text_code_detail

}  // namespace berrova
