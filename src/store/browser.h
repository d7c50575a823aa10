// SPDX-License-Identifier: GPL-3.0-or-later
// The database browser: steps through the problems of an open table, one
// at a time in the problem display with a status box under it, starting at
// browse_position and leaving it where the user stopped.
#pragma once

#include "db/dbf_core.h"
#include "problem/problem.h"

// The record the browser shows first on the next reading, from 0. Reading
// resets it to 0 when it names no record of the file; a save sets it to
// the record just appended.
extern int32_t browse_position;

// The table is open for reading with at least one record and seven fields,
// and browse_position names one of its records. True when the user took
// the problem shown with ENTER, copied into problem; false after ESC,
// problem untouched. Reports nothing: a record that cannot be read shows
// zeros, and ENTER on it sounds the error tone. The table layer counts only
// the whole records the file holds.
bool browse_problems(DbfTable& table, Problem& problem);
// How far REPAG and AVPAG move: 10 records, or the power of ten that keeps
// the table within about 100 such moves (a table of 100,000 moves 1,000).
int32_t browse_page_size(int32_t record_count);
