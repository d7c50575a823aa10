// SPDX-License-Identifier: GPL-3.0-or-later
// The problems of a problem database for numerante-solve: every record in
// order, read through the table layer without any screen, one at a time as
// they are answered.
#pragma once

#include <cstdint>
#include <string>

#include "db/dbf_core.h"
#include "solve_input.h"

struct DatabaseInput {
    DbfTablePtr table;
    std::string name;
    int32_t next = 0;  // the next record to read, from 0
    bool ended = false;
};

// Opens the table for reading. False, with the reason in error, when the
// file cannot be read, is not a table with the seven fields of a problem,
// or holds no problem.
bool database_open(DatabaseInput& input, const std::string& name, std::string& error);

// The next record as an entry numbered from 1 (as the program's browser
// shows it); false once every record has been given. A record the file
// does not hold or cannot read gives an invalid entry and ends the input.
bool database_next(DatabaseInput& input, ProblemEntry& entry);
