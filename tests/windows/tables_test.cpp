// Window units, status-bar pane edges, colour tables, the monitor table and the item
// mappings, without a window system.

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "graphics/state.h"
#include "user_locale.h"
#include "windows/events.h"
#include "windows/system_info.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace {

// The expected units are those of the pixel's centre, (pixel + 0.5) * 9999 / size, cut to a whole
// number: pixel 0 of 2 gives 2499.75, so 2499. Sizes of 1 and 0 give 0, which also avoids a
// division by zero.
TEST(WindowUnits, PixelsToUnitsAndBack) {
  struct Case {
    int pixel, size, units;
  };
  const Case cases[] = {
      {0, 1000, 4},    {999, 1000, 9994}, {500, 1000, 5004}, {0, 2, 2499},
      {1, 2, 7499},    {0, 1, 0},         {5, 1, 0},         {0, 0, 0},
      {-7, 0, 0},      {1365, 1366, 9995},
      // Single precision: 864.5 * 9999 / 872 is 9912.9994 exactly, 9913 in floats.
      {864, 872, 9913},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windows::pixels_to_units(c.pixel, c.size), c.units) << c.pixel << " of " << c.size;
  }
  // A position scales by size - 1, so 9999 lands on the last pixel: 7500 * 999 / 9999 is 749.3, so
  // 749. A size scales by the full size, so 9999 covers all 1000 pixels: 2040 * 1366 / 9999 is
  // 278.7, so 278.
  EXPECT_EQ(windows::units_to_pixel_position(9999, 1000), 999);
  EXPECT_EQ(windows::units_to_pixel_position(0, 1000), 0);
  EXPECT_EQ(windows::units_to_pixel_position(7500, 1000), 749);
  EXPECT_EQ(windows::units_to_pixel_position(9999, 1), 0);
  EXPECT_EQ(windows::units_to_pixel_position(9999, 0), 0);
  EXPECT_EQ(windows::units_to_pixel_size(9999, 1000), 1000);
  EXPECT_EQ(windows::units_to_pixel_size(2040, 1366), 278);
  // Large values do not overflow.
  EXPECT_EQ(windows::units_to_pixel_position(2000000000, 10000), 2000000000);
}

TEST(WindowUnits, CurrentWindowConversions) {
  // The window is 1000 pixels wide and 1 high, so one call covers both the normal scaling and the
  // one-pixel case, which gives 0 in either direction.
  windows::current_window() = windows::CurrentWindow{0, 1000, 1};
  int ux = -1;
  int uy = -1;
  windows::PixelsToWindowUnits(999, 0, ux, uy);
  EXPECT_EQ(ux, 9994);
  EXPECT_EQ(uy, 0);
  int px = -1;
  int py = -1;
  windows::UnitsToPixels(9999, 9999, px, py);
  EXPECT_EQ(px, 999);
  EXPECT_EQ(py, 0);
  // The current window is shared state; it is emptied so that later tests do not convert against
  // this one.
  windows::current_window() = windows::CurrentWindow{};
}

// The edges start at -123, so one that was never written stands out in the comparison. There must
// be as many edges as widths.
std::vector<int> edges_of(std::vector<int> widths, int end) {
  std::vector<int> edges(widths.size(), -123);
  windows::status_bar_pane_edges(widths, end, edges);
  return edges;
}

// A width of -1 marks the pane that takes the rest. Panes before it add up from the left and those
// after it are taken off the end: for -1, 30, 20 and an end of 500 the edges are 500, then 500 -
// 20 = 480, then 480 - 30 = 450.
TEST(StatusBarPanes, RightEdgesWalkFromBothEnds) {
  // Widths 1, 7500 and the rest in units of a 1000-pixel window; a sizing border leaves the
  // grip's room at the end.
  const int w1 = windows::units_to_pixel_position(1, 1000);
  // The second width is 749 pixels and the first, a single unit, comes to 0. The first edge is
  // therefore 0 and the second 749.
  const int w2 = windows::units_to_pixel_position(7500, 1000);
  const int end = 1000 - windows::kSizeGripRoom;
  EXPECT_EQ(edges_of({w1, w2, -1}, end), (std::vector<int>{0, 749, end}));
  // 100, the rest, 50 pixels.
  EXPECT_EQ(edges_of({100, -1, 50}, end), (std::vector<int>{100, end - 50, end}));
  // The rest first.
  EXPECT_EQ(edges_of({-1, 30, 20}, 500), (std::vector<int>{450, 480, 500}));
  // No pane takes the rest: the edges are the running sums.
  EXPECT_EQ(edges_of({10, 20, 30}, 500), (std::vector<int>{10, 30, 60}));
  EXPECT_EQ(edges_of({-1}, 640), (std::vector<int>{640}));
}

// Red is the lowest byte of a packed colour and blue the highest. Despite its name, RgbToHls gives
// hue in radians, saturation and value: for 200, 100, 100 the saturation is (200 - 100) / 200 =
// 0.5 and the value 200 / 255. Greys and black have hue and saturation 0, with no division by a
// zero spread or maximum.
TEST(Colours, RgbValueAndHueSaturationValue) {
  EXPECT_EQ(graphics::RgbValue(239, 239, 239), 239 + 256 * 239 + 65536 * 239);
  struct Case {
    int r, g, b;
    float hue, saturation, value;
  };
  const float pi = 3.14159265f;
  // Red counts as largest first: red with equal green and blue lies at 2 pi, not 0.
  const Case cases[] = {
      {255, 0, 0, 2 * pi, 1.0f, 1.0f},        {0, 255, 0, 2 * pi / 3, 1.0f, 1.0f},
      {0, 0, 255, 4 * pi / 3, 1.0f, 1.0f},    {255, 255, 0, pi / 3, 1.0f, 1.0f},
      {255, 0, 255, 5 * pi / 3, 1.0f, 1.0f},  {128, 128, 128, 0.0f, 0.0f, 128.0f / 255},
      {0, 0, 0, 0.0f, 0.0f, 0.0f},            {200, 100, 100, 2 * pi, 0.5f, 200.0f / 255},
  };
  for (const Case& c : cases) {
    float h = -1;
    float s = -1;
    float v = -1;
    graphics::RgbToHls(graphics::RgbValue(c.r, c.g, c.b), h, s, v);
    EXPECT_NEAR(h, c.hue, 1e-5) << c.r << "," << c.g << "," << c.b;
    EXPECT_NEAR(s, c.saturation, 1e-6);
    EXPECT_NEAR(v, c.value, 1e-6);
  }
}

// The state is shared between tests, so it is reset before the fill.
TEST(Colours, DefaultTablesFollowTheirBlocks) {
  graphics::graphics_state_reset();
  windows::DefaultColoursFill();
  const auto& g = graphics::state();
  using graphics::RgbValue;
  EXPECT_EQ(g.basicColours[0], 0);
  EXPECT_EQ(g.basicColours[1], RgbValue(191, 0, 0));
  EXPECT_EQ(g.basicColours[8], RgbValue(64, 64, 64));
  EXPECT_EQ(g.basicColours[15], RgbValue(255, 255, 255));
  EXPECT_EQ(g.basicColours[18], 0);
  // Entry 15 is white, so drawing starts in the table's white.
  EXPECT_EQ(g.currentBasicColour, 15);
  struct Entry {
    int index;
    int colour;
  };
  // The entries are mostly the ends of blocks. Each grey or single-hue run of 16 spans 60 levels,
  // such as 255 down to 195 for 0 to 15 and red 195 up to 255 for 16 to 31. Each hue has two runs,
  // a brighter one and then a darker one, so yellow starts at 48 and green at 80.
  const Entry entries[] = {
      {0, RgbValue(255, 255, 255)}, {15, RgbValue(195, 195, 195)}, {16, RgbValue(195, 0, 0)},
      {31, RgbValue(255, 0, 0)},    {32, RgbValue(131, 0, 0)},     {47, RgbValue(191, 0, 0)},
      {48, RgbValue(195, 195, 0)},  {79, RgbValue(191, 191, 0)},   {80, RgbValue(0, 195, 0)},
      {112, RgbValue(0, 195, 195)}, {144, RgbValue(0, 0, 195)},    {176, RgbValue(195, 0, 195)},
      {207, RgbValue(191, 0, 191)}, {208, RgbValue(60, 60, 60)},   {223, RgbValue(0, 0, 0)},
      {224, RgbValue(124, 124, 124)}, {239, RgbValue(64, 64, 64)}, {240, RgbValue(191, 191, 191)},
      {255, RgbValue(131, 131, 131)},
  };
  for (const Entry& e : entries) EXPECT_EQ(g.DefaultPalette[e.index], e.colour) << e.index;
  // Value and the two hue components: pure red lies on the axis, green at 120 degrees.
  EXPECT_FLOAT_EQ(g.coneV[31], 1.0f);
  // Entry 31 is pure red at hue 2 pi, so X is its cosine, 1, and Y its sine. That sine is not
  // exactly 0 in floats, hence the tolerance on Y.
  EXPECT_FLOAT_EQ(g.coneX[31], 1.0f);
  EXPECT_NEAR(g.coneY[31], 0.0f, 1e-6);
  // Entry 95 ends the brighter green run, 80 to 95, just as 31 ends the red one. Its X and Y are
  // the cosine and sine of 120 degrees.
  EXPECT_NEAR(g.coneX[95], -0.5f, 1e-5);
  EXPECT_NEAR(g.coneY[95], std::sqrt(3.0f) / 2, 1e-5);
  EXPECT_FLOAT_EQ(g.coneX[0], 0.0f);  // greys have no hue
  // Both standard tables run from white at 0 to black at the end, the reverse of basicColours,
  // where 0 is black and 15 white. Their blues differ too: 191 in the table of 16 and 255 in the
  // table of 8.
  EXPECT_EQ(g.StandardColours16[0], RgbValue(255, 255, 255));
  EXPECT_EQ(g.StandardColours16[1], RgbValue(0, 0, 191));
  EXPECT_EQ(g.StandardColours16[15], 0);
  EXPECT_EQ(g.StandardColours8[1], RgbValue(0, 0, 255));
  EXPECT_EQ(g.StandardColours8[7], 0);
}

// The count is set after the reset and before the fill, because the fill samples by it. 256 / 32
// gives a step of 8: entry 2 comes from 2 * 8 + 7 = 23 and entry 29 from 29 * 8 + 7 = 239, while
// entry 30 comes from 30 * 8 = 240 itself.
TEST(Colours, ReducedTableSamplesThePalette) {
  graphics::graphics_state_reset();
  graphics::state().reducedColourCount = 32;
  windows::DefaultColoursFill();
  const auto& g = graphics::state();
  // Step 8: the first two entries and those above 239 are taken as they are, the others from
  // the end of their step.
  EXPECT_EQ(g.reducedColours[0], g.DefaultPalette[0]);
  EXPECT_EQ(g.reducedColours[1], g.DefaultPalette[8]);
  EXPECT_EQ(g.reducedColours[2], g.DefaultPalette[23]);
  EXPECT_EQ(g.reducedColours[29], g.DefaultPalette[239]);
  EXPECT_EQ(g.reducedColours[30], g.DefaultPalette[240]);
  EXPECT_EQ(g.reducedColours[31], g.DefaultPalette[248]);
}

// Makes a screen whose available area is its whole geometry, with no room taken by a taskbar.
platform::ScreenInfo screen(int x, int y, int w, int h, int depth = 24) {
  platform::ScreenInfo s;
  s.geometry = {x, y, w, h};
  s.available = s.geometry;
  s.depth = depth;
  return s;
}

TEST(Monitors, TableFromScreens) {
  // This is a reference to the one shared table, so each rebuild below shows through it.
  const auto& t = windows::MonitorTable();
  windows::monitor_table_build({screen(0, 0, 1920, 1080)});
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.monitors[0].width, 1920);
  EXPECT_EQ(t.monitors[0].height, 1080);
  EXPECT_EQ(t.primary, 0);
  EXPECT_EQ(t.virtual_screen.width, 1920);

  // A single screen away from the origin still counts from 0, 0.
  windows::monitor_table_build({screen(100, 50, 1280, 1024)});
  EXPECT_EQ(t.monitors[0].left, 0);
  EXPECT_EQ(t.monitors[0].top, 0);
  EXPECT_EQ(t.monitors[0].width, 1280);

  // The second monitor left of the first.
  windows::monitor_table_build({screen(0, 0, 1920, 1080), screen(-1280, 0, 1280, 1024)});
  EXPECT_EQ(t.count, 2);
  // The virtual screen is the box around both monitors: from -1280 to 1920, so 3200 wide, and as
  // high as the taller one, 1080.
  EXPECT_EQ(t.virtual_screen.left, -1280);
  EXPECT_EQ(t.virtual_screen.top, 0);
  EXPECT_EQ(t.virtual_screen.width, 3200);
  EXPECT_EQ(t.virtual_screen.height, 1080);
  EXPECT_EQ(t.primary, 0);
  EXPECT_EQ(t.monitors[1].left, -1280);

  // Listed the other way round: the primary is still the one at 0, 0.
  windows::monitor_table_build({screen(-1280, 0, 1280, 1024), screen(0, 0, 1920, 1080)});
  EXPECT_EQ(t.primary, 1);
  // x = -5 lies on monitor 0, which spans -1280 to -1. x = 5000 is on neither and gives 1, here
  // both the primary and the nearest.
  EXPECT_EQ(windows::MonitorIndexOfPoint(-5, 10), 0);
  EXPECT_EQ(windows::MonitorIndexOfPoint(5000, 10), 1);

  // None at 0, 0: monitor 0.
  windows::monitor_table_build({screen(10, 0, 800, 600), screen(810, 0, 800, 600)});
  EXPECT_EQ(t.primary, 0);
}

// A screen counts only if both its width and its height are above 0. With none left, one monitor
// of the fallback size stands in, so the table is not empty.
TEST(Monitors, NoUsableScreenGivesOneFallbackMonitor) {
  const auto& t = windows::MonitorTable();
  windows::monitor_table_build({});
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.monitors[0].width, windows::kFallbackScreenWidth);
  EXPECT_EQ(t.monitors[0].height, windows::kFallbackScreenHeight);
  windows::monitor_table_build({screen(0, 0, 0, 0), screen(0, 0, 1600, 0)});
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.monitors[0].width, windows::kFallbackScreenWidth);
  windows::monitor_table_build({screen(0, 0, 0, 900), screen(0, 0, 1600, 900)});
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.monitors[0].width, 1600);
}

TEST(Monitors, RectItemsAndScreenItems) {
  windows::monitor_table_build({screen(0, 0, 1920, 1080), screen(-1280, -200, 1280, 1024)});
  int r = -77;
  // Monitors count from 1 here, so monitor 2 is entry 1 of the table. Item 1 is its left edge and
  // item 2 its top. Numbers 0 and 3 are out of range and leave the value as it was.
  windows::MonitorRectItem(1, 2, r);
  EXPECT_EQ(r, -1280);
  windows::MonitorRectItem(2, 2, r);
  EXPECT_EQ(r, -200);
  r = -77;
  windows::MonitorRectItem(3, 0, r);
  EXPECT_EQ(r, -77);
  windows::MonitorRectItem(3, 3, r);
  EXPECT_EQ(r, -77);
  int v = 0;
  // Item 36 is the number of monitors, and 37 and 38 are the left and top of the virtual screen.
  // Item 40 is its height: from -200 to the lower of the two bottoms, 1080, which is 1280. Item 1
  // is the width of the primary monitor alone.
  windows::ScreenInfoLookup(36, v);
  EXPECT_EQ(v, 2);
  windows::ScreenInfoLookup(37, v);
  EXPECT_EQ(v, -1280);
  windows::ScreenInfoLookup(38, v);
  EXPECT_EQ(v, -200);
  windows::ScreenInfoLookup(40, v);
  EXPECT_EQ(v, 1280);
  windows::ScreenInfoLookup(1, v);
  EXPECT_EQ(v, 1920);
  windows::ScreenInfoLookup(27, v);
  EXPECT_EQ(v, 1);
  // Item 99 is unknown, so v is expected to keep the 1 that item 27 gave.
  windows::ScreenInfoLookup(99, v);
  EXPECT_EQ(v, 1);
  // The table outlives the test, so it is left with one ordinary screen.
  windows::monitor_table_build({screen(0, 0, 1920, 1080)});
}

// The number of colours is 2 to the depth but stops at 1 << 24, so depth 32 counts as 24. The
// class is coarser: 256 from depth 16 up, then 16 for depth 8, 8 for depth 4 and 2 for depth 1.
TEST(ScreenValues, ColoursAndClassFromTheDepth) {
  struct Case {
    int depth, colours, colour_class;
  };
  const Case cases[] = {{32, 1 << 24, 256}, {24, 1 << 24, 256}, {16, 65536, 256},
                        {8, 256, 16},       {4, 16, 8},          {1, 2, 2}};
  for (const Case& c : cases) {
    const windows::ScreenValues v = windows::screen_values_of(screen(0, 0, 10, 10, c.depth));
    EXPECT_EQ(v.number_of_colours, c.colours) << c.depth;
    EXPECT_EQ(v.colour_class, c.colour_class) << c.depth;
  }
}

// Locale paper codes map to the toolkit's own. Codes without an entry, such as 0 and 99, give 5,
// the same paper as locale code 9.
TEST(OsInformation, PaperCodesAndFixedItems) {
  struct Case {
    int locale, toolkit;
  };
  const Case cases[] = {{1, 9},  {3, 10}, {5, 8},   {7, 7},  {8, 4}, {9, 5},
                        {11, 6}, {12, 21}, {13, 22}, {42, 15}, {0, 5}, {99, 5}};
  for (const Case& c : cases) EXPECT_EQ(windows::paper_code_of_locale(c.locale), c.toolkit) << c.locale;
  int v = -1;
  windows::OsInformationLookup(1, v);
  EXPECT_EQ(v, 6);
  windows::OsInformationLookup(16, v);
  EXPECT_EQ(v, 4);
  windows::OsInformationLookup(25, v);
  EXPECT_EQ(v, 64);
  windows::OsInformationLookup(26, v);
  EXPECT_EQ(v, 2);
  windows::OsInformationLookup(7, v);
  EXPECT_EQ(v, 1);
  // Item 2 has no value and leaves the -9 in place, whereas the blank item below does write, and
  // writes 0.
  v = -9;
  windows::OsInformationLookup(2, v);
  EXPECT_EQ(v, -9);
  windows::OsInformationBlankItem(22, v);
  EXPECT_EQ(v, 0);
}

// The measurement system comes from the user's locale itself: U.S. (1) under en_US, metric
// (3) under de_DE and the plain C locale.
TEST(OsInformation, MeasurementSystemOfTheUsersLocale) {
  struct Case {
    const char* locale;
    int measurement;
  };
  for (const Case& c : {Case{"en_US.UTF-8", 1}, Case{"de_DE.UTF-8", 3}, Case{"C", 3}}) {
    // The object lives for one pass of the loop, so it is gone before the next locale is set up.
    const fundara_test::UserLocale user(c.locale);
    int v = -1;
    windows::OsInformationLookup(24, v);
    EXPECT_EQ(v, c.measurement) << c.locale;
  }
}

TEST(Information, FixedCapabilities) {
  EXPECT_TRUE(windows::DesktopCompositionOn());
  EXPECT_EQ(windows::MenuItemInfoSize(), 80);
  EXPECT_FALSE(windows::ThemesActive());
  int mode = 0;
  windows::GradientFillMode(mode);
  EXPECT_EQ(mode, 1);
}

// Case does not matter and only the start of the text counts, so "On and on" switches beeps on.
// The switch starts at 1, so the first "off" is a real change. It is set back to 1 at the end
// because it is shared by the whole process.
TEST(Beeps, SwitchByText) {
  windows::BeepEnableSet(1);
  windows::WBeepMode("off");
  EXPECT_EQ(windows::beep_enabled(), 0);
  windows::WBeepMode("On and on");
  EXPECT_EQ(windows::beep_enabled(), 1);
  windows::WBeepMode("OF");  // "OF " is no switch: a beep, nothing changed
  EXPECT_EQ(windows::beep_enabled(), 1);
  windows::WBeepMode("OFF");
  EXPECT_EQ(windows::beep_enabled(), 0);
  windows::BeepEnableSet(1);
}

}  // namespace
