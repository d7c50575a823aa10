// SPDX-License-Identifier: GPL-3.0-or-later
// A number in fixed notation with a full stop, whatever the locale: the
// seconds and the analysis times. One form for every C++ library (some
// lack the floating-point std::to_chars).
#pragma once

#include <string>

// The value rounded to that many decimals (0 or more), as "%.*f" writes it
// under the "C" locale.
std::string fixed_decimal_text(double value, int decimals);
