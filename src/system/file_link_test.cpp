// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_link.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace {

// A made and written temporary, open, as a table's making leaves it just
// before its naming.
struct Temporary {
    std::string path;
    int descriptor = -1;

    explicit Temporary(std::string name) : path(std::move(name)) {
        descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        [[maybe_unused]] const auto written = write(descriptor, "new", 3);
    }
    ~Temporary() { close(descriptor); }
};

// Sets the form for one scope.
struct Form {
    explicit Form(bool without_hard_links) { file_link_without_hard_links = without_hard_links; }
    ~Form() { file_link_without_hard_links = false; }
};

bool is_symlink(const std::string& name) {
    return std::filesystem::is_symlink(std::filesystem::symlink_status(name));
}

}  // namespace

TEST(FileLink, AFreeNameLeadsToTheDescriptorsFileInBothForms) {
    for (bool without_hard_links : {false, true}) {
        Form form(without_hard_links);
        TempDir dir;
        Temporary made(dir.file("t.dbf.tmp"));
        const std::string name = dir.file("t.dbf");
        EXPECT_EQ(file_link_new(made.descriptor, made.path, name), 0) << without_hard_links;
        EXPECT_TRUE(file_name_leads_to(name, made.descriptor, false)) << without_hard_links;
        EXPECT_EQ(read_file_bytes(name), "new");
        // A link leaves the temporary's name for its maker to remove; a
        // rename takes it.
        EXPECT_EQ(std::filesystem::exists(made.path), !without_hard_links);
    }
}

TEST(FileLink, NothingAtTheNameIsReplacedOrFollowed) {
    for (bool without_hard_links : {false, true}) {
        Form form(without_hard_links);
        TempDir dir;
        const std::string name = dir.file("t.dbf");
        const std::string target = dir.file("elsewhere");
        struct Case {
            const char* what;
            void (*plant)(const std::string& name, const std::string& target);
        };
        const Case cases[] = {
            {"a file",
             [](const std::string& n, const std::string&) { write_file_bytes(n, "old"); }},
            {"a link to nothing",
             [](const std::string& n, const std::string& t) {
                 std::filesystem::create_symlink(t, n);
             }},
            {"a link to a file",
             [](const std::string& n, const std::string& t) {
                 write_file_bytes(t, "old");
                 std::filesystem::create_symlink(t, n);
             }},
        };
        for (const Case& c : cases) {
            std::filesystem::remove(name);
            std::filesystem::remove(target);
            c.plant(name, target);
            Temporary made(dir.file(std::string("t.dbf.") + c.what));
            EXPECT_EQ(file_link_new(made.descriptor, made.path, name), EEXIST)
                << c.what << " " << without_hard_links;
            EXPECT_FALSE(file_name_leads_to(name, made.descriptor, false)) << c.what;
            EXPECT_EQ(read_file_bytes(name), std::string(c.plant == cases[1].plant ? "" : "old"))
                << c.what;
            EXPECT_TRUE(std::filesystem::exists(made.path)) << c.what;
        }
    }
}

TEST(FileLink, ALinkPlantedAtTheTemporarysNameIsNeverNamed) {
    // A neighbour with write access to the folder swaps the temporary's
    // name for a link to a file of theirs just before the naming: the file
    // made has no name left to give, and the link is not taken for it.
    for (bool without_hard_links : {false, true}) {
        Form form(without_hard_links);
        TempDir dir;
        Temporary made(dir.file("t.dbf.tmp"));
        const std::string name = dir.file("t.dbf");
        const std::string victim = dir.file("victim");
        write_file_bytes(victim, "theirs");
        std::filesystem::remove(made.path);
        std::filesystem::create_symlink(victim, made.path);
        EXPECT_EQ(file_link_new(made.descriptor, made.path, name), ENOENT) << without_hard_links;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(name)));
        EXPECT_EQ(read_file_bytes(victim), "theirs");
        EXPECT_TRUE(is_symlink(made.path));
    }
}

TEST(FileLink, AFileWithoutANameIsNamedWhereTheSystemMakesThem) {
    TempDir dir;
    const int descriptor = file_make_unnamed(dir.path.string());
    if (descriptor < 0) {
        GTEST_SKIP() << "no files without a name here";
    }
    ASSERT_EQ(write(descriptor, "new", 3), 3);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path)) << "no name before the naming";
    const std::string name = dir.file("t.dbf");
    EXPECT_EQ(file_link_new(descriptor, "", name), 0);
    EXPECT_EQ(read_file_bytes(name), "new");
    EXPECT_EQ(file_link_new(descriptor, "", dir.file("again")), 0)
        << "a second name is only a link";
    write_file_bytes(dir.file("taken"), "old");
    EXPECT_EQ(file_link_new(descriptor, "", dir.file("taken")), EEXIST);
    EXPECT_EQ(read_file_bytes(dir.file("taken")), "old");
    close(descriptor);
    Form form(true);
    EXPECT_EQ(file_make_unnamed(dir.path.string()), -1) << "not in the form without hard links";
}

TEST(FileLink, ANameLeadsToAFileThroughALinkOnlyWhenFollowed) {
    TempDir dir;
    Temporary made(dir.file("real"));
    const std::string link = dir.file("link");
    std::filesystem::create_symlink(made.path, link);
    EXPECT_TRUE(file_name_leads_to(made.path, made.descriptor, false));
    EXPECT_TRUE(file_name_leads_to(link, made.descriptor, true));
    EXPECT_FALSE(file_name_leads_to(link, made.descriptor, false));
    EXPECT_FALSE(file_name_leads_to(dir.file("missing"), made.descriptor, true));
}
