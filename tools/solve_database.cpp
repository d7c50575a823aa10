// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_database.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "db/problem_fields.h"
#include "system/system_error.h"

namespace {

// Opens a problem table and gives out its records one by one in file order. database_open fills
// the DatabaseInput and must have returned true before database_next, which dereferences its
// table. The position lives in input.next; input.ended is set at the first record that fails, so
// that failure is given once as an invalid entry and the next call returns false.
std::string file_text(const std::string& name) {
    return "el fichero «" + name + "»";
}

}  // namespace

bool database_open(DatabaseInput& input, const std::string& name, std::string& error) {
    const std::string file = file_text(name);
    DbfStatus status = DbfStatus::ok;
    // Opened as the program opens it: a regular file only, and nothing
    // waits (a FIFO or a terminal is refused at once).
    constexpr DbfFieldList fields = problem_field_list();
    errno = 0;
    input.table = dbf_open_plain(name, status, &fields);
    const int cause = errno;
    input.name = name;
    switch (status) {
        case DbfStatus::ok:
            break;
        case DbfStatus::cannot_open:
            error = file + " no se puede leer";
            if (cause == EINVAL)
                error += ": no es un fichero normal";
            else if (cause != 0)
                error += ": " + system_error_text(cause);
            return false;
        case DbfStatus::bad_format:
            error = file + " no tiene formato correcto (no es una tabla dBASE III)";
            return false;
        case DbfStatus::no_memory:
            error = "falta memoria para leer " + file;
            return false;
        case DbfStatus::replaced:
            error = file + " no deja de cambiar";
            return false;
        case DbfStatus::busy:
        case DbfStatus::exists:
        case DbfStatus::not_regular:
            error = file + " no se puede leer";
            return false;
    }
    if (!problem_table_readable(*input.table)) {
        error = file + " no tiene formato correcto: tiene " +
                std::to_string(input.table->field_count) + " campos y un problema necesita " +
                std::to_string(PROBLEM_FIELD_COUNT);
        return false;
    }
    if (input.table->record_count == 0 && input.table->records_promised == 0) {
        error = file + " no tiene problemas";
        return false;
    }
    return true;
}

bool database_next(DatabaseInput& input, ProblemEntry& entry) {
    const DbfTable& table = *input.table;
    // The larger count, so that promised records are noticed: with 3 promised and 2 held, the
    // third call gives "registro 3 de 3".
    const int32_t total = std::max(table.records_promised, table.record_count);
    if (input.ended || input.next >= total)
        return false;
    const int32_t n = input.next++;
    entry = ProblemEntry{};
    entry.record = n + 1;
    errno = 0;
    if (dbf_read_record(*input.table, n)) {
        entry.problem = problem_from_record(*input.table);
        entry.valid = true;
        return true;
    }
    // Past the records held nothing failed to read, the file just ends, so errno is ignored.
    const int cause = n < table.record_count ? errno : 0;
    // The rest is missing or unreadable too.
    input.ended = true;
    entry.error = "registro " + std::to_string(n + 1) + " de " + std::to_string(total) + ": " +
                  file_text(input.name);
    if (cause != 0) {
        entry.error += " no se puede leer: " + system_error_text(cause);
    } else {
        entry.error += " termina antes de él";
    }
    return true;
}
