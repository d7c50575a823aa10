// numerante: the terminal program. It takes no arguments; as a command it
// still answers --help and --version.
#include <clocale>
#include <cstdio>
#include <cstring>

#include "app/program.h"

namespace {

constexpr const char* USAGE =
    "Uso: numerante [--help | --version]\n"
    "Resuelve problemas de cifras del concurso en un terminal de al menos 80x25.\n"
    "Sin argumentos abre el programa; se maneja con el teclado y sus menús.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("numerante %s\n", PROGRAM_VERSION);
        return 0;
    }
    if (argc > 1) {
        // After --help or --version, what follows them is the odd one.
        const bool known =
            std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0;
        std::fprintf(stderr, "numerante: argumento no reconocido: %s\n%s", argv[known ? 2 : 1],
                     USAGE);
        return 2;
    }
    // Only the character type: numbers keep their full stop.
    std::setlocale(LC_CTYPE, "");
    int status = run_program();
    if (status == 1) {
        std::fputs(
            "numerante: hace falta un terminal: la entrada y la salida estándar deben ser un "
            "terminal, y TERM un tipo de terminal conocido.\n",
            stderr);
    }
    return status;
}
