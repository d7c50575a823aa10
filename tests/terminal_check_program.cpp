// A small program on the real-terminal driver for terminal_keys_check.sh:
// it draws a frame, a title line and a help line, then shows the code of
// every key it reads ("Tecla 3: 328", the count telling equal keys apart).
// F9 sounds a tone and shows how long it lasted; F10 twice ends it.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/cp850.h"
#include "platform/driver.h"

namespace {

constexpr int KEY_F9 = 256 + 67;
constexpr int KEY_F10 = 256 + 68;

void write_at(int column, int line, const char* text) {
    move_to(column, line);
    write_text(text);
}

void write_line(int line, const std::string& text) {
    move_to(1, line);
    clear_line_end();
    write_at(3, line, text.c_str());
}

void draw_box(int left, int top, int right, int bottom, const char* corners, const char* across,
              const char* down) {
    // corners: top-left, top-right, bottom-left, bottom-right
    move_to(left, top);
    write_char(corners[0]);
    for (int column = left + 1; column < right; ++column)
        write_char(across[0]);
    write_char(corners[1]);
    for (int line = top + 1; line < bottom; ++line) {
        write_at(left, line, down);
        move_to(left + 1, line);
        for (int column = left + 1; column < right; ++column)
            write_char(' ');
        write_at(right, line, down);
    }
    move_to(left, bottom);
    write_char(corners[2]);
    for (int column = left + 1; column < right; ++column)
        write_char(across[0]);
    write_char(corners[3]);
}

void draw_screen() {
    console_reset();
    set_background(0);
    set_foreground(4);
    write_at(10, 1, "Comprobación del terminal   [ v 2.1 ]          Numerante, 2026"_cp);
    set_background(1);
    set_foreground(14);
    draw_box(1, 2, 80, 4, "╔╗╚╝"_cp, "═"_cp, "║"_cp);
    write_at(4, 3, "Teclas, colores y caracteres"_cp);
    set_background(0);
    set_foreground(15);
    draw_box(3, 6, 60, 8, "┌┐└┘"_cp, "─"_cp, "│"_cp);
    write_at(5, 7, "Número ¡Sí! ¿Qué? «ñ» áéíóú ÁÉÍÓÚ ü Ñ ç"_cp);
    set_foreground(7);
    write_line(12, "Tecla 0: -");
    write_line(14, std::string("Bloq Mayús: "_cp) + (driver_caps_lock() ? "sí"_cp : "no"));
    set_background(2);
    set_foreground(0);
    move_to(1, 23);
    clear_line_end();
    write_at(3, 23, "F9 suena un tono de 0.3 s; F10 dos veces termina."_cp);
    move_to(1, 24);
    clear_line_end();
    write_at(3, 24, "Las demás teclas muestran su código."_cp);
    set_background(0);
    set_foreground(7);
    set_cursor_shape(CursorShape::Visible);
}

int read_key_code() {
    int c = driver_read_char();
    return c == 0 ? 256 + driver_read_char() : c;
}

}  // namespace

int main() {
    if (!driver_start()) {
        std::fputs(
            "terminal_check_program: hace falta un terminal (entrada y salida), con TERM "
            "conocido.\n",
            stderr);
        return 1;
    }
    draw_screen();
    int count = 0;
    int previous = 0;
    for (;;) {
        int key = read_key_code();
        ++count;
        set_background(0);
        set_foreground(7);
        write_line(12, "Tecla " + std::to_string(count) + ": " + std::to_string(key));
        write_line(14, std::string("Bloq Mayús: "_cp) + (driver_caps_lock() ? "sí"_cp : "no"));
        if (key == KEY_F9) {
            auto start = std::chrono::steady_clock::now();
            driver_tone(880, 300);
            auto lasted = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start);
            write_line(16, "Tono: " + std::to_string(lasted.count()) + " ms");
        }
        if (key == KEY_F10 && previous == KEY_F10)
            break;
        previous = key;
    }
    set_cursor_shape(CursorShape::Normal);
    driver_stop();
    std::puts("terminal_check_program: fin");
    return 0;
}
