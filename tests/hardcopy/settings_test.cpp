// Plot options, the page layout, the printer models and the spool files.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "hardcopy_fixture.h"
#include "graphics/pens.h"
#include "graphics/transforms.h"
#include "services/fixed_text.h"
#include "hardcopy/grid_print_options.h"
#include "windows/grid_editor.h"

namespace {

using hardcopy::IGrHardcopySet;
using hardcopy_test::Hardcopy;

class Options : public Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    hardcopy::IGrHardcopyDevice(1, 10);  // the Letter printer's defaults
  }
};

TEST_F(Options, PrinterDefaultsOnLetterAndTheApplicationsMargins) {
  EXPECT_EQ(hs().page_width, 612);
  EXPECT_EQ(hs().page_height, 792);
  EXPECT_EQ(hs().driver_flags, 21);
  EXPECT_EQ(hs().options_device, 10);
  EXPECT_EQ(hs().output_file.trimmed(), "halvplot.prn");
  EXPECT_EQ(opt()[5], 1);
  EXPECT_EQ(opt()[1], 648);
  EXPECT_EQ(opt()[2], 468);
  EXPECT_EQ(opt()[3], 72);
  EXPECT_EQ(opt()[4], 72);
  EXPECT_EQ(opt()[38], 1);
  EXPECT_EQ(opt()[7], 0);  // a colour printer
  for (const int n : {34, 36, 35, 37}) IGrHardcopySet(n, 30);
  EXPECT_EQ(opt()[1], 732);
  EXPECT_EQ(opt()[2], 552);
  EXPECT_EQ(hs().layout_mode, 2);
}

TEST_F(Options, RangesAndSideEffects) {
  struct Case {
    int number, value, option, expected;
  };
  // Each case from the printer's defaults: the option read back after the set.
  const Case cases[] = {
      {1, 0, 1, 648},     {1, -5, 1, 648},   {8, 0, 38, 1},     {38, 0, 38, 1},   {8, 4, 38, 4},
      {42, 1, 42, 0},     {42, 3, 42, 3},    {43, 3, 43, 3},    {43, 4, 43, 0},   {23, 8, 23, 0},
      {6, 3, 6, 0},       {6, 2, 6, 2},      {12, 5, 12, 100},  {16, 9, 16, 0},   {16, 10, 16, 10},
      {21, 128, 21, 0},   {31, 0, 31, 0},    {31, 100, 31, 100}, {33, 9, 33, 0},  {105, 5, 105, 1},
      {101, 0, 101, 80},  {104, 7, 104, 7},  {44, 9, 38, 1},    {9, 0, 9, 1},     {10, 3, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.number << " = " << c.value);
    hardcopy::IGrHardcopyDevice(1, 10);
    IGrHardcopySet(c.number, c.value);
    EXPECT_EQ(opt()[c.option], c.expected);
  }
}

TEST_F(Options, PlotSizeOrderingAndOffsets) {
  IGrHardcopySet(1, 300);
  IGrHardcopySet(2, 500);
  IGrHardcopySet(5, 3);
  EXPECT_EQ(opt()[1], 500);
  EXPECT_EQ(opt()[2], 300);
  EXPECT_EQ(opt()[5], 1);
  IGrHardcopySet(5, 2);
  EXPECT_EQ(opt()[1], 300);
  EXPECT_EQ(opt()[2], 500);
  EXPECT_EQ(opt()[5], 0);
  // Mode 1: a negative horizontal offset gives a left margin of 0; |option 4| is the top.
  IGrHardcopySet(3, -20);
  IGrHardcopySet(4, -40);
  EXPECT_EQ(opt()[34], 0);
  EXPECT_EQ(opt()[35], 40);
  EXPECT_EQ(opt()[36], 612 - 0 - 300);
  EXPECT_EQ(opt()[37], 792 - 40 - 500);
}

TEST_F(Options, AspectFollowsThePlotAndTheRotation) {
  IGrHardcopySet(1, 600);
  IGrHardcopySet(2, 300);
  EXPECT_FLOAT_EQ(hs().page_aspect, 2.0f);
  IGrHardcopySet(1, -1);  // refused: not recomputed
  EXPECT_FLOAT_EQ(hs().page_aspect, 2.0f);
  graphics::PlotRotationSet(90);
  EXPECT_FLOAT_EQ(hs().page_aspect, 0.5f);
  graphics::PlotRotationSet(0);
  // In a hardcopy pass the device aspect is the page's: the turn alone, with no area set
  // afterwards, gives the turned page's.
  const int screen = gs().screenOutput;
  gs().screenOutput = 0;
  graphics::PlotRotationSet(90);
  EXPECT_FLOAT_EQ(gs().deviceAspect, 0.5f);
  graphics::PlotRotationSet(0);
  EXPECT_FLOAT_EQ(gs().deviceAspect, 2.0f);
  gs().screenOutput = screen;
}

TEST_F(Options, PenWidthWritesOptionNine) {
  graphics::IGrPenWidth(std::nullopt, 14);
  EXPECT_EQ(opt()[9], 14);
}

TEST_F(Options, FileExtensionsFollowTheFormats) {
  hs().options_device = 6;
  hs().output_file.assign("/tmp/out.d/plot");
  IGrHardcopySet(26, 4);
  EXPECT_EQ(hs().output_file.trimmed(), "/tmp/out.d/plot.jpg");
  IGrHardcopySet(26, 1);
  EXPECT_EQ(hs().output_file.trimmed(), "/tmp/out.d/plot.bmp");
  hs().options_device = 2;
  IGrHardcopySet(22, 1);
  EXPECT_EQ(hs().output_file.trimmed(), "/tmp/out.d/plot.eps");
  EXPECT_EQ(hs().driver_flags & 1, 0);
  hs().output_file.fill_blank();
  IGrHardcopySet(22, 0);
  EXPECT_TRUE(hs().output_file.is_blank());
  EXPECT_EQ(hs().driver_flags & 1, 1);
}

TEST_F(Hardcopy, PaperSizeTableAndSelection) {
  const auto& papers = hardcopy::paper_sizes();
  EXPECT_EQ(papers[4].name, "A4");
  EXPECT_EQ(papers[4].width, 595);
  EXPECT_EQ(papers[21].name, "B5 (JIS)");
  EXPECT_EQ(papers[21].height, 729);
  hardcopy::PaperSizeSelect(2, 9);
  EXPECT_EQ(hardcopy::image_print().options[33], 9);
  EXPECT_EQ(hardcopy::image_print().page_width, 612);
  hardcopy::PaperSizeSelect(3, 1);  // no such block
  EXPECT_EQ(hardcopy::image_print().page_width, 612);
}

TEST_F(Hardcopy, PrinterModelsAndTheirNames) {
  services::FixedText<40> name{};
  hardcopy::RasterPrinterModelSet(0);
  EXPECT_EQ(hs().raster_model_in_use, 29);
  EXPECT_EQ(hs().raster_language, 7);  // "4" becomes 7
  EXPECT_EQ(hs().raster_resolutions[1], 600);
  EXPECT_EQ(hs().raster_compression, 2);
  hardcopy::HardcopyDeviceName(1, name);
  EXPECT_EQ(name.trimmed(), "HP LaserJet 4/5 series");
  hardcopy::RasterPrinterModelSet(27);  // refused
  EXPECT_EQ(hs().raster_model_in_use, 29);
  hardcopy::RasterPrinterModelSet(17);
  EXPECT_EQ(hs().raster_pins, 24);
  EXPECT_EQ(hs().raster_line_feed, 24);  // "Q": language 5
  hardcopy::RasterPrinterModelSet(35);
  EXPECT_EQ(hs().hpgl2_device_in_use, 2);
  hardcopy::PlotterModelSet(4);
  hardcopy::HardcopyDeviceName(2, name);
  EXPECT_EQ(name.trimmed(), "HP 7475A A4 paper (6 pens)");
  hardcopy::HpGl2DeviceSet(4);
  hardcopy::HardcopyDeviceName(3, name);
  EXPECT_EQ(name.trimmed(), "HP DesignJet");
  hardcopy::IGrHardcopyDevice(1, 10);
  hardcopy::HardcopyDeviceName(4, name);
  EXPECT_EQ(name.trimmed(), "Recorder");
  hardcopy::HardcopyDeviceName(6, name);
  EXPECT_TRUE(name.is_blank());
  // Codes 9 and 10: the printers of the grid's print sets 0 and 1.
  hardcopy::grid_print_options_reset();
  hardcopy::grid_print_printer_set(1, "Second");
  hardcopy::HardcopyDeviceName(9, name);
  EXPECT_EQ(name.trimmed(), "Recorder");
  hardcopy::HardcopyDeviceName(10, name);
  EXPECT_EQ(name.trimmed(), "Second");
  hardcopy::grid_print_options_reset();
}

// The grid's print sets are filled from the default printer on first use and kept; each start
// of the window layer (GridClassRegister) lets the next use fill them from the default printer
// of then.
TEST_F(Hardcopy, GridPrintSetsRefillFromTheDefaultPrinterAfterTheWindowLayerStarts) {
  services::FixedText<64> name = services::FixedText<64>::blank();
  hardcopy::GridPrintDeviceName(9, name.ref());
  EXPECT_EQ(name.trimmed(), "Recorder");
  platform::PrinterInfo office = test_printers::test_printer("Office");
  office.paper = 9;  // A4
  platform::testing::set_printers({office, test_printers::test_printer("Recorder")});
  hardcopy::GridPrintDeviceName(10, name.ref());
  EXPECT_EQ(name.trimmed(), "Recorder");
  windows::GridClassRegister();
  for (const int code : {9, 10}) {
    hardcopy::GridPrintDeviceName(code, name.ref());
    EXPECT_EQ(name.trimmed(), "Office") << code;
  }
  // Its A4 page, less an inch each side: 451 points across (Letter's would be 468).
  int width = 0;
  hardcopy::GridPrintOptionGet(hardcopy::grid_print::printable_width, width, 0);
  EXPECT_EQ(width, 451);
  hardcopy::grid_print_options_reset();
}

TEST_F(Hardcopy, ImagePrintDefaultsOnThePrinter) {
  hardcopy::ImagePrintDefaults(0);
  const auto& ip = hardcopy::image_print();
  EXPECT_EQ(ip.device, 10);
  EXPECT_EQ(ip.printer_available, 1);
  EXPECT_EQ(ip.page_width, 612);
  EXPECT_EQ(ip.options[1], 648);
  EXPECT_EQ(ip.options[2], 468);
  EXPECT_EQ(ip.options[7], 1);
  EXPECT_EQ(ip.options[19], 3);
  hardcopy::ImagePrintDefaults(4);
  EXPECT_EQ(ip.options[1], 576);
  EXPECT_EQ(ip.dump_file.trimmed(), "halvdump.prn");
}

// The spool files: created, private, never through a link, the next free number taken.
class SpoolFiles : public Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("hardcopy-spool-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    for (const char* n : {"TEMP", "TMP", "TMPDIR"}) {
      const char* v = std::getenv(n);
      saved_.push_back(v != nullptr ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    const char* names[] = {"TEMP", "TMP", "TMPDIR"};
    for (std::size_t i = 0; i < 3; ++i) {
      if (saved_[i].has_value()) ::setenv(names[i], saved_[i]->c_str(), 1);
      else ::unsetenv(names[i]);
    }
    std::filesystem::remove_all(folder_);
    Hardcopy::TearDown();
  }
  std::filesystem::path folder_;
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(SpoolFiles, TakesTheFirstFreeNumberAndNeverFollowsALink) {
  ::setenv("TEMP", (folder_.string() + "/").c_str(), 1);
  const std::string victim = (folder_ / "victim").string();
  { std::FILE* f = std::fopen(victim.c_str(), "w"); std::fputs("keep", f); std::fclose(f); }
  std::filesystem::create_symlink(victim, folder_ / "kvq$$00.plt");
  hardcopy::HardcopyTempNames();
  EXPECT_EQ(hs().spool_plot.trimmed(), (folder_ / "kvq$$01.plt").string());
  EXPECT_EQ(hs().spool_dump.trimmed(), (folder_ / "kvq$$00.dmp").string());
  struct stat info {};
  ASSERT_EQ(::stat(std::string(hs().spool_plot.trimmed()).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(std::filesystem::file_size(victim), 4u);
}

// The files are the run's own: naming again gives back the numbers it took, and the end of the
// program removes them, so runs do not use up the hundred numbers.
TEST_F(SpoolFiles, NamingAgainAndTheProgramsEndRemoveTheFilesMade) {
  ::setenv("TEMP", folder_.c_str(), 1);
  auto spool_count = [&] {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) count += entry.is_regular_file() ? 1 : 0;
    return count;
  };
  for (int round = 0; round < 3; ++round) {
    hardcopy::HardcopyTempNames();
    EXPECT_EQ(hs().spool_plot.trimmed(), (folder_ / "kvq$$00.plt").string());
    EXPECT_EQ(hs().spool_dump.trimmed(), (folder_ / "kvq$$00.dmp").string());
    EXPECT_EQ(spool_count(), 2);
  }
  EXPECT_EXIT(
      {
        hardcopy::HardcopyTempNames();
        std::exit(std::filesystem::exists(folder_ / "kvq$$00.plt") ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  // The child's own names went with it; this process's files stay until it ends.
  EXPECT_EQ(spool_count(), 2);
}

TEST_F(SpoolFiles, AFileMadeThenReplacedBySomeoneElseIsNotRemoved) {
  ::unsetenv("TEMP");
  ::unsetenv("TMP");
  ::setenv("TMPDIR", folder_.c_str(), 1);
  hardcopy::HardcopyTempNames();
  const std::filesystem::path plot = folder_ / "kvq$$00.plt";
  ASSERT_EQ(hs().spool_plot.trimmed(), plot.string());
  // Another program's file under the same name once ours is gone.
  std::filesystem::remove(plot);
  std::FILE* f = std::fopen(plot.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("theirs", f);
  std::fclose(f);
  hardcopy::HardcopyTempNames();
  EXPECT_TRUE(std::filesystem::exists(plot));
  EXPECT_EQ(std::filesystem::file_size(plot), 6u);
  EXPECT_EQ(hs().spool_plot.trimmed(), (folder_ / "kvq$$01.plt").string());
  // Our dump file was still ours: its number is free again and taken anew.
  EXPECT_EQ(hs().spool_dump.trimmed(), (folder_ / "kvq$$00.dmp").string());
}

// Another run's file: made a while ago and held for as long as that run lives.
int held_by_another_run(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  const timespec long_ago[2] = {{0, UTIME_OMIT}, {1'000'000, 0}};
  ::futimens(fd, long_ago);
  ::flock(fd, LOCK_EX);
  return fd;
}

std::string spool_path(const std::filesystem::path& folder, int n, const char* extension) {
  return (folder / ("kvq$$" + std::string(n < 10 ? "0" : "") + std::to_string(n) + extension)).string();
}

TEST_F(SpoolFiles, FolderFallbacksAndAllNamesTaken) {
  ::setenv("TEMP", (folder_ / "missing").c_str(), 1);  // not a folder
  ::unsetenv("TMP");
  ::setenv("TMPDIR", folder_.c_str(), 1);
  std::vector<int> held;
  for (int n = 0; n <= 99; ++n) held.push_back(held_by_another_run(spool_path(folder_, n, ".plt")));
  hardcopy::HardcopyTempNames();
  EXPECT_TRUE(hs().spool_plot.is_blank());
  EXPECT_EQ(hs().spool_dump.trimmed(), (folder_ / "kvq$$00.dmp").string());
  for (const int fd : held) ::close(fd);
}

// A run killed before its end left its files behind, unlocked: their numbers are taken again
// (emptied), while a held file, another user's, one with a second name and one made this very
// second keep theirs.
TEST_F(SpoolFiles, FilesLeftByARunThatEndedAreTakenAgain) {
  ::setenv("TEMP", folder_.c_str(), 1);
  const int held = held_by_another_run(spool_path(folder_, 0, ".plt"));
  const auto left_behind = [&](int n, const char* text) {
    const std::string path = spool_path(folder_, n, ".plt");
    ::close(held_by_another_run(path));  // its run ended: the lock went with it
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text, f);
    std::fclose(f);
    const timespec long_ago[2] = {{0, UTIME_OMIT}, {1'000'000, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), long_ago, 0);
    return path;
  };
  const std::string not_mine = left_behind(1, "theirs");
  ASSERT_EQ(::chown(not_mine.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)), 0);
  const std::string linked = left_behind(2, "linked");
  std::filesystem::create_hard_link(linked, folder_ / "second-name");
  { std::FILE* f = std::fopen(spool_path(folder_, 3, ".plt").c_str(), "w"); std::fclose(f); }  // just made
  const std::string stale = left_behind(4, "stale");
  hardcopy::HardcopyTempNames();
  EXPECT_EQ(hs().spool_plot.trimmed(), stale);
  EXPECT_EQ(std::filesystem::file_size(stale), 0u);
  EXPECT_EQ(std::filesystem::file_size(not_mine), 6u);
  EXPECT_EQ(std::filesystem::file_size(linked), 6u);
  // Now held by this run: another run passes it by.
  const int other = ::open(stale.c_str(), O_RDWR | O_CLOEXEC);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
  ::close(other);
  ::close(held);
}

}  // namespace
