// numerante-solve: the command-line solver on the engine of Numerante.
#include <iostream>
#include <string_view>
#include <vector>

#include "solve_cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return solve_main(arguments, std::cin, std::cout, std::cerr);
}
