#pragma once
// Stage records by stage number, enumerated in the order they were added.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "stage_data/stage_info.h"

namespace berrova {

class StageMap {
public:
    struct Entry {
        int32_t key;
        StageInfo info;
    };

    const StageInfo* Find(int32_t key) const;
    bool Contains(int32_t key) const { return index_.contains(key); }
    // Adds the record unless the key already has one; true when added.
    bool TryAdd(int32_t key, const StageInfo& info);
    // Adds the record, or replaces the one under the key in its place.
    void Put(int32_t key, const StageInfo& info);
    // Removes the key's record; later records keep their order.
    bool Erase(int32_t key);
    void Clear();
    void Reserve(size_t count) { entries_.reserve(count); }

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::map<int32_t, size_t> index_;  // key -> position in entries_
};

}  // namespace berrova
