#include "engine/random.h"

#include <cmath>

namespace berrova::engine {
namespace {

// splitmix64 spreads any seed (0 included) over the full state.
uint64_t SplitMix64(uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    state_[0] = SplitMix64(x);
    state_[1] = SplitMix64(x);
    if (state_[0] == 0 && state_[1] == 0) state_[1] = 1;  // the one state xoroshiro cannot leave
}

// xoroshiro128**
uint64_t Random::NextBits() {
    const uint64_t s0 = state_[0];
    uint64_t s1 = state_[1];
    const uint64_t result = RotateLeft(s0 * 5, 7) * 9;
    s1 ^= s0;
    state_[0] = RotateLeft(s0, 24) ^ s1 ^ (s1 << 16);
    state_[1] = RotateLeft(s1, 37);
    return result;
}

int Random::Next(int max) {
    return Next(0, max);
}

int Random::Next(int min, int max) {
    if (max <= min) return min;
    // Lemire's multiply-and-reject: uniform over [0, range) with no modulo bias.
    const auto range = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    auto draw = [this] { return static_cast<uint32_t>(NextBits() >> 32); };
    uint64_t product = static_cast<uint64_t>(draw()) * range;
    auto low = static_cast<uint32_t>(product);
    if (low < range) {
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = static_cast<uint64_t>(draw()) * range;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float Random::NextFloat() {
    // 24 random bits fill a float's mantissa exactly, so the result is < 1.
    return static_cast<float>(NextBits() >> 40) * 0x1.0p-24f;
}

float Random::NextFloat(float min, float max) {
    if (!(max > min)) return min;
    // In double, so that a span wider than the float range cannot overflow.
    const auto r = static_cast<float>(static_cast<double>(min) +
                                      (static_cast<double>(max) - static_cast<double>(min)) * NextFloat());
    // Rounding can land on max itself for wide ranges; keep the bound half-open.
    return r < max ? r : std::nextafter(max, min);
}

}  // namespace berrova::engine
