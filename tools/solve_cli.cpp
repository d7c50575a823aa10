// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_cli.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include <unistd.h>

#include "solve_answer.h"
#include "solve_check.h"
#include "solve_database.h"
#include "solve_generate.h"
#include "solve_input.h"
#include "solve_io.h"
#include "solve_pipeline.h"
#include "solve_stats.h"
#include "system/system_error.h"

namespace {

// Turns the command line into a run of the solver and its outcome into an exit status. solve_main
// parses the options first, then prints help or version, or passes them to run_solve. That sets up
// one of three sources (a database, the problem in the arguments, or lines of standard input)
// behind the same fill function, and run_pipeline draws batches from it and has answer_input
// answer them. Failures on the way are gathered and reported once the pipeline has returned, so a
// bad problem does not keep the others from being answered.
constexpr size_t OUTPUT_BUFFER = 64 * 1024;

const char* const USAGE =
    "Uso: numerante-solve [opciones] META N1 [N2 N3 N4 N5 N6]\n"
    "     numerante-solve [opciones] < problemas\n"
    "     numerante-solve [opciones] --db FICHERO\n"
    "     numerante-solve [opciones] --check PASOS META N1 [N2 N3 N4 N5 N6]\n"
    "     numerante-solve --stats [--json] [FICHERO]\n"
    "     numerante-solve --generate N [--large K] [--seed S] [--band D]\n"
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
    "  --db FICHERO, --db=FICHERO\n"
    "               resuelve cada problema de esa base de problemas (la tabla\n"
    "               dBASE del programa), en el orden de sus registros; cada\n"
    "               respuesta lleva su número de problema, contado desde 1\n"
    "  --json       un objeto JSON por problema, uno por línea\n"
    "  -j N, -jN, --jobs N, --jobs=N\n"
    "               resuelve en N hilos (por omisión, uno por procesador;\n"
    "               como mucho cuatro por procesador: %d en esta máquina);\n"
    "               las respuestas salen en el orden de entrada, cada una en\n"
    "               cuanto está lista\n"
    "  -h, --help   muestra esta ayuda\n"
    "  --version    muestra la versión y la licencia\n"
    "  --           lo que sigue son valores, aunque empiece por -\n"
    "Una opción larga puede abreviarse mientras no se confunda con otra\n"
    "(--sim por --simplest). Un número negativo, como -5, es un valor.\n";

const char* const EXIT_STATUS_USAGE =
    "Estado de salida:\n"
    "  0  se resolvió todo\n"
    "  1  alguna entrada no era válida (las demás se resuelven igual), con\n"
    "     --check algún paso no valía, o no se pudo leer la entrada, escribir la\n"
    "     salida o reservar memoria\n"
    "  2  la orden no era válida: una opción desconocida o mal escrita, o un\n"
    "     problema en la línea de órdenes con menos de 2 o más de 7 valores\n";

const char* const ALL_WITH_A_SPACE_USAGE =
    "  --all N      como --all=N cuando, sin N, los valores de la línea de\n"
    "               órdenes no forman un problema: --all 3 < problemas,\n"
    "               --all 3 602 25 100 9 6 2 5.\n";

const char* const STANDARD_INPUT_NOTICE =
    "lee los problemas de la entrada estándar, uno por línea (la meta y seis\n"
    "números, como 952 25 50 75 100 3 6); Ctrl-D termina, y\n"
    "«numerante-solve --help» da la ayuda.";

void report(OutputFile& err, const std::string& message) {
    output_write(err, "numerante-solve: " + message + "\n");
}

// A reader that has gone, as with "| head -1", ends the run quietly.
void report_write_failure(OutputFile& err, const OutputFile& out) {
    if (out.error != EPIPE)
        report(err, "no se puede escribir en la salida estándar: " +
                        standard_stream_error_text(StandardStream::Output, out.error));
}

// --help and --version: status 0 only when the text reached its reader.
int write_text(OutputFile& out, OutputFile& err, std::string_view text) {
    output_write(out, text);
    // A short text may still sit in the buffer, so a failed write may show only at the flush.
    if (output_flush(out))
        return EXIT_ALL_GOOD;
    report_write_failure(err, out);
    return EXIT_BAD_INPUT;
}

std::string usage_text() {
    const int size = std::snprintf(nullptr, 0, USAGE, solve_max_threads());
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), USAGE, solve_max_threads());
    text.pop_back();
    text += "\nModos:\n";
    text += MODES_USAGE;
    text += ALL_WITH_A_SPACE_USAGE;
    text += CHECK_USAGE;
    text += "\nEstadísticas:\n";
    text += STATS_USAGE;
    text += "\nProblemas del concurso:\n";
    text += GENERATE_USAGE;
    text += "\n";
    text += EXIT_STATUS_USAGE;
    return text;
}

// Fills a batch from standard input: the lines that are there, waiting for
// the first one only. Blank and comment lines have no answer and are left
// out; lines that are no problem take a place but no search, so that many
// go in one batch.
bool fill_from_lines(const SolveOptions& options, LineInput& input, std::span<ProblemInput> items,
                     size_t& count) {
    size_t searches = 0;
    while (count < items.size() && searches < PIPELINE_BATCH) {
        ProblemInput& item = items[count];
        if (!read_line(input, item.line, item.line_number, count == 0))
            return !input.ended;
        item.from_line = !input.too_long;
        if (input.too_long)
            item.entry = problem_from_long_line(item.line_number);
        switch (take_input_work(options, item)) {
            case InputWork::none:
                continue;
            case InputWork::message:
                break;
            case InputWork::search:
                ++searches;
                break;
        }
        ++count;
    }
    return true;
}

bool fill_from_database(DatabaseInput& input, std::span<ProblemInput> items, size_t& count) {
    while (count < PIPELINE_BATCH) {
        ProblemInput& item = items[count];
        if (!database_next(input, item.entry))
            return false;
        item.from_line = false;
        ++count;
    }
    return true;
}

int run_solve(const SolveOptions& options, int in_fd, OutputFile& out, OutputFile& err) {
    int threads = options.threads > 0
                      ? options.threads
                      : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::unique_ptr<LineInput> lines;
    DatabaseInput database;
    InputSource source;
    if (options.database) {
        std::string error;
        if (!database_open(database, *options.database, error)) {
            report(err, error);
            return EXIT_BAD_INPUT;
        }
        threads = std::max(1, std::min(threads, database.table->record_count));
        source.fill = [&](std::span<ProblemInput> items, size_t& count) {
            return fill_from_database(database, items, count);
        };
        source.interrupt = [] {};
    } else if (!options.problem_arguments.empty()) {
        threads = 1;
        source.fill = [&](std::span<ProblemInput> items, size_t& count) {
            items[0].from_line = false;
            // Under --check the first argument is the steps.
            items[0].entry = problem_from_arguments(
                std::span(options.problem_arguments).subspan(options.check ? 1 : 0));
            count = 1;
            return false;
        };
        source.interrupt = [] {};
    } else {
        // Someone at a terminal would otherwise meet a silent wait.
        if (isatty(in_fd))
            report(err, STANDARD_INPUT_NOTICE);
        lines = std::make_unique<LineInput>(in_fd);
        source.fill = [&](std::span<ProblemInput> items, size_t& count) {
            return fill_from_lines(options, *lines, items, count);
        };
        source.interrupt = [&] { interrupt_input(*lines); };
    }
    AnswerFunction answer = [&](SearchState& state, const ProblemInput& input, Answer& a) {
        answer_input(options, state, input, a);
    };
    const PipelineOutcome outcome =
        run_pipeline(source, answer, answer_separator(options), out, err, threads);
    bool failed = outcome.any_bad;
    if (outcome.workers == 0 && threads > 1) {
        report(err, "no se pudo crear ningún hilo de trabajo: se resolvió en uno solo");
    }
    if (lines && lines->error != 0) {
        report(err, "no se puede leer la entrada estándar: " +
                        standard_stream_error_text(StandardStream::Input, lines->error));
        failed = true;
    }
    if (out.error != 0) {
        report_write_failure(err, out);
        failed = true;
    }
    if (outcome.out_of_memory) {
        report(err, "falta memoria");
        failed = true;
    }
    return failed ? EXIT_BAD_INPUT : EXIT_ALL_GOOD;
}

int run_stats(const SolveOptions& options, OutputFile& out, OutputFile& err) {
    std::string text;
    std::string error;
    if (!stats_report(*options.stats, options.json, text, error)) {
        report(err, error);
        return EXIT_BAD_INPUT;
    }
    return write_text(out, err, text);
}

}  // namespace

int solve_main(std::span<const std::string_view> arguments, int in_fd, int out_fd, int err_fd) {
    OutputFile err(err_fd, 0);
    try {
        OutputFile out(out_fd, OUTPUT_BUFFER);
        std::string error;
        std::optional<SolveOptions> options = parse_solve_options(arguments, error);
        if (!options) {
            report(err, error);
            output_write(err, "Prueba «numerante-solve --help».\n");
            return EXIT_USAGE;
        }
        if (options->help)
            return write_text(out, err, usage_text());
        if (options->version)
            return write_text(
                out, err,
                std::string("numerante-solve ") + SOLVE_VERSION + "\n" + NUMERANTE_VERSION_NOTICE);
        if (options->stats)
            return run_stats(*options, out, err);
        if (options->generate) {
            std::string failure;
            if (generate_problems(*options->generate, out, failure))
                return EXIT_ALL_GOOD;
            if (!failure.empty())
                report(err, failure);
            if (out.error != 0)
                report_write_failure(err, out);
            return EXIT_BAD_INPUT;
        }
        return run_solve(*options, in_fd, out, err);
    } catch (const std::bad_alloc&) {
        report(err, "falta memoria");
        return EXIT_BAD_INPUT;
    }
}
