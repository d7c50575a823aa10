// SPDX-License-Identifier: GPL-3.0-or-later
// An open file and the name it was opened with, and the one way the program
// opens a file: by its code page 850 name (system/file_name.h), without
// ever blocking, and only when it is a regular file. A FIFO or a device
// given as the problem database would otherwise hang the opening or take
// writes that no table can hold.
//
// Part of the engine, so that the table layer beneath the file helpers of
// ui/file.h, which the command-line solver links alone, holds and opens
// files the same way.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "system/file_name.h"

struct FileHandle {
    std::FILE* file = nullptr;
    std::string name;  // code page 850, as given
    // This opening made the file: it was not there before.
    bool created = false;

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

namespace file_handle_detail {

inline int open_flags(const char* mode) {
    const bool both = std::strchr(mode, '+') != nullptr;
    // O_NONBLOCK: a FIFO without a writer or a device would wait here.
    // O_NOCTTY: a terminal named as a file never becomes ours.
    const int common = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    switch (mode[0]) {
        case 'r':
            return common | (both ? O_RDWR : O_RDONLY);
        case 'w':
            return common | (both ? O_RDWR : O_WRONLY) | O_CREAT;
        case 'a':
            return common | (both ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        default:
            return -1;
    }
}

inline bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What the name leads to, through a link: 0 for a regular file (in seen),
// else the cause. A folder or a file of another kind is refused here,
// before any opening: opening a device can do things (/dev/ptmx makes a
// terminal) and a FIFO can wait.
inline int look(const std::string& system_name, struct stat& seen) {
    if (::stat(system_name.c_str(), &seen) != 0) {
        return errno;
    }
    if (!S_ISREG(seen.st_mode)) {
        return S_ISDIR(seen.st_mode) ? EISDIR : EINVAL;
    }
    return 0;
}

// How many times a name that changes between the look and the opening is
// looked at again.
inline constexpr int OPEN_TRIES = 3;

}  // namespace file_handle_detail

// The stream of the named regular file opened with the stdio mode ("rb",
// "r+b", "wb+" and their text twins, which are the same here), or null with
// errno set: the name cannot be written in the locale's encoding (EILSEQ),
// the file is not a regular one (EISDIR, EINVAL; such a file is looked at
// and never opened), it kept changing between the look and the opening
// (EAGAIN), or the system refuses. The file opened is the one looked at: a
// name that led elsewhere by the opening is looked at again. A "w" mode
// empties an existing file only once it is known to be regular. created
// tells whether the file was made by this call.
inline std::FILE* open_regular_file(const std::string& name, const char* mode, bool& created) {
    namespace detail = file_handle_detail;
    created = false;
    const int flags = detail::open_flags(mode);
    std::string system_name;
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    if (!file_system_name(name, system_name)) {
        return nullptr;
    }
    for (int tries = 0; tries < detail::OPEN_TRIES; ++tries) {
        struct stat seen = {};
        const int looked = detail::look(system_name, seen);
        int descriptor = -1;
        if (looked == ENOENT && (flags & O_CREAT) != 0) {
            descriptor = ::open(system_name.c_str(), flags | O_EXCL, 0666);
            created = descriptor >= 0;
            if (descriptor < 0 && errno == EEXIST) {
                continue;  // made meanwhile, or a link to nothing: looked at again
            }
        } else if (looked != 0) {
            errno = looked;
            return nullptr;
        } else {
            descriptor = ::open(system_name.c_str(), flags & ~O_CREAT);
        }
        if (descriptor < 0) {
            return nullptr;
        }
        struct stat opened = {};
        const bool is_seen = fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
                             (created || detail::same_file(seen, opened));
        if (!is_seen) {
            ::close(descriptor);
            continue;
        }
        const int file_status = fcntl(descriptor, F_GETFL);
        const bool usable = file_status != -1 &&
                            fcntl(descriptor, F_SETFL, file_status & ~O_NONBLOCK) == 0 &&
                            (mode[0] != 'w' || created || ftruncate(descriptor, 0) == 0);
        std::FILE* stream = usable ? fdopen(descriptor, mode) : nullptr;
        if (stream == nullptr) {
            const int reason = errno;
            ::close(descriptor);
            if (created) {
                ::unlink(system_name.c_str());
                created = false;
            }
            errno = reason;
        }
        return stream;
    }
    // A link to nothing, which an opening with O_CREAT would not follow.
    struct stat link = {};
    errno =
        (flags & O_CREAT) != 0 && lstat(system_name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)
            ? ENOENT
            : EAGAIN;
    return nullptr;
}

// True when something of that name is there and, for a regular file, can
// be opened for reading, without waiting for it. A file of another kind is
// there, and is not opened: the opening proper refuses it.
inline bool file_can_be_opened(const std::string& name) {
    std::string system_name;
    struct stat seen = {};
    if (!file_system_name(name, system_name) || ::stat(system_name.c_str(), &seen) != 0) {
        return false;
    }
    if (!S_ISREG(seen.st_mode)) {
        return true;
    }
    const int descriptor =
        ::open(system_name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}
