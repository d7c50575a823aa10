// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_link.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The causes by which a file system says it keeps no hard links.
bool no_hard_links(int reason) {
    return reason == EPERM || reason == EOPNOTSUPP || reason == EMLINK || reason == ENOSYS;
}

// 0 when the name leads to the descriptor's file, EEXIST when it leads
// elsewhere: someone took it between the naming and this look.
int checked(const std::string& name, int descriptor) {
    return file_name_leads_to(name, descriptor, false) ? 0 : EEXIST;
}

// A hard link to the descriptor's file, whatever its temporary name leads
// to by now.
int link_by_descriptor(int descriptor, const std::string& temporary, const std::string& name) {
    const std::string own = "/proc/self/fd/" + std::to_string(descriptor);
    if (::linkat(AT_FDCWD, own.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return checked(name, descriptor);
    }
    if (errno != ENOENT || ::access("/proc/self/fd", F_OK) == 0) {
        return errno;
    }
    // No /proc: by the descriptor itself where allowed, else by the
    // temporary's name, once it is seen to be still the file.
    if (::linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return checked(name, descriptor);
    }
    if (!file_name_leads_to(temporary, descriptor, false)) {
        return ENOENT;
    }
    return ::link(temporary.c_str(), name.c_str()) == 0 ? checked(name, descriptor) : errno;
}

// The temporary becomes the name, unless something is there.
int rename_without_replacing(int descriptor, const std::string& temporary,
                             const std::string& name) {
    if (!file_name_leads_to(temporary, descriptor, false)) {
        return ENOENT;
    }
#if defined(RENAME_NOREPLACE) && !defined(__EMSCRIPTEN__)
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
        return checked(name, descriptor);
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    struct stat there = {};
    if (::lstat(name.c_str(), &there) == 0) {
        return EEXIST;
    }
    if (errno != ENOENT) {
        return errno;
    }
    return std::rename(temporary.c_str(), name.c_str()) == 0 ? checked(name, descriptor) : errno;
}

}  // namespace

int file_make_unnamed(const std::string& folder) {
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
    if (file_link_without_hard_links || ::access("/proc/self/fd", F_OK) != 0) {
        return -1;
    }
    return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
#else
    static_cast<void>(folder);
    return -1;
#endif
}

bool file_name_leads_to(const std::string& name, int descriptor, bool follow) {
    struct stat by_name = {};
    struct stat opened = {};
    const int looked = follow ? ::stat(name.c_str(), &by_name) : ::lstat(name.c_str(), &by_name);
    return looked == 0 && ::fstat(descriptor, &opened) == 0 && same_file(by_name, opened);
}

int file_link_new(int descriptor, const std::string& temporary, const std::string& name) {
    if (!file_link_without_hard_links) {
        const int reason = link_by_descriptor(descriptor, temporary, name);
        if (!no_hard_links(reason)) {
            return reason;
        }
    }
    return rename_without_replacing(descriptor, temporary, name);
}
