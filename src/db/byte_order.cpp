// SPDX-License-Identifier: GPL-3.0-or-later
#include "db/byte_order.h"

#include <array>

namespace {

// The file keeps the low byte first; a big-endian value is the same bytes
// with their order reversed.
template <std::size_t N>
std::array<unsigned char, N> in_file_order(const unsigned char* p, int order) {
    // Works on a copy, so the bytes at p stay untouched and p needs no alignment; exactly N bytes
    // must be readable there.
    std::array<unsigned char, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        bytes[i] = p[i];
    }
    if (order != BYTE_ORDER_LITTLE) {
        // Stopping at N / 2 matters: for N = 4 it swaps bytes 0 and 3, then 1 and 2; going on to N
        // would swap them back.
        for (std::size_t i = 0; i < N / 2; ++i) {
            swap_bytes(bytes[i], bytes[N - 1 - i]);
        }
    }
    return bytes;
}

// Splits the value low byte first, then reuses the reading helper, since reversing is its own
// inverse: 0x12345678 in big-endian order goes from 78 56 34 12 to 12 34 56 78.
template <std::size_t N>
void store(unsigned char* p, int order, uint32_t value) {
    std::array<unsigned char, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    bytes = in_file_order<N>(bytes.data(), order);
    for (std::size_t i = 0; i < N; ++i) {
        p[i] = bytes[i];
    }
}

}  // namespace

void swap_bytes(unsigned char& a, unsigned char& b) {
    const unsigned char held = a;
    a = b;
    b = held;
}

int16_t get_int16(const unsigned char* p, int order) {
    const auto bytes = in_file_order<2>(p, order);
    // Passing through 16 bits restores the sign: FE FF read low byte first is 0xFFFE, which
    // becomes -2.
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

int32_t get_int32(const unsigned char* p, int order) {
    const auto bytes = in_file_order<4>(p, order);
    // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    const uint32_t value = uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) |
                           (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
    return static_cast<int32_t>(value);
}

int16_t put_int16(unsigned char* p, int order, int16_t value) {
    store<2>(p, order, static_cast<uint16_t>(value));
    return value;
}

int32_t put_int32(unsigned char* p, int order, int32_t value) {
    store<4>(p, order, static_cast<uint32_t>(value));
    return value;
}
