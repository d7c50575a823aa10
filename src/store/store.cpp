// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/store.h"

#include <sys/stat.h>

#include <cerrno>

#include "db/problem_fields.h"
#include "platform/driver.h"
#include "store/browser.h"
#include "store/dbf.h"
#include "system/file_name.h"
#include "system/system_error.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/file.h"
#include "ui/text.h"

namespace {
constexpr int32_t START_BROWSE_POSITION = 0;
}  // namespace

void store_start_values() {
    browse_position = START_BROWSE_POSITION;
}

namespace {

void show_saving() {
    show_wait("Grabando problema"_cp);
}

// The screen stays alive while another program holds the table: a window
// made too small shows its notice, and one made large again the screen.
void keep_screen() {
    driver_present();
}

constexpr DbfFieldList PROBLEM_FIELDS = problem_field_list();

// While another program holds the table, the user sees the saving message.
DbfLockWait saving_wait() {
    return DbfLockWait{store_lock_wait_ms, show_saving, keep_screen};
}

enum class Presence { missing, there, unreadable };

// Missing only when nothing of that name exists: a file that is there but
// cannot be opened (no permission) is no reason to offer making it.
Presence presence(const std::string& file_name, int& cause) {
    if (file_exists(file_name)) {
        return Presence::there;
    }
    cause = errno;
    std::string system_name;
    struct stat status = {};
    if (!file_system_name(file_name, system_name) || lstat(system_name.c_str(), &status) != 0) {
        return Presence::missing;
    }
    if (stat(system_name.c_str(), &status) != 0 && errno == ENOENT) {
        return Presence::missing;  // a link to nothing: making it gives the link's message
    }
    return Presence::unreadable;
}

}  // namespace

DbfTablePtr store_create_database(const std::string& file_name) {
    show_wait("Creando base de datos"_cp);
    return dbf_create(file_name, PROBLEM_FIELDS, saving_wait());
}

bool store_load_problem(const std::string& file_name, Problem& problem) {
    DbfTablePtr table = dbf_open(file_name, false, {}, &PROBLEM_FIELDS);
    if (!table) {
        return false;
    }
    if (table->records_promised > table->record_count) {
        // As the command-line solver says it; then the records there are.
        const std::string message =
            text_join({"El fichero "_cp, "\"", file_name, "\"", " termina antes del problema "_cp,
                       std::to_string(table->record_count + 1).c_str(), " de "_cp,
                       std::to_string(table->records_promised).c_str()});
        show_error(message.c_str());
    }
    bool picked = false;
    if (!problem_table_readable(*table)) {
        // Fewer than seven fields hold no problem.
        dbf_show_format_error(file_name);
    } else if (table->record_count == 0) {
        const std::string message =
            text_join({"El fichero "_cp, "\"", file_name, "\"", " no tiene problemas."_cp});
        show_error(message.c_str());
    } else {
        if (browse_position < 0 || browse_position >= table->record_count) {
            browse_position = 0;
        }
        picked = browse_problems(*table, problem);
    }
    dbf_close(std::move(table));
    return picked;
}

namespace {

DbfTablePtr open_for_saving(const std::string& file_name) {
    return dbf_open(file_name, true, saving_wait(), &PROBLEM_FIELDS);
}

}  // namespace

void store_save_problem(const std::string& file_name, const Problem& problem) {
    DbfTablePtr table;
    int cause = 0;
    switch (presence(file_name, cause)) {
        case Presence::there:
            table = open_for_saving(file_name);
            break;
        case Presence::unreadable: {
            const std::string message =
                text_join({"El fichero "_cp, "\"", file_name, "\"", " no se puede leer: "_cp,
                           utf8_to_cp850(system_error_text(cause))});
            show_error(message.c_str());
            return;
        }
        case Presence::missing: {
            const std::string question =
                text_join({"El fichero "_cp, "\"", file_name, "\"", " no existe. ¿Lo creo?"_cp});
            if (ask_yes_no(question.c_str())) {
                // Made whole under the name, or, when another program made
                // it while the question waited, appended to.
                table = store_create_database(file_name);
            }
            break;
        }
    }
    if (!table) {
        return;
    }
    if (!problem_table_writable(*table)) {
        // Its first seven fields cannot take three digits each, or are not
        // of a type that holds a number as text: refused before anything is
        // written.
        dbf_show_format_error(file_name);
        dbf_close(std::move(table));
        return;
    }
    problem_into_record(*table, problem);
    show_saving();
    int32_t appended = 0;
    if (dbf_append_record(*table, appended)) {
        browse_position = appended;
    }
    // A record that could not be written is reported here.
    dbf_close(std::move(table));
}
