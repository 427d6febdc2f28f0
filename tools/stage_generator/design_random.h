#pragma once
// The level designer's dice: SplitMix64 with integer-only draws, so a seed gives
// the same table on every platform and compiler.
#include <cstdint>

namespace berrova::stagegen {

class DesignRandom {
public:
    explicit DesignRandom(uint64_t seed) : state_(seed) {}

    uint64_t NextBits() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo <= r <= hi (lo when hi < lo).
    int Range(int lo, int hi) {
        if (hi <= lo) return lo;
        const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
        return lo + static_cast<int>(NextBits() % span);
    }
    // True with a chance of permille / 1000.
    bool Chance(int permille) { return Range(0, 999) < permille; }

private:
    uint64_t state_;
};

// One independent stream per stage, so redesigning one stage leaves the others as they are.
inline uint64_t StageSeed(uint64_t tableSeed, int stage) {
    DesignRandom mix(tableSeed ^ (static_cast<uint64_t>(stage) * 0xD1B54A32D192ED03ull));
    return mix.NextBits();
}

}  // namespace berrova::stagegen
