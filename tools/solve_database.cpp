#include "solve_database.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "db/problem_fields.h"
#include "platform/system_error.h"

namespace {

std::string file_text(const std::string& name) {
    return "el fichero «" + name + "»";
}

// The table layer tells a failed read from a short file only by its
// result; one byte read here first names the cause, such as a directory.
bool readable(const std::string& name, std::string& error) {
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
        error = file_text(name) + " no se puede leer: " + system_error_text(errno);
        return false;
    }
    char byte;
    const bool failed = std::fread(&byte, 1, 1, file) != 1 && std::ferror(file) != 0;
    const int cause = errno;
    std::fclose(file);
    if (failed) {
        error = file_text(name) + " no se puede leer: " + system_error_text(cause);
        return false;
    }
    return true;
}

}  // namespace

bool database_open(DatabaseInput& input, const std::string& name, std::string& error) {
    if (!readable(name, error))
        return false;
    const std::string file = file_text(name);
    DbfStatus status = DbfStatus::ok;
    input.table = dbf_open_plain(name, status);
    input.name = name;
    switch (status) {
        case DbfStatus::ok:
            break;
        case DbfStatus::cannot_open:
            error = file + " no se puede leer";
            return false;
        case DbfStatus::bad_format:
            error = file + " no tiene formato correcto (no es una tabla dBASE III)";
            return false;
        case DbfStatus::no_memory:
            error = "falta memoria para leer " + file;
            return false;
    }
    if (!problem_table_readable(*input.table)) {
        error = file + " no tiene formato correcto: tiene " +
                std::to_string(input.table->field_count) + " campos y un problema necesita " +
                std::to_string(PROBLEM_FIELD_COUNT);
        return false;
    }
    if (input.table->record_count == 0) {
        error = file + " no tiene problemas";
        return false;
    }
    return true;
}

bool database_next(DatabaseInput& input, ProblemEntry& entry) {
    if (input.ended || input.next >= input.table->record_count)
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
    const int cause = errno;
    // The rest is missing or unreadable too.
    input.ended = true;
    entry.error = "registro " + std::to_string(n + 1) + " de " +
                  std::to_string(input.table->record_count) + ": " + file_text(input.name);
    if (cause != 0) {
        entry.error += " no se puede leer: " + system_error_text(cause);
    } else {
        entry.error += " termina antes de él";
    }
    return true;
}
