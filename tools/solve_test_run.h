// For the tests of numerante-solve: solve_main run in this process on
// descriptors of in-memory files, with what it wrote read back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "solve_cli.h"

struct SolveOutcome {
    int status;
    std::string out;
    std::string err;
};

inline std::string read_back(int fd) {
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char block[4096];
    for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;)
        text.append(block, static_cast<size_t>(got));
    close(fd);
    return text;
}

inline SolveOutcome run_solve_main(std::vector<std::string_view> arguments,
                                   const std::string& input = "") {
    const int in = memfd_create("in", MFD_CLOEXEC);
    const int out = memfd_create("out", MFD_CLOEXEC);
    const int err = memfd_create("err", MFD_CLOEXEC);
    for (size_t done = 0; done < input.size();) {
        const ssize_t put = write(in, input.data() + done, input.size() - done);
        if (put <= 0)
            break;
        done += static_cast<size_t>(put);
    }
    lseek(in, 0, SEEK_SET);
    const int status = solve_main(arguments, in, out, err);
    close(in);
    return {status, read_back(out), read_back(err)};
}
