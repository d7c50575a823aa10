// SPDX-License-Identifier: GPL-3.0-or-later
// A small program on the real-terminal driver for terminal_keys_check.sh:
// with the toolkit it draws a title line, the main menu frame, a double
// grid and the key help, then shows the code of every key it reads
// ("Tecla 3: 328", the count telling equal keys apart). F9 asks for three
// tones and shows how long the calls took; F10 twice asks whether to end, and a yes
// ends it through screen_stop.
#include <chrono>
#include <cstdio>
#include <string>

#include "text/cp850.h"
#include "ui/dialogs.h"
#include "ui/frame.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

constexpr KeyCode KEY_F9 = 256 + 67;
constexpr KeyCode KEY_F10 = 256 + 68;

void write_line(int line, const std::string& text) {
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREY);
    move_to(1, line);
    clear_line_end();
    move_to(3, line);
    write_text(text.c_str());
}

void show_caps_lock() {
    write_line(14, std::string("Bloq Mayús: "_cp) + (caps_lock_on() ? "sí"_cp : "no"));
}

void show_key_help() {
    show_help("F9 suena un tono de 0.3 s; F10 dos veces pregunta si terminar."_cp,
              "Las demás teclas muestran su código."_cp);
    set_cursor_visible(true);
}

void draw_screen() {
    show_title_line("Comprobación del terminal"_cp, "2.1", "Numerante", "2026");
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, 1, 1, 78, 1, 0, COLOUR_BLACK, COLOUR_GREEN);
    move_to(4, 3);
    write_text("Teclas, colores y caracteres");
    // Yellow (bright brown) on blue: a bright colour and a background.
    draw_grid(LINE_DOUBLE, LINE_DOUBLE, 2, 1, 2, 10, 5, 2, 1, 14);
    set_background(COLOUR_BLACK);
    set_foreground(15);
    move_to(3, 18);
    write_text("Número ¡Sí! ¿Qué? «ñ» áéíóú ÁÉÍÓÚ ü Ñ ç"_cp);
    write_line(12, "Tecla 0: -");
    show_caps_lock();
    show_key_help();
}

}  // namespace

int main() {
    if (!screen_start()) {
        std::fputs(
            "terminal_check_program: hace falta un terminal (entrada y salida), con TERM "
            "conocido.\n",
            stderr);
        return 1;
    }
    sound_enabled = 1;
    draw_screen();
    int count = 0;
    for (;;) {
        KeyCode previous = last_key;
        KeyCode key = read_key();
        write_line(12, "Tecla " + std::to_string(++count) + ": " + std::to_string(key));
        show_caps_lock();
        if (key == KEY_F9) {
            // Three at once: the first sounds, the others are dropped, and
            // none holds the program up.
            auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 3; ++i)
                tone(880, 0.3);
            auto lasted = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            write_line(16, "Tono: " + std::to_string(lasted.count()) + " ms");
        }
        if (key == KEY_F10 && previous == KEY_F10) {
            if (ask_yes_no("¿Quieres terminar el programa?"_cp))
                break;
            show_key_help();
        }
    }
    screen_stop();
    std::puts("terminal_check_program: fin");
    return 0;
}
