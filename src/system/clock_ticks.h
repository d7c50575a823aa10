// SPDX-License-Identifier: GPL-3.0-or-later
// The clock tick that the drivers count and everything above them times
// with: the PC's 18.2 a second, kept exact in integers as 182 ticks in ten
// seconds.
#pragma once

#include <cstdint>

inline constexpr int64_t TICKS_IN_TEN_SECONDS = 182;

// For a time shown with decimals.
inline constexpr float TICKS_PER_SECOND = static_cast<float>(TICKS_IN_TEN_SECONDS) / 10.0f;
