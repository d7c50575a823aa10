// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pseudo-random generator: a small fixed algorithm, so that a
// seed gives the same problems on every machine. Draws are 0 to 32767.
#pragma once

#include <cstdint>

inline constexpr int RANDOM_DRAW_MAX = 32767;

void random_seed(uint32_t seed);
int random_draw();
