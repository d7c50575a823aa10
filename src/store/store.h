// SPDX-License-Identifier: GPL-3.0-or-later
// The problem store: the problem database seen as problems. Reading opens
// the database, lets the user pick a problem in the browser and closes it;
// saving appends a problem as a new record, creating the file after asking
// when it is missing. No table stays open between calls. Every failure is
// shown here or below; callers only test the result. The table's seven
// fields are those of db/problem_fields.h.
#pragma once

#include <cstdint>
#include <string>

#include "db/dbf_core.h"
#include "problem/problem.h"
#include "store/browser.h"

// How long a save waits for another program to let the table go before
// asking whether to wait again.
inline int store_lock_wait_ms = DBF_LOCK_WAIT_MS;

// Puts browse_position back to its start value, the first record.
void store_start_values();

// True when the user picked a problem, which is then in problem; false
// otherwise (a message was shown, or the user left with ESC), problem
// untouched.
bool store_load_problem(const std::string& file_name, Problem& problem);
// Appends the seven values as a new record. Failures are shown; nothing is
// returned.
void store_save_problem(const std::string& file_name, const Problem& problem);
// The new, empty problem database open for update, or null after a refusal
// or a message.
DbfTablePtr store_create_database(const std::string& file_name);
