// The cloud payload: any bytes are parsed without a crash, a refused payload changes nothing,
// an accepted one is written back in a form the parser accepts again, and whatever the store
// holds (here, values taken from the input's bytes) the text form written from it is accepted.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "fuzz_check.h"
#include "profile/game_progress.h"
#include "profile/preference_keys.h"

using namespace berrova;

namespace {

engine::Preferences& Store() {
    static engine::Preferences store("");  // in memory: one for the whole run
    return store;
}

// Every stored integer the text form reads.
std::vector<std::string> StoreKeys() {
    std::vector<std::string> names{keys::Gold.name,          keys::RemoveAds.name,      keys::StarReward.name,
                                   keys::StarRewardNum.name, keys::DailyRewardNum.name, keys::MovieShareCount.name};
    for (int i = 0; i < 5; ++i) names.push_back(ItemKey(static_cast<DataMaster::ItemType>(i)).name);
    for (int i = 0; i < 7; ++i) names.push_back(RankRecordKey(static_cast<DataMaster::RankGameType>(i)).name);
    return names;
}

// Reads 32-bit values off the front of the input; zero once it runs out.
struct Values {
    std::span<const uint8_t> bytes;
    int32_t Next() {
        int32_t value = 0;
        const size_t n = std::min(bytes.size(), sizeof value);
        std::memcpy(&value, bytes.data(), n);
        bytes = bytes.subspan(n);
        return value;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Preferences& store = Store();
    store.DeleteAll();
    store.Save();

    // The input as a payload.
    GameProgress progress(&store, nullptr);
    progress.InputData(1, 2);
    if (progress.MergeWith(std::span<const uint8_t>(data, size))) {
        const std::string written = progress.ToStrings();
        GameProgress again(&store, nullptr);
        fuzz::Check(again.MergeWithString(written), "the text form of an accepted payload is accepted");
        fuzz::Check(again.ToStrings() == written, "and reads back to the same text");
        for (const auto& [index, stars] : again.StageRecords()) {
            fuzz::Check(index >= 0 && index < DataMaster::stageCount, "stage indices are stages of the game");
            fuzz::Check(stars >= 0 && stars <= GameProgress::kMaxStars, "stars are 0-3");
        }
    } else {
        fuzz::Check(progress.Count() == 1 && progress.GetData(1) == 2, "a refused payload leaves the record alone");
        fuzz::Check(!store.HasKey(keys::Gold.name), "a refused payload leaves the store alone");
    }

    // The input as stored values: whatever the store and the record hold, the text is accepted.
    static const std::vector<std::string> names = StoreKeys();
    Values values{std::span<const uint8_t>(data, size)};
    store.DeleteAll();
    for (const std::string& name : names) store.SetInt(name, values.Next());
    GameProgress stored(&store, nullptr);
    for (int i = 0; i < 8 && !values.bytes.empty(); ++i) stored.InputData(values.Next(), values.Next());
    const std::string text = stored.ToStrings();
    GameProgress parsed(&store, nullptr);
    fuzz::Check(parsed.MergeWithString(text), "the text form written from any store is accepted");
    return 0;
}
