// Toolkit start-up: the environment variables, the tables and defaults it sets, and that it
// runs once. Start-up runs once per process, so the cases that need a first start-up run in
// a fresh process of their own (a death test in the threadsafe style re-runs this program).

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "graphics/state.h"
#include "platform/testing.h"
#include "services/environment.h"
#include "services/errors.h"
#include "services/os_directory.h"
#include "toolkit/startup.h"
#include "editor/buffers.h"
#include "hardcopy/settings.h"
#include "windows/startup.h"
#include "windows/system_info.h"

namespace {

// The children below end in std::_Exit, which flushes no stdio buffers, so the text goes out
// through write directly. What a child puts on stderr appears in gtest's report when its death
// test fails.
void say(const std::string& text) {
  const std::string line = text + "\n";
  (void)!::write(STDERR_FILENO, line.data(), line.size());
}

// Null removes the variable, while "" leaves it set but empty; the cases below treat these as two
// separate inputs. The last argument of setenv makes it replace a value inherited from the
// caller's environment.
void set_env(const char* name, const char* value) {
  if (value == nullptr) {
    ::unsetenv(name);
  } else {
    ::setenv(name, value, 1);
  }
}

class StartUp : public testing::Test {
 protected:
  // The style is read when a death test is reached, so it is set before the suite's first test. A
  // plain fork would copy this process along with a start-up already done in it, and the child's
  // start-up would then change nothing.
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// One digit is taken as the mode, but not every digit: 0, 2 and 5 are kept while 9 gives 0. Longer
// text, a sign, a letter, empty text and an unset variable give 0 as well.
TEST_F(StartUp, HalvdebugOfOneDigitSetsTheInitialErrorMode) {
  struct Case {
    const char* value;
    int mode;
  };
  const Case cases[] = {{"2", 2}, {"0", 0}, {"5", 5}, {"9", 0}, {"x", 0},
                        {"-1", 0}, {"42", 0}, {"", 0}, {nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    // The exit code carries both results: the mode times ten, plus one if a last error remains.
    // "5" must exit with 50; "42" must exit with 0, and would exit with 1 if the refused value
    // left an error behind.
    EXPECT_EXIT(
        {
          set_env("HALVDEBUG", c.value);
          toolkit::ToolkitStartUp();
          // The mode, and no trace of a value that did not fit in the last error.
          std::_Exit(services::ErrorQuery(4) * 10 + (services::ErrorQuery(1) != 0 ? 1 : 0));
        },
        testing::ExitedWithCode(c.mode * 10), "");
  }
}

// The folder may take up 260 characters including its final slash. 259 characters without one just
// fit, 260 without one are refused whole, and 260 that already end in one are kept. The charsets
// folder needs "charsets/" on top, so it stays blank when the toolkit folder is full.
TEST_F(StartUp, HalvenGivesTheToolkitFolderWithASlash) {
  const std::string long_value(300, 'a');
  const std::string no_room = "/" + std::string(259, 'b');            // 260, no separator
  const std::string room = "/" + std::string(258, 'c');               // 259: the slash fits
  const std::string full_with_slash = "/" + std::string(258, 'd') + "/";  // 260 ending in one
  struct Case {
    const char* what;
    const char* value;
    std::string folder;
    std::string charsets;
  };
  // The c_str() pointers stay valid because the strings they point into are declared above and
  // outlive the table.
  const Case cases[] = {
      {"plain", "/opt/halven", "/opt/halven/", "/opt/halven/charsets/"},
      {"ends with the separator", "/opt/halven/", "/opt/halven/", "/opt/halven/charsets/"},
      {"ends with separators", "/opt//", "/opt//", "/opt//charsets/"},
      {"unset", nullptr, "", ""},
      {"too long", long_value.c_str(), "", ""},
      {"no room for the separator", no_room.c_str(), "", ""},
      {"room for the separator only", room.c_str(), room + "/", ""},
      {"full, ending in the separator", full_with_slash.c_str(), full_with_slash, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(
        {
          set_env("HALVEN", c.value);
          toolkit::ToolkitStartUp();
          const auto& f = windows::toolkit_folders();
          const bool ok = std::string(f.toolkit.trimmed()) == c.folder &&
                          std::string(f.charsets.trimmed()) == c.charsets &&
                          services::ErrorQuery(1) == 0;
          if (!ok) {
            // The exit code says only pass or fail, so the folders found are written out for the
            // failure report.
            say("folder [" + std::string(f.toolkit.trimmed()) + "] charsets [" +
                std::string(f.charsets.trimmed()) + "]");
          }
          std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

// The locale is pinned inside the child and before start-up, since start-up is what sets the
// default paper. The paper code itself is the exit code: locale code 1 gives 9 and locale code 9
// gives 5, as in the paper table of tables_test.cpp.
TEST_F(StartUp, DefaultPaperComesFromTheLocale) {
  for (const int locale : {1, 9}) {
    EXPECT_EXIT(
        {
          platform::testing::pin_locale_paper(locale);
          toolkit::ToolkitStartUp();
          std::_Exit(hardcopy::settings().default_paper);
        },
        testing::ExitedWithCode(locale == 1 ? 9 : 5), "");
  }
}

// All defaults are read in one child straight after start-up, before anything can change them. The
// real numbers are compared exactly because they are stored constants, not computed results. The
// monitor count is only bounded from below, as it depends on the screens present.
TEST_F(StartUp, TablesAndDefaults) {
  EXPECT_EXIT(
      {
        toolkit::ToolkitStartUp();
        int x = 0;
        int y = 0;
        windows::dialog_placement_default(x, y);
        const auto& g = graphics::state();
        const auto& buffers = editor::EditorBufferTable();
        const bool ok =
            hardcopy::image_save_options().jpeg_quality == 80 &&
            hardcopy::image_save_options().dots_per_inch == 75 &&
            windows::empty_field_values().integer == -999 &&
            windows::empty_field_values().real == -999.0f &&
            windows::empty_field_values().dbl == -999.0 && x == 20 && y == 20 &&
            windows::beep_enabled() == 1 && g.strokeFontName.trimmed() == "standard.chr" &&
            g.aspectRatio == 1.32f && g.colourNumbering == 1 && g.screenOutput == 0 &&
            g.hardcopyOutput == 0 && buffers[0].slotCount == 0 &&
            buffers[0].buffers.empty() && buffers[1].buffers.empty() &&
            hardcopy::settings().raster_model_in_use == 29 &&
            hardcopy::settings().plotter_model_in_use == 2 &&
            hardcopy::settings().output_file.is_blank() &&
            hardcopy::image_print().dump_file.trimmed() == "halvdump.prn" &&
            hardcopy::image_print().orientation == 1 &&
            !hardcopy::settings().spool_plot.is_blank() && windows::MonitorTable().count >= 1;
        std::_Exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The names and system facts this layer keeps reach the services' file and system queries.
TEST_F(StartUp, FileNamesAndSystemFactsReachTheServices) {
  EXPECT_EXIT(
      {
        set_env("HALVEN", "/opt/halv");
        toolkit::ToolkitStartUp();
        std::string names;
        const auto name_of = [&](int item) {
          // A new text for each item keeps one item's name from showing up under the next. The "|"
          // after each name makes a blank one visible: items 2 and 9 give nothing between their
          // bars until a user font is set, after which 9 gives that font's file.
          services::FixedText<260> name{};
          services::WInfoFilename(item, name);
          names.append(name.trimmed()).append("|");
        };
        for (const int item : {1, 2, 3, 5, 7, 9}) name_of(item);
        graphics::state().userFontFile.assign("/fonts/mine.chr");
        graphics::state().userFontSet = true;
        name_of(9);
        const bool ok =
            names == "halvdump.prn||standard.chr|/opt/halv/charsets/|/opt/halv/||/fonts/mine.chr|" &&
            services::IOsInformation(1) == 6 && services::IOsInformation(3) == 1000 &&
            services::IOsInformation(27) == 10 && services::IOsInformation(29) == 19045 &&
            services::IOsInformation(16) == 4 && services::IOsInformation(7) == 1 &&
            services::IOsInformation(26) == 2;
        if (!ok) say(names);
        std::_Exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// This case runs in the test process itself, where start-up may have happened already, so the
// folder is read back instead of being expected to be "/first/". Mode 3 and beep 0 differ from
// what a start-up would set, so a second run that did its work again would show.
TEST_F(StartUp, ASecondStartUpChangesNothing) {
  set_env("HALVEN", "/first");
  toolkit::ToolkitStartUp();
  const std::string folder(windows::toolkit_folders().toolkit.trimmed());
  services::ErrorModeSet(3);
  windows::BeepEnableSet(0);
  set_env("HALVEN", "/second");
  set_env("HALVDEBUG", "4");
  toolkit::ToolkitStartUp();
  EXPECT_TRUE(windows::toolkit_started());
  EXPECT_EQ(std::string(windows::toolkit_folders().toolkit.trimmed()), folder);
  EXPECT_EQ(services::ErrorQuery(4), 3);
  EXPECT_EQ(windows::beep_enabled(), 0);
  // The error mode, the beep switch and the environment belong to the whole process, so they are
  // put back for later tests. The checks above are EXPECT, not ASSERT, so this is reached even
  // when one fails.
  services::ErrorModeSet(0);
  windows::BeepEnableSet(1);
  set_env("HALVEN", nullptr);
  set_env("HALVDEBUG", nullptr);
}

// Only the program's name is looked for, because its path and the arguments differ from run to
// run. The test program must therefore keep "test_windows" in its name.
TEST_F(StartUp, KeepsTheCommandLine) {
  services::FixedText<services::kCommandLineLength> line{};
  services::OsCommandLineText(line);
  EXPECT_NE(std::string(line.trimmed()).find("test_windows"), std::string::npos)
      << line.trimmed();
}

}  // namespace
