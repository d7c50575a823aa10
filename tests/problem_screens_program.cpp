// SPDX-License-Identifier: GPL-3.0-or-later
// A small program on the real-terminal driver for problem_screens_check.sh:
// the entry form of a normal problem (or, with the argument "ampliado", of
// an extended one); ENTER analyses the problem and shows the result panel
// until a key, then the form comes back; ESC on the form ends the program.
#include <cstdio>
#include <cstring>

#include "analysis/analysis.h"
#include "platform/driver.h"
#include "problem_ui/entry_form.h"
#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/screen.h"

int main(int argc, char** argv) {
    const ProblemKind kind =
        argc > 1 && std::strcmp(argv[1], "ampliado") == 0 ? PROBLEM_EXTENDED : PROBLEM_NORMAL;
    if (!driver_start() || !screen_start()) {
        driver_stop();
        std::fputs("problem_screens_program: hace falta un terminal.\n", stderr);
        return 1;
    }
    Problem problem;
    while (enter_problem(kind, problem)) {
        show_wait("Analizando"_cp);
        analyse_problem(problem);
        show_notice("Análisis concluido"_cp);
        clear_work_area();
    }
    screen_stop();
    driver_stop();
    return 0;
}
