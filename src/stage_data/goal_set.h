/*
 * Packs the goals into one 32-bit word, bit n standing for the enumerator with value n, so
 * comparing two sets is comparing two integers. Contains, Add and Remove go through IsKind first,
 * which keeps Bit from shifting by a negative or too large amount. begin and end hand the iterator
 * a copy of the word, so changing the set during a loop does not change what that loop visits.
 */
#pragma once
// The set of goal kinds of one stage step. A bit set over GoalType: copying is
// cheap, membership is one test and iteration always runs in enumeration order.
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "definitions/data_master.h"

namespace berrova {

class GoalSet {
public:
    using GoalType = DataMaster::GoalType;

    constexpr GoalSet() = default;
    constexpr GoalSet(std::initializer_list<GoalType> goals) {
        for (GoalType g : goals) Add(g);
    }

    constexpr bool Contains(GoalType g) const { return IsKind(g) && (bits_ & Bit(g)) != 0; }
    // Values outside the real goal kinds (End and beyond) are ignored.
    constexpr void Add(GoalType g) {
        if (IsKind(g)) bits_ |= Bit(g);
    }
    constexpr void Remove(GoalType g) {
        if (IsKind(g)) bits_ &= ~Bit(g);
    }
    constexpr int Count() const {
        int n = 0;
        // Each pass clears the lowest set bit, so the loop runs once per goal: 1010 becomes 1000,
        // then 0, giving 2.
        for (uint32_t b = bits_; b != 0; b &= b - 1) ++n;
        return n;
    }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr bool operator==(const GoalSet&) const = default;

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GoalType;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = GoalType;

        constexpr Iterator() = default;
        constexpr Iterator(uint32_t bits, int index) : bits_(bits), index_(index) { SkipAbsent(); }
        constexpr GoalType operator*() const { return static_cast<GoalType>(index_); }
        constexpr Iterator& operator++() {
            ++index_;
            SkipAbsent();
            return *this;
        }
        constexpr Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        constexpr bool operator==(const Iterator& o) const { return index_ == o.index_; }

    private:
        // Tests the bound before the shift and stops at kKinds, which is the end position. With
        // bits 1010 it goes from 0 to 1, and the next increment lands on 3.
        constexpr void SkipAbsent() {
            while (index_ < kKinds && (bits_ & (1u << index_)) == 0) ++index_;
        }
        uint32_t bits_ = 0;
        int index_ = kKinds;
    };

    constexpr Iterator begin() const { return Iterator(bits_, 0); }
    constexpr Iterator end() const { return Iterator(bits_, kKinds); }

private:
    static constexpr int kKinds = static_cast<int>(GoalType::End);
    static constexpr bool IsKind(GoalType g) {
        return static_cast<int32_t>(g) >= 0 && static_cast<int32_t>(g) < kKinds;
    }
    static constexpr uint32_t Bit(GoalType g) { return 1u << static_cast<uint32_t>(g); }

    uint32_t bits_ = 0;
};

}  // namespace berrova
