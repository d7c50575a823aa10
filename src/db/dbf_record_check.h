// SPDX-License-Identifier: GPL-3.0-or-later
// Whether bytes found past a table's counted records are one whole record
// as a table layer writes it, and so a save that was cut short after its
// record reached the disk; a power cut can also leave a record torn at a
// sector boundary, zeros where the data never landed, or a size without
// its data, none of which may ever be taken for a record.
#pragma once

#include <string_view>

#include "db/dbf_core.h"

// True when the bytes are exactly one record of the table, whose deletion
// flag is a blank or an asterisk and whose every field holds what a field
// of its type and width may hold: for N and F blanks, then an optional
// sign and digits with at most one point, right-aligned (or blanks only);
// for C no control character; for D eight digits or blanks; for L one of
// " ?YyNnTtFf"; for M a right-aligned block number or blanks. A field of
// any other type makes no record this layer vouches for.
bool dbf_record_is_whole(const DbfTable& table, std::string_view bytes);
