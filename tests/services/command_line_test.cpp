// The command line: the splitting rules of command texts, the arguments as the process got
// them, and the numbered facts of the process and the system.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "services/environment.h"
#include "services/errors.h"
#include "services/hooks.h"
#include "services/lifecycle.h"

namespace {

using services::FixedText;

// Run as a child by ArgumentBytesArriveWhole: writes what IOsCommandLineArg gives for each
// argument, zero-separated, to the file the parent names, and ends before any test runs.
[[maybe_unused]] const bool g_argument_child = [] {
  // This initializer runs before main. In an ordinary run the variable is unset, so it returns
  // false and the tests go ahead.
  const char* out = std::getenv("FUNDARA_ARGUMENT_CHILD");
  if (out == nullptr) return false;
  std::string report = std::to_string(services::IOsInformation(2)) + '\0';
  // Arguments count from 1 up to and including the number IOsInformation(2) gives; the program
  // name is not among them.
  for (int n = 1; n <= services::IOsInformation(2); ++n) {
    FixedText<64> text{};
    services::IOsCommandLineArg(n, text);
    report.append(text.trimmed()).push_back('\0');
  }
  // Four characters cannot hold the first argument, which has 17, so this call shows what a field
  // that is too short receives.
  FixedText<4> small{};
  // Cleared first, so the number reported below can only come from the call that follows.
  services::ErrorNumberSet(0);
  services::IOsCommandLineArg(1, small);
  // view() keeps the blanks that trimmed() would drop, so the parent sees four spaces and then the
  // error number.
  report.append(small.view()).append(std::to_string(services::ErrorQuery(1)));
  std::ofstream(out, std::ios::binary) << report;
  // Leaves without reaching main; the temporary stream above has already been destroyed, so the
  // report is on disk.
  std::_Exit(0);
}();

TEST(CommandLine, ArgumentBytesArriveWhole) {
  // mkstemp writes the final name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/fundara-args-XXXXXX";
  const int fd = ::mkstemp(pattern);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // Blanks with backslashes, quotes, an empty argument and bytes that are not valid UTF-8: each
  // must arrive unsplit and unchanged.
  const std::vector<std::string> arguments = {"C:\\My Files\\a.fdr", "say \"hi\"", "", "\xff\xfe latin \xe9",
                                              "-x"};
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("FUNDARA_ARGUMENT_CHILD", pattern, 1);
    std::vector<char*> argv = {const_cast<char*>("test_services")};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    // Reached only if execv fails; 127 then fails the parent's check for exit status 0.
    std::_Exit(127);
  }
  int status = 0;
  // The report is read only after the child has ended, when it is complete.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(pattern, std::ios::binary);
  const std::string report((std::istreambuf_iterator<char>(in)), {});
  ::unlink(pattern);
  std::string expected = "5";
  expected.push_back('\0');
  for (const std::string& a : arguments) expected.append(a).push_back('\0');
  expected += "    1023";  // never cut: blank and 1023
  EXPECT_EQ(report, expected);
}

TEST(CommandLine, OwnArgumentsAndExecutable) {
  FixedText<260> text{};
  // Old text in the field proves that an out-of-range number blanks it rather than leaving it
  // alone.
  text.assign("old");
  services::IOsCommandLineArg(-1, text);
  EXPECT_TRUE(text.is_blank());
  services::IOsCommandLineArg(0, text);
  EXPECT_EQ(std::string(text.trimmed()), services::executable_path());
  EXPECT_NE(services::executable_path().find("test_services"), std::string::npos);
  const int count = services::IOsInformation(2);
  EXPECT_EQ(count, static_cast<int>(services::command_line_arguments().size()));
  services::IOsCommandLineArg(count + 1, text);
  EXPECT_TRUE(text.is_blank());
  services::FixedText<260> first{};
  EXPECT_EQ(services::CommandLineArgument(0, nullptr), 0);
  services::TextRef ref = first;
  // The reference writes through to first, which is checked next.
  EXPECT_EQ(services::CommandLineArgument(0, &ref), 0);
  EXPECT_EQ(std::string(first.trimmed()), services::executable_path());
}

TEST(CommandLine, SplittingRules) {
  struct Case {
    std::string line;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {"prog.exe \"C:\\My Files\\a.fdr\" -x", {"prog.exe", "C:\\My Files\\a.fdr", "-x"}},
      {"prog.exe \"\" b", {"prog.exe", "b"}},              // an empty pair counts for nothing
      {"prog \"unterminated to the end", {"prog", "unterminated to the end"}},
      {"prog a\"b c", {"prog", "a\"b", "c"}},               // quotes inside a word are characters
      {"prog \"ab\"cd ef", {"prog", "ab", "d", "ef"}},      // the scan goes on two after the quote
      {"prog   spaced\tword ", {"prog", "spaced\tword"}},
      {"prog \"   ", {"prog"}},                            // a quote followed by blanks ends it
      {"prog \"", {"prog"}},
      {"", {}},
      {"      ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(services::command_text_split(c.line), c.arguments) << c.line;

  const std::string line = "prog.exe \"C:\\My Files\\a.fdr\" -x";
  std::string argument = "unchanged";
  // Numbers 0 to 2 exist in this line. Asking for 3 or -1 returns 2, matching the count after the
  // program name, and the string stays as it was.
  EXPECT_EQ(services::command_text_argument(line, 3, &argument), 2);
  EXPECT_EQ(argument, "unchanged");
  EXPECT_EQ(services::command_text_argument(line, -1, nullptr), 2);
  EXPECT_EQ(services::command_text_argument(line, 1, &argument), 1);
  EXPECT_EQ(argument, "C:\\My Files\\a.fdr");
  // Only the first 2048 characters are scanned.
  const std::string long_line = "prog " + std::string(2040, 'a') + " tail";
  // "prog ", 2040 letters and a blank take 2046 characters, so just "ta" of "tail" fits within
  // 2048.
  EXPECT_EQ(services::command_text_split(long_line), (std::vector<std::string>{"prog", std::string(2040, 'a'), "ta"}));
}

int g_asked = 0;
// The lambda installed below captures nothing, so the answer it gives is passed through this
// variable.
int g_measurement = 0;
void fixed_information(int item, int& result) {
  ++g_asked;
  // The item shows in the answer, as 26 gives 1026, so a mixed-up item number would be noticed.
  result = 1000 + item;
}

TEST(Information, LinuxFactsAndTheSystemLookup) {
  services::reset_service_hooks();
  struct Case {
    int item, value;
  };
  // With no hook installed these items still have answers; 500 and -3 read 0.
  const std::vector<Case> fixed = {{6, '/'}, {7, 1}, {18, 8}, {22, 0}, {23, 0}, {65, 0},
                                   {67, 0},  {90, 0}, {165, 0}, {190, 0}, {500, 0}, {-3, 0}};
  for (const Case& c : fixed) EXPECT_EQ(services::IOsInformation(c.item), c.value) << c.item;
  // The window layer answers the items of the system lookup and the version.
  EXPECT_EQ(services::IOsInformation(26), 0);
  services::service_hooks().os_information = fixed_information;
  for (const int item : {1, 3, 16, 19, 20, 21, 25, 26, 27, 28, 29, 30})
    EXPECT_EQ(services::IOsInformation(item), 1000 + item) << item;
  // The measurement system: the lookup's 3 (metric) reads 2, anything else 1 (U.S.).
  services::service_hooks().os_information = [](int, int& result) { result = g_measurement; };
  // Here item holds what the lookup answers and value what item 24 must then read.
  const Case measurements[] = {{3, 2}, {1, 1}, {2, 1}, {0, 1}};
  for (const Case& c : measurements) {
    g_measurement = c.item;
    EXPECT_EQ(services::IOsInformation(24), c.value) << "lookup " << c.item;
  }
  services::service_hooks().os_information = fixed_information;
  // The calls above raised the counter; from zero it shows that items 7 and 6 never reach the
  // installed hook.
  g_asked = 0;
  EXPECT_EQ(services::IOsInformation(7), 1);
  EXPECT_EQ(services::IOsInformation(6), '/');
  EXPECT_EQ(g_asked, 0);
  services::reset_service_hooks();

  // The working directory belongs to the whole process, so it is saved here and put back for later
  // tests.
  char cwd[4096];
  ASSERT_EQ(::getcwd(cwd, sizeof cwd), cwd);
  ASSERT_EQ(::chdir("/"), 0);
  // Item 9 follows the current directory at each call: 1 in the root, 0 in /tmp.
  EXPECT_EQ(services::IOsInformation(9), 1);
  ASSERT_EQ(::chdir("/tmp"), 0);
  EXPECT_EQ(services::IOsInformation(9), 0);
  ASSERT_EQ(::chdir(cwd), 0);
}

}  // namespace
