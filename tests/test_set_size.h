// SPDX-License-Identifier: GPL-3.0-or-later
// How many problems the slowest tests draw from their sets: all of them in
// the plain build, a fifth under the sanitizers, which make the engine
// some twenty times slower. The full sets still run in every check, in
// the GCC build; the sanitizers need the paths, not the numbers.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UNDER_SANITIZERS = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UNDER_SANITIZERS = true;
#else
inline constexpr bool UNDER_SANITIZERS = false;
#endif
#else
inline constexpr bool UNDER_SANITIZERS = false;
#endif

constexpr std::size_t test_set_size(std::size_t full) {
    return UNDER_SANITIZERS ? (full + 4) / 5 : full;
}
