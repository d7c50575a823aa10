// SPDX-License-Identifier: GPL-3.0-or-later
// Failure messages of a readable length: a long text and the one it was
// compared with are cut down to where they first differ.
#pragma once

#include <string>

// The message with each pair of long lines (the two sides of a comparison,
// the two lines of a diff) cut to a window around their first difference,
// a lone long line to its start and end, and too many lines to the first.
std::string shorten_failure_message(const std::string& message);
