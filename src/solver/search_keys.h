// SPDX-License-Identifier: GPL-3.0-or-later
// How the engine's tables key a position: the one hash of a few values,
// and the orderings that make equal multisets of values equal keys.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

// Odd factors with well-mixed bits, one per value hashed.
inline constexpr std::array<uint64_t, 4> HASH_FACTORS = {
    0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0xD6E8FEB86659FD93ull};
// The slot is taken from bit 40 upwards, where the products of small
// values are already well spread.
inline constexpr int HASH_SHIFT = 40;

// The slot of up to four values in a table of `slot_count` slots, a power
// of two. Independent products rather than a chain, so that the lookup can
// start sooner.
template <typename... Values>
[[gnu::always_inline]] inline uint32_t hash_slot(uint32_t slot_count, Values... values) {
    static_assert(sizeof...(Values) <= HASH_FACTORS.size());
    uint64_t h = 0;
    size_t k = 0;
    ((h ^= static_cast<uint64_t>(values) * HASH_FACTORS[k++]), ...);
    return static_cast<uint32_t>(h >> HASH_SHIFT) & (slot_count - 1);
}

// Three values from the least to the most, without branches. The middle
// is found by wrapping arithmetic, so that it is right for any values.
struct OrderedThree {
    int64_t least;
    int64_t middle;
    int64_t most;
};

[[gnu::always_inline]] inline OrderedThree order_three(int64_t x, int64_t y, int64_t z) {
    int64_t least = std::min(std::min(x, y), z);
    int64_t most = std::max(std::max(x, y), z);
    auto middle = static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y) +
                                       static_cast<uint64_t>(z) - static_cast<uint64_t>(least) -
                                       static_cast<uint64_t>(most));
    return {least, middle, most};
}

// Four values from the largest to the smallest, by a sorting network.
[[gnu::always_inline]] inline std::array<int64_t, 4> order_four_descending(int64_t a, int64_t b,
                                                                           int64_t c, int64_t d) {
    auto order = [](int64_t& x, int64_t& y) {
        int64_t high = std::max(x, y);
        y = std::min(x, y);
        x = high;
    };
    order(a, b);
    order(c, d);
    order(a, c);
    order(b, d);
    order(b, c);
    return {a, b, c, d};
}
