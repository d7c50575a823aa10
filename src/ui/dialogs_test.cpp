// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"
#include "ui/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen_test_support.h"
#include "text/cp850.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace {

using Dialogs = ScreenTest;

// Frequency in hertz, then milliseconds: the tone(100, 1.0) of show_error is recorded as {100,
// 1000}. This one is the sound of a refused key, so counting it counts the refusals.
const RecordedTone ERROR_TONE{50, 100};
const RecordedTone ERROR_MESSAGE_TONE{100, 1000};

// What the screen showed when the dialog first waited for a key.
struct Snapshot {
    std::string line23, line24;
    std::string position;
    CursorShape cursor = CursorShape::Normal;
    std::vector<RecordedTone> tones;
    bool taken = false;
};
// Shared through globals because the idle hook takes no arguments. answer_when_waiting resets both
// before each use; a snapshot left over from an earlier dialog would have taken set and block the
// next one.
Snapshot snapshot;
std::vector<int> keys_after_snapshot;

// Idle hook: the first time the dialog finds no key, record the screen and
// queue the keys that answer it.
void take_snapshot() {
    // The hook can run again while a dialog waits. Later runs must neither replace the first
    // picture nor queue the answers a second time.
    if (snapshot.taken)
        return;
    snapshot.taken = true;
    snapshot.line23 = screen_line_utf8(23);
    snapshot.line24 = screen_line_utf8(24);
    snapshot.position = output_position();
    snapshot.cursor = console().cursor;
    snapshot.tones = headless_tones();
    // Queued only after the screen is recorded, so the dialog is sure to have drawn its texts and
    // reached its wait before it gets an answer.
    for (int key : keys_after_snapshot)
        headless_push_key(key);
}

// Call it just before the dialog under test. Tests that also look at colours then set a lambda of
// their own, which must end by calling take_snapshot: without that no key is queued and the dialog
// has nothing to answer it.
void answer_when_waiting(std::vector<int> keys) {
    snapshot = Snapshot{};
    keys_after_snapshot = std::move(keys);
    headless_on_idle(take_snapshot);
}

// The state every dialog that waits leaves behind.
void expect_help_lines_cleared() {
    EXPECT_TRUE(line_blank_on(23, COLOUR_BLACK));
    EXPECT_TRUE(line_blank_on(24, COLOUR_BLACK));
    EXPECT_EQ(current_background(), COLOUR_BLACK);
    EXPECT_EQ(output_position(), "1,24");
    EXPECT_EQ(headless_chars_left(), 0u);
}

void fill_help_lines() {
    set_background(1);
    for (int line : {22, 23, 24}) {
        move_to(1, line);
        write_text(std::string(80, '#').c_str());
    }
}

}  // namespace

TEST_F(Dialogs, AskYesNoShowsTheQuestionAndTheKeys) {
    fill_help_lines();
    const char* question = "¿Quieres terminar el programa?"_cp;
    answer_when_waiting({KEY_ENTER});
    EXPECT_TRUE(ask_yes_no(question));
    ASSERT_TRUE(snapshot.taken);
    EXPECT_EQ(snapshot.line23, "¿Quieres terminar el programa?");
    EXPECT_EQ(snapshot.line24, "ENTER, s: Sí.  ESC, n: No");
    EXPECT_EQ(snapshot.position, "32,23");  // one blank after the 30 characters
    EXPECT_EQ(snapshot.cursor, CursorShape::Visible);
    EXPECT_EQ(screen_line(22), std::string(80, '#'));
    expect_help_lines_cleared();
    EXPECT_EQ(last_key, KEY_ENTER);
}

TEST_F(Dialogs, AskYesNoColours) {
    answer_when_waiting({'n'});
    headless_on_idle([] {
        if (!snapshot.taken) {
            EXPECT_TRUE(cells_coloured(1, 23, 5, COLOUR_LIGHT_GREY, COLOUR_BLACK));
            EXPECT_TRUE(cells_coloured(1, 24, 25, COLOUR_GREEN, COLOUR_BLACK));
            EXPECT_TRUE(cells_coloured(26, 24, 55, COLOUR_LIGHT_GREY, COLOUR_BLACK));
        }
        take_snapshot();
    });
    EXPECT_FALSE(ask_yes_no("Pregunta"));
    EXPECT_TRUE(snapshot.taken);
}

TEST_F(Dialogs, AskYesNoAnswers) {
    struct Case {
        std::vector<int> keys;
        bool answer;
        int refused;
    };
    // The last column counts the keys refused before the answer. 'x', F1 and the space bar give
    // three error tones and then 'S' answers yes. The "ñ" must not pass for an "n"; its cast keeps
    // the code positive, as key codes below zero would not match what a keyboard gives.
    const Case cases[] = {
        {{KEY_ENTER}, true, 0},
        {{'s'}, true, 0},
        {{'S'}, true, 0},
        {{KEY_ESC}, false, 0},
        {{'n'}, false, 0},
        {{'N'}, false, 0},
        {{'x', KEY_F1, KEY_SPACE, 'S'}, true, 3},
        {{static_cast<unsigned char>("ñ"_cp[0]), 'N'}, false, 1},
    };
    for (const Case& c : cases) {
        // The cases share one console, so each starts from a reset one; otherwise the tones of
        // earlier cases would be counted again. Sound is switched on because refusals are recorded
        // only then.
        headless_reset();
        sound_enabled = 1;
        for (int key : c.keys)
            headless_push_key(key);
        EXPECT_EQ(ask_yes_no("¿Sí?"_cp), c.answer) << "last key " << c.keys.back();
        // Builds as many copies of the tone as there are refusals, so 0 stands for an empty list,
        // and a tone of another kind fails as well as a wrong count.
        EXPECT_EQ(headless_tones(),
                  std::vector<RecordedTone>(static_cast<std::size_t>(c.refused), ERROR_TONE));
        EXPECT_EQ(last_key, c.keys.back());
        expect_help_lines_cleared();
    }
}

TEST_F(Dialogs, AskYesNoWithALongQuestion) {
    struct Case {
        std::size_t length;
        std::string position;  // where the cursor waits
        std::size_t shown;
    };
    // The cursor is asked to go to length + 2. For 78 that is column 80, which is accepted. For 79
    // it is 81, which is ignored, and the cursor is already at 80 after the text. For 80 and 90
    // the written 80 characters fill the line, the cursor has wrapped to 1,24 and the move to 82
    // or 92 is ignored.
    const Case cases[] = {{90, "1,24", 80}, {80, "1,24", 80}, {79, "80,23", 79}, {78, "80,23", 78}};
    for (const Case& c : cases) {
        headless_reset();
        std::string question;
        // Running letters rather than one repeated character, so that a lost or shifted character
        // shows in the comparison.
        for (std::size_t i = 0; i < c.length; ++i)
            question += static_cast<char>('a' + i % 26);
        answer_when_waiting({'s'});
        EXPECT_TRUE(ask_yes_no(question.c_str()));
        EXPECT_EQ(snapshot.line23, question.substr(0, c.shown)) << c.length;
        EXPECT_EQ(snapshot.line24, "ENTER, s: Sí.  ESC, n: No") << c.length;
        EXPECT_EQ(snapshot.position, c.position) << c.length;
    }
}

TEST_F(Dialogs, ShowWaitLeavesItsTexts) {
    fill_help_lines();
    // Taken before the call, because only the increase tells that show_wait itself brought the
    // screen up to date.
    const int presents = headless_present_count();
    show_wait("Analizando");
    EXPECT_EQ(screen_line_utf8(23), "Analizando...");
    // screen_line_utf8 gives the line without its trailing blanks, so the blank after the dots is
    // checked here. "Analizando" and "... " make 14 characters, which is why the cursor ends in
    // column 15.
    EXPECT_EQ(screen_text(1, 23, 15), "Analizando...  ");
    EXPECT_EQ(screen_line_utf8(24), "Espera un momento, por favor.");
    EXPECT_TRUE(cells_coloured(1, 23, 14, COLOUR_LIGHT_GREY, COLOUR_BLACK));
    EXPECT_TRUE(cells_coloured(1, 24, 29, COLOUR_GREEN, COLOUR_BLACK));
    // The last column still had the filler's background before the call, so black here means the
    // lines were cleared across their whole width.
    EXPECT_EQ(cell_background(80, 23), COLOUR_BLACK);
    EXPECT_EQ(cell_background(80, 24), COLOUR_BLACK);
    EXPECT_EQ(console().cursor, CursorShape::Visible);
    EXPECT_EQ(output_position(), "15,23");
    EXPECT_GT(headless_present_count(), presents);  // shown before the long work
    EXPECT_TRUE(headless_tones().empty());
}

TEST_F(Dialogs, ShowWaitWritesALongMessageWhole) {
    const std::string message(85, 'm');
    show_wait(message.c_str());
    EXPECT_EQ(screen_line(23), std::string(80, 'm'));
    // The rest runs on over line 24's text.
    EXPECT_EQ(screen_text(1, 24, 9), "mmmmm... ");
    EXPECT_EQ(screen_text(10, 24, 20), " momento, por favor.");
}

TEST_F(Dialogs, ShowErrorSoundsBeforeItReadsAndWaitsForSpace) {
    sound_enabled = 1;
    fill_help_lines();
    answer_when_waiting({'x', KEY_ENTER, KEY_SPACE});
    show_error("El fichero \"NUMERA.DBF\" no existe");
    ASSERT_TRUE(snapshot.taken);
    // At the first wait only the 100 Hz tone has sounded, which proves it comes before the reading
    // of keys. 'x' and ENTER are then refused with one error tone each, and ESPACIO ends the
    // dialog.
    EXPECT_EQ(snapshot.tones, std::vector<RecordedTone>{ERROR_MESSAGE_TONE});
    EXPECT_EQ(snapshot.line23, "El fichero \"NUMERA.DBF\" no existe");
    EXPECT_EQ(snapshot.line24, "Pulsa ESPACIO para continuar:");
    // The prompt is 29 characters and a blank, so the cursor waits in column 31.
    EXPECT_EQ(snapshot.position, "31,24");
    EXPECT_EQ(snapshot.cursor, CursorShape::Visible);
    EXPECT_EQ(headless_tones(),
              (std::vector<RecordedTone>{ERROR_MESSAGE_TONE, ERROR_TONE, ERROR_TONE}));
    EXPECT_EQ(last_key, KEY_SPACE);
    expect_help_lines_cleared();
}

TEST_F(Dialogs, ShowErrorIsLightGreyOnRed) {
    answer_when_waiting({KEY_SPACE});
    headless_on_idle([] {
        if (!snapshot.taken) {
            // All 80 cells are checked, not just those with text, because the red has to fill both
            // lines.
            EXPECT_TRUE(cells_coloured(1, 23, 80, COLOUR_LIGHT_GREY, COLOUR_RED));
            EXPECT_TRUE(cells_coloured(1, 24, 80, COLOUR_LIGHT_GREY, COLOUR_RED));
        }
        take_snapshot();
    });
    show_error("Fallo");
    EXPECT_TRUE(snapshot.taken);
    expect_help_lines_cleared();
}

TEST_F(Dialogs, ShowErrorKeysTypedDuringTheToneAreReadAfterIt) {
    sound_enabled = 1;
    // show_error does not drop earlier input, unlike ask_yes_no. 'a' is refused, ESPACIO ends the
    // wait and 'b' stays for whoever reads next.
    headless_push_keys({'a', KEY_SPACE, 'b'});
    show_error("Fallo");
    EXPECT_EQ(headless_tones(), (std::vector<RecordedTone>{ERROR_MESSAGE_TONE, ERROR_TONE}));
    EXPECT_EQ(headless_chars_left(), 1u);  // the key after ESPACIO waits
}

TEST_F(Dialogs, ShowErrorWithSoundOffIsSilent) {
    // ESC is refused here, so both the opening tone and the refusal tone would be recorded if
    // sound were on.
    headless_push_keys({KEY_ESC, KEY_SPACE});
    show_error(std::string(90, 'e').c_str());
    EXPECT_TRUE(headless_tones().empty());
    EXPECT_EQ(last_key, KEY_SPACE);
}

TEST_F(Dialogs, ShowErrorWritesAtMost80Characters) {
    answer_when_waiting({KEY_SPACE});
    show_error(std::string(90, 'e').c_str());
    EXPECT_EQ(snapshot.line23, std::string(80, 'e'));
    EXPECT_EQ(snapshot.line24, "Pulsa ESPACIO para continuar:");
}

TEST_F(Dialogs, ShowNoticeReturnsOnAnyKey) {
    // int{'q'} gives the list a single element type, which the loop needs to deduce it. ESC and F1
    // are included because they continue a notice like any other key, without an error tone.
    for (int key : {KEY_F1, int{'q'}, KEY_ESC, KEY_SPACE}) {
        headless_reset();
        sound_enabled = 1;
        answer_when_waiting({key});
        show_notice("Análisis concluido"_cp);
        ASSERT_TRUE(snapshot.taken);
        EXPECT_EQ(snapshot.line23, "Análisis concluido");
        EXPECT_EQ(snapshot.line24, "Pulsa una tecla para continuar:");
        // The prompt takes 32 columns with its final blank.
        EXPECT_EQ(snapshot.position, "33,24");
        EXPECT_EQ(snapshot.cursor, CursorShape::Visible);
        EXPECT_EQ(last_key, key);
        EXPECT_TRUE(headless_tones().empty());
        expect_help_lines_cleared();
    }
}

TEST_F(Dialogs, ShowNoticeColours) {
    answer_when_waiting({'k'});
    headless_on_idle([] {
        if (!snapshot.taken) {
            EXPECT_TRUE(cells_coloured(1, 23, 7, COLOUR_LIGHT_GREY, COLOUR_BLACK));
            EXPECT_TRUE(cells_coloured(1, 24, 32, COLOUR_GREEN, COLOUR_BLACK));
        }
        take_snapshot();
    });
    show_notice("Mensaje");
    EXPECT_TRUE(snapshot.taken);
}

TEST_F(Dialogs, ShowHelpFillsBothLinesOnGreen) {
    fill_help_lines();
    const std::string first(80, 'a'), second(80, 'b');
    show_help(first.c_str(), second.c_str());
    EXPECT_EQ(screen_line(23), first);
    EXPECT_EQ(screen_line(24), second);
    EXPECT_TRUE(cells_coloured(1, 23, 80, COLOUR_BLACK, COLOUR_GREEN));
    EXPECT_TRUE(cells_coloured(1, 24, 80, COLOUR_BLACK, COLOUR_GREEN));
    EXPECT_EQ(screen_line(22), std::string(80, '#'));
    EXPECT_EQ(screen_line_utf8(25), "");
}

TEST_F(Dialogs, ShowHelpShortTextsOnGreenLines) {
    show_help("ENTER: Acepta"_cp, "ESC: Sale"_cp);
    EXPECT_EQ(screen_line_utf8(23), "ENTER: Acepta");
    EXPECT_EQ(screen_line_utf8(24), "ESC: Sale");
    EXPECT_TRUE(cells_coloured(1, 23, 13, COLOUR_BLACK, COLOUR_GREEN));
    EXPECT_TRUE(cells_coloured(1, 24, 9, COLOUR_BLACK, COLOUR_GREEN));
    // Past the texts only the background matters, as the cells there are blank.
    for (int column = 14; column <= 80; ++column)
        EXPECT_EQ(cell_background(column, 23), COLOUR_GREEN);
    for (int column = 10; column <= 80; ++column)
        EXPECT_EQ(cell_background(column, 24), COLOUR_GREEN);
    EXPECT_TRUE(headless_tones().empty());
}

TEST_F(Dialogs, AskYesNoDropsWhatWasTypedAheadOfIt) {
    // Keys and clicks already waiting when the question shows would each
    // have answered it; only the key typed after it does.
    sound_enabled = 1;
    // What is pushed while this is on counts as typed before the question showed. After it is
    // switched off, pushed keys count as typed later and survive the discard, even though they are
    // queued before the call.
    headless_type_ahead(true);
    headless_push_keys({KEY_ENTER, 's', 'x'});
    headless_push_click(5, 24);
    headless_type_ahead(false);
    headless_push_key('n');
    EXPECT_FALSE(ask_yes_no("¿Lo creo?"_cp));
    EXPECT_TRUE(headless_tones().empty());  // 'x' was not even refused
    expect_help_lines_cleared();
}

TEST_F(Dialogs, AskYesNoKeepsWhatComesAfterTheTypeAhead) {
    headless_type_ahead(true);
    headless_push_key('n');
    headless_type_ahead(false);
    headless_push_keys({KEY_ENTER, 'n'});
    // A true answer can only come from ENTER: had the first 'n' been kept, the result would be
    // false.
    EXPECT_TRUE(ask_yes_no("¿Sí?"_cp));
    EXPECT_EQ(headless_chars_left(), 1u);  // the later 'n' still waits
}

TEST_F(Dialogs, AskYesNoAnsweredByAClickOnAnAnswer) {
    // "ENTER, s: Sí." fills columns 1-13 of line 24, "ESC, n: No" 16-25.
    struct Case {
        int column, line;
        int answer;  // 1 yes, 0 no, -1 not an answer
    };
    const Case cases[] = {{1, 24, 1},   {8, 24, 1},   {11, 24, 1}, {13, 24, 1},  {16, 24, 0},
                          {21, 24, 0},  {24, 24, 0},  {25, 24, 0}, {14, 24, -1}, {15, 24, -1},
                          {26, 24, -1}, {40, 24, -1}, {5, 23, -1}, {11, 25, -1}, {0, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.line));
        headless_reset();
        sound_enabled = 1;
        headless_push_click(c.column, c.line);
        // A click that is no answer is passed over; ESC then says no.
        if (c.answer < 0)
            headless_push_key(KEY_ESC);
        EXPECT_EQ(ask_yes_no("¿Sí?"_cp), c.answer == 1);
        // Clicks beside the answers are passed over in silence, whereas a wrong key sounds the
        // tone.
        EXPECT_TRUE(headless_tones().empty());
        EXPECT_TRUE(line_blank_on(23, COLOUR_BLACK));
        EXPECT_TRUE(line_blank_on(24, COLOUR_BLACK));
    }
    // Another button on an answer is no answer.
    headless_reset();
    headless_push_mouse(MouseEvent{MouseAction::Press, MOUSE_RIGHT, 5, 24});
    headless_push_key('n');
    EXPECT_FALSE(ask_yes_no("¿Sí?"_cp));
}

TEST_F(Dialogs, AClickOnTheHelpLinesContinuesANoticeOrAnError) {
    struct Case {
        bool error;
        int column, line;
        bool continues;
    };
    const Case cases[] = {{false, 1, 23, true},  {false, 80, 24, true}, {false, 40, 22, false},
                          {false, 0, 0, false},  {true, 10, 24, true},  {true, 70, 23, true},
                          {true, 40, 12, false}, {true, 40, 25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.error) + " " + std::to_string(c.column) + "," +
                     std::to_string(c.line));
        headless_reset();
        sound_enabled = 1;
        headless_push_click(c.column, c.line);
        // Ends the notice when the click did not. An error refuses 'k' and needs the ESPACIO
        // queued after it.
        headless_push_key('k');
        if (c.error)
            headless_push_key(KEY_SPACE);
        if (c.error) {
            show_error("Fallo");
        } else {
            show_notice("Aviso");
        }
        // A click that continues leaves its release and the keys after it.
        EXPECT_EQ(headless_chars_left(), c.continues ? (c.error ? 3u : 2u) : 0u);
        EXPECT_TRUE(line_blank_on(23, COLOUR_BLACK));
    }
}

TEST_F(Dialogs, ANoticeAfterLongWorkDropsTheTypeAhead) {
    for (TypeAhead type_ahead : {TypeAhead::Keep, TypeAhead::Discard}) {
        headless_reset();
        headless_type_ahead(true);
        headless_push_keys({KEY_ENTER, KEY_ENTER});
        headless_type_ahead(false);
        headless_push_key('k');
        show_notice("Análisis concluido"_cp, type_ahead);
        // With Keep the first ENTER ends the notice, leaving the second one and 'k'. With Discard
        // both are dropped and 'k', typed later, ends it.
        if (type_ahead == TypeAhead::Keep) {
            EXPECT_EQ(last_key, KEY_ENTER);
            EXPECT_EQ(headless_chars_left(), 2u);
        } else {
            EXPECT_EQ(last_key, 'k');
            EXPECT_EQ(headless_chars_left(), 0u);
        }
    }
}
