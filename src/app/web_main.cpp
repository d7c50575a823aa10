// SPDX-License-Identifier: GPL-3.0-or-later
// numerante in a web page: the same program on the browser's driver
// (platform/web_driver.cpp), in the folder the page keeps in the browser's
// storage (web/page.js). File names are UTF-8 there.
#include <clocale>

#include "app/program.h"
#include "app/shared_problem.h"
#include "app/web_page.h"

int main() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return run_program(program_start_for_address(page_address_fragment()));
}
