// SPDX-License-Identifier: GPL-3.0-or-later
// Work done in a real second process: a forked child that reports back as a
// text, and a child that holds another program's lock on a table file.
// For what one process cannot show of itself: a file-size limit that must
// not bind the test binary, and the record locks of two programs.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace child_detail {

inline std::string read_all(int descriptor) {
    std::string bytes;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(descriptor, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace child_detail

// Runs body in a forked child and gives the text it returned, or a note
// when the child threw or did not end on its own.
inline std::string run_in_child(const std::function<std::string()>& body) {
    int ends[2];
    if (pipe(ends) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        std::string report;
        int code = 0;
        try {
            report = body();
        } catch (...) {
            report = "the child threw";
            code = 1;
        }
        [[maybe_unused]] const auto written = write(ends[1], report.data(), report.size());
        _exit(code);
    }
    close(ends[1]);
    std::string report = child_detail::read_all(ends[0]);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) {
        return "the child was stopped";
    }
    return report;
}

// Another program holding the write lock on the whole file, as the table
// layer takes it, from construction until release() or destruction. A test
// lets it go at an event of the run (a hook), never after a delay.
class LockHolder {
  public:
    explicit LockHolder(const std::string& name) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            const int descriptor = open(name.c_str(), O_RDWR);
            struct flock whole = {};
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            const bool held = descriptor >= 0 && fcntl(descriptor, F_SETLK, &whole) == 0;
            [[maybe_unused]] const auto told = write(ready[1], held ? "y" : "n", 1);
            char ignored = 0;
            [[maybe_unused]] const auto waited = read(release[0], &ignored, 1);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char answer = 0;
        held_ = read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // The child got the lock and holds it.
    bool held() const { return held_; }
    // The child lets the lock go and ends; returns once it has.
    void release() {
        if (release_ >= 0) {
            close(release_);
            release_ = -1;
        }
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool held_ = false;
};
