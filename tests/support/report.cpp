/*
 * Puts a wrapper around GoogleTest's default result printer so that assertion results go straight
 * to standard output. report_to_standard_output_only takes the printer out of the listener list
 * and appends the wrapper, which owns it from then on. Events still reach the printer, one call
 * each, through the wrapper's forwarding methods; OnTestPartResult alone keeps its event back and
 * prints it.
 */
#include "velmora/test/report.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace velmora::test {
namespace {

using testing::TestEventListener;
using testing::TestInfo;
using testing::TestPartResult;
using testing::TestSuite;
using testing::UnitTest;

// Passes every event on to GoogleTest's printer but the results of assertions, which it prints
// itself in the printer's words.
class StandardOutputPrinter final : public TestEventListener {
 public:
  // Takes ownership, so the printer must already be released from the listener list; otherwise
  // both would delete it.
  explicit StandardOutputPrinter(TestEventListener* printer) : printer_(printer) {}

  void OnTestPartResult(const TestPartResult& result) override {
    // Successes print nothing. What remains is a skip or a failure, and fatal and non-fatal
    // failures share one word.
    if (result.type() == TestPartResult::kSuccess) return;
    const std::string where =
        testing::internal::FormatFileLocation(result.file_name(), result.line_number());
    std::printf("%s %s\n%s\n", where.c_str(), result.skipped() ? "Skipped" : "Failure",
                result.message());
    // Flushed at once, so the text is out even if the test crashes on its next line.
    std::fflush(stdout);
  }

  void OnTestProgramStart(const UnitTest& u) override { printer_->OnTestProgramStart(u); }
  void OnTestIterationStart(const UnitTest& u, int i) override {
    printer_->OnTestIterationStart(u, i);
  }
  void OnEnvironmentsSetUpStart(const UnitTest& u) override {
    printer_->OnEnvironmentsSetUpStart(u);
  }
  void OnEnvironmentsSetUpEnd(const UnitTest& u) override { printer_->OnEnvironmentsSetUpEnd(u); }
  void OnTestSuiteStart(const TestSuite& s) override { printer_->OnTestSuiteStart(s); }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
  // The printer writes a suite's first and last lines from these, older, names.
  void OnTestCaseStart(const testing::TestCase& c) override { printer_->OnTestCaseStart(c); }
  void OnTestCaseEnd(const testing::TestCase& c) override { printer_->OnTestCaseEnd(c); }
#endif
  void OnTestStart(const TestInfo& t) override { printer_->OnTestStart(t); }
  void OnTestDisabled(const TestInfo& t) override { printer_->OnTestDisabled(t); }
  void OnTestEnd(const TestInfo& t) override { printer_->OnTestEnd(t); }
  void OnTestSuiteEnd(const TestSuite& s) override { printer_->OnTestSuiteEnd(s); }
  void OnEnvironmentsTearDownStart(const UnitTest& u) override {
    printer_->OnEnvironmentsTearDownStart(u);
  }
  void OnEnvironmentsTearDownEnd(const UnitTest& u) override {
    printer_->OnEnvironmentsTearDownEnd(u);
  }
  void OnTestIterationEnd(const UnitTest& u, int i) override { printer_->OnTestIterationEnd(u, i); }
  void OnTestProgramEnd(const UnitTest& u) override { printer_->OnTestProgramEnd(u); }

 private:
  std::unique_ptr<TestEventListener> printer_;
};

}  // namespace

void report_to_standard_output_only() {
  testing::TestEventListeners& listeners = UnitTest::GetInstance()->listeners();
  // Release hands ownership to the caller. On a second call there is no default printer left, it
  // returns null, and nothing is appended.
  TestEventListener* printer = listeners.Release(listeners.default_result_printer());
  // The list owns the wrapper and the wrapper owns the printer, so both go together.
  if (printer) listeners.Append(new StandardOutputPrinter(printer));
}

}  // namespace velmora::test
