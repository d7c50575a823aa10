// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_generate.h"

#include <chrono>
#include <memory>
#include <random>

#include "game/quiz_draw.h"

const char* const GENERATE_USAGE =
    "  --generate N no resuelve nada: escribe N problemas sacados como en el\n"
    "               concurso (seis de sus 24 fichas; la meta de 101 a 999), uno\n"
    "               por línea, como los lee la entrada\n"
    "  --large K    con --generate: K de los seis son grandes (de 0 a 4); sin\n"
    "               ella, cada problema tiene los suyos\n"
    "  --seed S     con --generate: la misma semilla da los mismos problemas\n"
    "  --band D     con --generate: solo problemas de la banda de dificultad D\n"
    "               (de 1 a 5, como la da --difficulty); si tras 10000\n"
    "               problemas sacados ninguno es de la banda, lo dice y para\n";

std::string problem_input_line(const Problem& problem) {
    return problem_values_text(problem, ' ') + '\n';
}

namespace {

// Without a seed: the moment and the system's own randomness.
uint64_t seed_of_the_moment() {
    std::random_device device;
    const auto now =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return (static_cast<uint64_t>(device()) << 32) ^ device() ^ now;
}

}  // namespace

bool generate_problems(const GenerateOptions& options, OutputFile& out, std::string& error) {
    QuizRandom random = quiz_random_seeded(options.seed ? *options.seed : seed_of_the_moment());
    std::unique_ptr<BandDrawWork> work;
    if (options.band != 0)
        work = std::make_unique<BandDrawWork>();
    for (uint64_t n = 0; n < options.count && out.error == 0; ++n) {
        if (!work) {
            output_write(out, problem_input_line(quiz_draw(random, options.large)));
            continue;
        }
        std::optional<BandDraw> drawn =
            quiz_draw_band(random, options.large, options.band, *work, options.tries);
        if (!drawn) {
            output_flush(out);
            error = band_draw_failure(options.band, options.large);
            return false;
        }
        output_write(out, problem_input_line(drawn->problem));
    }
    output_flush(out);
    return out.error == 0;
}
