// SPDX-License-Identifier: GPL-3.0-or-later
// numerante: the terminal program. It takes no arguments; as a command it
// still answers --help and --version, in the words numerante-solve uses.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <optional>
#include <string>

#include <getopt.h>

#include "app/program.h"
#include "platform/driver.h"
#include "system/system_error.h"

namespace {

constexpr const char* USAGE =
    "Uso: numerante\n"
    "     numerante [-h | --help | --version]\n"
    "\n"
    "Resuelve problemas de cifras del concurso en un terminal de al menos 80x24.\n"
    "Sin argumentos abre el programa; se maneja con el teclado y sus menús.\n"
    "\n"
    "Opciones:\n"
    "  -h, --help   muestra esta ayuda\n"
    "  --version    muestra la versión y la licencia\n"
    "\n"
    "Estado de salida:\n"
    "  0  el usuario terminó el programa, o se mostró la ayuda o la versión\n"
    "  1  no hay terminal (la entrada y la salida estándar deben ser un\n"
    "     terminal, y TERM un tipo de terminal conocido), se perdió el\n"
    "     terminal con SIGHUP ignorado (nohup), o no se pudo escribir la\n"
    "     ayuda o la versión\n"
    "  2  la orden no era válida: una opción desconocida o un argumento\n"
    "     no reconocido\n";

// Returns the status so that main can report and leave in one statement; the message goes to
// stderr and keeps standard output empty.
int usage_error(const std::string& message) {
    std::fprintf(stderr, "numerante: %s\nPrueba «numerante --help».\n", message.c_str());
    return 2;
}

// --help and --version: status 0 only when the text reached its reader.
int write_text(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0)
        return 0;
    const int cause = errno;
    std::fprintf(stderr, "numerante: no se puede escribir en la salida estándar: %s\n",
                 standard_stream_error_text(StandardStream::Output, cause).c_str());
    return 1;
}

// The options, read with getopt_long in order, so that the first argument
// not recognised is the one named; nothing when they are all good.
std::optional<std::string> read_options(int argc, char** argv, bool& help, bool& version) {
    enum { VERSION = 256 };
    static const option names[] = {
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, VERSION},
        {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    for (int code; (code = getopt_long(argc, argv, "-h", names, nullptr)) != -1;) {
        const std::string written = argv[optind - 1];
        if (code == 'h')
            help = true;
        else if (code == VERSION)
            version = true;
        else if (code == 1)
            return "argumento no reconocido: «" + written + "»";
        else if (optopt == 'h' || optopt == VERSION)
            return written.substr(0, written.find('=')) + " no lleva valor";
        else if (optopt != 0)
            return "opción desconocida: «-" + std::string(1, static_cast<char>(optopt)) + "»";
        else
            return "opción desconocida: «" + written + "»";
    }
    if (optind < argc)
        return "argumento no reconocido: «" + std::string(argv[optind]) + "»";
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    bool version = false;
    if (const std::optional<std::string> error = read_options(argc, argv, help, version))
        return usage_error(*error);
    if (help)
        return write_text(USAGE);
    if (version)
        return write_text(std::string("numerante ") + PROGRAM_VERSION + "\n" +
                          NUMERANTE_VERSION_NOTICE);
    // Only the character type: numbers keep their full stop.
    std::setlocale(LC_CTYPE, "");
    int status = run_program();
    if (status == 1) {
        const std::string message =
            "numerante: hace falta un terminal: " + driver_start_problem() + ".\n";
        std::fputs(message.c_str(), stderr);
    }
    return status;
}
