// The dBASE III table file as the program uses it: the operations of
// db/dbf_core.h with the program's messages on top. Creating and opening
// show their own failures on the help lines and give null; closing reports
// a write that did not reach the file. A table lives from one create or
// open to its close, within one operation of the caller.
#pragma once

#include <string>

#include "db/dbf_core.h"

// Creates the file (asking before overwriting one) with the fields, open
// in DBF_UPDATE with no records. Null after a refusal or a message: no
// memory ("No se puede crear una base de datos por falta de memoria",
// "Falta memoria para crear una nueva base de datos"), the file's own, or
// "En el fichero "..." no se puede grabar" when the new table could not be
// written whole; a file that this call made is then removed again.
DbfTablePtr dbf_create(const std::string& name, const DbfFieldList& fields);
// Opens for reading only, or for reading and appending. Null after the
// file's message, "El fichero "..." no tiene formato correcto" or a memory
// message; for appending also after "En el fichero "..." no se puede grabar"
// when another program held the table for the whole wait, during which
// wait.on_wait has been called once.
DbfTablePtr dbf_open(const std::string& name, bool for_update, const DbfLockWait& wait = {});
// Brings the header up to date when the table changed (today's date, the
// record count), closes the file and releases the table. When a write
// through this table failed (an append, the header), shows
// "En el fichero "..." no se puede grabar" and returns false.
bool dbf_close(DbfTablePtr table);
// The "no tiene formato correcto" message for the file.
void dbf_show_format_error(const std::string& name);
