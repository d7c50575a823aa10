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

}  // namespace file_handle_detail

// The stream of the named regular file opened with the stdio mode ("rb",
// "r+b", "wb+" and their text twins, which are the same here), or null with
// errno set: the name cannot be written in the locale's encoding (EILSEQ),
// the file is not a regular one, or the system refuses. A "w" mode empties
// an existing file only once it is known to be regular. created tells
// whether the file was made by this call.
inline std::FILE* open_regular_file(const std::string& name, const char* mode, bool& created) {
    created = false;
    const int flags = file_handle_detail::open_flags(mode);
    std::string system_name;
    if (flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    if (!file_system_name(name, system_name)) {
        return nullptr;
    }
    int descriptor = -1;
    if ((flags & O_CREAT) != 0) {
        descriptor = ::open(system_name.c_str(), flags | O_EXCL, 0666);
        created = descriptor >= 0;
        if (descriptor < 0 && errno == EEXIST) {
            descriptor = ::open(system_name.c_str(), flags & ~O_CREAT);
        }
    } else {
        descriptor = ::open(system_name.c_str(), flags);
    }
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status = {};
    const int file_status = fcntl(descriptor, F_GETFL);
    const bool usable = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                        file_status != -1 &&
                        fcntl(descriptor, F_SETFL, file_status & ~O_NONBLOCK) == 0 &&
                        (mode[0] != 'w' || created || ftruncate(descriptor, 0) == 0);
    std::FILE* stream = usable ? fdopen(descriptor, mode) : nullptr;
    if (stream == nullptr) {
        const int reason = usable ? errno : (S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
        ::close(descriptor);
        if (created) {
            ::unlink(system_name.c_str());
            created = false;
        }
        errno = reason;
    }
    return stream;
}

// True when something of that name can be opened for reading, without
// waiting for it; what it is does not matter.
inline bool file_can_be_opened(const std::string& name) {
    std::string system_name;
    if (!file_system_name(name, system_name)) {
        return false;
    }
    const int descriptor =
        ::open(system_name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return true;
}
