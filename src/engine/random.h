#pragma once
// Seeded generator for everything random in play. Same seed, same sequence, on every platform.
#include <cstdint>
#include <span>
#include <utility>

namespace berrova::engine {

class Random {
public:
    explicit Random(uint64_t seed = 0);
    void Seed(uint64_t seed);
    // 0 <= r < max (0 when max <= 0).
    int Next(int max);
    // min <= r < max (min when max <= min).
    int Next(int min, int max);
    // 0 <= r < 1.
    float NextFloat();
    // min <= r < max.
    float NextFloat(float min, float max);

    // Fisher-Yates, in place.
    template <typename T>
    void Shuffle(std::span<T> items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(Next(i + 1))]);
        }
    }

private:
    uint64_t NextBits();
    uint64_t state_[2]{};
};

}  // namespace berrova::engine
