// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "dialog_answers.h"
#include "scoped_locale.h"
#include "screen_test_support.h"
#include "temp_dir.h"
#include "text/cp850.h"

namespace {

using FileHelpers = ScreenTest;
using Lines = std::vector<std::string>;

// The error messages and the question put the name in double quotes, so the expected texts do too.
std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

}  // namespace

TEST_F(FileHelpers, OpenReadOfAMissingFileCannotBeRead) {
    TempDir dir;
    const std::string name = dir.file("missing.dbf");
    // One key for the one dialog expected: the error waits for ESPACIO before file_open_read can
    // return its null handle.
    answer_waits({KEY_SPACE});
    EXPECT_EQ(file_open_read(name, true), nullptr);
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero " + quoted(name) + " no se puede leer"});
    EXPECT_FALSE(std::filesystem::exists(name));
}

TEST_F(FileHelpers, OpenReadGivesTheNamedStream) {
    TempDir dir;
    const std::string name = dir.file("present.dbf");
    write_file_bytes(name, "abc");
    FileHandlePtr handle = file_open_read(name, true);
    ASSERT_NE(handle, nullptr);
    // The handle must carry the name as given, and its stream must stand at the first byte.
    EXPECT_EQ(handle->name, name);
    EXPECT_EQ(std::fgetc(handle->file), 'a');
    EXPECT_TRUE(file_close(std::move(handle)));
    EXPECT_TRUE(file_exists(name));
    EXPECT_FALSE(file_exists(dir.file("other")));
}

TEST_F(FileHelpers, CreateAsksBeforeEmptyingAFile) {
    TempDir dir;
    const std::string name = dir.file("old.dbf");
    const std::string question = "El fichero " + quoted(name) + " ya existe. ¿Grabo sobre él?";
    for (int key : {KEY_ESC, int{'n'}, int{'N'}}) {
        // Written anew in each round, so every key is tried on a file with known contents,
        // whatever the round before did to it.
        write_file_bytes(name, "keep me");
        answer_waits({key});
        EXPECT_EQ(file_create(name, true), nullptr);
        EXPECT_EQ(messages_at_waits(), Lines{question});
        EXPECT_EQ(read_file_bytes(name), "keep me");
    }
    for (int key : {KEY_ENTER, int{'s'}, int{'S'}}) {
        write_file_bytes(name, "old");
        answer_waits({key});
        FileHandlePtr handle = file_create(name, true);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(messages_at_waits(), Lines{question});
        // Read while the handle is still open: the file is emptied by the opening itself, not by
        // the close.
        EXPECT_EQ(read_file_bytes(name), "");
        EXPECT_TRUE(file_close(std::move(handle)));
    }
}

TEST_F(FileHelpers, CreateOfAMissingFileAsksNothing) {
    TempDir dir;
    const std::string name = dir.file("new.dbf");
    answer_waits({});
    FileHandlePtr handle = file_create(name, true);
    ASSERT_NE(handle, nullptr);
    // No dialog waited at all, neither the question nor an error; that is why no answer was
    // prepared.
    EXPECT_TRUE(help_lines_at_waits.empty());
    EXPECT_GE(std::fputs("xy", handle->file), 0);
    EXPECT_TRUE(file_close(std::move(handle)));
    EXPECT_EQ(read_file_bytes(name), "xy");
}

TEST_F(FileHelpers, CreateWhereNoFileCanBe) {
    TempDir dir;
    const std::string name = dir.file("no/such/folder.dbf");
    // With the folders missing, file_exists is false and no question comes up. The single ESPACIO
    // is for the error after the failed opening.
    answer_waits({KEY_SPACE});
    EXPECT_EQ(file_create(name, true), nullptr);
    EXPECT_EQ(messages_at_waits(), Lines{"En el fichero " + quoted(name) + " no se puede grabar"});
}

TEST_F(FileHelpers, OpenUpdateOfAMissingFileCreatesNothing) {
    TempDir dir;
    const std::string name = dir.file("missing.dbf");
    answer_waits({KEY_SPACE});
    EXPECT_EQ(file_open_update(name, true), nullptr);
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero " + quoted(name) + " no existe"});
    EXPECT_FALSE(std::filesystem::exists(name));
}

// file_exists is true for a folder, as it can be opened for reading. The call therefore gets past
// the "no existe" check and fails at the opening, with the other message.
TEST_F(FileHelpers, OpenUpdateOfAFolderCannotUpdate) {
    TempDir dir;
    const std::string name = dir.file("folder.dbf");
    std::filesystem::create_directory(name);
    answer_waits({KEY_SPACE});
    EXPECT_EQ(file_open_update(name, true), nullptr);
    EXPECT_EQ(messages_at_waits(), Lines{"El fichero " + quoted(name) + " no se puede actualizar"});
}

TEST_F(FileHelpers, OpenUpdateStartsAtTheBeginning) {
    TempDir dir;
    const std::string name = dir.file("update.dbf");
    write_file_bytes(name, "abc");
    FileHandlePtr handle = file_open_update(name, true);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(std::ftell(handle->file), 0);
    // Overwrites the first byte only. "Xbc" shows that the update mode neither emptied the file
    // nor appended to it.
    std::fputc('X', handle->file);
    EXPECT_TRUE(file_close(std::move(handle)));
    EXPECT_EQ(read_file_bytes(name), "Xbc");
}

TEST_F(FileHelpers, CloseTellsOfDataThatCouldNotBeWritten) {
    TempDir dir;
    const std::string name = dir.file("limit.txt");
    // The file may not grow at all; in a child, so that the limit never
    // touches the test run.
    const std::string report = run_in_child([&] {
        // Opened before the limit is set. file_open has also made the process ignore SIGXFSZ by
        // then; otherwise the late write would kill the child before it could report.
        FileHandlePtr handle = file_open(name, "wb");
        if (!handle) {
            return std::string("not opened");
        }
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        std::fputs("lost", handle->file);  // stays buffered until the close
        // The close is the first moment the four bytes are really written. With a limit of 0 this
        // fails, and file_close has to pass the failure on.
        return std::string(file_close(std::move(handle)) ? "closed" : "failed");
    });
    EXPECT_EQ(report, "failed");
    EXPECT_EQ(read_file_bytes(name), "");
}

// A FIFO, a folder and a device are no files to keep problems in: each
// opening refuses them with its own message, and none of them waits (in a
// child with an alarm, so that a wait fails the test instead of hanging it).
TEST_F(FileHelpers, OnlyRegularFilesAreOpenedAndNothingWaits) {
    TempDir dir;
    const std::string fifo = dir.file("fifo.dbf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir.file("folder.dbf");
    std::filesystem::create_directory(folder);
    for (const std::string& name : {fifo, folder, std::string("/dev/null")}) {
        const std::string report = run_in_child([&] {
            // If an opening waits on the FIFO, SIGALRM ends the child after five seconds and the
            // report cannot match.
            alarm(5);
            // In the order of the calls below: ESPACIO for the reading error, ESPACIO for the
            // updating error, ENTER to agree to overwrite, and ESPACIO for the creating error.
            answer_waits({KEY_SPACE, KEY_SPACE, KEY_ENTER, KEY_SPACE});
            std::string opened;
            opened += file_open_read(name, true) ? "read " : "";
            opened += file_open_update(name, true) ? "updated " : "";
            opened += file_create(name, true) ? "created " : "";
            opened += file_exists(name) ? "exists" : "absent";
            // The messages are recorded in the child's memory, which the parent does not see, so
            // they travel back in the returned text.
            for (const std::string& line : messages_at_waits()) {
                opened += "\n" + line;
            }
            return opened;
        });
        // Starts with "exists" because no opening added its word, while file_exists accepts
        // whatever can be opened for reading. That is also why creating asks about overwriting
        // before it fails.
        EXPECT_EQ(report, "exists\nEl fichero " + quoted(name) + " no se puede leer" +
                              "\nEl fichero " + quoted(name) + " no se puede actualizar" +
                              "\nEl fichero " + quoted(name) + " ya existe. ¿Grabo sobre él?" +
                              "\nEn el fichero " + quoted(name) + " no se puede grabar");
    }
    // Agreeing to overwrite must not have replaced either of them with a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// The name typed in the options is code page 850; the file system sees it
// in the locale's encoding, so other programs find the file by it.
TEST_F(FileHelpers, NamesReachTheFileSystemInTheLocaleEncoding) {
    TempDir dir;
    const std::string name = dir.file(utf8_to_cp850("año.dbf"));
    const std::string system_name = dir.file("año.dbf");  // this source is UTF-8
    {
        // Lives only in this block, so the UTF-8 locale is gone before the plain one is set below.
        ScopedCtype locale("C.UTF-8");
        ASSERT_TRUE(locale.set);
        answer_waits({});
        FileHandlePtr created = file_create(name, true);
        ASSERT_NE(created, nullptr);
        // The handle keeps the code page 850 name it was given; only the name passed to the file
        // system is converted.
        EXPECT_EQ(created->name, name);
        EXPECT_GE(std::fputs("made here", created->file), 0);
        EXPECT_TRUE(file_close(std::move(created)));
        EXPECT_EQ(read_file_bytes(system_name), "made here");
        // In code page 850 "ñ" is the byte A4. A file of that name would mean the bytes went
        // through unconverted.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path) / "a\xA4o.dbf"));

        write_file_bytes(system_name, "made by the shell");
        EXPECT_TRUE(file_exists(name));
        FileHandlePtr read = file_open_read(name, true);
        ASSERT_NE(read, nullptr);
        // Zeroed and longer than the 17 bytes read, so the text ends in a null when it is
        // compared.
        char text[32] = {};
        EXPECT_EQ(std::fread(text, 1, sizeof text, read->file), 17u);
        EXPECT_EQ(std::string(text), "made by the shell");
    }
    // Where the locale has no eñe, the name cannot be opened at all.
    ScopedCtype plain("C");
    ASSERT_TRUE(plain.set);
    answer_waits({KEY_SPACE, KEY_SPACE});
    EXPECT_FALSE(file_exists(name));
    EXPECT_EQ(file_open_read(name, true), nullptr);
    // The file is still on disk, but file_exists is false for a name the locale cannot express, so
    // the message is "no existe" and not the one about updating.
    EXPECT_EQ(file_open_update(name, true), nullptr);
    EXPECT_EQ(messages_at_waits(),
              (Lines{"El fichero " + quoted(cp850_to_utf8(name)) + " no se puede leer",
                     "El fichero " + quoted(cp850_to_utf8(name)) + " no existe"}));
    EXPECT_EQ(read_file_bytes(system_name), "made by the shell");
}

TEST_F(FileHelpers, FileSizeLimitMakesWritesFailInsteadOfStopping) {
    TempDir dir;
    // The handle is a temporary and is released at the end of this statement; the ignored signal
    // stays, since it belongs to the process.
    EXPECT_NE(file_open(dir.file("any"), "wb"), nullptr);  // installs the handler
    struct sigaction current = {};
    // With a null new action, sigaction only reads the current setting and changes nothing.
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
}
