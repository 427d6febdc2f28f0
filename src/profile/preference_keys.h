#pragma once
// Every key the game keeps in the preference store, with its value form and the
// default a reader passes when the key is missing. This is the one list of keys:
// code anywhere in the game reads and writes stored values through these entries.
#include <array>
#include <string>
#include <string_view>

#include "definitions/data_master.h"

namespace berrova {

namespace engine {
class Preferences;
}

// An integer key. Flags are integers 0 or 1.
struct IntKey {
    std::string name;
    int defaultValue = 0;
};

struct FloatKey {
    std::string name;
    float defaultValue = 0.0f;
};

struct StringKey {
    std::string name;
    std::string defaultValue;
};

namespace keys {

// Settings and start-up.
inline const IntKey Language{"Language", -1};         // LanguageType value; -1 = none chosen yet
inline const IntKey Agreement{"Agreement", 0};        // flag: terms accepted
inline const FloatKey DisplayRatio{"DisplayRatio", 1.78f};  // screen height / width
inline const FloatKey MusicOn{"MusicOn", 1.0f};       // 1.0 or 0.0
inline const FloatKey SEOn{"SEOn", 1.0f};             // 1.0 or 0.0

// Economy.
inline const IntKey Gold{"Gold", 0};
inline const IntKey StarReward{"StarReward", 0};        // gift-box star gauge
inline const IntKey StarRewardNum{"StarRewardNum", 0};  // gift boxes opened
inline const IntKey RemoveAds{"RemoveAds", 0};          // flag

// Stage results.
inline const IntKey FailCount{"FailCount", 0};              // failures since the last clear of any stage
inline const IntKey TotalRescueStar{"TotalRescueStar", 0};  // balls burst in cleared ordinary stages
inline const IntKey TutoRainbowCount{"TutoRainbowCount", 0};  // flag: rainbow lesson shown

// First launch and daily bonus. "IsNewUser" is -1 while missing (title never
// passed), 1 during the first launch, 0 on later launches. Readers differ in the
// default they pass: the title touch -1 (this entry), the stage clear 0, the daily
// reward 1 (see IsNewUserAtStageClear, IsNewUserAtDailyReward).
inline const IntKey IsNewUser{"IsNewUser", -1};
inline const IntKey IsNewUserAtStageClear{"IsNewUser", 0};
inline const IntKey IsNewUserAtDailyReward{"IsNewUser", 1};
inline const IntKey DailyRewardTime{"DailyRewardTime", 0};  // local date yyyymmdd of the last reward
inline const IntKey DailyRewardNum{"DailyRewardNum", 0};    // daily rewards given so far

// Lobby.
inline const IntKey RankModeFirstNoti{"RankModeFirstNoti", 0};  // flag
inline const IntKey ReviewCounter{"ReviewCounter", 1};
inline const IntKey ReviewCheckTotal{"ReviewCheckTotal", 0};    // flag
inline const IntKey EnablePush{"EnablePush", -1};                // -1, 0 or 1
inline const IntKey LoginLog{"LoginLog", 0};                     // 0 never, -1 signed out, 1 signed in

// Cloud save.
inline const StringKey LastSaveDay{"LastSaveDay", ""};    // "yyyy-MM-dd"
inline const StringKey LastSaveTime{"LastSaveTime", ""};  // "HH:mm"
inline const IntKey MovieShareCount{"MovieShareCount", 0};

// Skins: 1 = skin A, 2 = skin B, 9 = never chosen.
inline constexpr int kSkinA = 1;
inline constexpr int kSkinB = 2;
inline constexpr int kSkinNeverChosen = 9;

}  // namespace keys

// "Item1" ... "Item5" for Hammer ... BombM. Any other type yields an empty name
// (no such key); callers check IsStockedItem first.
IntKey ItemKey(DataMaster::ItemType type);
bool IsStockedItem(DataMaster::ItemType type);

// Best record of a ranked mode, by mode. The drop modes are stored as "RankRecordDropTurn"
// and "RankRecordDropTime", words swapped against the mode names.
inline constexpr std::array<std::string_view, 7> kRankRecordNames{
    "RankRecordTurnScore", "RankRecordTurnLink", "RankRecordTimeScore", "RankRecordTimeLink",
    "RankRecordCombo",     "RankRecordDropTurn", "RankRecordDropTime",
};
// The key of kRankRecordNames. Any other mode yields an empty name; callers check IsRankMode
// first.
IntKey RankRecordKey(DataMaster::RankGameType type);
bool IsRankMode(DataMaster::RankGameType type);

// The board this device keeps of a ranked mode until the game services keep it ("LocalBoardTurnScore"
// ... "LocalBoardTimeDrop", see local_leaderboards.h); default "". Any other mode yields an empty
// name.
StringKey LocalBoardKey(DataMaster::RankGameType type);

// "SelectedSkin0" ... "SelectedSkin4", default 9.
IntKey SelectedSkinKey(int colorIndex);

// "Stage_{n}_Star", stars 0-3 of stage n, default 0.
IntKey StageStarKey(int stageNum);

// Typed reads and writes through a key entry. Writes do not commit.
int Read(const engine::Preferences& prefs, const IntKey& key);
float Read(const engine::Preferences& prefs, const FloatKey& key);
std::string Read(const engine::Preferences& prefs, const StringKey& key);
void Write(engine::Preferences& prefs, const IntKey& key, int value);
void Write(engine::Preferences& prefs, const FloatKey& key, float value);
void Write(engine::Preferences& prefs, const StringKey& key, std::string_view value);

}  // namespace berrova
