// The printer list asked for early, on a thread of its own: its answer is the one printers()
// would have given, and a test list set meanwhile still wins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printer.h"
#include "platform/testing.h"
#include "platform/testing_printers.h"

namespace {

std::vector<std::string> names_of(const std::vector<platform::PrinterInfo>& list) {
  std::vector<std::string> names;
  for (const platform::PrinterInfo& p : list) names.push_back(p.name);
  return names;
}

platform::PrinterInfo named(const char* name) {
  platform::PrinterInfo p;
  p.name = name;
  p.recording = true;
  return p;
}

class EarlyPrinters : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::ensure_test_application();
    platform::testing::restore_printers();
  }
  void TearDown() override {
    (void)platform::printers();  // an early answer left over ends with the test
    platform::testing::restore_printers();
  }
};

TEST_F(EarlyPrinters, TheEarlyAnswerIsTheDesktopsListAndIsTakenOnce) {
  const std::vector<std::string> asked_directly = names_of(platform::printers());
  ASSERT_FALSE(asked_directly.empty());
  platform::printers_ask_early();
  EXPECT_EQ(names_of(platform::printers()), asked_directly);
  // The next question goes to the desktop again, as before the early one.
  EXPECT_EQ(names_of(platform::printers()), asked_directly);
  // A second early question while one is pending starts no second thread and changes nothing.
  platform::printers_ask_early();
  platform::printers_ask_early();
  EXPECT_EQ(names_of(platform::printers()), asked_directly);
}

TEST_F(EarlyPrinters, ATestListWinsOverAnEarlyAnswer) {
  // Set after the early question: the list the test set is the answer.
  platform::printers_ask_early();
  platform::testing::set_printers({named("Recorder"), named("Mono")});
  EXPECT_EQ(names_of(platform::printers()), (std::vector<std::string>{"Recorder", "Mono"}));
  // Set before: nothing is asked early, the test list answers.
  platform::printers_ask_early();
  EXPECT_EQ(names_of(platform::printers()), (std::vector<std::string>{"Recorder", "Mono"}));
  platform::testing::restore_printers();
  EXPECT_FALSE(platform::printers().front().recording);
}

}  // namespace
