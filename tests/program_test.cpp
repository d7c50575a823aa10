// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-program scenarios: the program from its start values to its end
// (or to the moment the scripted keys run out, with the screen as it was
// then), on the headless driver, in a fresh temporary folder.
#include "app/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/settings.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "problem_ui/entry_form.h"
#include "problem_ui/generate.h"
#include "program_fixture.h"
#include "temp_dir.h"
#include "text/cp850.h"
#include "ui/keyboard.h"

namespace fs = std::filesystem;

namespace {

constexpr int LIGHT_GREY = 7;
constexpr uint32_t START_TICKS = 0x0001'2345;

class ProgramTest : public ProgramInFolder {
  protected:
    ProgramTest() : ProgramInFolder(START_TICKS) {}

    // Runs the program on the keys; they end before the program does, so
    // the screen stays as the program left it waiting for the next key.
    void run_until_keys_end(std::initializer_list<int> keys) {
        headless_push_keys(keys);
        EXPECT_THROW(run_program(), OutOfKeys);
    }

    // Runs the program on the keys, which must end it.
    void run_to_the_end(std::initializer_list<int> keys) {
        headless_push_keys(keys);
        EXPECT_EQ(run_program(), 0);
        EXPECT_EQ(headless_chars_left(), 0u);
    }

    static bool highlighted(int column, int line) {
        return cell_background(column, line) == LIGHT_GREY;
    }

    static std::string line_text(int line) { return screen_line_utf8(line); }
};

std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST_F(ProgramTest, StartScreenShowsTitleBarAndAnalizaHighlighted) {
    run_until_keys_end({});
    std::string title = std::string("Numerante   [ v ") + NUMERANTE_VERSION +
                        " ]          Proyecto Numerante, diciembre de 2026";
    int column = (80 - static_cast<int>(title.size())) / 2 + 1;
    EXPECT_EQ(screen_text(column, 1, static_cast<int>(title.size())), title);
    EXPECT_EQ(cell_foreground(column, 1), 4);
    EXPECT_EQ(
        line_text(2), "┌" + std::string() + [] {
            std::string s;
            for (int i = 0; i < 78; ++i)
                s += "─";
            return s;
        }() + "┐");
    // Each shown text is the item between two blanks.
    for (auto [name, col] :
         {std::pair{" Salida ", 3}, {" Explica ", 24}, {" Analiza ", 46}, {" Opciones ", 68}}) {
        EXPECT_EQ(screen_text(col, 3, static_cast<int>(std::string(name).size())), name);
        EXPECT_EQ(highlighted(col, 3), std::string(name) == " Analiza ") << name;
    }
    EXPECT_EQ(line_text(23), "Elige una de las opciones");
}

TEST_F(ProgramTest, EscAndNoKeepSalidaHighlighted) {
    run_until_keys_end({KEY_ESC, 'n'});
    EXPECT_TRUE(highlighted(3, 3));
    EXPECT_FALSE(highlighted(46, 3));
    EXPECT_EQ(line_text(23), "Elige una de las opciones");
}

TEST_F(ProgramTest, SalidaAndYesEndsTheProgram) {
    run_to_the_end({'s', KEY_ENTER});
}

TEST_F(ProgramTest, BarReturnsOnTheItemThatLedAway) {
    // Opciones and back: the bar opens on Opciones.
    run_until_keys_end({KEY_RIGHT, KEY_ENTER, KEY_ESC});
    EXPECT_TRUE(highlighted(68, 3));
    EXPECT_FALSE(highlighted(46, 3));
    // The work area was cleared behind the options.
    for (int line = 5; line <= 22; ++line)
        EXPECT_EQ(line_text(line), "") << line;
}

TEST_F(ProgramTest, GeneratedProblemIsAnalysedOnlyAfterYes) {
    random_seed(START_TICKS & 0xFFFFu);
    Problem first, second;
    generate_normal(first);
    generate_normal(second);

    // Analiza, Generación, refuse; the source menu comes back on Generación.
    run_until_keys_end({KEY_ENTER, 'g', 'n'});
    EXPECT_EQ(line_text(13), "") << "no analysis ran";
    EXPECT_EQ(screen_text(23, 8, 24), utf8_to_cp850(" Generación de problema ")) << "menu back";
    EXPECT_TRUE(highlighted(23, 8));

    headless_reset();
    headless_set_clock_ticks(START_TICKS);
    program_start_values();
    run_until_keys_end({KEY_ENTER, 'g', 'n', 'g', 's'});
    // The second problem drawn is shown and analysed.
    EXPECT_EQ(trimmed(screen_text(38, 9, 4)), std::to_string(second.values[0]));
    EXPECT_EQ(trimmed(screen_text(22, 6, 3)), std::to_string(second.values[1]));
    EXPECT_NE(line_text(12).find("Resultado del análisis"), std::string::npos);
    EXPECT_EQ(line_text(23), "Análisis concluido");
}

TEST_F(ProgramTest, TypedProblemIsAnalysedAtOnceAndSavedAfterTheQuestions) {
    // Analiza, Introducción, ENTER on the remembered 500 problem.
    run_until_keys_end({KEY_ENTER, 'i', KEY_ENTER});
    EXPECT_EQ(line_text(23), "Análisis concluido");
    EXPECT_NE(line_text(18).find("Número obtenido: 500"), std::string::npos);
    EXPECT_NE(line_text(20).find("¡ Exacto !"), std::string::npos);

    headless_reset();
    program_start_values();
    // The question on saving comes after the key that ends the notice.
    run_until_keys_end({KEY_ENTER, 'i', KEY_ENTER, 'x'});
    EXPECT_EQ(line_text(23), "¿Quieres grabar este problema?");

    headless_reset();
    program_start_values();
    run_to_the_end({KEY_ENTER, 'i', KEY_ENTER, 'x', 's', 's', KEY_ESC, KEY_ESC, 's'});
    ASSERT_TRUE(fs::exists("Numera.dbf"));
    EXPECT_EQ(fs::file_size("Numera.dbf"), 279u);
}

TEST_F(ProgramTest, AutomaticModeSavesWithoutAskingAndNeverModeNeverAsks) {
    // Opciones, Grabación, Automática; back to Analiza; a typed problem.
    run_to_the_end({KEY_RIGHT, KEY_ENTER, 'g', 'a', KEY_ESC, KEY_LEFT, KEY_ENTER, 'i', KEY_ENTER,
                    'x', 's', KEY_ESC, KEY_ESC, 's'});
    ASSERT_TRUE(fs::exists("Numera.dbf"));
    EXPECT_EQ(fs::file_size("Numera.dbf"), 279u);

    headless_reset();
    program_start_values();
    // The file exists now: automatic mode appends without any question.
    run_to_the_end({KEY_RIGHT, KEY_ENTER, 'g', 'a', KEY_ESC, KEY_LEFT, KEY_ENTER, 'i', KEY_ENTER,
                    'x', KEY_ESC, KEY_ESC, 's'});
    EXPECT_EQ(fs::file_size("Numera.dbf"), 279u + 22u);

    headless_reset();
    program_start_values();
    run_until_keys_end(
        {KEY_RIGHT, KEY_ENTER, 'g', 'n', KEY_ESC, KEY_LEFT, KEY_ENTER, 'i', KEY_ENTER, 'x'});
    // Straight back to the source menu, nothing asked, nothing saved.
    EXPECT_EQ(line_text(23), "Elige una de las opciones");
    EXPECT_EQ(fs::file_size("Numera.dbf"), 279u + 22u);
}

TEST_F(ProgramTest, ExtendedAndStoredProblemsAreNeverSaved) {
    // Automatic mode, an extended typed problem: nothing asked or written.
    run_until_keys_end(
        {KEY_RIGHT, KEY_ENTER, 'g', 'a', KEY_ESC, KEY_LEFT, KEY_ENTER, 'e', KEY_ENTER, 'x'});
    EXPECT_EQ(line_text(23), "Elige una de las opciones");
    EXPECT_FALSE(fs::exists("Numera.dbf"));

    // One saved normal problem, then read back from the database.
    headless_reset();
    program_start_values();
    run_to_the_end(
        {KEY_ENTER, 'i', KEY_ENTER, 'x', 's', 's', 'l', KEY_ENTER, 'x', KEY_ESC, KEY_ESC, 's'});
    EXPECT_EQ(fs::file_size("Numera.dbf"), 279u);
}

TEST_F(ProgramTest, StoredProblemIsAnalysed) {
    run_until_keys_end({KEY_ENTER, 'i', KEY_ENTER, 'x', 's', 's', 'l', KEY_ENTER});
    EXPECT_EQ(line_text(23), "Análisis concluido");
    EXPECT_NE(line_text(18).find("Número obtenido: 500"), std::string::npos);
}

TEST_F(ProgramTest, ExplanationMenuOffersTheNextPageAndTakesHotKeys) {
    run_until_keys_end({KEY_LEFT, KEY_ENTER, 'p'});
    EXPECT_EQ(screen_text(11, 6, 49), "Este programa resuelve la parte de las cifras del");
    EXPECT_EQ(line_text(24), "Pulsa una tecla para continuar:");

    headless_reset();
    program_start_values();
    run_until_keys_end({KEY_LEFT, KEY_ENTER, 'p', KEY_ESC});
    EXPECT_EQ(screen_text(16, 7, 10), "Puedes ped");
    EXPECT_TRUE(highlighted(35, 13)) << "Programa offered after Problema";

    headless_reset();
    program_start_values();
    run_until_keys_end({KEY_LEFT, KEY_ENTER, 'C', 'x'});
    EXPECT_TRUE(highlighted(35, 12)) << "Problema offered after Contacto";

    headless_reset();
    program_start_values();
    run_until_keys_end({KEY_LEFT, KEY_ENTER, 'R'});
    EXPECT_EQ(screen_text(11, 6, 20), utf8_to_cp850("El programa está dir"));
}

TEST_F(ProgramTest, OptionsShowTheirValuesAndChangeThem) {
    run_until_keys_end({KEY_RIGHT, KEY_ENTER});
    EXPECT_EQ(screen_text(69, 6, 9), "Apagado  ");
    EXPECT_EQ(screen_text(69, 7, 10), "Manual    ");

    headless_reset();
    program_start_values();
    run_until_keys_end({KEY_RIGHT, KEY_ENTER, 's', 'g', 'n'});
    EXPECT_EQ(screen_text(69, 6, 9), "Encendido");
    EXPECT_EQ(screen_text(69, 7, 10), "Nunca     ");
    EXPECT_EQ(sound_enabled, 1);
    EXPECT_EQ(save_mode, SAVE_NEVER);

    // With the sound on, the end of an analysis sounds 880 Hz.
    headless_reset();
    program_start_values();
    run_until_keys_end({KEY_RIGHT, KEY_ENTER, 's', KEY_ESC, KEY_LEFT, KEY_ENTER, 'i', KEY_ENTER});
    ASSERT_FALSE(headless_tones().empty());
    EXPECT_EQ(headless_tones().back(), (RecordedTone{880, 100}));
}

TEST_F(ProgramTest, NewDatabaseFileNameIsUsedAtTheNextSave) {
    headless_push_keys({KEY_RIGHT, KEY_ENTER, 'f', KEY_F5});
    headless_push_text("otro.dbf");
    run_to_the_end({KEY_ENTER, KEY_ESC, KEY_LEFT, KEY_ENTER, 'i', KEY_ENTER, 'x', 's', 's', KEY_ESC,
                    KEY_ESC, 's'});
    EXPECT_EQ(database_file_name, "otro.dbf");
    EXPECT_TRUE(fs::exists("otro.dbf"));
    EXPECT_FALSE(fs::exists("Numera.dbf"));
}

// A run changes every program-wide value it can; the next run, started
// without anything else, shows the start values again: sound off, manual
// saving, Numera.dbf, the source menu on its first item, the form on 500.
TEST_F(ProgramTest, EveryRunStartsFromTheStartValues) {
    // Sound on, saving never, another file; a generated problem refused and
    // a typed one changed to 501 and analysed, so both sources were used.
    headless_push_keys({KEY_RIGHT, KEY_ENTER, 's', 'g', 'n', 'f', KEY_F5});
    headless_push_text("otro.dbf");
    run_to_the_end({KEY_ENTER, KEY_ESC, KEY_LEFT, KEY_ENTER, 'g', 'n', 'i', KEY_UP, KEY_ENTER, 'x',
                    'g', 'n', KEY_ESC, KEY_ESC, 's'});
    ASSERT_EQ(sound_enabled, 1);
    ASSERT_EQ(database_file_name, "otro.dbf");

    headless_reset();
    run_until_keys_end({KEY_RIGHT, KEY_ENTER});
    EXPECT_EQ(screen_text(69, 6, 9), "Apagado  ");
    EXPECT_EQ(screen_text(69, 7, 10), "Manual    ");

    headless_reset();
    run_until_keys_end({KEY_RIGHT, KEY_ENTER, 'f'});
    EXPECT_EQ(trimmed(screen_text(22, 14, 36)), "Numera.dbf");

    headless_reset();
    run_until_keys_end({KEY_ENTER});
    EXPECT_TRUE(highlighted(23, 6)) << "the source menu opens on its first item";
    EXPECT_FALSE(highlighted(23, 8));

    headless_reset();
    run_until_keys_end({KEY_ENTER, KEY_ENTER});
    EXPECT_EQ(trimmed(screen_text(37, 9, 7)), "500") << "the form opens on the start problem";
}

// Keys typed in one burst (auto-repeat, a hurried hand): each question,
// and the notice that ends an analysis, drops what was typed before it
// showed. Here a, i and four ENTERs: the bar and the source menu take their
// keys as ever, the form analyses, and the rest waits for the result.
TEST_F(ProgramTest, KeysTypedAheadAnswerNoQuestionNorTheResult) {
    headless_type_ahead(true);
    headless_push_keys({'a', 'i', KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER});
    headless_type_ahead(false);
    EXPECT_THROW(run_program(), OutOfKeys);
    EXPECT_EQ(line_text(23), "Análisis concluido");
    EXPECT_NE(line_text(18).find("Número obtenido: 500"), std::string::npos);
    EXPECT_FALSE(fs::exists("Numera.dbf"));
}

TEST_F(ProgramTest, EachQuestionDropsTheKeysTypedAheadOfIt) {
    struct Case {
        const char* what;
        std::vector<int> typed;  // keys and, after ahead, keys typed ahead
        std::size_t ahead;       // how many come before the burst
        std::string question;    // on line 23 when the keys have run out
    };
    const Case cases[] = {
        {"leaving", {KEY_ESC, 's', KEY_ENTER}, 0, "¿Quieres terminar el programa?"},
        {"analysing", {KEY_ENTER, 'g', 's', KEY_ENTER}, 0, "¿Quieres analizar este problema?"},
        {"saving",
         {KEY_ENTER, 'i', KEY_ENTER, 'x', 's', KEY_ENTER},
         4,
         "¿Quieres grabar este problema?"},
        {"creating",
         {KEY_ENTER, 'i', KEY_ENTER, 'x', 's', 's', KEY_ENTER},
         5,
         "El fichero \"Numera.dbf\" no existe. ¿Lo creo?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless_reset();
        program_start_values();
        for (std::size_t i = 0; i < c.typed.size(); ++i) {
            headless_type_ahead(i >= c.ahead);
            headless_push_key(c.typed[i]);
        }
        headless_type_ahead(false);
        EXPECT_THROW(run_program(), OutOfKeys);
        EXPECT_EQ(line_text(23), c.question);
        EXPECT_EQ(line_text(24), "ENTER, s: Sí.  ESC, n: No");
        EXPECT_FALSE(fs::exists("Numera.dbf"));
    }
}

TEST_F(ProgramTest, AClickOnTheBarLeavesTheScreenOpenAndOpensTheItem) {
    // In the entry form, a click on Opciones: the options open.
    headless_push_keys({KEY_ENTER, 'i'});
    headless_push_click(72, 3);
    EXPECT_THROW(run_program(), OutOfKeys);
    EXPECT_EQ(screen_text(69, 6, 9), "Apagado  ");
    EXPECT_TRUE(highlighted(68, 3));
    EXPECT_FALSE(highlighted(46, 3));
    EXPECT_EQ(line_text(6).find("│   1  │"), std::string::npos) << "the form is gone";
    EXPECT_EQ(remembered_normal.values[0], 500);

    // In the saving-mode menu a click on Explica leaves it and the options.
    headless_reset();
    program_start_values();
    headless_push_keys({KEY_RIGHT, KEY_ENTER, 'g'});
    headless_push_click(26, 3);
    EXPECT_THROW(run_program(), OutOfKeys);
    EXPECT_TRUE(highlighted(24, 3));
    EXPECT_EQ(screen_text(35, 12, 10), " Problema ");
    EXPECT_EQ(save_mode, SAVE_MANUAL);

    // On a page of the explanations, a click on Analiza: the source menu.
    headless_reset();
    program_start_values();
    headless_push_keys({KEY_LEFT, KEY_ENTER, 'p'});
    headless_push_click(50, 3);
    EXPECT_THROW(run_program(), OutOfKeys);
    EXPECT_TRUE(highlighted(46, 3));
    EXPECT_NE(line_text(10).find("Lectura de problema"), std::string::npos) << "the source menu";
    EXPECT_EQ(screen_text(11, 6, 4), "    ") << "the page is gone";

    // At the notice after an analysis the bar does nothing: continuing
    // there would lead into the saving question, not out of the screen.
    headless_reset();
    program_start_values();
    headless_push_keys({KEY_ENTER, 'i', KEY_ENTER});
    headless_push_click(72, 3);
    EXPECT_THROW(run_program(), OutOfKeys);
    EXPECT_EQ(line_text(23), "Análisis concluido");
    EXPECT_TRUE(highlighted(46, 3));

    // In the browser, a click on Salida: the question to leave.
    headless_reset();
    program_start_values();
    headless_push_keys({KEY_ENTER, 'i', KEY_ENTER, 'x', 's', 's', 'l'});
    headless_push_click(5, 3);
    EXPECT_THROW(run_program(), OutOfKeys);
    EXPECT_EQ(line_text(23), "¿Quieres terminar el programa?");
    EXPECT_EQ(line_text(16), "") << "the browser's box is gone";
}

// Every screen that runs with the bar behind it and takes the mouse ends
// on a click on the bar, and so do the screens that opened it: a click on
// Explica from each shows the explanations as choosing Explica does, with
// nothing of the screens left.
TEST_F(ProgramTest, EveryScreenWithTheBarBehindLeavesOnAClick) {
    const auto work_area = [] {
        std::vector<std::string> lines;
        for (int line = 5; line <= 22; ++line)
            lines.push_back(line_text(line));
        return lines;
    };
    headless_push_keys({KEY_LEFT, KEY_ENTER});
    EXPECT_THROW(run_program(), OutOfKeys);
    const std::vector<std::string> explanations = work_area();
    ASSERT_EQ(screen_text(35, 12, 10), " Problema ");
    struct Case {
        const char* screen;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"the source menu", {KEY_ENTER}},
        {"the options", {KEY_RIGHT, KEY_ENTER}},
        {"the saving mode", {KEY_RIGHT, KEY_ENTER, 'g'}},
        {"the clock", {KEY_RIGHT, KEY_ENTER, 'r'}},
        {"the rules", {KEY_RIGHT, KEY_ENTER, 'e'}},
        {"the entry form", {KEY_ENTER, 'i'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        headless_reset();
        program_start_values();
        for (int key : c.keys)
            headless_push_key(key);
        headless_push_click(26, 3);
        EXPECT_THROW(run_program(), OutOfKeys);
        EXPECT_TRUE(highlighted(24, 3));
        EXPECT_EQ(work_area(), explanations);
    }
}

TEST_F(ProgramTest, ClicksAnswerQuestionsAndContinueNotices) {
    // The notice of the analysis continues on a click on it; the saving
    // question takes a click on "Sí", the creating one on "No".
    headless_push_keys({KEY_ENTER, 'i', KEY_ENTER});
    headless_push_click(20, 24);
    headless_push_click(12, 24);
    headless_push_click(24, 24);
    EXPECT_THROW(run_program(), OutOfKeys);
    EXPECT_EQ(line_text(23), "Elige una de las opciones");
    EXPECT_NE(line_text(10).find("Lectura de problema"), std::string::npos) << "the source menu";
    EXPECT_FALSE(fs::exists("Numera.dbf"));

    // A click on "Sí" of the question to leave ends the program.
    headless_reset();
    program_start_values();
    headless_push_key(KEY_ESC);
    headless_push_click(11, 24);
    EXPECT_EQ(run_program(), 0);
}

}  // namespace
