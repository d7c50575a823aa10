#include "ui/file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "dialog_answers.h"
#include "screen_test_support.h"
#include "temp_dir.h"

namespace {

using FileHelpers = ScreenTest;
using Lines = std::vector<std::string>;

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

}  // namespace

TEST_F(FileHelpers, OpenReadOfAMissingFileCannotBeRead) {
    TempDir dir;
    const std::string name = dir.file("missing.dbf");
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
    EXPECT_TRUE(help_lines_at_waits.empty());
    EXPECT_GE(std::fputs("xy", handle->file), 0);
    EXPECT_TRUE(file_close(std::move(handle)));
    EXPECT_EQ(read_file_bytes(name), "xy");
}

TEST_F(FileHelpers, CreateWhereNoFileCanBe) {
    TempDir dir;
    const std::string name = dir.file("no/such/folder.dbf");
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
    std::fputc('X', handle->file);
    EXPECT_TRUE(file_close(std::move(handle)));
    EXPECT_EQ(read_file_bytes(name), "Xbc");
}

TEST_F(FileHelpers, CloseTellsOfDataThatCouldNotBeWritten) {
    FileHandlePtr handle = file_open("/dev/full", "wb");
    ASSERT_NE(handle, nullptr);
    std::fputs("lost", handle->file);  // stays buffered until the close
    EXPECT_FALSE(file_close(std::move(handle)));
}

TEST_F(FileHelpers, FileSizeLimitMakesWritesFailInsteadOfStopping) {
    TempDir dir;
    EXPECT_NE(file_open(dir.file("any"), "wb"), nullptr);  // installs the handler
    struct sigaction current {};
    ASSERT_EQ(sigaction(SIGXFSZ, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
}
