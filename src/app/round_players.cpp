// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/round_players.h"

#include <iterator>

#include "app/settings.h"
#include "app/stats_screen.h"
#include "text/cp850.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/screen.h"

RivalLevel rival_level = RivalLevel::none;
int player_count = 1;
std::array<std::string, 2> player_names;
bool review_draw = false;

namespace {

struct RivalChoice {
    RivalLevel level;
    const char* name;  // UTF-8
};

constexpr RivalChoice RIVAL_CHOICES[] = {
    {RivalLevel::none, "ninguno"},
    {RivalLevel::beginner, "principiante"},
    {RivalLevel::amateur, "aficionado"},
    {RivalLevel::expert, "experto"},
};

// Where the dialog writes a name being typed (cells of the item's value)
// and lists the rivals: its items on lines 8-15, values at column 18, in
// the order of its table (rules_dialog.cpp).
constexpr int FIRST_ITEM_ROW = 7;
constexpr int RIVAL_ITEM = 3;
constexpr int NAMES_ITEM = 5;
constexpr int VALUE_CELL = 17;
constexpr int LIST_LEFT = 17;
constexpr int LIST_RIGHT = 36;

std::string cp(const std::string& utf8) {
    return utf8_to_cp850(utf8);
}

const char* rival_name(RivalLevel level) {
    for (const RivalChoice& c : RIVAL_CHOICES) {
        if (c.level == level) {
            return c.name;
        }
    }
    return RIVAL_CHOICES[0].name;
}

// The row of an item of the dialog, by its value function.
int item_row(int item) {
    return FIRST_ITEM_ROW + item;
}

}  // namespace

void round_players_start() {
    rival_level = RivalLevel::none;
    player_count = 1;
    player_names = {};
    review_draw = false;
}

RivalLevel rival_in_play() {
    return two_players() ? RivalLevel::none : rival_level;
}

bool two_players() {
    return player_count == 2;
}

std::string player_label(int player) {
    const std::string& name = player_names[static_cast<std::size_t>(player)];
    return name.empty() ? cp("Jugador " + std::to_string(player + 1)) : name;
}

std::string rival_value() {
    if (two_players()) {
        return cp("ninguno (dos jugadores)");
    }
    return cp(rival_name(rival_level));
}

ItemLines rival_explanation() {
    return {cp("Juega contra ti y dice su número tras la ronda."),
            cp("experto: la mejor respuesta, siempre. aficionado:"),
            cp("la mejor con 4 números; ninguna en 1 de cada 5."),
            cp("principiante: con 3; ninguna en 2 de cada 5."),
            cp("Puntúa por las reglas. ENTER: elige.")};
}

bool choose_rival() {
    std::vector<std::string> texts;
    for (const RivalChoice& c : RIVAL_CHOICES) {
        texts.emplace_back(">");
        texts.back() += cp(c.name);
    }
    std::vector<const char*> items;
    int current = 1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        items.push_back(texts[i].c_str());
        if (RIVAL_CHOICES[i].level == rival_level) {
            current = static_cast<int>(i) + 1;
        }
    }
    items.push_back(nullptr);
    const int top = item_row(RIVAL_ITEM);
    clear_area(COLOUR_BLACK, top, LIST_LEFT, top + static_cast<int>(texts.size()) - 1,
               LIST_RIGHT + 15);
    const int choice = menu_choose(static_cast<unsigned char>(top), LIST_LEFT,
                                   static_cast<unsigned char>(top + texts.size() - 1), LIST_RIGHT,
                                   items.data(), current);
    clear_area(COLOUR_BLACK, top, LIST_LEFT, top + static_cast<int>(texts.size()) - 1,
               LIST_RIGHT + 15);
    if (choice == 0 || RIVAL_CHOICES[choice - 1].level == rival_level) {
        return false;
    }
    rival_level = RIVAL_CHOICES[choice - 1].level;
    return true;
}

std::string players_value() {
    return two_players() ? cp("2, en papel") : "1";
}

ItemLines players_explanation() {
    return {cp("2: dos jugadores en un teclado, en papel. Al"),
            cp("parar el reloj cada uno dice su número; el más"),
            cp("cercano escribe sus operaciones. Sin rival ni"), cp("pistas. ENTER: cambia.")};
}

bool toggle_players() {
    player_count = two_players() ? 1 : 2;
    if (two_players()) {
        play_mode = PlayMode::PAPER;
    }
    return true;
}

std::string names_value() {
    std::string value = player_names[0].empty() ? cp("(sin nombre)") : player_names[0];
    if (two_players()) {
        value += " / " + player_label(1);
    }
    return value;
}

ItemLines names_explanation() {
    return {cp("El nombre de cada jugador va en las rondas que"),
            cp("se guardan: las estadísticas y el repaso son"), cp("suyos. ENTER: escríbelo.")};
}

bool edit_names() {
    bool changed = false;
    for (int p = 0; p < player_count; ++p) {
        std::string& name = player_names[static_cast<std::size_t>(p)];
        const std::string help =
            cp("Escribe el nombre del jugador " + std::to_string(p + 1) + " y pulsa ENTER");
        LineEditOptions options;
        options.help_first = help.c_str();
        options.help_second = "ESC: lo deja como estaba. F5: sin nombre"_cp;
        const std::string typed = edit_line(name, PLAYER_NAME_ROOM, item_row(NAMES_ITEM),
                                            VALUE_CELL, COLOUR_RED, COLOUR_LIGHT_GREY, options);
        if (last_key == KEY_ESC) {
            break;
        }
        // Blanks at the ends are no part of a name.
        const std::size_t first = typed.find_first_not_of(' ');
        const std::string trimmed =
            first == std::string::npos
                ? std::string()
                : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
        changed = changed || trimmed != name;
        name = trimmed;
    }
    return changed;
}

std::string review_value() {
    return review_draw ? cp("repaso") : cp("nuevos");
}

ItemLines review_explanation() {
    return {cp("repaso: los problemas generados que no igualaste"),
            cp("vuelven primero, del más antiguo, hasta que"),
            cp("iguales cada uno; luego, nuevos. ENTER: cambia.")};
}

bool toggle_review() {
    review_draw = !review_draw;
    return true;
}

std::string statistics_value() {
    return {};
}

ItemLines statistics_explanation() {
    return {cp("Las cifras de las rondas guardadas: por jugador,"),
            cp("por números grandes, por mes y por dificultad,"),
            cp("y las últimas rondas. ENTER: las muestra.")};
}

bool open_statistics() {
    show_statistics();
    return false;
}
