// SPDX-License-Identifier: GPL-3.0-or-later
// What the table layer's own files share and nothing else needs.
#pragma once

#include <vector>

#include "db/dbf_core.h"

// The header, the descriptors and the terminator of a laid-out table: the
// whole of an empty table's file.
std::vector<unsigned char> dbf_header_image(const DbfTable& table);
