// SPDX-License-Identifier: GPL-3.0-or-later
// The dBASE III table file as the program uses it: the operations of
// db/dbf_core.h with the program's messages on top. Creating and opening
// show their own failures on the help lines and give null; closing reports
// a write that did not reach the file. A table lives from one create or
// open to its close, within one operation of the caller.
#pragma once

#include <string>

#include "db/dbf_core.h"

// Creates the file with the fields, whole or not at all (dbf_make_file),
// open in DBF_UPDATE with no records. When another program made a file of
// that name first, that one is opened for update as dbf_open does, with
// the wait and the creation layout of the fields, so that the record goes
// after the other program's. Null after a refusal or a message: no memory
// ("No se puede crear una base de datos por falta de memoria", "Falta
// memoria para crear una nueva base de datos"), "En el fichero "..." no se
// puede grabar" when the new table could not be made, or those of dbf_open.
DbfTablePtr dbf_create(const std::string& name, const DbfFieldList& fields,
                       const DbfLockWait& wait = {});
// Opens for reading only, or for reading and appending, as dbf_attach does
// with the creation layout, when given. Null after the file's message,
// "El fichero "..." no tiene formato correcto" or a memory message; for
// appending also after "En el fichero "..." no se puede grabar" when the
// file cannot be locked or brought back from an interrupted save. While
// another program holds the table for the whole wait (during which
// wait.on_wait has been called once), the user is asked
// "El fichero "..." está en uso por otro programa. ¿Lo intento otra vez?":
// yes waits once more, no gives null with nothing written.
DbfTablePtr dbf_open(const std::string& name, bool for_update, const DbfLockWait& wait = {},
                     const DbfFieldList* creation = nullptr);
// Brings the header up to date when the table changed (today's date, the
// record count), closes the file and releases the table. When a write
// through this table failed (an append, the header), shows
// "En el fichero "..." no se puede grabar" and returns false; a failing
// close after good writes is no failure (see dbf_finish).
bool dbf_close(DbfTablePtr table);
// The "no tiene formato correcto" message for the file.
void dbf_show_format_error(const std::string& name);
// The texts of that message and of "no se puede grabar".
std::string dbf_format_error_text(const std::string& name);
std::string dbf_cannot_write_text(const std::string& name);
