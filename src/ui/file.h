// File helpers: every file of the program is opened here. A handle keeps
// the open stream and the name it was opened with; the opening operations
// show their own failure at once on the help lines and give a null handle,
// so callers only test the result. An existing file is overwritten only
// after the user agrees, and a failing disk operation makes the call fail
// instead of stopping the program.
//
// FileHandle itself is complete in this header (nothing here needs the
// dialogs), so layers that must not show anything, such as the table
// reading of the command-line solver, can hold one too.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileHandle {
    std::FILE* file = nullptr;
    std::string name;

    FileHandle() = default;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    // A stream that was not closed with file_close is closed here; its
    // outcome is lost.
    ~FileHandle() {
        if (file != nullptr) {
            std::fclose(file);
        }
    }
};
using FileHandlePtr = std::unique_ptr<FileHandle>;

// The stream opened with the mode ("rb", "r", "wb+", "w+", "r+b", "r+"),
// or null. Shows nothing.
FileHandlePtr file_open(const std::string& name, const char* mode);
// True when the stream closed without error (buffered data written); the
// handle is released in any case.
bool file_close(FileHandlePtr handle);
// True when the file can be opened for reading; one that exists but cannot
// be opened counts as absent.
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
