#include "solve_cli.h"

#include <algorithm>
#include <memory>
#include <thread>

#include "solve_database.h"
#include "solve_input.h"
#include "solve_report.h"

namespace {

constexpr int MAX_THREADS = 1024;
// Answers are written a batch at a time, in input order, so that a long
// input neither waits to the end nor keeps every answer in memory.
constexpr size_t BATCH = 1024;

const char* const USAGE =
    "Uso: numerante-solve [opciones] META N1 [N2 N3 N4 N5 N6]\n"
    "     numerante-solve [opciones] < problemas\n"
    "     numerante-solve [opciones] --db FICHERO\n"
    "\n"
    "Resuelve problemas de cifras: combina los números con las cuatro\n"
    "operaciones, cada número una vez como mucho, para llegar a la meta o\n"
    "lo más cerca posible, y muestra las operaciones.\n"
    "\n"
    "Con la meta y de uno a seis números en la línea de órdenes resuelve ese\n"
    "problema (los números que faltan son 0, es decir, ninguno). Sin ellos lee\n"
    "los problemas de la entrada estándar, uno por línea: siete enteros (la\n"
    "meta y seis números) separados por blancos o comas; se saltan las líneas\n"
    "en blanco y las que empiezan por #. Los valores son enteros de 32 bits.\n"
    "\n"
    "Opciones:\n"
    "  --db FICHERO resuelve cada problema de esa base de problemas (la tabla\n"
    "               dBASE del programa), en el orden de sus registros; cada\n"
    "               respuesta lleva su número de problema, contado desde 1\n"
    "  --json       un objeto JSON por problema, uno por línea\n"
    "  -j N         resuelve en N hilos (por omisión, uno por procesador);\n"
    "               las respuestas salen en el orden de entrada\n"
    "  --help       muestra esta ayuda\n"
    "  --version    muestra la versión\n"
    "\n"
    "Estado de salida: 0 si se resolvió todo, 1 si alguna entrada no era\n"
    "válida (las demás se resuelven igual), 2 si la orden no era válida.\n";

bool is_number_like(std::string_view a) {
    return a.size() >= 2 && a[0] == '-' && a[1] >= '0' && a[1] <= '9';
}

std::optional<int> parse_threads(std::string_view text) {
    std::string reason;
    std::optional<int32_t> n = parse_int32(text, reason);
    if (!n || *n < 1 || *n > MAX_THREADS)
        return std::nullopt;
    return *n;
}

}  // namespace

std::optional<SolveOptions> parse_solve_options(std::span<const std::string_view> arguments,
                                                std::string& error) {
    SolveOptions options;
    bool only_values = false;
    for (size_t k = 0; k < arguments.size(); ++k) {
        std::string_view a = arguments[k];
        if (only_values || a.empty() || a[0] != '-' || is_number_like(a)) {
            options.problem_arguments.push_back(a);
        } else if (a == "--") {
            only_values = true;
        } else if (a == "--db" || a.starts_with("--db=")) {
            if (a == "--db") {
                if (k + 1 == arguments.size()) {
                    error = "--db necesita el nombre de un fichero";
                    return std::nullopt;
                }
                options.database = std::string(arguments[++k]);
            } else {
                options.database = std::string(a.substr(5));
            }
        } else if (parse_mode_option(a, options.modes, error)) {
            if (!error.empty())
                return std::nullopt;
        } else if (a == "--json") {
            options.json = true;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a == "-j" || a == "--jobs" || a.starts_with("--jobs=") ||
                   (a.starts_with("-j") && a.size() > 2)) {
            std::string_view value;
            std::string_view name = a.starts_with("--") ? "--jobs" : "-j";
            if (a == "-j" || a == "--jobs") {
                if (k + 1 == arguments.size()) {
                    error = std::string(name) + " necesita un número de hilos";
                    return std::nullopt;
                }
                value = arguments[++k];
            } else {
                value = a.substr(a.starts_with("--") ? 7 : 2);
            }
            std::optional<int> threads = parse_threads(value);
            if (!threads) {
                error = std::string(name) + ": «" + std::string(value) +
                        "» no es un número de hilos de 1 a " + std::to_string(MAX_THREADS);
                return std::nullopt;
            }
            options.threads = *threads;
        } else {
            error = "opción desconocida: «" + std::string(a) + "»";
            return std::nullopt;
        }
    }
    if (options.database && !options.problem_arguments.empty()) {
        error = "--db no se combina con un problema en la línea de órdenes";
        return std::nullopt;
    }
    return options;
}

int solve_main(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
               std::ostream& err) {
    std::string error;
    std::optional<SolveOptions> options = parse_solve_options(arguments, error);
    if (!options) {
        err << "numerante-solve: " << error << "\n"
            << "Prueba «numerante-solve --help».\n";
        return EXIT_USAGE;
    }
    if (options->help) {
        out << USAGE << "\nModos:\n" << MODES_USAGE;
        return EXIT_ALL_GOOD;
    }
    if (options->version) {
        out << "numerante-solve " << SOLVE_VERSION << "\n";
        return EXIT_ALL_GOOD;
    }

    std::vector<ProblemEntry> entries;
    if (options->database) {
        std::optional<std::vector<ProblemEntry>> stored =
            problems_from_database(*options->database, error);
        if (!stored) {
            err << "numerante-solve: " << error << "\n";
            return EXIT_BAD_INPUT;
        }
        entries = std::move(*stored);
    } else if (!options->problem_arguments.empty()) {
        entries.push_back(problem_from_arguments(options->problem_arguments));
    } else {
        entries = problems_from_stream(in);
    }

    size_t threads = options->threads > 0 ? static_cast<size_t>(options->threads)
                                          : std::max(1u, std::thread::hardware_concurrency());
    size_t valid = static_cast<size_t>(std::count_if(
        entries.begin(), entries.end(), [](const ProblemEntry& e) { return e.valid; }));
    std::vector<std::unique_ptr<SearchState>> states(std::min({threads, valid, BATCH}));
    for (auto& state : states)
        state = std::make_unique<SearchState>();

    bool any_bad = false;
    bool first_answer = true;
    for (size_t start = 0; start < entries.size(); start += BATCH) {
        size_t end = std::min(entries.size(), start + BATCH);
        std::vector<Problem> problems;
        for (size_t k = start; k < end; ++k) {
            if (entries[k].valid)
                problems.push_back(entries[k].problem);
        }
        std::vector<SolveResult> results = solve_problems(problems, states, options->modes);
        size_t next = 0;
        for (size_t k = start; k < end; ++k) {
            if (!entries[k].valid) {
                err << "numerante-solve: " << entries[k].error << "\n";
                any_bad = true;
                continue;
            }
            const SolveResult& r = results[next++];
            const int32_t record = entries[k].record;
            if (options->json) {
                const std::string json = result_json(r);
                if (record > 0) {
                    out << "{\"record\":" << record << "," << json.substr(1);
                } else {
                    out << json;
                }
            } else {
                if (!first_answer)
                    out << "\n";
                if (record > 0)
                    out << "Número de problema: " << record << "\n";
                out << result_text(r);
            }
            first_answer = false;
        }
        out.flush();
    }
    return any_bad ? EXIT_BAD_INPUT : EXIT_ALL_GOOD;
}
