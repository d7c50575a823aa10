// SPDX-License-Identifier: GPL-3.0-or-later
#include "solve_database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "problem_table_file.h"
#include "solve_cli.h"
#include "solve_test_run.h"
#include "temp_dir.h"

namespace {

using Outcome = SolveOutcome;

// Checks the database input directly, through database_open and database_next, and from the
// command line with --db. Tables are built in a TempDir, mostly from STORED, whose values are then
// looked for in the entries and the printed answers. The standard input given to run holds a good
// problem, so reading it by mistake would show as an extra answer.
Outcome run(std::vector<std::string_view> arguments) {
    return run_solve_main(std::move(arguments), "500 1 3 5 8 25 100\n");  // never read with --db
}

// The first value of each is the target. The three targets differ, so an answer out of order is
// noticed.
const std::vector<Problem> STORED = {Problem{{842, 1, 2, 5, 10, 25, 100}},
                                     Problem{{999, 7, 100, 1, 2, 3, 4}},
                                     Problem{{101, 1, 1, 1, 1, 1, 1}}};

}  // namespace

TEST(SolveDatabase, EveryRecordInOrderWithItsNumber) {
    TempDir dir;
    const std::string name = dir.file("Numera.dbf");
    ASSERT_TRUE(write_problem_table(name, STORED));
    std::string error;
    DatabaseInput input;
    ASSERT_TRUE(database_open(input, name, error)) << error;
    std::vector<ProblemEntry> entries;
    // One entry serves the whole loop; database_next resets it before filling it, so nothing of
    // the previous record remains.
    for (ProblemEntry entry; database_next(input, entry);)
        entries.push_back(entry);
    ASSERT_EQ(entries.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(entries[k].valid);
        EXPECT_EQ(entries[k].record, static_cast<int32_t>(k + 1));
        EXPECT_EQ(entries[k].problem.values, STORED[k].values);
    }

    Outcome text = run({"--db", name});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    // The first block must start the output, hence offset 0 below. The other two begin with a
    // newline in the search, so they match only at the start of a line, and their offsets give the
    // order.
    const std::size_t first =
        text.out.find("Número de problema: 1\nMeta: 842  Números: 1 2 5 10 25 100\n");
    const std::size_t second =
        text.out.find("\nNúmero de problema: 2\nMeta: 999  Números: 7 100 1 2 3 4\n");
    const std::size_t third =
        text.out.find("\nNúmero de problema: 3\nMeta: 101  Números: 1 1 1 1 1 1\n");
    EXPECT_EQ(first, 0u) << text.out;
    EXPECT_NE(second, std::string::npos) << text.out;
    EXPECT_NE(third, std::string::npos) << text.out;
    EXPECT_LT(second, third);

    Outcome json = run({"--json", "-j", "2", "--db=" + name});
    EXPECT_EQ(json.status, 0);
    std::istringstream lines(json.out);
    std::string line;
    // k is the record number, from 1, so its stored problem is at k - 1. With two threads the
    // numbers must still come out as 1, 2, 3.
    for (int k = 1; std::getline(lines, line); ++k) {
        const std::string start =
            "{\"record\":" + std::to_string(k) +
            ",\"target\":" + std::to_string(STORED[static_cast<std::size_t>(k - 1)].values[0]) +
            ",";
        EXPECT_EQ(line.substr(0, start.size()), start);
        EXPECT_LE(k, 3);
    }
}

TEST(SolveDatabase, FilesThatAreNoProblemDatabase) {
    TempDir dir;
    const std::string missing = dir.file("missing.dbf");
    const std::string text = dir.file("text.dbf");
    write_file_bytes(text, "META,DATO1,DATO2,DATO3,DATO4,DATO5,DATO6\n842,1,2,5,10,25,100\n");
    const std::string few = dir.file("few.dbf");
    {
        // A well-formed table with two fields instead of seven: it gets past the check of the
        // format and is refused for its field count. The block ends before the command runs, so
        // this table object is gone by then.
        const char* names[] = {"META", "DATO1", nullptr};
        const char types[] = {'N', 'N'};
        const int16_t widths[] = {3, 3};
        const int16_t decimals[] = {0, 0};
        DbfTable table;
        ASSERT_EQ(dbf_lay_out(table, {names, types, widths, decimals}), DbfStatus::ok);
        ASSERT_TRUE(dbf_write_new(table, open_test_stream(few, "wb+")));
        ASSERT_TRUE(dbf_finish(table, 2026, 1, 1));
    }
    const std::string empty = dir.file("empty.dbf");
    ASSERT_TRUE(write_problem_table(empty, {}));
    const std::string folder = dir.file("folder.dbf");
    std::filesystem::create_directory(folder);
    // Neither waits for a writer nor takes a byte: refused at once.
    const std::string fifo = dir.file("fifo.dbf");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string name, message;
    };
    const Case cases[] = {
        {missing, "numerante-solve: el fichero «" + missing + "» no se puede leer: no existe\n"},
        {folder, "numerante-solve: el fichero «" + folder + "» no se puede leer: es una carpeta\n"},
        {empty, "numerante-solve: el fichero «" + empty + "» no tiene problemas\n"},
        {fifo,
         "numerante-solve: el fichero «" + fifo + "» no se puede leer: no es un fichero normal\n"},
        {"/dev/zero",
         "numerante-solve: el fichero «/dev/zero» no se puede leer: no es un fichero "
         "normal\n"},
        {text, "numerante-solve: el fichero «" + text +
                   "» no tiene formato correcto (no es una tabla dBASE III)\n"},
        {few, "numerante-solve: el fichero «" + few +
                  "» no tiene formato correcto: tiene 2 campos y un problema necesita 7\n"},
    };
    // SIGALRM ends the process after 20 seconds unless alarm(0) below cancels it; left pending, it
    // could cut off a later test.
    alarm(20);  // a wait would otherwise hang the suite
    for (const Case& c : cases) {
        Outcome r = run({"--db", c.name});
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_EQ(r.err, c.message);
    }
    alarm(0);
    // A missing file name is a usage error, and so are values beside --db. The table of two fields
    // alone gives status 1, so the 2 shows that the arguments are judged before the file.
    Outcome usage = run({"--db"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(run({"--db", few, "500", "1"}).status, 2);
}

TEST(SolveDatabase, RecordsMissingFromTheFileAreReportedAfterTheOthers) {
    TempDir dir;
    const std::string name = dir.file("short.dbf");
    ASSERT_TRUE(write_problem_table(name, STORED));
    std::string bytes = read_file_bytes(name);
    // The header still promises three records, so the third is looked for and found incomplete.
    // The first two are answered all the same, and only the status and the message tell of the
    // loss.
    bytes.resize(bytes.size() - 5);  // the third record cut short
    write_file_bytes(name, bytes);
    Outcome r = run({"--json", "--db", name});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.substr(0, 11), "{\"record\":1");
    EXPECT_NE(r.out.find("\n{\"record\":2,"), std::string::npos);
    EXPECT_EQ(r.out.find("\"record\":3"), std::string::npos);
    EXPECT_EQ(r.err,
              "numerante-solve: registro 3 de 3: el fichero «" + name + "» termina antes de él\n");
}
