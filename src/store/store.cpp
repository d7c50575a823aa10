#include "store/store.h"

#include "db/problem_fields.h"
#include "platform/cp850.h"
#include "store/browser.h"
#include "store/dbf.h"
#include "ui/dialogs.h"
#include "ui/file.h"
#include "ui/text.h"

namespace {
constexpr int32_t START_BROWSE_POSITION = 0;
}  // namespace

int32_t browse_position = START_BROWSE_POSITION;

void store_start_values() {
    browse_position = START_BROWSE_POSITION;
}

namespace {

void show_saving() {
    show_wait("Grabando problema"_cp);
}

}  // namespace

DbfTablePtr store_create_database(const std::string& file_name) {
    show_wait("Creando base de datos"_cp);
    return dbf_create(file_name, problem_field_list());
}

bool store_load_problem(const std::string& file_name, Problem& problem) {
    DbfTablePtr table = dbf_open(file_name, false);
    if (!table) {
        return false;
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
    // While another program holds the table, the user sees the saving
    // message.
    return dbf_open(file_name, true, DbfLockWait{DBF_LOCK_WAIT_MS, show_saving});
}

}  // namespace

void store_save_problem(const std::string& file_name, const Problem& problem) {
    DbfTablePtr table;
    if (file_exists(file_name)) {
        table = open_for_saving(file_name);
    } else {
        const std::string question =
            text_join({"El fichero "_cp, "\"", file_name, "\"", " no existe. ¿Lo creo?"_cp});
        if (ask_yes_no(question.c_str())) {
            // Another program may have made the table while the question
            // waited: creating it now would empty it.
            table = file_exists(file_name) ? open_for_saving(file_name)
                                           : store_create_database(file_name);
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
