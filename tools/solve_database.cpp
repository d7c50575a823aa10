#include "solve_database.h"

#include "db/dbf_core.h"
#include "db/problem_fields.h"

std::optional<std::vector<ProblemEntry>> problems_from_database(const std::string& name,
                                                                std::string& error) {
    const std::string file = "el fichero «" + name + "»";
    DbfStatus status = DbfStatus::ok;
    DbfTablePtr table = dbf_open_plain(name, status);
    switch (status) {
        case DbfStatus::ok:
            break;
        case DbfStatus::cannot_open:
            error = file + " no se puede leer";
            return std::nullopt;
        case DbfStatus::bad_format:
            error = file + " no tiene formato correcto (no es una tabla dBASE III)";
            return std::nullopt;
        case DbfStatus::no_memory:
            error = "falta memoria para leer " + file;
            return std::nullopt;
    }
    if (!problem_table_readable(*table)) {
        error = file + " no tiene formato correcto: tiene " + std::to_string(table->field_count) +
                " campos y un problema necesita " + std::to_string(PROBLEM_FIELD_COUNT);
        return std::nullopt;
    }
    std::vector<ProblemEntry> entries;
    for (int32_t n = 0; n < table->record_count; ++n) {
        ProblemEntry entry;
        entry.record = n + 1;
        if (dbf_read_record(*table, n)) {
            entry.problem = problem_from_record(*table);
            entry.valid = true;
        } else {
            // The header announces more records than the file holds; the
            // rest are missing too.
            entry.error = "registro " + std::to_string(n + 1) + " de " +
                          std::to_string(table->record_count) + ": " + file +
                          " termina antes de él";
            entries.push_back(entry);
            break;
        }
        entries.push_back(entry);
    }
    return entries;
}
