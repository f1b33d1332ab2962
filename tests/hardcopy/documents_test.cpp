// Documents, the device switch, the print command, the output files, and the printer driver
// on a recording printer: the application's print sequence and the driver's arithmetic.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "graphics/primitives.h"
#include "graphics/screen_driver.h"
#include "graphics/text.h"
#include "hardcopy/header_footer.h"
#include "hardcopy/output_files.h"
#include "hardcopy_fixture.h"
#include "platform/canvas.h"
#include "services/hooks.h"

namespace {

using hardcopy::IGrHardcopySet;
using hardcopy_test::Hardcopy;

// The operations the device switch received, in order.
std::vector<int>& switched() {
  static std::vector<int> ops;
  return ops;
}

class Documents : public Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    switched().clear();
    graphics::driver_seams().hardcopy_device_switch = [](int& op) {
      switched().push_back(op);
      hardcopy::HardcopyDeviceSwitch(op);
    };
  }
  // Numbers of a log line after its word.
  static std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('|')));
    std::string word;
    in >> word;
    std::vector<double> out;
    double v = 0.0;
    while (in >> v) out.push_back(v);
    return out;
  }
};

TEST_F(Documents, TheApplicationsPrintSequence) {
  // 2. The printer's defaults.
  hardcopy::IGrHardcopyDevice(1, 10);
  EXPECT_EQ(opt()[1], 648);
  EXPECT_EQ(opt()[2], 468);
  // 3. Hardcopy only, the options kept across the driver's second initialisation.
  IGrHardcopySet(42, 3);
  IGrHardcopySet(43, 1);
  graphics::IGrStateReset("HP");
  EXPECT_EQ(gs().screenOutput, 0);
  EXPECT_EQ(opt()[34], 72);
  EXPECT_EQ(opt()[5], 1);
  EXPECT_EQ(opt()[42], 3);
  EXPECT_EQ(hs().layout_mode, 2);
  // 4. The application's margins.
  for (const int n : {34, 36, 35, 37}) IGrHardcopySet(n, 30);
  EXPECT_EQ(opt()[1], 732);
  EXPECT_EQ(opt()[2], 552);
  EXPECT_EQ(opt()[3], 30);
  EXPECT_EQ(opt()[4], 30);
  // 5. The document: the driver reports, opens, and takes the drawing state in this order.
  switched().clear();
  hardcopy::IGrHardcopy(std::nullopt, "CPT Plots");
  // Steps 1 and 6 first; the area and the fonts of step 7 between; step 9 last.
  ASSERT_GE(switched().size(), 9u);
  EXPECT_EQ(std::vector<int>(switched().begin(), switched().begin() + 2), (std::vector<int>{43, 18}));
  EXPECT_EQ(std::vector<int>(switched().end() - 7, switched().end()), (std::vector<int>{30, 29, 36, 37, 24, 21, 3}));
  EXPECT_EQ(gs().hardcopyOutput, 1);
  EXPECT_EQ(gs().deviceWidth, 732);
  EXPECT_EQ(gs().deviceHeight, 552);
  ASSERT_FALSE(log().empty());
  EXPECT_EQ(log().front(), "begin Recorder 1 1 1 file= title=CPT Plots");
  // The header (the title) centred above the plot, the page number below it.
  const auto texts = logged("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0].find("|CPT Plots"), std::string::npos);
  EXPECT_EQ(numbers(texts[0])[0], 3300);  // (600 + 15240) twips / 2 at 600 dpi
  EXPECT_EQ(numbers(texts[0])[7], 83);    // 10 points at 600 dpi
  EXPECT_NE(texts[1].find("|1"), std::string::npos);
  // 6. A line across the plot, 30 points in from the paper's left edge.
  log().clear();
  graphics::IGrSegment(0.0f, 0.5f, 1.0f, 0.5f);
  const auto lines = logged("line");
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<double> n = numbers(lines[0]);
  EXPECT_EQ(n[0], 250);  // 30 points at 600 dpi
  EXPECT_NEAR(n[2], 250 + 6100, 2);
  EXPECT_NEAR(n[1], 250 + 2300, 2);
  // 7-8. The end of the page; the next drawing starts page 2 with its footer.
  hardcopy::IGrEndPage();
  log().clear();
  graphics::IGrSegment(0.0f, 0.25f, 1.0f, 0.25f);
  ASSERT_FALSE(log().empty());
  EXPECT_EQ(log().front(), "page");
  bool footer2 = false;
  for (const std::string& l : logged("text")) footer2 = footer2 || l.ends_with("|2");
  EXPECT_TRUE(footer2);
  hardcopy::IGrHardcopy("S");
  EXPECT_EQ(log().back(), "end");
  EXPECT_EQ(gs().hardcopyOutput, 0);
  // 9. The screen back; the options still those of the print.
  graphics::IGrStateReset("PS");
  EXPECT_EQ(gs().screenOutput, 1);
  EXPECT_EQ(opt()[1], 732);
}

TEST_F(Documents, DriverArithmeticAtSixHundredDots) {
  hardcopy::IGrHardcopyDevice(1, 10);
  graphics::IGrStateReset("HP");
  for (const int n : {34, 36, 35, 37}) IGrHardcopySet(n, 30);
  IGrHardcopySet(9, 10);  // one point
  hardcopy::IGrHardcopy();
  const auto& p = graphics::driver_parameters();
  EXPECT_NEAR(p.hardcopyScaleX, 6100.0f / 732.0f, 1e-4);
  EXPECT_NEAR(p.hardcopyScaleY, 4600.0f / 552.0f, 1e-4);
  // Black and white: a red line prints black, a red fill keeps its red.
  IGrHardcopySet(7, 1);
  graphics::IGrColourNumbering(24);
  graphics::IGrColourN(graphics::RgbValue(255, 0, 0));
  log().clear();
  graphics::IGrSegment(0.1f, 0.1f, 0.9f, 0.1f);
  ASSERT_FALSE(logged("pen").empty());
  EXPECT_EQ(numbers(logged("pen").back())[0], 0);
  EXPECT_EQ(numbers(logged("pen").back())[1], 7);
  graphics::IGrFillStyle(4);
  graphics::IGrRectangle(0.2f, 0.2f, 0.4f, 0.4f);
  ASSERT_FALSE(logged("brush").empty());
  EXPECT_EQ(numbers(logged("brush").back())[0], 255);
  // A squeezed arc is the graphics layer's; an unrotated circle's the printer's own.
  graphics::IGrFillStyle(0);
  log().clear();
  graphics::IGrArc(0.5f, 0.5f, 0.2f, 0.0f, 90.0f, 0.5f);
  EXPECT_TRUE(logged("arc").empty());
  EXPECT_FALSE(logged("polyline").empty());
  log().clear();
  graphics::IGrArc(0.5f, 0.5f, 0.2f, 0.0f, 90.0f);
  ASSERT_EQ(logged("arc").size(), 1u);
  EXPECT_EQ(numbers(logged("arc")[0])[5], 90);
  // The width of an empty text.
  graphics::DriverParameters& q = graphics::driver_parameters();
  q.value = 0;
  q.x[1] = 5.0f;
  int op = 25;
  hardcopy::PrinterDriver(op);
  EXPECT_EQ(q.x[1], 0.0f);
  EXPECT_EQ(q.count, 1);
}

// Printed dashes: the screen's pixels (96 an inch) scaled to the printer's dots, each gap
// lengthened by the pen width less one dot; the pen takes them in pen widths.
TEST_F(Documents, PrintedDashesAreTheScreensScaledToThePrintersDots) {
  struct Case {
    int dpi, tenths;  // the printer's resolution, the line width in tenths of a point
    int width;        // the pen width in dots
    std::vector<std::vector<int>> dots;  // line types 1 to 7
  };
  const std::vector<Case> cases = {
      {600, 10, 7, {{6, 31}, {50, 43}, {6, 31, 50, 31}, {6, 31, 6, 31, 50, 31}, {50, 31, 25, 31}, {25, 31}, {50, 31, 25, 31, 25, 31}}},
      {300, 10, 3, {{3, 14}, {25, 20}, {3, 14, 25, 14}, {3, 14, 3, 14, 25, 14}, {25, 14, 12, 14}, {12, 14}, {25, 14, 12, 14, 12, 14}}},
      {600, 1, 1, {{6, 25}, {50, 37}, {6, 25, 50, 25}, {6, 25, 6, 25, 50, 25}, {50, 25, 25, 25}, {25, 25}, {50, 25, 25, 25, 25, 25}}},
  };
  gs().pixelsPerInch = 96;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + " dpi, " + std::to_string(c.tenths) + " tenths");
    platform::PrinterInfo printer = hardcopy_test::test_printer("Recorder");
    printer.dpi = c.dpi;
    platform::testing::set_printers({printer});
    hardcopy::IGrHardcopyDevice(1, 10);
    IGrHardcopySet(9, c.tenths);
    hardcopy::IGrHardcopy();
    for (int type = 1; type <= 7; ++type) {
      graphics::IGrLineStyle(type);
      log().clear();
      graphics::IGrSegment(0.1f, 0.1f + 0.1f * static_cast<float>(type), 0.9f, 0.1f + 0.1f * static_cast<float>(type));
      ASSERT_FALSE(logged("pen").empty()) << type;
      const std::vector<double> pen = numbers(logged("pen").back());
      ASSERT_EQ(pen.size(), 4 + c.dots[static_cast<std::size_t>(type - 1)].size()) << type;
      EXPECT_EQ(pen[1], c.width) << type;
      std::vector<int> dots;
      for (std::size_t i = 4; i < pen.size(); ++i) dots.push_back(static_cast<int>(std::lround(pen[i] * pen[1])));
      EXPECT_EQ(dots, c.dots[static_cast<std::size_t>(type - 1)]) << type;
    }
    graphics::IGrLineStyle(0);
    hardcopy::IGrHardcopy("S");
  }
}

// A gradient on paper steps by the printer's dot, not by the plot's unit (a point): every dot
// row (or column) it covers gets its line, each one dot from the last.
TEST_F(Documents, GradientBandsAreOneDotApart) {
  hardcopy::IGrHardcopyDevice(1, 10);
  graphics::IGrStateReset("HP");
  for (const int n : {34, 36, 35, 37}) IGrHardcopySet(n, 30);
  hardcopy::IGrHardcopy();  // 732 x 552 points, 6100 x 4600 dots
  const float xs[] = {0.2f, 0.8f, 0.8f, 0.2f};
  const float ys[] = {0.2f, 0.2f, 0.8f, 0.8f};
  const int red = graphics::RgbValue(255, 0, 0), blue = graphics::RgbValue(0, 0, 255);
  struct Case {
    int direction;
    double dots;  // the rectangle's extent along the scan axis
  };
  for (const Case c : {Case{1, 0.6 * 4600}, Case{2, 0.6 * 6100}}) {
    SCOPED_TRACE(c.direction);
    log().clear();
    graphics::IGrPolygonGrad(xs, ys, 4, c.direction, std::array<int, 2>{red, blue});
    std::set<int> positions;
    for (const std::string& l : logged("line")) {
      const std::vector<double> n = numbers(l);
      ASSERT_EQ(n.size(), 4u) << l;
      // Horizontal lines for direction 1, vertical ones for 2.
      const int along = c.direction == 1 ? 1 : 0;
      EXPECT_EQ(n[static_cast<std::size_t>(along)], n[static_cast<std::size_t>(along) + 2]) << l;
      positions.insert(static_cast<int>(n[static_cast<std::size_t>(along)]));
    }
    ASSERT_GT(positions.size(), 1u);
    EXPECT_NEAR(static_cast<double>(positions.size()), c.dots, 3.0);
    int widest = 0;
    for (auto it = std::next(positions.begin()); it != positions.end(); ++it) {
      widest = std::max(widest, *it - *std::prev(it));
    }
    EXPECT_EQ(widest, 1);
  }
  hardcopy::IGrHardcopy("S");
}

// A device that draws but publishes no dot scale: its gradient keeps one line per unit.
void dotless_driver(int& op) {
  if (op == graphics::op::report_device) graphics::driver_parameters().value = 5;
}

// The file drivers publish their dots at document start (PostScript 600 dpi, DXF 90), and a
// device that publishes none steps by one unit: one scan line per dot row, whatever device
// drew a document before it.
TEST_F(Documents, GradientBandsAreOneDotApartOnFileDevicesAfterAnyDevice) {
  static std::vector<float> rows;
  graphics::driver_seams().hardcopy_device_switch = [](int& op) {
    if (op == graphics::op::line) rows.push_back(graphics::driver_parameters().y[1]);
    hardcopy::HardcopyDeviceSwitch(op);
  };
  const auto saved = hardcopy::device_drivers()[5];
  hardcopy::device_drivers()[5] = dotless_driver;
  const float xs[] = {0.2f, 0.8f, 0.8f, 0.2f};
  const float ys[] = {0.2f, 0.2f, 0.8f, 0.8f};
  const std::array<int, 2> colours{graphics::RgbValue(255, 0, 0), graphics::RgbValue(0, 0, 255)};
  const auto dir = std::filesystem::temp_directory_path() / ("gradient-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    int device;
    double dpi;  // 0: one line per device unit
  };
  for (const Case c : {Case{2, 600.0}, Case{8, 90.0}, Case{5, 0.0}}) {
    for (const int before : {0, 6, 1}) {
      SCOPED_TRACE(testing::Message() << "device " << c.device << " after " << before);
      if (before != 0) {
        hardcopy::IGrHardcopyDevice(1, before);
        graphics::IGrStateReset("HP");
        hardcopy::IGrHardcopy((dir / ("before" + std::to_string(before))).string());
        graphics::IGrPolygonGrad(xs, ys, 4, 1, colours);
        hardcopy::IGrHardcopy("S");
      }
      hardcopy::IGrHardcopyDevice(1, c.device);
      EXPECT_EQ(graphics::driver_parameters().dotScaleY, 0.0f);
      // Whatever stands there when the document starts is not its step either.
      graphics::driver_parameters().dotScaleX = graphics::driver_parameters().dotScaleY = 40.0f;
      graphics::IGrStateReset("HP");
      hardcopy::IGrHardcopy((dir / "gradient").string());
      ASSERT_EQ(gs().hardcopyOutput, 1);
      const double perUnit = c.dpi > 0.0 ? c.dpi * opt()[2] / (72.0 * gs().deviceMaxY) : 1.0;
      rows.clear();
      graphics::IGrPolygonGrad(xs, ys, 4, 1, colours);
      std::set<float> positions(rows.begin(), rows.end());
      EXPECT_NEAR(static_cast<double>(positions.size()), 0.6 * gs().deviceMaxY * perUnit, 3.0);
      float widest = 0.0f;
      for (auto it = std::next(positions.begin()); it != positions.end(); ++it) widest = std::max(widest, *it - *std::prev(it));
      EXPECT_NEAR(widest, 1.0 / perUnit, 0.01 / perUnit);
      hardcopy::IGrHardcopy("S");
      graphics::IGrStateReset("PS");
    }
  }
  hardcopy::device_drivers()[5] = saved;
  std::filesystem::remove_all(dir);
}

TEST_F(Documents, EndingAndStarting) {
  hardcopy::IGrHardcopyDevice(1, 10);
  switched().clear();
  hardcopy::IGrHardcopy("S");  // nothing open: nothing reaches the driver
  EXPECT_TRUE(switched().empty());
  EXPECT_TRUE(log().empty());
  hardcopy::IGrHardcopy(std::nullopt, "one");
  hardcopy::IGrHardcopy("s");
  EXPECT_EQ(log().back(), "end");
  // Two letters starting with S are an output name; the printer takes " @ " as a name too.
  hardcopy::IGrHardcopy("Sx @ y");
  EXPECT_EQ(hs().current_output.trimmed(), "Sx @ y");
  EXPECT_TRUE(hs().print_command.is_blank());
  hardcopy::IGrHardcopy("S");
  // Mode 2 changes nothing; a device without a driver starts no document.
  hardcopy::IGrHardcopyDevice(2, 3);
  EXPECT_EQ(hs().selected_device, 10);
  hardcopy::IGrHardcopyDevice(1, 5);
  log().clear();
  hardcopy::IGrHardcopy();
  EXPECT_EQ(gs().hardcopyOutput, 0);
  EXPECT_TRUE(log().empty());
}

TEST_F(Documents, EndPageWithPKeepsTheSurface) {
  hardcopy::IGrHardcopyDevice(1, 10);
  hardcopy::IGrHardcopy();
  switched().clear();
  hardcopy::IGrEndPage("p");
  EXPECT_EQ(switched(), (std::vector<int>{20}));
  switched().clear();
  hardcopy::IGrEndPage();
  ASSERT_FALSE(switched().empty());
  EXPECT_EQ(switched().front(), 20);
}

TEST_F(Documents, APrinterGoneBeforePrinting) {
  hardcopy::IGrHardcopyDevice(1, 10);
  platform::testing::set_printers({hardcopy_test::test_printer("Other")});
  hardcopy::IGrHardcopy();
  EXPECT_EQ(gs().hardcopyOutput, 0);
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 1);
  EXPECT_EQ(errors()[0].routine, "IGrHardcopy");
}

// Selecting the printer puts the printer's colours and a palette of 256 in the hardcopy column
// of the device description, before any document, whatever device was selected before; the
// screen's stay the screen's.
TEST_F(Documents, ThePrintersColoursAreKnownOnceItIsSelected) {
  struct Case {
    int before, colours;
  };
  const int screen_colours = gs().deviceColourCount, screen_palette = gs().paletteSize;
  for (const Case& c : {Case{6, 2}, Case{4, 256}}) {
    platform::testing::set_printers({hardcopy_test::test_printer("Printer", true, c.colours)});
    hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};
    hardcopy::IGrHardcopyDevice(1, c.before);
    ASSERT_NE(gs().hardcopyColourCount, c.colours) << c.before;
    hardcopy::IGrHardcopyDevice(1, 10);
    EXPECT_EQ(gs().hardcopyColourCount, c.colours) << c.before;
    EXPECT_EQ(gs().hardcopyPaletteSize, 256) << c.before;
    EXPECT_EQ(gs().deviceColourCount, screen_colours) << c.before;
    EXPECT_EQ(gs().paletteSize, screen_palette) << c.before;
  }
}

// With a monochrome default printer the screen keeps its own colours from the main window's
// opening on and after a graphics reset, so its charts and mixtures stay in colour; the
// printer's are in the hardcopy column before any document.
TEST_F(Documents, AMonochromePrinterLeavesTheScreenItsColours) {
  platform::testing::set_printers({hardcopy_test::test_printer("Mono", true, 2)});
  hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};
  toolkit::WindowShutdown();
  open_main();
  ASSERT_EQ(hs().selected_device, 10);
  ASSERT_GT(gs().colourClass, 2);
  for (const std::string when : {"WindowOpen", "IGrStateReset"}) {
    if (when == "IGrStateReset") graphics::IGrStateReset("");
    EXPECT_EQ(gs().deviceColourCount, gs().colourClass) << when;
    EXPECT_EQ(gs().outputColourCount, gs().colourClass) << when;
    EXPECT_EQ(gs().hardcopyColourCount, 2) << when;
    EXPECT_EQ(gs().hardcopyPaletteSize, 256) << when;
  }
}

// On a 256-colour display whose main window asked for 32 slots, the printer selected when the
// window opens leaves the screen's 32: the erase paints palette entry 40 in its slot's colour
// (slot 5, 0000bf), not in the entry's own (0000a3).
TEST_F(Documents, ThePrinterLeavesAPaletteDisplaysSlots) {
  graphics::driver_seams().screen = nullptr;
  graphics::screen_driver_reset();
  const PaletteDisplay display(32);
  ASSERT_EQ(hs().selected_device, 10);
  EXPECT_EQ(gs().paletteSize, 32);
  EXPECT_EQ(gs().hardcopyPaletteSize, 256);
  graphics::IGrColourNumbering(8);
  graphics::IGrColourClear(40);
  graphics::IGrAreaErase();
  EXPECT_EQ(platform::pixel(windows::WindowClientHandle(0), 5, 5), graphics::RgbValue(191, 0, 0));
  graphics::IGrColourClear(0);
}

// A chart printed with the screen off takes the printer's colours: a data set's negative line
// type is dashed on a monochrome printer and solid on a colour one.
TEST_F(Documents, APrintedChartTakesThePrintersColours) {
  graphics::ChartsInstall();
  struct Case {
    int colours;
    bool dashed;
  };
  const std::vector<float> x = {1.0f, 2.0f, 3.0f};
  for (const Case& c : {Case{2, true}, Case{256, false}}) {
    platform::testing::set_printers({hardcopy_test::test_printer("Printer", true, c.colours)});
    hardcopy::printer_selection() = hardcopy::PrinterSelectionState{};
    hardcopy::IGrHardcopyDevice(1, 10);
    graphics::IGrStateReset("HPG");
    hardcopy::IGrHardcopy();
    ASSERT_EQ(gs().hardcopyOutput, 1) << c.colours;
    graphics::IPgChartStart(6, 1, 3);
    graphics::IPgDataSetStyle(1, -3);
    log().clear();
    graphics::IPgPlotData(x, x);
    const std::vector<std::string> pens = logged("pen");
    ASSERT_FALSE(pens.empty()) << c.colours;
    EXPECT_EQ(std::any_of(pens.begin(), pens.end(), [](const std::string& l) { return numbers(l).size() > 4; }), c.dashed)
        << c.colours;
    hardcopy::IGrHardcopy("S");
  }
  graphics::IGrStateReset("");
  graphics::chart_layer_reset();
}

TEST_F(Documents, NoPrintersGiveThePdfFilePrinter) {
  platform::testing::set_printers({});
  const auto list = platform::printers();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].pdf);
  EXPECT_EQ(list[0].colours, 256);
}

// A file driver with flag 8: its output name with " @ " is a print command, run at the end
// with the spool file in place of "@", never through a shell.
int& file_flags() {
  static int f = 8;
  return f;
}
void spool_driver(int& op) {
  auto& p = graphics::driver_parameters();
  if (op == 1) {
    hardcopy::HardcopyOptionsReset();
    hardcopy::settings().driver_flags = file_flags();
    hardcopy::settings().options_device = 2;
  } else if (op == 43) {
    p.value = 2;
  } else if (op == 18 && p.value > 0) {
    hardcopy::HardcopyFileOpen(2, hardcopy::settings().current_output.view());
    if (hardcopy::output_state() != 0) graphics::state().hardcopyOutput = 0;
    else hardcopy::HardcopyRecordWrite(2, "spooled");
  } else if (op == 19) {
    hardcopy::HardcopyFileClose(2);
  }
}

TEST_F(Documents, PrintCommandRunsWithTheSpoolFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hardcopy-cmd-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string spool = (dir / "kvq$$00.plt").string();
  hs().spool_plot.assign(spool);
  const auto saved = hardcopy::device_drivers()[2];
  hardcopy::device_drivers()[2] = spool_driver;
  hardcopy::IGrHardcopyDevice(1, 2);
  const std::string target = (dir / "copied; rm -rf x").string();
  hardcopy::IGrHardcopy("cp @ \"" + target + "\"");
  EXPECT_EQ(hs().current_output.trimmed(), spool);
  EXPECT_FALSE(hs().print_command.is_blank());
  hardcopy::IGrHardcopy("S");
  std::ifstream copied(target, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(copied)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "spooled\r\n");
  EXPECT_FALSE(std::filesystem::exists(spool));
  EXPECT_TRUE(hs().print_command.is_blank());
  // A command that cannot run: reported under "IGrHardcopy", the spool file deleted all the same.
  hardcopy::IGrHardcopy("no-such-program-here @ lp");
  hardcopy::IGrHardcopy("S");
  ASSERT_FALSE(errors().empty());
  EXPECT_EQ(errors().back().number, 13);
  EXPECT_EQ(errors().back().routine, "IGrHardcopy");
  EXPECT_FALSE(std::filesystem::exists(spool));
  hardcopy::device_drivers()[2] = saved;
  std::filesystem::remove_all(dir);
}

TEST_F(Documents, OutputFileNamesThatCannotBeWritten) {
  graphics::state().routineName.assign("IGrHardcopy");
  for (const std::string& name : {std::string("   "), std::filesystem::temp_directory_path().string(),
                                 std::string("/no/such/folder/plot.prn")}) {
    SCOPED_TRACE(name);
    graphics_test::reported_errors().clear();
    hardcopy::HardcopyFileOpen(2, name);
    EXPECT_EQ(hardcopy::output_state(), -1);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].number, 1);
    EXPECT_EQ(errors()[0].routine, "IGrHardcopy");
  }
}

TEST_F(Documents, HpglWriters) {
  const std::string path = (std::filesystem::temp_directory_path() / ("hpgl-" + std::to_string(::getpid()))).string();
  hardcopy::HardcopyFileOpen(2, path);
  ASSERT_EQ(hardcopy::output_state(), 0);
  graphics::driver_parameters().hardcopyScaleX = 40.0f;
  graphics::driver_parameters().hardcopyScaleY = 40.0f;
  hardcopy::HpglCoordinateWrite("PA", 10.0f, 20.0f);
  hardcopy::HpglInstructionWrite("SP 1 ;");
  hardcopy::HpglInstructionWrite("PU");
  hardcopy::HardcopyRecordWrite(2, "");
  hardcopy::HardcopyFileClose(2);
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "PA400 800\r\nSP1 ;\r\nPU\r\n\r\n");
  std::filesystem::remove(path);
}

TEST_F(Documents, FooterWithPageAndDateOnOneLine) {
  int error = 0;
  platform::PrintJobSpec spec;
  spec.printer = "Recorder";
  const platform::PrintJob job = platform::print_begin(spec, error);
  ASSERT_NE(job, platform::PrintJob::none);
  hardcopy::PageHeaderFooterInit(1, 3, job);
  log().clear();
  hardcopy::PageHeaderFooterDraw(1, 3, job, {1440, 1440, 14400, 10000}, 12, "", "", "");
  const auto texts = logged("text");
  ASSERT_EQ(texts.size(), 2u);  // an empty header draws nothing
  EXPECT_TRUE(texts[0].ends_with("|12"));
  EXPECT_EQ(numbers(texts[0])[0], 600);
  EXPECT_EQ(numbers(texts[0])[3], 0);  // starts there
  EXPECT_EQ(numbers(texts[1])[0], 6000);
  EXPECT_EQ(numbers(texts[1])[3], 2);  // ends there
  EXPECT_EQ(numbers(texts[0])[1], numbers(texts[1])[1]);
  EXPECT_FALSE(hardcopy::header_footer().date_time.empty());
  log().clear();
  hardcopy::PageHeaderFooterDraw(0, 0, job, {1440, 1440, 14400, 10000}, 1, "x", "", "");
  EXPECT_TRUE(log().empty());
  platform::print_end(job);
}

}  // namespace
