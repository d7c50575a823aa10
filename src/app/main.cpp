// SPDX-License-Identifier: GPL-3.0-or-later
// numerante: the terminal program. It takes no arguments; as a command it
// still answers --help and --version, in the words numerante-solve uses.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/program.h"
#include "system/system_error.h"

namespace {

// Turns the command line into a help text, a version text, a usage error or a run of the program.
// The arguments are all checked before anything is printed, so a bad one wins even after --help.
// Every path hands its exit status back through main.
constexpr const char* USAGE =
    "Uso: numerante [opciones]\n"
    "\n"
    "Resuelve problemas de cifras del concurso en un terminal de al menos 80x25.\n"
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
    // Output is buffered, so a full disk may show only at the flush, while ferror remembers a
    // failure of the write before it.
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0)
        return 0;
    // Saved at once, because later library calls may change errno.
    const int cause = errno;
    std::fprintf(stderr, "numerante: no se puede escribir en la salida estándar: %s\n",
                 system_error_text(cause).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    bool version = false;
    for (int k = 1; k < argc; ++k) {
        // A lone "-" also starts with a dash and is refused as an unknown option.
        const std::string_view a = argv[k];
        if (a == "--help" || a == "-h")
            help = true;
        else if (a == "--version")
            version = true;
        else if (a.starts_with("-"))
            return usage_error("opción desconocida: «" + std::string(a) + "»");
        else
            return usage_error("argumento no reconocido: «" + std::string(a) + "»");
    }
    // Help wins when both options are given, in either order.
    if (help)
        return write_text(USAGE);
    if (version)
        return write_text(std::string("numerante ") + PROGRAM_VERSION + "\n" +
                          NUMERANTE_VERSION_NOTICE);
    // Only the character type: numbers keep their full stop.
    std::setlocale(LC_CTYPE, "");
    int status = run_program();
    // The screen did not start in this case, so stderr still writes to an ordinary terminal or
    // file.
    if (status == 1) {
        std::fputs(
            "numerante: hace falta un terminal: la entrada y la salida estándar deben ser un "
            "terminal, y TERM un tipo de terminal conocido.\n",
            stderr);
    }
    return status;
}
