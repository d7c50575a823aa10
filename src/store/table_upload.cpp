// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/table_upload.h"

#include <cerrno>
#include <cstdio>

#include "db/dbf_core.h"
#include "db/problem_fields.h"
#include "store/dbf.h"
#include "system/file_name.h"
#include "system/system_error.h"
#include "text/cp850.h"
#include "ui/text.h"

namespace {

// Why the table layer refuses the file, or "" when it reads it whole with
// the seven fields of a problem.
std::string refusal(const std::string& uploaded, const std::string& table_name) {
    DbfStatus status = DbfStatus::ok;
    DbfTablePtr table = dbf_open_plain(uploaded, status);
    switch (status) {
        case DbfStatus::ok:
            break;
        case DbfStatus::no_memory:
            return "Falta memoria para crear una nueva base de datos"_cp;
        case DbfStatus::cannot_open:
            return text_join({"El fichero "_cp, "\"", table_name, "\"", " no se puede leer: "_cp,
                              utf8_to_cp850(system_error_text(errno))});
        default:
            return dbf_format_error_text(table_name);
    }
    // A table cut short would lose its last records at the next save.
    if (!problem_table_readable(*table) || table->records_promised != table->record_count)
        return dbf_format_error_text(table_name);
    return "";
}

}  // namespace

std::string store_take_table(const std::string& uploaded, const std::string& table_name) {
    std::string message = refusal(uploaded, table_name);
    std::string system_name;
    if (message.empty() && (!file_system_name(table_name, system_name) ||
                            std::rename(uploaded.c_str(), system_name.c_str()) != 0)) {
        message = dbf_cannot_write_text(table_name);
    }
    std::remove(uploaded.c_str());
    return message;
}
