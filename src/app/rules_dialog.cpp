// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/rules_dialog.h"

#include <cctype>
#include <iterator>
#include <vector>

#include "app/round_players.h"
#include "app/settings.h"
#include "game/quiz_draw.h"
#include "game/rules.h"
#include "solver/difficulty.h"
#include "text/cp850.h"
#include "ui/frame.h"
#include "ui/menu.h"
#include "ui/screen.h"

namespace {

// The box, in cell coordinates, and where its parts go (console lines and
// columns).
constexpr int BOX_TOP = 4;
constexpr int BOX_LEFT = 1;
constexpr int BOX_BOTTOM = 21;
constexpr int BOX_RIGHT = 52;
constexpr int TITLE_LINE = 6;
constexpr int TEXT_COLUMN = 4;
constexpr int FIRST_ITEM_LINE = 8;
constexpr int ITEM_ROOM = 8;
constexpr int VALUE_COLUMN = 18;
constexpr int VALUE_WIDTH = 35;
constexpr int EXPLAIN_LINE = 17;
constexpr int EXPLAIN_ROOM = 5;
constexpr int EXPLAIN_WIDTH = 49;

using Lines = std::vector<std::string>;

// UTF-8 texts of the rules, said in code page 850.
std::string cp(const std::string& utf8) {
    return utf8_to_cp850(utf8);
}

Lines rule_set_lines(const RuleSetInfo& info) {
    Lines lines;
    lines.push_back(cp(info.seconds > 0 ? "Reloj: " + std::to_string(info.seconds) + " s."
                                        : "Reloj: el de la opción Reloj."));
    const std::string exact = "Puntos: " + std::to_string(POINTS_EXACT) + " exacto, ";
    switch (info.scoring) {
        case Scoring::NONE:
            lines.push_back("Sin puntos.");
            break;
        case Scoring::CLOSEST:
            lines.push_back(cp(exact + std::to_string(POINTS_NEAR) + " el más cercano."));
            break;
        case Scoring::BY_DISTANCE:
            lines.push_back(cp(exact + std::to_string(POINTS_NEAR) + " a " +
                               std::to_string(NEAR_DISTANCE) + " o menos, " +
                               std::to_string(POINTS_FAR) + " a " + std::to_string(FAR_DISTANCE) +
                               "."));
            break;
    }
    if (!info.tiles) {
        lines.push_back(cp("Números: los del generador del programa."));
        return lines;
    }
    lines.push_back(cp("Números: seis de las 24 fichas del concurso,"));
    lines.push_back(cp("0 a " + std::to_string(QUIZ_LARGE_MAX) +
                       " grandes a tu elección; meta de " + std::to_string(QUIZ_TARGET_MIN) +
                       " a " + std::to_string(QUIZ_TARGET_MAX) + "."));
    lines.push_back(cp("Sólo «Generación de problema»; el resto, libre."));
    return lines;
}

void write_at(int column, int line, const std::string& text, int width) {
    move_to(column, line);
    write_text_max(text.c_str(), width);
}

void show_explanation(const Lines& lines) {
    clear_area(COLOUR_BLACK, EXPLAIN_LINE - 1, TEXT_COLUMN - 1, EXPLAIN_LINE + EXPLAIN_ROOM - 2,
               TEXT_COLUMN + EXPLAIN_WIDTH - 2);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_LIGHT_GREY);
    for (std::size_t i = 0; i < lines.size() && i < EXPLAIN_ROOM; ++i)
        write_at(TEXT_COLUMN, EXPLAIN_LINE + static_cast<int>(i), lines[i], EXPLAIN_WIDTH);
}

// The text with ">" before its first letter or digit that no text before
// took as its hot key (case aside), so that every item has its own.
std::string with_free_hot_key(std::string text, std::string& taken) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        if (std::isalnum(static_cast<unsigned char>(c)) && taken.find(c) == std::string::npos) {
            taken += c;
            text.insert(i, 1, '>');
            return text;
        }
    }
    return text;
}

// The rule sets' list, in the items' place, each explained under the
// highlight; true when the choice changed the rule set.
bool choose_rule_set() {
    std::vector<std::string> texts;
    std::string taken;
    for (const RuleSetInfo& info : rule_sets())
        texts.push_back(with_free_hot_key(cp(info.name), taken));
    std::vector<const char*> items;
    int current = 1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        items.push_back(texts[i].c_str());
        if (rule_sets()[i].rules == rule_set)
            current = static_cast<int>(i) + 1;
    }
    items.push_back(nullptr);
    clear_area(COLOUR_BLACK, FIRST_ITEM_LINE - 1, TEXT_COLUMN - 1, FIRST_ITEM_LINE + ITEM_ROOM - 2,
               BOX_RIGHT - 1);
    const int choice = menu_choose_showing(
        FIRST_ITEM_LINE - 1, TEXT_COLUMN - 1,
        static_cast<unsigned char>(FIRST_ITEM_LINE + texts.size() - 2), BOX_RIGHT - 2, items.data(),
        current, [](int32_t item) { show_explanation(rule_set_lines(rule_sets()[item - 1])); });
    clear_area(COLOUR_BLACK, FIRST_ITEM_LINE - 1, TEXT_COLUMN - 1, FIRST_ITEM_LINE + ITEM_ROOM - 2,
               BOX_RIGHT - 1);
    if (choice == 0 || rule_sets()[choice - 1].rules == rule_set)
        return false;
    rule_set = rule_sets()[choice - 1].rules;
    return true;
}

std::string rule_set_value() {
    return cp(rule_set_info(rule_set).name);
}

Lines rule_set_explanation() {
    return rule_set_lines(rule_set_info(rule_set));
}

std::string mode_value() {
    return play_mode == PlayMode::PAPER ? "papel   " : "escribir";
}

Lines mode_explanation() {
    return {cp("escribir: escribes las operaciones contra el"),
            cp("reloj. papel: piensas en papel; cuando el reloj"),
            cp("para, dices tu número y escribes sus operaciones"),
            cp("contra otro reloj igual. ENTER: cambia.")};
}

bool toggle_mode() {
    play_mode = play_mode == PlayMode::PAPER ? PlayMode::WRITE : PlayMode::PAPER;
    if (play_mode == PlayMode::WRITE)
        player_count = 1;  // two players play on paper
    return true;
}

std::string difficulty_value() {
    switch (difficulty_choice) {
        case DIFFICULTY_ANY:
            return "cualquiera";
        case DIFFICULTY_EASIEST:
            return cp("1 (fácil)");
        case DIFFICULTY_HARDEST:
            return cp("5 (difícil)");
        default:
            return std::to_string(difficulty_choice);
    }
}

Lines difficulty_explanation() {
    return {cp("Sólo con las fichas del concurso: problemas de"),
            cp("esa dificultad, de 1 (muchas soluciones, cortas)"),
            cp("a 5 (ninguna exacta, una sola o pocas y largas)."), cp("ENTER: cambia.")};
}

bool next_difficulty() {
    difficulty_choice =
        difficulty_choice == DIFFICULTY_HARDEST ? DIFFICULTY_ANY : difficulty_choice + 1;
    return true;
}

// One line of the dialog. A new setting of the round is one more entry.
struct RulesItem {
    const char* text;  // the menu's text, the hot key after ">"
    std::string (*value)();
    Lines (*explain)();
    bool (*choose)();  // true when a setting changed
};

const RulesItem RULES_ITEMS[] = {
    {">Reglas", rule_set_value, rule_set_explanation, choose_rule_set},
    {">Modo", mode_value, mode_explanation, toggle_mode},
    {">Dificultad", difficulty_value, difficulty_explanation, next_difficulty},
    {"R>ival", rival_value, rival_explanation, choose_rival},
    {">Jugadores", players_value, players_explanation, toggle_players},
    {">Nombres", names_value, names_explanation, edit_names},
    {">Sorteo", review_value, review_explanation, toggle_review},
    {">Estadísticas", statistics_value, statistics_explanation, open_statistics},
};
constexpr int ITEM_COUNT = static_cast<int>(std::size(RULES_ITEMS));
static_assert(ITEM_COUNT <= ITEM_ROOM, "the items' lines are full");

void show_values() {
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    for (int i = 0; i < ITEM_COUNT; ++i) {
        std::string value = RULES_ITEMS[i].value();
        value.resize(VALUE_WIDTH, ' ');
        write_at(VALUE_COLUMN, FIRST_ITEM_LINE + i, value, VALUE_WIDTH);
    }
}

}  // namespace

std::string rule_set_short_text() {
    switch (rule_set) {
        case RuleSet::FREE:
            return "Libre ";
        case RuleSet::QUIZ_45:
            return "45 s  ";
        case RuleSet::QUIZ_30:
            return "30 s  ";
        case RuleSet::QUIZ_40:
            return "40 s  ";
        case RuleSet::TILES:
            return "Fichas";
    }
    return "      ";
}

namespace {

void draw_box() {
    draw_grid(LINE_SINGLE, LINE_SINGLE, 1, BOX_BOTTOM - BOX_TOP - 1, 1, BOX_RIGHT - BOX_LEFT - 1,
              BOX_TOP, BOX_LEFT, COLOUR_BLACK, COLOUR_GREEN);
    set_background(COLOUR_BLACK);
    set_foreground(COLOUR_GREEN);
    write_at(TEXT_COLUMN, TITLE_LINE, "Reglas de la ronda:", EXPLAIN_WIDTH);
}

}  // namespace

bool choose_rules(void (*redraw_beside)()) {
    std::vector<std::string> texts;
    for (const RulesItem& item : RULES_ITEMS)
        texts.push_back(cp(item.text));
    std::vector<const char*> items;
    for (const std::string& text : texts)
        items.push_back(text.c_str());
    items.push_back(nullptr);
    bool changed = false;
    int current = 1;
    for (;;) {
        // Again each time: the statistics take the whole work area.
        draw_box();
        show_values();
        const int choice = menu_choose_showing(
            FIRST_ITEM_LINE - 1, TEXT_COLUMN - 1, FIRST_ITEM_LINE + ITEM_COUNT - 2,
            VALUE_COLUMN - 3, items.data(), current,
            [](int32_t item) { show_explanation(RULES_ITEMS[item - 1].explain()); });
        if (choice == 0)
            break;
        current = choice;
        if (RULES_ITEMS[choice - 1].choose())
            changed = true;
        if (redraw_beside != nullptr)
            redraw_beside();
    }
    clear_area(COLOUR_BLACK, BOX_TOP, BOX_LEFT, BOX_BOTTOM, BOX_RIGHT);
    return changed;
}
