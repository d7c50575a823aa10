// SPDX-License-Identifier: GPL-3.0-or-later
// Saves one problem into a problem database the way the program's store
// does, through the table layer alone: appended to the file when it is
// there, made whole first when it is not, appended to the winner's when
// another program made it meanwhile. For the crash and race checks, which
// kill it between its writes or run many at once.
//
//   dbf_save_program FILE TARGET [--without-hard-links]
//
// exits 0 once the save is on the disk; the option makes a new table as
// where the file system has no hard links.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/dbf_core.h"
#include "db/problem_fields.h"
#include "system/file_link.h"

namespace {

constexpr DbfFieldList FIELDS = problem_field_list();

DbfTablePtr open_for_update(const std::string& name) {
    for (int tries = 0; tries < DBF_OPEN_TRIES; ++tries) {
        auto file = std::make_unique<FileHandle>();
        file->name = name;
        file->file = open_regular_file(name, "r+b", file->created);
        if (file->file == nullptr) {
            return nullptr;
        }
        auto table = std::make_unique<DbfTable>();
        const DbfStatus status = dbf_attach(*table, std::move(file), DBF_UPDATE, {}, &FIELDS);
        if (status == DbfStatus::ok) {
            return table;
        }
        if (status != DbfStatus::replaced) {
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "--without-hard-links")) {
        std::fprintf(stderr, "usage: dbf_save_program FILE TARGET [--without-hard-links]\n");
        return 2;
    }
    file_link_without_hard_links = argc == 4;
    const std::string name = argv[1];
    DbfTablePtr table;
    struct stat status = {};
    if (stat(name.c_str(), &status) == 0) {
        dbf_remove_stray_temporaries(name);
        table = open_for_update(name);
    } else {
        table = std::make_unique<DbfTable>();
        if (dbf_lay_out(*table, FIELDS) != DbfStatus::ok) {
            return 1;
        }
        const DbfStatus made = dbf_make_file(*table, name);
        if (made == DbfStatus::exists) {
            table = open_for_update(name);
        } else if (made != DbfStatus::ok) {
            return 1;
        } else if (table->folder_unsynced) {
            std::fprintf(stderr, "dbf_save_program: the folder was not synced\n");
        }
    }
    if (!table || !problem_table_writable(*table)) {
        return 1;
    }
    problem_into_record(*table, Problem{{std::atoi(argv[2]), 1, 2, 3, 4, 5, 6}});
    int32_t n = 0;
    const bool appended = dbf_append_record(*table, n);
    return dbf_finish(*table, 2026, 12, 24) && appended ? 0 : 1;
}
