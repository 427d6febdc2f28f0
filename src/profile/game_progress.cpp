#include "profile/game_progress.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/printable.h"
#include "engine/scene.h"
#include "profile/preference_keys.h"

namespace berrova {
namespace {

using ItemType = DataMaster::ItemType;
using RankGameType = DataMaster::RankGameType;
using Key = GameProgress::ProfileKey;

constexpr int kGoldMax = 2'000'000'000;

// The payload's key numbers: stage indices below the stage count, profile keys from 9971 up.
// The unlisted numbers of the profile range carry nothing this game reads.
constexpr int kFirstProfileNumber = 9971;
constexpr int kLastProfileNumber = 9999;

// What each profile item can hold. A value outside cannot be meant (the game never writes
// one), so a payload holding it is damaged and refused whole. Gold takes any value and is
// clamped when applied, as every change of gold is; the sixth item's value is ignored.
struct ValueRange {
    int low;
    int high;
    bool Holds(int value) const { return value >= low && value <= high; }
    int Clamp(int value) const { return std::clamp(value, low, high); }
};
// Stocks, gift-box stars and boxes, daily bonuses and shares grow a few at a time.
constexpr ValueRange kCounterRange{0, 1'000'000};
// Ranked records: scores, and the longest chain or combo.
constexpr ValueRange kRecordRange{0, 1'000'000'000};

ValueRange RangeOf(Key key) {
    switch (key) {
        case Key::RemoveAds: return {0, 1};
        case Key::Gold:
        case Key::SixthItem: return {INT_MIN, INT_MAX};
        case Key::RankTurnScore:
        case Key::RankTurnLink:
        case Key::RankTimeScore:
        case Key::RankTimeLink:
        case Key::RankCombo: return kRecordRange;
        default: return kCounterRange;
    }
}

// The value as it may be written: within its range (gold within 0 to the gold cap).
int Writable(Key key, int value) {
    if (key == Key::Gold) return std::clamp(value, 0, kGoldMax);
    if (key == Key::SixthItem) return 0;
    return RangeOf(key).Clamp(value);
}

// A refused payload is quoted this far in the log (a whole one is some 14,000 bytes).
constexpr size_t kQuotedPayloadBytes = 300;

// Stage number n is index n - 1; numbers from 0 down all read index 0 (and never underflow).
int IndexOfStage(int stageNum) { return stageNum > 0 ? stageNum - 1 : 0; }

bool IsStageIndex(int index) { return index >= 0 && index < DataMaster::stageCount; }

// Profile items in the order they are written.
constexpr Key kProfileKeys[] = {
    Key::RemoveAds,      Key::Gold,          Key::Hammer,        Key::Rainbow,       Key::Pallette,
    Key::Bomb,           Key::BombM,         Key::SixthItem,     Key::DailyRewardNum, Key::StarReward,
    Key::StarRewardNum,  Key::MovieShareCount, Key::RankTurnScore, Key::RankTurnLink, Key::RankTimeScore,
    Key::RankTimeLink,   Key::RankCombo,
};

std::optional<ItemType> ItemOf(Key key) {
    switch (key) {
        case Key::Hammer: return ItemType::Hammer;
        case Key::Rainbow: return ItemType::Rainbow;
        case Key::Pallette: return ItemType::Pallette;
        case Key::Bomb: return ItemType::Bomb;
        case Key::BombM: return ItemType::BombM;
        default: return std::nullopt;
    }
}

// The store key a profile item is read from and written to, when it has one.
std::optional<IntKey> StoreKeyOf(Key key) {
    switch (key) {
        case Key::RemoveAds: return keys::RemoveAds;
        case Key::DailyRewardNum: return keys::DailyRewardNum;
        case Key::StarReward: return keys::StarReward;
        case Key::StarRewardNum: return keys::StarRewardNum;
        case Key::MovieShareCount: return keys::MovieShareCount;
        case Key::RankTurnScore: return RankRecordKey(RankGameType::TurnScore);
        case Key::RankTurnLink: return RankRecordKey(RankGameType::TurnLink);
        case Key::RankTimeScore: return RankRecordKey(RankGameType::TimeScore);
        case Key::RankTimeLink: return RankRecordKey(RankGameType::TimeLink);
        case Key::RankCombo: return RankRecordKey(RankGameType::Combo);
        default: return std::nullopt;
    }
}

// A whole piece as a decimal 32-bit integer; nothing else (no spaces, no '+').
std::optional<int> ParseDecimal(std::string_view piece) {
    int value = 0;
    const char* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    if (piece.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void AppendItem(std::string& out, int key, int value) {
    out += '?';
    out += std::to_string(key);
    out += '!';
    out += std::to_string(value);
}

}  // namespace

bool GameProgress::IsProfileKey(int key) {
    return std::any_of(std::begin(kProfileKeys), std::end(kProfileKeys),
                       [key](Key k) { return static_cast<int>(k) == key; });
}

GameProgress::GameProgress(engine::Preferences* preferences, ProgressProfile* profile)
    : prefs_(preferences), profile_(profile) {}

GameProgress* GameProgress::getInstance() { return engine::FindInCurrentScene<GameProgress>(); }

void GameProgress::InputData(int stageNum, int star) {
    Put(IndexOfStage(stageNum), star);
}

void GameProgress::Put(int index, int star) {
    const auto [it, inserted] = positions_.try_emplace(index, records_.size());
    if (inserted) {
        records_.emplace_back(index, star);
    } else {
        records_[it->second].second = star;
    }
}

int GameProgress::GetData(int stageNum) const {
    const auto it = positions_.find(IndexOfStage(stageNum));
    return it == positions_.end() ? 0 : records_[it->second].second;
}

void GameProgress::Clear() {
    records_.clear();
    positions_.clear();
}

int GameProgress::CurrentGold() const {
    if (profile_) return profile_->Gold();
    return prefs_ ? Read(*prefs_, keys::Gold) : keys::Gold.defaultValue;
}

int GameProgress::CurrentItem(ItemType type) const {
    if (profile_) return profile_->ItemCount(type);
    return prefs_ ? Read(*prefs_, ItemKey(type)) : 0;
}

std::string GameProgress::ToStrings() const {
    std::string out(kHeader);
    out.reserve(records_.size() * 8 + 256);
    for (const auto& [index, stars] : records_) {
        // Only what the parser takes back is written. An index that is no stage of the game
        // would be refused (or, equal to a profile key, read back as that profile value), so
        // such an entry is left out; stars outside 0-3 are written as the stars they count as.
        if (!IsStageIndex(index)) {
            engine::Log().error("Game progress: stage index {} is not a stage of the game; not saved", index);
            continue;
        }
        AppendItem(out, index, std::clamp(stars, 0, kMaxStars));
    }
    for (const Key key : kProfileKeys) {
        int value = 0;
        if (key == Key::Gold) {
            value = CurrentGold();
        } else if (const auto item = ItemOf(key)) {
            value = CurrentItem(*item);
        } else if (const auto storeKey = StoreKeyOf(key)) {
            value = prefs_ ? Read(*prefs_, *storeKey) : storeKey->defaultValue;
        }
        AppendItem(out, static_cast<int>(key), Writable(key, value));
    }
    return out;
}

std::vector<uint8_t> GameProgress::ToBytes() const {
    const std::string text = ToStrings();
    return {text.begin(), text.end()};
}

void GameProgress::Apply(Key key, int value) {
    if (key == Key::SixthItem) return;
    if (key == Key::Gold) {
        if (profile_) {
            profile_->ChangeGold(value);
        } else if (prefs_) {
            Write(*prefs_, keys::Gold, std::clamp(value, 0, kGoldMax));
        }
        return;
    }
    if (const auto item = ItemOf(key)) {
        if (profile_) {
            profile_->SetItemCount(*item, value);
        } else if (prefs_) {
            Write(*prefs_, ItemKey(*item), value);
        }
        return;
    }
    if (const auto storeKey = StoreKeyOf(key); storeKey && prefs_) Write(*prefs_, *storeKey, value);
}

bool GameProgress::Load(std::string_view input, GameProgress& parsed) {
    auto refuse = [&] {
        engine::Log().error("Failed to parse game progress from: {}", engine::Printable(input, kQuotedPayloadBytes));
        return false;
    };

    size_t cut = input.find('?');
    if (!input.substr(0, cut).starts_with(kHeader)) return refuse();

    // Read every item before applying any, so damaged data never applies half a load.
    struct Item {
        int key;
        int value;
    };
    std::vector<Item> items;
    bool hadParts = false;
    while (cut != std::string_view::npos) {
        const size_t start = cut + 1;
        cut = input.find('?', start);
        const std::string_view part = input.substr(start, cut == std::string_view::npos ? cut : cut - start);
        hadParts = true;
        const size_t bang = part.find('!');
        if (bang == std::string_view::npos) continue;  // no value: skipped
        const std::string_view valuePiece = part.substr(bang + 1, part.find('!', bang + 1) - (bang + 1));
        const auto key = ParseDecimal(part.substr(0, bang));
        const auto value = ParseDecimal(valuePiece);
        if (!key || !value) return refuse();
        if (IsProfileKey(*key)) {
            if (!RangeOf(static_cast<Key>(*key)).Holds(*value)) return refuse();
        } else if (IsStageIndex(*key)) {
            if (*value < 0 || *value > kMaxStars) return refuse();
        } else if (*key >= kFirstProfileNumber && *key <= kLastProfileNumber) {
            continue;  // a number of the profile range this game does not use
        } else {
            return refuse();
        }
        items.push_back({*key, *value});
    }

    for (const Item& item : items) {
        if (IsProfileKey(item.key)) {
            Apply(static_cast<Key>(item.key), item.value);
        } else {
            parsed.Put(item.key, item.value);
        }
    }
    if (hadParts && prefs_) prefs_->Save();
    return true;
}

GameProgress GameProgress::FromString(std::string_view input) {
    GameProgress parsed(prefs_, profile_);
    Load(input, parsed);
    return parsed;
}

bool GameProgress::MergeWith(std::span<const uint8_t> bytes) {
    // The payload is ASCII; any other byte makes its item non-decimal and the payload is refused.
    return MergeWithString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool GameProgress::MergeWithString(std::string_view input) {
    GameProgress parsed(prefs_, profile_);
    if (!Load(input, parsed)) return false;
    records_ = std::move(parsed.records_);
    positions_ = std::move(parsed.positions_);
    return true;
}

}  // namespace berrova
