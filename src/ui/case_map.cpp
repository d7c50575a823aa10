// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/case_map.h"

namespace {

// Builds two tables of 256 entries at compile time, one for each direction of case folding, and
// looks characters up in them. Each table combines a shifted run of plain letters with a list of
// pairs for the others.
struct Pair {
    unsigned char from;
    unsigned char to;
};

// Besides a-z, which become A-Z.
constexpr Pair UPPER_EXTRA[] = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0x41}, {0x84, 0x8E}, {0x85, 0x41}, {0x86, 0x8F},
    {0x87, 0x80}, {0x88, 0x45}, {0x89, 0x45}, {0x8A, 0x45}, {0x8B, 0x49}, {0x8C, 0x49},
    {0x8D, 0x49}, {0x91, 0x92}, {0x93, 0x4F}, {0x94, 0x99}, {0x95, 0x4F}, {0x96, 0x55},
    {0x97, 0x55}, {0xA0, 0x41}, {0xA1, 0x49}, {0xA2, 0x4F}, {0xA3, 0x55}, {0xA4, 0xA5},
};

// Besides A-Z, which become a-z: the inverse of the eight accented
// capitals that upper_map produces.
constexpr Pair LOWER_EXTRA[] = {
    {0x80, 0x87}, {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82},
    {0x92, 0x91}, {0x99, 0x94}, {0x9A, 0x81}, {0xA5, 0xA4},
};

template <std::size_t N>
constexpr std::array<unsigned char, 256> make_map(unsigned char first, unsigned char last,
                                                  int shift, const Pair (&extra)[N]) {
    std::array<unsigned char, 256> map{};
    // Starting from the identity leaves digits, signs and unlisted letters unchanged.
    for (int c = 0; c < 256; ++c)
        map[c] = static_cast<unsigned char>(c);
    // For capitals the shift is -32, so 'a' (0x61) gives 0x41.
    for (int c = first; c <= last; ++c)
        map[c] = static_cast<unsigned char>(c + shift);
    for (const Pair& pair : extra)
        map[pair.from] = pair.to;
    return map;
}

}  // namespace

const std::array<unsigned char, 256> upper_map = make_map('a', 'z', 'A' - 'a', UPPER_EXTRA);
const std::array<unsigned char, 256> lower_map = make_map('A', 'Z', 'a' - 'A', LOWER_EXTRA);

unsigned char fold_upper(int character) {
    // The mask keeps the index within 0 to 255 even for a negative char: -127 becomes 0x81, which
    // folds to 0x9A.
    return upper_map[character & 0xFF];
}
unsigned char fold_lower(int character) {
    return lower_map[character & 0xFF];
}
