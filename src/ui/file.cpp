// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file.h"

#include <csignal>
#include <new>

#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/text.h"

namespace {

// Opens and closes files through handles and reports failures on the help lines. The reading,
// creating and updating calls all go through file_open, which stays silent, and add the question
// or the error that suits them. Both file_open and file_exists first make sure that the process
// ignores the file-size signal, and this flag limits that to once.
bool disk_error_handler_installed = false;

void show_file_error(const char* lead, const std::string& name, const char* tail) {
    const std::string message = text_join({lead, "\"", name, "\"", tail});
    show_error(message.c_str());
}

}  // namespace

void install_disk_error_handler() {
    if (disk_error_handler_installed) {
        return;
    }
    disk_error_handler_installed = true;
    // Without this, a write past the file-size limit kills the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

FileHandlePtr file_open(const std::string& name, const char* mode) {
    install_disk_error_handler();
    FileHandlePtr handle;
    try {
        handle = std::make_unique<FileHandle>();
        handle->name = text_copy(name);
    } catch (const std::bad_alloc&) {
        // Two failures end up here. Without a handle there is nothing to return; with one, only
        // the name is missing, and the file can still be used.
        if (!handle) {
            return nullptr;
        }
        // The name copy failed: the handle goes on without it.
    }
    handle->file = open_regular_file(name, mode, handle->created);
    if (handle->file == nullptr) {
        return nullptr;
    }
    return handle;
}

bool file_close(FileHandlePtr handle) {
    if (!handle) {
        return false;
    }
    // Taken out first, so that the handle released on return no longer holds a stream that fclose
    // has ended. fclose also writes the buffered data, so its result can reveal a write that
    // failed late.
    std::FILE* file = handle->file;
    handle->file = nullptr;
    return file != nullptr && std::fclose(file) == 0;
}

bool file_exists(const std::string& name) {
    install_disk_error_handler();
    return file_can_be_opened(name);
}

FileHandlePtr file_open_read(const std::string& name, bool untranslated) {
    FileHandlePtr handle = file_open(name, untranslated ? "rb" : "r");
    if (!handle) {
        show_file_error("El fichero "_cp, name, " no se puede leer"_cp);
    }
    return handle;
}

FileHandlePtr file_create(const std::string& name, bool untranslated) {
    // Has to come before the opening, because a "w" mode empties the file as it opens it.
    if (file_exists(name)) {
        const std::string question = text_join(
            {"El fichero "_cp, "\"", name, "\"", " ya existe. "_cp, "¿Grabo sobre él?"_cp});
        if (!ask_yes_no(question.c_str())) {
            return nullptr;
        }
    }
    FileHandlePtr handle = file_open(name, untranslated ? "wb+" : "w+");
    if (!handle) {
        show_file_error("En el fichero "_cp, name, " no se puede grabar"_cp);
    }
    return handle;
}

FileHandlePtr file_open_update(const std::string& name, bool untranslated) {
    // Asked separately only to choose the message; the "r+" modes would not create the file
    // anyway.
    if (!file_exists(name)) {
        show_file_error("El fichero "_cp, name, " no existe"_cp);
        return nullptr;
    }
    FileHandlePtr handle = file_open(name, untranslated ? "r+b" : "r+");
    if (!handle) {
        show_file_error("El fichero "_cp, name, " no se puede actualizar"_cp);
        return nullptr;
    }
    std::rewind(handle->file);
    return handle;
}
