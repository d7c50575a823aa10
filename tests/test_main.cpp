// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <memory>

#include "short_failure.h"

namespace {

// The default printer, given failure messages with their long texts cut
// down to where they differ (an answer of many kilobytes otherwise buries
// the one character that is wrong).
class ShortFailurePrinter : public testing::TestEventListener {
  public:
    explicit ShortFailurePrinter(testing::TestEventListener* inner) : inner_(inner) {}

    void OnTestPartResult(const testing::TestPartResult& result) override {
        const std::string message = shorten_failure_message(result.message());
        inner_->OnTestPartResult(testing::TestPartResult(result.type(), result.file_name(),
                                                         result.line_number(), message.c_str()));
    }

    void OnTestProgramStart(const testing::UnitTest& u) override { inner_->OnTestProgramStart(u); }
    void OnTestIterationStart(const testing::UnitTest& u, int i) override {
        inner_->OnTestIterationStart(u, i);
    }
    void OnEnvironmentsSetUpStart(const testing::UnitTest& u) override {
        inner_->OnEnvironmentsSetUpStart(u);
    }
    void OnEnvironmentsSetUpEnd(const testing::UnitTest& u) override {
        inner_->OnEnvironmentsSetUpEnd(u);
    }
    void OnTestSuiteStart(const testing::TestSuite& s) override { inner_->OnTestSuiteStart(s); }
    void OnTestCaseStart(const testing::TestCase& s) override { inner_->OnTestCaseStart(s); }
    void OnTestCaseEnd(const testing::TestCase& s) override { inner_->OnTestCaseEnd(s); }
    void OnTestStart(const testing::TestInfo& t) override { inner_->OnTestStart(t); }
    void OnTestDisabled(const testing::TestInfo& t) override { inner_->OnTestDisabled(t); }
    void OnTestEnd(const testing::TestInfo& t) override { inner_->OnTestEnd(t); }
    void OnTestSuiteEnd(const testing::TestSuite& s) override { inner_->OnTestSuiteEnd(s); }
    void OnEnvironmentsTearDownStart(const testing::UnitTest& u) override {
        inner_->OnEnvironmentsTearDownStart(u);
    }
    void OnEnvironmentsTearDownEnd(const testing::UnitTest& u) override {
        inner_->OnEnvironmentsTearDownEnd(u);
    }
    void OnTestIterationEnd(const testing::UnitTest& u, int i) override {
        inner_->OnTestIterationEnd(u, i);
    }
    void OnTestProgramEnd(const testing::UnitTest& u) override { inner_->OnTestProgramEnd(u); }

  private:
    std::unique_ptr<testing::TestEventListener> inner_;
};

}  // namespace

int main(int argc, char** argv) {
    // Numbers must come out with a full stop whatever the user's locale.
    std::setlocale(LC_CTYPE, "");
    // A child that dies before reading what a test writes to it fails that
    // test on the write, not the whole run.
    std::signal(SIGPIPE, SIG_IGN);
    testing::InitGoogleTest(&argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    if (testing::TestEventListener* printer = listeners.default_result_printer()) {
        listeners.Release(printer);
        listeners.Append(new ShortFailurePrinter(printer));
    }
    return RUN_ALL_TESTS();
}
