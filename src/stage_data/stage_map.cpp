/*
 * Keeps records in a vector in insertion order, with a map from key to vector position beside it.
 * Every change must update both, or Find would return another stage's record.
 */
#include "stage_data/stage_map.h"

namespace berrova {

const StageInfo* StageMap::Find(int32_t key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].info;
}

bool StageMap::TryAdd(int32_t key, const StageInfo& info) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.push_back(Entry{key, info});
    return added;
}

void StageMap::Put(int32_t key, const StageInfo& info) {
    if (!TryAdd(key, info)) entries_[index_[key]].info = info;
}

bool StageMap::Erase(int32_t key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const size_t position = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Records behind the gap moved down one place: after erasing position 1, a key at 3 must point
    // to 2.
    for (auto& [k, p] : index_) {
        if (p > position) --p;
    }
    return true;
}

void StageMap::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace berrova
