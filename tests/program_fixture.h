// SPDX-License-Identifier: GPL-3.0-or-later
// For the whole-program tests: the program run on the headless driver from
// a run's start values, in a scratch folder of its own (where a table it
// creates lands), with the clock at a given tick count.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "app/program.h"
#include "platform/headless.h"
#include "temp_dir.h"

class ProgramInFolder : public testing::Test {
  protected:
    explicit ProgramInFolder(uint32_t start_ticks) : start_ticks_(start_ticks) {}

    void SetUp() override {
        ASSERT_FALSE(folder_.path.empty());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path);
        headless_reset();
        headless_set_clock_ticks(start_ticks_);
        // Each test starts from a run's start values, whatever ran before.
        program_start_values();
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    TempDir folder_;

  private:
    uint32_t start_ticks_;
    std::filesystem::path previous_;
};
