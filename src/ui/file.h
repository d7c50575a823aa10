// SPDX-License-Identifier: GPL-3.0-or-later
// File helpers: every file of the program is opened here. A handle keeps
// the open stream and the name it was opened with; the opening operations
// show their own failure at once on the help lines and give a null handle,
// so callers only test the result. An existing file is overwritten only
// after the user agrees, and a failing disk operation makes the call fail
// instead of stopping the program.
//
// FileHandle and the opening itself live in system/file_handle.h: names
// reach the file system in the locale's encoding, nothing waits on a FIFO
// or a device, and only regular files are taken.
#pragma once

#include <string>

#include "system/file_handle.h"

// The regular file opened with the mode ("rb", "r", "wb+", "w+", "r+b",
// "r+"), or null: also for a name that cannot be written in the locale's
// encoding, and for anything that is not a regular file. Shows nothing.
FileHandlePtr file_open(const std::string& name, const char* mode);
// True when the stream closed without error (buffered data written); the
// handle is released in any case.
bool file_close(FileHandlePtr handle);
// True when the name can be opened for reading, whatever it is (a folder
// or a FIFO counts); one that exists but cannot be opened counts as absent.
bool file_exists(const std::string& name);
// Open for reading, or null after "El fichero "..." no se puede leer".
FileHandlePtr file_open_read(const std::string& name, bool untranslated);
// A new or emptied file open for writing and reading, or null: after the
// user declined to overwrite an existing file (no message), or after
// "En el fichero "..." no se puede grabar".
FileHandlePtr file_create(const std::string& name, bool untranslated);
// An existing file open for reading and writing at its start, or null after
// "El fichero "..." no existe" (nothing is created) or
// "El fichero "..." no se puede actualizar".
FileHandlePtr file_open_update(const std::string& name, bool untranslated);
// Makes failing disk operations fail as calls instead of stopping the
// program; here that means a write over the file-size limit fails with
// EFBIG rather than raising SIGXFSZ. Only the first call does anything.
void install_disk_error_handler();
