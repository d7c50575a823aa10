// SPDX-License-Identifier: GPL-3.0-or-later
// Making a new table's file whole or not at all (dbf_make_file).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "db/dbf_core.h"
#include "db/dbf_core_internal.h"
#include "db/dbf_core_lock.h"
#include "system/file_link.h"
#include "system/file_name.h"

namespace {

// Builds a new table's file under a marked temporary name, locks and syncs it, and then links it
// to the wanted name, which fails if that name is taken. The same descriptor, lock included,
// becomes the table's stream. Creation and clean-up both build names from this mark, giving
// new.dbf.numerante-nuevo-2-1 for serial 1 of process 2, so a changed mark would leave older
// temporaries unrecognised.
constexpr const char* TEMPORARY_MARK = ".numerante-nuevo-";

void step(int n) {
    if (dbf_make_file_step != nullptr) {
        dbf_make_file_step(n);
    }
}

struct NameParts {
    std::string folder;  // "." when the name has none
    std::string base;
};

// "/a/b.dbf" gives "/a" and "b.dbf", and "/b.dbf" keeps "/" as its folder. A trailing slash gives
// an empty base, which both callers test for before going on.
NameParts split_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Removes the temporaries of earlier creations of this name whose makers
// are gone: a temporary in use is locked by its maker. False when the
// folder cannot be read, so that none can be found.
bool remove_stray_temporaries(const NameParts& parts) {
    DIR* folder = opendir(parts.folder.c_str());
    if (folder == nullptr) {
        return false;
    }
    const std::string prefix = parts.base + TEMPORARY_MARK;
    std::vector<std::string> found;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(parts.folder + "/" + name);
        }
    }
    closedir(folder);
    for (const std::string& path : found) {
        const int descriptor =
            ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) {
            continue;
        }
        struct stat status = {};
        if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            dbf_try_lock(descriptor) && file_name_leads_to(path, descriptor, false)) {
            ::unlink(path.c_str());
        }
        ::close(descriptor);
    }
    return true;
}

// A new temporary, made here, locked, and still under its name.
int make_temporary(const std::string& system_name, std::string& path) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = system_name + TEMPORARY_MARK + std::to_string(getpid()) + "-" +
               std::to_string(++serial);
        const int descriptor = ::open(
            path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (descriptor < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -1;
        }
        if (dbf_try_lock(descriptor) && file_name_leads_to(path, descriptor, false)) {
            return descriptor;
        }
        // A cleaner took it between its making and its lock.
        ::close(descriptor);
    }
    errno = EEXIST;
    return -1;
}

bool write_all(int descriptor, const unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop moves on by what was taken and asks
        // again for the rest.
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Syncs the folder's entries, so that the new name survives a power cut:
// false when that failed or the folder could not even be opened for it.
bool sync_folder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// A device, FIFO or folder at the name, looked at without following a
// link: no table can be there, and making a temporary beside it (in /dev,
// say) is no business of a save. A file or a link is left to the naming,
// which never replaces it.
bool name_not_regular(const std::string& name) {
    struct stat status = {};
    return lstat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
           !S_ISLNK(status.st_mode);
}

// A new file without a name where the file system makes them, so that no
// name of the folder ever leads to it before its own; locked. -1 if not.
int make_unnamed(const std::string& folder) {
    const int descriptor = file_make_unnamed(folder);
    if (descriptor >= 0 && !dbf_try_lock(descriptor)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

void dbf_remove_stray_temporaries(const std::string& name) {
    std::string system_name;
    if (file_system_name(name, system_name)) {
        const NameParts parts = split_name(system_name);
        if (!parts.base.empty()) {
            static_cast<void>(remove_stray_temporaries(parts));
        }
    }
}

DbfStatus dbf_make_file(DbfTable& table, const std::string& name) {
    std::string system_name;
    if (!file_system_name(name, system_name)) {
        return DbfStatus::cannot_open;
    }
    const NameParts parts = split_name(system_name);
    if (parts.base.empty()) {
        errno = EISDIR;
        return DbfStatus::cannot_open;
    }
    if (name_not_regular(system_name)) {
        errno = EINVAL;
        return DbfStatus::not_regular;
    }
    const bool folder_readable = remove_stray_temporaries(parts);
    std::string temporary;  // stays empty for a file without a name
    int descriptor = make_unnamed(parts.folder);
    if (descriptor < 0) {
        descriptor = make_temporary(system_name, temporary);
    }
    if (descriptor < 0) {
        return DbfStatus::cannot_open;
    }
    step(1);
    const std::vector<unsigned char> image = dbf_header_image(table);
    int reason = 0;
    if (!write_all(descriptor, image.data(), image.size())) {
        reason = errno;
    } else {
        step(2);
        if (fsync(descriptor) != 0) {
            reason = errno;
        } else {
            step(3);
            reason = file_link_new(descriptor, temporary, system_name);
        }
    }
    if (reason != 0) {
        if (file_name_leads_to(temporary, descriptor, false)) {
            ::unlink(temporary.c_str());
        }
        ::close(descriptor);
        errno = reason;
        return reason == EEXIST ? DbfStatus::exists : DbfStatus::cannot_open;
    }
    step(4);
    if (file_name_leads_to(temporary, descriptor, false)) {
        ::unlink(temporary.c_str());  // gone already after a rename
    }
    step(5);
    const bool folder_synced = sync_folder(parts.folder) && folder_readable;
    if (!file_name_leads_to(system_name, descriptor, false)) {
        // Replaced since the link: this file has no name any more, and the
        // save goes on with what the name holds now.
        ::close(descriptor);
        errno = EEXIST;
        return DbfStatus::exists;
    }
    std::FILE* stream = fdopen(descriptor, "r+b");
    if (stream == nullptr) {
        ::close(descriptor);
        return DbfStatus::cannot_open;
    }
    std::setvbuf(stream, nullptr, _IONBF, 0);
    try {
        table.file = std::make_unique<FileHandle>();
        table.file->name = name;
        table.file->created = true;
    } catch (const std::bad_alloc&) {
        std::fclose(stream);
        return DbfStatus::no_memory;
    }
    table.file->file = stream;
    table.mode = DBF_UPDATE;
    table.records_at_open = 0;
    table.header_at_open = table.header;
    table.end_marker = false;
    table.folder_unsynced = !folder_synced;
    return DbfStatus::ok;
}
