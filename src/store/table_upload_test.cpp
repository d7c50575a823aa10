// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/table_upload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "problem_table_file.h"
#include "temp_dir.h"

namespace {

void write_bytes(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

// A table of three numeric fields: no problem fits it.
std::string three_field_table(const TempDir& dir) {
    static constexpr std::array<const char*, 4> names = {"A", "B", "C", nullptr};
    static constexpr std::array<char, 3> types = {'N', 'N', 'N'};
    static constexpr std::array<int16_t, 3> widths = {3, 3, 3};
    static constexpr std::array<int16_t, 3> decimals = {0, 0, 0};
    DbfTable table;
    const std::string name = dir.file("three.dbf");
    if (dbf_lay_out(table, {names.data(), types.data(), widths.data(), decimals.data()}) !=
            DbfStatus::ok ||
        !dbf_write_new(table, open_test_stream(name, "wb+")) || !dbf_finish(table, 2026, 12, 22))
        return "";
    return read_file_bytes(name);
}

class TableUpload : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
        ASSERT_TRUE(write_problem_table("Numera.dbf", numbered_problems(2)));
        before = read_file_bytes("Numera.dbf");
        ASSERT_TRUE(write_problem_table(dir.file("good.dbf"), numbered_problems(3)));
        good = read_file_bytes(dir.file("good.dbf"));
    }
    void TearDown() override { std::filesystem::current_path(start); }

    std::filesystem::path start = std::filesystem::current_path();
    TempDir dir;
    std::string before, good;
    const std::string uploaded = ".upload.dbf";
};

TEST_F(TableUpload, AProblemTableTakesTheNamedTablesPlaceByteForByte) {
    write_bytes(uploaded, good);
    EXPECT_EQ(store_take_table(uploaded, "Numera.dbf"), "");
    EXPECT_EQ(read_file_bytes("Numera.dbf"), good);
    EXPECT_FALSE(std::filesystem::exists(uploaded));
}

TEST_F(TableUpload, AFileTheTableLayerRefusesReplacesNothing) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"text", "META,DATO1\n952,25\n"},
        {"empty", ""},
        {"three fields", three_field_table(dir)},
        {"cut short in its last record", good.substr(0, good.size() - 10)},
        {"header only, records promised", good.substr(0, 257)},
    };
    for (const Case& c : cases) {
        write_bytes(uploaded, c.bytes);
        EXPECT_EQ(store_take_table(uploaded, "Numera.dbf"),
                  "El fichero \"Numera.dbf\" no tiene formato correcto")
            << c.what;
        EXPECT_EQ(read_file_bytes("Numera.dbf"), before) << c.what;
        EXPECT_FALSE(std::filesystem::exists(uploaded)) << c.what;
    }
}

TEST_F(TableUpload, AGoodTableGoesUnderTheOptionsNameWhereThereWasNone) {
    write_bytes(uploaded, good);
    EXPECT_EQ(store_take_table(uploaded, "Otra.dbf"), "");
    EXPECT_EQ(read_file_bytes("Otra.dbf"), good);
    EXPECT_EQ(read_file_bytes("Numera.dbf"), before);
}

}  // namespace
