// SPDX-License-Identifier: GPL-3.0-or-later
// numerante-solve: the command-line solver on the engine of Numerante.
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "solve_cli.h"
#include "system/allocator_arenas.h"
#include "system/system_error.h"

namespace {

// A standard descriptor that was closed is held by /dev/null opened the
// other way round, so that using it fails as on a closed one, and no file
// the program opens can take its place and receive the answers.
void hold_closed_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    hold_closed_standard_descriptors();
    fit_arenas_to_address_space();
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    int status = solve_main(arguments, STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
    // What the system still holds back shows its failure at the close.
    if (close(STDOUT_FILENO) != 0 && errno != EBADF && errno != EINTR && status == 0) {
        const std::string message =
            std::string("numerante-solve: no se puede escribir en la salida estándar: ") +
            standard_stream_error_text(StandardStream::Output, errno) + "\n";
        [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, message.data(), message.size());
        status = 1;
    }
    return status;
}
