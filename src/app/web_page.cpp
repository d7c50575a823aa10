// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's buttons ask of the program (web/page.js calls these
// while the program waits for a key): the file names of the tables, for
// "Descargar", and a table brought by "Cargar una tabla".
#include <emscripten.h>

#include <optional>
#include <string>

#include "app/rounds_kept.h"
#include "app/settings.h"
#include "app/shared_problem.h"
#include "app/web_page.h"
#include "problem_ui/display.h"
#include "store/table_upload.h"
#include "system/file_name.h"
#include "text/cp850.h"

namespace {

constexpr const char* UPLOAD_NAME = ".carga.dbf.tmp";

// What the last call returned, alive until the next one.
std::string answer;

const char* give(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

std::string system_name_of(const std::string& cp850_name) {
    std::string name;
    return file_system_name(cp850_name, name) ? name : "";
}

// clang-format off
EM_JS(int, page_fragment, (char* text, int room), {
    var fragment = location.hash.slice(1);
    stringToUTF8(fragment, text, room);
    return lengthBytesUTF8(fragment);
});
// clang-format on

}  // namespace

std::string page_address_fragment() {
    char text[256] = {};
    const int length = page_fragment(text, sizeof text);
    // One too long for seven values is refused as any other wrong one.
    return length < static_cast<int>(sizeof text) ? text : "-";
}

extern "C" {

// The Fichero option's table, as named in the page's folder.
EMSCRIPTEN_KEEPALIVE const char* numerante_table_name() {
    return give(system_name_of(database_file_name));
}

// The rounds table beside the problem database, as named in the page's
// folder.
EMSCRIPTEN_KEEPALIVE const char* numerante_rounds_table_name() {
    return give(system_name_of(rounds_table_name()));
}

// The address fragment of the problem on the screen, for "Compartir"; ""
// where none is shown, or one of no kind.
EMSCRIPTEN_KEEPALIVE const char* numerante_shared_address() {
    const std::optional<Problem> problem = problem_on_screen();
    if (!problem || (!obeys_value_rules(*problem, PROBLEM_NORMAL) &&
                     !obeys_value_rules(*problem, PROBLEM_EXTENDED)))
        return give("");
    return give(problem_address(*problem));
}

// The address fragment of the problem of the day of that UTC date.
EMSCRIPTEN_KEEPALIVE const char* numerante_problem_of_the_day(int year, int month, int day) {
    return give(problem_address(problem_of_the_day(year, month, day)));
}

// Where the page puts a table brought by "Cargar una tabla", in the
// working folder; no name the Fichero option can hold.
EMSCRIPTEN_KEEPALIVE const char* numerante_upload_name() {
    return UPLOAD_NAME;
}

// The file the page wrote there becomes the Fichero option's table, or is
// refused with the program's message; the words for the page, in UTF-8.
EMSCRIPTEN_KEEPALIVE const char* numerante_load_table() {
    const std::string refusal = store_take_table(UPLOAD_NAME, database_file_name);
    if (!refusal.empty())
        return give(cp850_to_utf8(refusal));
    return give("Tabla cargada como \"" + cp850_to_utf8(database_file_name) + "\".");
}
}
