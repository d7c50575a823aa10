// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the integers of a table file are read and written:
// in place in a byte image, in either byte order. The table layer always
// passes BYTE_ORDER_LITTLE, the order of the file.
#pragma once

#include <cstdint>

inline constexpr int BYTE_ORDER_BIG = 0;
inline constexpr int BYTE_ORDER_LITTLE = 1;

// The values stored at p; the bytes are left as they were.
int16_t get_int16(const unsigned char* p, int order);
int32_t get_int32(const unsigned char* p, int order);
// Store the value at p and return it.
int16_t put_int16(unsigned char* p, int order, int16_t value);
int32_t put_int32(unsigned char* p, int order, int32_t value);
// Exchanges two bytes.
void swap_bytes(unsigned char& a, unsigned char& b);
