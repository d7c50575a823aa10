// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/dbf.h"

#include <new>

#include "store/calendar.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/file.h"
#include "ui/text.h"

namespace {

// Wraps the table operations of the core so that their status codes become messages on the screen
// and callers need only test for null or false. Creating lays out a table and makes its file, and
// turns to opening when the name is already taken. Opening repeats whole attempts for as long as
// the table is busy and the user agrees. Tables are passed by owning pointer, so an early return
// releases what was built so far.
void show_no_memory_for_handle() {
    show_error("No se puede crear una base de datos por falta de memoria"_cp);
}
// For memory that runs out after the handle itself was made.
void show_no_memory() {
    show_error("Falta memoria para crear una nueva base de datos"_cp);
}

// Turns the exception into a message and null, so that callers handle it like any other refusal.
DbfTablePtr new_handle() {
    try {
        return std::make_unique<DbfTable>();
    } catch (const std::bad_alloc&) {
        show_no_memory_for_handle();
        return nullptr;
    }
}

void show_cannot_write(const std::string& name) {
    show_error(dbf_cannot_write_text(name).c_str());
}

void show_cannot_update(const std::string& name) {
    const std::string message =
        text_join({"El fichero "_cp, "\"", name, "\"", " no se puede actualizar"_cp});
    show_error(message.c_str());
}

void show_keeps_changing(const std::string& name) {
    const std::string message =
        text_join({"El fichero "_cp, "\"", name, "\"", " no deja de cambiar"_cp});
    show_error(message.c_str());
}

// The table is made and the save goes on, but its name may be lost in a
// power cut; said once a run, since every making in that folder is alike.
void tell_folder_unsynced(const std::string& name) {
    static bool told = false;
    if (told) {
        return;
    }
    told = true;
    const std::string message =
        text_join({"El fichero "_cp, "\"", name, "\"", " no se ha podido asegurar en el disco"_cp});
    show_error(message.c_str());
}

}  // namespace

std::string dbf_format_error_text(const std::string& name) {
    return text_join({"El fichero "_cp, "\"", name, "\"", " no tiene formato "_cp, "correcto"_cp});
}

std::string dbf_cannot_write_text(const std::string& name) {
    return text_join({"En el fichero "_cp, "\"", name, "\"", " no se puede grabar"_cp});
}

void dbf_show_format_error(const std::string& name) {
    show_error(dbf_format_error_text(name).c_str());
}

DbfTablePtr dbf_create(const std::string& name, const DbfFieldList& fields,
                       const DbfLockWait& wait) {
    DbfTablePtr table = new_handle();
    if (!table) {
        return nullptr;
    }
    if (dbf_lay_out(*table, fields) != DbfStatus::ok) {
        show_no_memory();
        return nullptr;
    }
    install_disk_error_handler();
    switch (dbf_make_file(*table, name)) {
        case DbfStatus::ok:
            if (table->folder_unsynced) {
                tell_folder_unsynced(name);
            }
            return table;
        case DbfStatus::not_regular:
            show_cannot_update(name);
            return nullptr;
        case DbfStatus::exists:
            // Another program made it meanwhile: append to that one.
            return dbf_open(name, true, wait, &fields);
        case DbfStatus::no_memory:
            show_no_memory();
            return nullptr;
        default:
            show_cannot_write(name);
            return nullptr;
    }
}

namespace {

bool ask_try_again(const std::string& name) {
    const std::string question =
        text_join({"El fichero "_cp, "\"", name, "\"", " está en uso por otro programa. "_cp,
                   "¿Lo intento otra vez?"_cp});
    return ask_yes_no(question.c_str());
}

}  // namespace

DbfTablePtr dbf_open(const std::string& name, bool for_update, const DbfLockWait& wait,
                     const DbfFieldList* creation) {
    if (for_update) {
        dbf_remove_stray_temporaries(name);
    }
    for (int replaced = 0;;) {
        DbfTablePtr table = new_handle();
        if (!table) {
            return nullptr;
        }
        FileHandlePtr file = for_update ? file_open_update(name, true) : file_open_read(name, true);
        if (!file) {
            return nullptr;
        }
        switch (dbf_attach(*table, std::move(file), for_update ? DBF_UPDATE : DBF_READ_ONLY, wait,
                           creation)) {
            case DbfStatus::ok:
                return table;
            case DbfStatus::no_memory:
                show_no_memory();
                return nullptr;
            case DbfStatus::busy:
                table.reset();  // lets the file go while the user answers
                if (ask_try_again(name)) {
                    continue;
                }
                return nullptr;
            case DbfStatus::replaced:
                // Another program renamed a file over the name meanwhile:
                // the lock binds only the file that had it.
                table.reset();
                if (++replaced < DBF_OPEN_TRIES) {
                    continue;
                }
                show_keeps_changing(name);
                return nullptr;
            case DbfStatus::bad_format:
                dbf_show_format_error(name);
                return nullptr;
            default:
                show_cannot_write(name);
                return nullptr;
        }
    }
}

// Null gives false without a message, so the result of dbf_create can be passed straight in.
bool dbf_close(DbfTablePtr table) {
    if (!table) {
        return false;
    }
    // Copied first, since dbf_finish closes the file that holds the name.
    const std::string name = table->file ? table->file->name : std::string();
    if (dbf_finish(*table, today_year(), today_month(), today_day())) {
        return true;
    }
    show_cannot_write(name);
    return false;
}
