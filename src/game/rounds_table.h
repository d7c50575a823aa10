// SPDX-License-Identifier: GPL-3.0-or-later
// The rounds table, Rondas.dbf: every counted round of the practice, one
// record each, in a dBASE III table beside the problem database. Its
// fields and their codes are in doc/dbf_format.md; it is written through
// the crash-safe table layer (db/dbf_core.h): made whole under its name,
// each round appended record first and header after, both synced.
//
// Nothing here shows anything: failures come back as results, and the
// program says what they mean.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/dbf_core.h"
#include "game/round_record.h"
#include "game/rules.h"

inline constexpr const char* ROUNDS_FILE_NAME = "Rondas.dbf";

inline constexpr int ROUND_FIELD_COUNT = 19;
inline constexpr int ROUND_PLAYER_WIDTH = 20;
inline constexpr int ROUND_CODE_WIDTH = 8;

// The codes of MODO: how the round was played.
inline constexpr const char* ROUND_MODE_WRITE = "ESCRIBIR";    // steps typed against the clock
inline constexpr const char* ROUND_MODE_PAPER = "PAPEL";       // a number declared, then the steps
inline constexpr const char* ROUND_MODE_PAPER_TWO = "PAPEL2";  // the same, two players
// The code of MODO for the way of playing and the number of players.
const char* round_mode_code(PlayMode mode, int players);

// The file of the rounds in the folder of the problem database (both code
// page 850 names).
std::string rounds_file_name(const std::string& database_file_name);

// The field list a rounds table is made with.
DbfFieldList round_field_list();
// Empty when the table has exactly the fields of a rounds table (names,
// types, widths and decimals, in order); otherwise why not, in Spanish
// (UTF-8), such as "el campo 3 es «VALOR», no «META»".
std::string rounds_table_fault(const DbfTable& table);

// The record buffer filled with the round: numbers right-aligned, the
// player's name left-aligned and cut to its width, an empty value as
// blanks. A number beyond its field's width is written as the nearest the
// field holds.
void round_into_record(DbfTable& table, const RoundRecord& round);
// The round in the record buffer; a numeric field of blanks is none (0 for
// the fields that are never empty).
RoundRecord round_from_record(const DbfTable& table);

enum class RoundsOutcome {
    done,
    not_rounds,    // the file is there but is not a rounds table (reason says why)
    cannot_open,   // reading: not there or unreadable; saving: cannot be made or opened (cause)
    busy,          // saving: another program held it for the whole wait
    cannot_write,  // saving: the record did not reach the file
    no_memory,
};

struct RoundsResult {
    RoundsOutcome outcome = RoundsOutcome::done;
    std::string reason;  // not_rounds: why, in Spanish (UTF-8)
    int cause = 0;       // cannot_open: the errno
};

// Appends the round to the named table, making the table first when there
// is nothing of that name (another program making it meanwhile is appended
// to). The date is that of the header's last change. A file that is not a
// rounds table is left exactly as it was.
RoundsResult rounds_append(const std::string& name, const RoundRecord& round,
                           const RoundDate& today, const DbfLockWait& wait = {});

// Every round of the named table, in the order kept.
RoundsResult rounds_read(const std::string& name, std::vector<RoundRecord>& rounds);
