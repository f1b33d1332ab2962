// Page set-up: the Page Setup dialog through its fields, the platform's dialogs in its place,
// the scale state, and the options dialog's answers.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "graphics/colours.h"
#include "graphics/pens.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/page_setup_fields.h"
#include "platform/dialog_pictures.h"
#include "platform/dialog_widgets.h"
#include "hardcopy_fixture.h"
#include "platform/testing_dialogs.h"
#include "stepped_input.h"
#include "windows/events.h"
#include "windows/event_queue.h"
#include "windows/message_boxes.h"

namespace {

using platform::testing::click;
using platform::testing::FieldInput;
using platform::testing::press_key;
using platform::testing::type_into;
using hardcopy_test::Hardcopy;
using test_support::retype;
using test_support::stepped_input;
using test_support::stepped_pump;

constexpr int kDialog = 32010;
constexpr int kUp = 38;

std::vector<FieldInput> then(std::vector<FieldInput> a, const std::vector<FieldInput>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Called before each piece of input reaches the dialog: what the dialog shows by then.
std::function<void()>& watcher() {
  static std::function<void()> watch;
  return watch;
}
void watched_pump(bool wait) {
  if (watcher() && !stepped_input().empty()) watcher()();
  stepped_pump<kDialog>(wait);
}

double field_number(int field) {
  double v = 0.0;
  int status = 0;
  dialogs::FieldNumberGet(field, v, status);
  return v;
}

class PageSetup : public Hardcopy {
 protected:
  struct Result {
    int paper_w = 0, paper_h = 0, left = 0, top = 0, right = 0, bottom = 0, orientation = 0, copies = 1;
    int answer = 0;
  };
  // The dialog on the Letter printer's record with the given values.
  Result run(int units, int orientation, int margin, std::vector<FieldInput> input,
             std::function<void()> look = nullptr) {
    hardcopy::PageSetupRecord record;
    record.printer = "Recorder";
    record.paper = 1;
    hardcopy::printer_setup().current = &record;
    Result r;
    r.paper_w = 8500;
    r.paper_h = 11000;
    r.left = r.top = r.right = r.bottom = margin;
    r.orientation = orientation;
    platform::testing::respond_to_toolkit_dialog(kDialog, [input, look](const platform::testing::ToolkitDialogSeen&) {
      if (look) look();
      stepped_input().assign(input.begin(), input.end());
      return std::vector<FieldInput>{};
    });
    const auto saved_pump = windows::event_loop_seams().pump;
    windows::event_loop_seams().pump = watched_pump;
    hardcopy::PageSetupDialog(r.paper_w, r.paper_h, r.left, r.top, r.right, r.bottom, r.orientation, r.copies, units,
                              r.answer, "Recorder");
    windows::event_loop_seams().pump = saved_pump;
    watcher() = nullptr;
    EXPECT_TRUE(stepped_input().empty());
    hardcopy::printer_setup().current = nullptr;
    record_ = record;
    return r;
  }
  hardcopy::PageSetupRecord record_;
};

TEST_F(PageSetup, OkReturnsPaperAndMarginsInTheRecordsUnits) {
  // A4 chosen (above Letter in the sorted list), the left margin typed.
  Result r = run(0, 0, 1000, then({press_key(1407, kUp)}, then(retype(1001, "0.5"), {click(1)})));
  EXPECT_EQ(r.answer, 1);
  EXPECT_EQ(r.paper_w, 8267);
  EXPECT_EQ(r.paper_h, 11692);
  EXPECT_EQ(r.left, 500);
  EXPECT_EQ(r.top, 1000);
  EXPECT_EQ(record_.paper, 9);
  EXPECT_EQ(record_.source, -1);  // no bins
  r = run(0, 1, 1000, {press_key(1407, kUp), click(1)});
  EXPECT_EQ(r.paper_w, 11692);
  EXPECT_EQ(r.paper_h, 8267);
  EXPECT_EQ(r.orientation, 1);
  r = run(2, 0, 2000, {press_key(1407, kUp), click(1)});
  EXPECT_EQ(r.paper_w, 21000);
  EXPECT_EQ(r.paper_h, 29700);
}

TEST_F(PageSetup, WhatTheDialogShows) {
  std::string units_label, printer;
  double left = 0.0;
  int size = 0, copies = 0;
  run(0, 0, 750, {click(2)}, [&] {
    services::FixedText<60> t{};
    dialogs::WDialogGetString(1607, t);
    units_label = std::string(t.trimmed());
    dialogs::WDialogGetString(1702, t);
    printer = std::string(t.trimmed());
    left = field_number(1001);
    dialogs::WDialogGetMenu(1407, size);
    dialogs::WDialogGetInteger(1038, copies);
  });
  EXPECT_NE(units_label.find("inch"), std::string::npos) << units_label;
  EXPECT_EQ(printer, "Recorder");
  EXPECT_DOUBLE_EQ(left, 0.75);
  EXPECT_EQ(size, 2);  // Letter, after A4
  EXPECT_EQ(copies, 1);
}

// The preview as the field shows it.
struct Preview {
  platform::Picture picture;
  std::uint32_t at(int x, int y) const {
    return picture.argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)];
  }
  // The first and last pixel of a row (or column) that is not the background.
  std::pair<int, int> sheet_along(bool row, int at_, std::uint32_t background) const {
    const int n = row ? picture.width : picture.height;
    int first = -1, last = -1;
    for (int i = 0; i < n; ++i) {
      if ((row ? at(i, at_) : at(at_, i)) == background) continue;
      if (first < 0) first = i;
      last = i;
    }
    return {first, last};
  }
};

TEST_F(PageSetup, ThePreviewIsDrawnInMemoryAndShownInTheField) {
  // The screen driver itself draws, so that the preview has pixels to look at; the caller
  // draws combined with what is there (exclusive or) with a wide pen.
  graphics::driver_seams().screen = nullptr;
  hardcopy::ScreenPlotModeSet(3);
  graphics::IGrPenWidth(4);
  const int kind = gs().targetKind, number = gs().targetNumber;
  const int system = windows::WScreenInfo(9);
  const std::uint32_t background = 0xff000000u | static_cast<std::uint32_t>(graphics::rgb_red(system)) << 16 |
                                   static_cast<std::uint32_t>(graphics::rgb_green(system)) << 8 |
                                   static_cast<std::uint32_t>(graphics::rgb_blue(system));
  constexpr std::uint32_t kWhite = 0xffffffffu, kBlack = 0xff000000u;
  for (const int orientation : {0, 1}) {
    SCOPED_TRACE(orientation);
    Preview p;
    watcher() = [&p] { p.picture = platform::shown_picture(dialogs::field_window(1701)); };
    run(0, orientation, 1000, {click(2)});  // Letter, margins of 1 inch
    ASSERT_GT(p.picture.width, 20);
    ASSERT_GT(p.picture.height, 20);
    ASSERT_EQ(p.picture.argb.size(), static_cast<std::size_t>(p.picture.width * p.picture.height));
    const int cx = p.picture.width / 2, cy = p.picture.height / 2;
    EXPECT_EQ(p.at(cx, cy), kWhite);
    const auto [left, right] = p.sheet_along(true, cy, background);
    const auto [top, bottom] = p.sheet_along(false, cx, background);
    ASSERT_GE(left, 0);
    ASSERT_GE(top, 0);
    // The sheet in proportion (8.5 by 11), its long side across the field's smaller extent.
    const double across = right - left + 1, down = bottom - top + 1;
    const double side = std::min(p.picture.width, p.picture.height);
    EXPECT_NEAR(orientation == 0 ? across / down : down / across, 8.5 / 11.0, 0.03);
    EXPECT_NEAR(std::max(across, down), side, 1.5);
    // Its border black and one pixel wide, the sheet white inside; the margins dotted an inch
    // in.
    EXPECT_EQ(p.at(left, cy), kBlack);
    EXPECT_EQ(p.at(left + 1, cy), kWhite);
    EXPECT_EQ(p.at(cx, top), kBlack);
    EXPECT_EQ(p.at(cx, top + 1), kWhite);
    const int inch = static_cast<int>((orientation == 0 ? across / 8.5 : across / 11.0) + 0.5);
    int black = 0, white = 0;
    for (int y = top + inch + 2; y < bottom - inch - 2; ++y) {
      for (int x = left + inch - 1; x <= left + inch + 1; ++x) (p.at(x, y) == kBlack ? black : white) += 1;
    }
    EXPECT_GT(black, 2);
    EXPECT_GT(white, black);  // dotted
  }
  // The caller's drawing state is back.
  EXPECT_EQ(gs().plotMode, 3);
  EXPECT_EQ(gs().penWidthScreen, 4);
  EXPECT_EQ(gs().targetKind, kind);
  EXPECT_EQ(gs().targetNumber, number);
}

TEST_F(PageSetup, ThePreviewWithoutABitmapDrawsIntoTheField) {
  hardcopy::ScreenPlotModeSet(2);
  bool drawn = false;
  run(0, 0, 1000, {click(2)}, [&] {
    rec().clear();
    hardcopy::PagePreviewDraw(-1, 0, 8.5, 11.0);
    // The background, the white sheet, its outline as one closed polyline in copy mode and
    // one pixel wide, and the dotted margins: all in field 1701.
    int fills = 0, white = 0, outlines = 0, dotted = 0;
    for (const auto& r : rec().log()) {
      if (r.device != graphics_test::Device::screen) continue;
      if (r.op != 9 && r.op != 32) continue;  // the drawing
      EXPECT_EQ(r.targetKind, 3) << r.op;
      EXPECT_EQ(r.targetNumber, 1701) << r.op;
      if (r.op == 9) ++fills;
      if (r.op == 9 && (r.currentColour.rgb & 0xffffff) == 0xffffff) ++white;
      if (r.op == 32 && r.lineType == 0 && r.p.count == 5 && r.plotMode == 0 && r.penWidthScreen == 1) ++outlines;
      if (r.op == 32 && r.lineType == 1) ++dotted;
    }
    EXPECT_GE(fills, 2);
    EXPECT_EQ(white, 1);
    EXPECT_EQ(outlines, 1);
    EXPECT_GE(dotted, 1);
    drawn = true;
  });
  EXPECT_TRUE(drawn);
  EXPECT_EQ(gs().plotMode, 2);
}

TEST_F(PageSetup, ThePaperListSortedWithoutBlankNames) {
  platform::PrinterInfo printer = hardcopy_test::test_printer("Recorder");
  printer.papers = {{"Letter", 1, 2159, 2794}, {"   ", 5, 1, 1}, {"B5", 9, 1820, 2570},
                    {std::string("Legal\0junk", 10), 5, 2159, 3556}, {"A4", 9, 2100, 2970}};
  platform::testing::set_printers({printer});
  hardcopy::PaperLists lists;
  int selected = 0;
  run(0, 0, 1000, {click(2)}, [&] {
    hardcopy::printer_setup().current->paper = 9;
    lists = hardcopy::PageSetupPaperLists();
    dialogs::WDialogGetMenu(1407, selected);
  });
  EXPECT_EQ(lists.paper_names, (std::vector<std::string>{"A4", "B5", "Legal", "Letter"}));
  EXPECT_EQ(lists.paper_numbers, (std::vector<int>{9, 9, 5, 1}));
  EXPECT_EQ(lists.paper_positions, (std::vector<int>{4, 2, 3, 0}));
  EXPECT_EQ(selected, 2);  // the later of the two papers numbered 9
  EXPECT_TRUE(lists.bin_names.empty());
}

TEST_F(PageSetup, ScaleThroughTheDialog) {
  // Letter, margins of 1 inch, no minimum margins: the height limits, 9 of 11 inches.
  int shown = 0;
  std::vector<FieldInput> in = then({click(1801)}, retype(1005, "51"));
  in.push_back(platform::testing::spin_arrow(1005, -1));  // down to 50
  in.push_back(click(1));
  const std::size_t after_the_click = in.size() - 1;  // Scale ticked
  watcher() = [&] {
    if (stepped_input().size() == after_the_click) dialogs::WDialogGetInteger(1005, shown);
  };
  const Result r = run(0, 0, 1000, in);
  EXPECT_EQ(shown, 82);
  ASSERT_EQ(r.answer, 1);
  // Half of it about the same centre: 5.5 down, 6.5 / 9 of it across.
  EXPECT_EQ(r.top, 2750);
  EXPECT_EQ(r.bottom, 2750);
  EXPECT_EQ(r.left, 2264);  // 4.25 - 1.98611, to the nearest thousandth
  EXPECT_EQ(r.right, 2264);
}

// Scale ticked on Letter with margins of 1 inch shows 82 %, which rounds the sheet's 9 of 11
// inches; margins made again from 82 % would be 0.99 inch. What the percentage field does to the
// margins OK returns: a focus move through it leaves them, a new value typed (then Tab or OK) or
// stepped puts them about the same centre.
TEST_F(PageSetup, OnlyANewPercentageMovesTheMargins) {
  constexpr int kTab = 9;
  struct Case {
    const char* sequence;
    std::vector<FieldInput> input;
    int left, top;  // right and bottom alike
  };
  const Case cases[] = {
      {"Tab through", {press_key(1005, kTab)}, 1000, 1000},
      {"50 then Tab", then(retype(1005, "50"), {press_key(1005, kTab)}), 2264, 2750},
      {"50 then OK", retype(1005, "50"), 2264, 2750},
      {"the down arrow", {platform::testing::spin_arrow(1005, -1)}, 1033, 1045},  // 1.0325, 1.045
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    std::vector<FieldInput> in = then({click(1801)}, c.input);
    in.push_back(click(1));
    // The dialog comes up active, as a desktop shows it: a field taking the focus is reported.
    const Result r = run(0, 0, 1000, in, [] {
      platform::activate_dialog(dialogs::dialog_window_by_id(kDialog));
      for (int i = 0; i < 5; ++i) platform::pump(false);
    });
    ASSERT_EQ(r.answer, 1);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.right, c.left);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.bottom, c.top);
  }
}

TEST_F(PageSetup, TurningAndCentringTheMargins) {
  // Left 1, top 2, right 3, bottom 4 inches; to landscape each takes the one before it.
  std::vector<FieldInput> in = retype(1001, "1");
  in = then(in, retype(1003, "2"));
  in = then(in, retype(1002, "3"));
  in = then(in, retype(1004, "4"));
  in.push_back(click(1202));
  in.push_back(click(1));
  Result r = run(0, 0, 0, in);
  EXPECT_EQ(r.answer, 1);
  EXPECT_EQ(r.orientation, 1);
  EXPECT_EQ(r.left, 4000);
  EXPECT_EQ(r.top, 1000);
  EXPECT_EQ(r.right, 2000);
  EXPECT_EQ(r.bottom, 3000);
  in = then(retype(1001, "1"), retype(1002, "2"));
  in.push_back(click(1505));
  in.push_back(click(1));
  r = run(0, 0, 500, in);
  EXPECT_EQ(r.left, 1500);
  EXPECT_EQ(r.right, 1500);
}

TEST_F(PageSetup, OverlappingMarginsKeepTheDialogOpen) {
  // Letter is 8.5 inches across: 4.25 + 4.25 fits, 4.25 + 4.26 does not.
  platform::testing::answer_message_box(1);
  std::vector<FieldInput> in = then(retype(1001, "4.25"), retype(1002, "4.26"));
  in.push_back(click(1));
  in = then(in, retype(1002, "4.25"));
  in.push_back(click(1));
  const Result r = run(0, 0, 0, in);
  EXPECT_EQ(r.answer, 1);
  EXPECT_EQ(r.left + r.right, 8500);
  ASSERT_EQ(platform::testing::message_boxes_seen().size(), 1u);
  EXPECT_EQ(platform::testing::message_boxes_seen()[0].text, "The margins overlap. Enter a different margin size.");
  EXPECT_EQ(platform::testing::message_boxes_seen()[0].title, "Page Setup");
}

TEST_F(PageSetup, AnotherPrinterThroughThePrintDialog) {
  platform::testing::set_printers({hardcopy_test::test_printer("Recorder"), hardcopy_test::test_printer("Mono", true, 2)});
  platform::testing::respond_to_print_setup([](const platform::PrintSetup& shown) {
    EXPECT_EQ(shown.printer, "Recorder");
    EXPECT_TRUE(shown.landscape);
    platform::testing::PrintSetupAnswer a;
    a.printer = "Mono";
    a.copies = 3;
    return a;
  });
  std::vector<FieldInput> in = retype(1001, "1");
  in.push_back(click(1504));
  in.push_back(click(1));
  const Result r = run(0, 1, 500, in);
  EXPECT_EQ(r.answer, 1);
  EXPECT_EQ(r.copies, 3);
  EXPECT_EQ(r.orientation, 1);
  EXPECT_EQ(r.left, 1000);  // kept: the orientation did not change
  EXPECT_EQ(record_.printer, "Mono");
  // Cancelled: nothing changes.
  platform::testing::respond_to_print_setup([](const platform::PrintSetup&) {
    platform::testing::PrintSetupAnswer a;
    a.cancel = true;
    return a;
  });
  const Result c = run(0, 0, 500, {click(1504), click(1)});
  EXPECT_EQ(c.copies, 1);
  EXPECT_EQ(record_.printer, "Recorder");
}

TEST_F(PageSetup, ScaleStateAndItsUndefinedCases) {
  // Margins of 1 inch, minimum margins of 0.25 on Letter: upright the height limits (5.25 is
  // not above 9 x 4 / 6.5), turned the width. At 50 % the printable area keeps its shape about
  // its centre: half of its limiting extent, ratio x that across.
  const double m[4] = {1.0, 1.0, 1.0, 1.0};
  const double mins[4] = {0.25, 0.25, 0.25, 0.25};
  struct Case {
    double width, height;
    int mode;
    double half, ratio;
    double at_half[4];  // left, top, right, bottom at 50 %
  };
  const double across = 4.25 - 0.5 * 5.25 * 6.5 / 9.0;  // 2.354...
  const Case cases[] = {
      {8.5, 11.0, 1, 5.25, 6.5 / 9.0, {across, 2.875, across, 2.875}},
      {11.0, 8.5, 0, 5.25, 6.5 / 9.0, {2.875, across, 2.875, across}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const hardcopy::PageScale s = hardcopy::page_scale_of(c.width, c.height, m, mins);
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_DOUBLE_EQ(s.half, c.half);
    EXPECT_DOUBLE_EQ(s.ratio, c.ratio);
    ASSERT_TRUE(s.percent.has_value());
    EXPECT_EQ(*s.percent, 86);  // 100 x 9 / (2 x 5.25), rounded
    double out[4] = {};
    hardcopy::margins_from_scale(s, 50, c.width, c.height, mins, out);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(out[i], c.at_half[i], 1e-12) << i;
    // Never below the minimum: at 100 % the limiting side reaches it, beyond it both do.
    hardcopy::margins_from_scale(s, 100, c.width, c.height, mins, out);
    EXPECT_DOUBLE_EQ(out[c.mode == 1 ? 1 : 0], 0.25);
    hardcopy::margins_from_scale(s, 200, c.width, c.height, mins, out);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(out[i], 0.25) << i;
  }
  // No printable width, or a centre on a minimum margin: no percentage, no scaling.
  const double none[4] = {4.25, 1.0, 4.25, 1.0};
  const hardcopy::PageScale z = hardcopy::page_scale_of(8.5, 11.0, none, mins);
  EXPECT_FALSE(z.percent.has_value());
  EXPECT_EQ(z.mode, -1);
  const double edge[4] = {0.0, 1.0, 0.5, 1.0};
  const double at_edge[4] = {8.0, 0.0, 0.0, 0.0};
  EXPECT_FALSE(hardcopy::page_scale_of(8.5, 11.0, edge, at_edge).percent.has_value());
  double kept[4] = {1, 2, 3, 4};
  hardcopy::margins_from_scale(z, 50, 8.5, 11.0, mins, kept);
  EXPECT_EQ(kept[0], 1);
  EXPECT_EQ(kept[3], 4);
}

TEST_F(PageSetup, PrinterPageSetupCommitsOnlyOnOk) {
  hardcopy::IGrHardcopyDevice(1, 10);
  int l = 416, t = 416, r = 416, b = 416, pw = 0, ph = 0, o = 1, copies = 1, colours = 256, answer = 0;
  // A paper picked, then Cancel: nothing of it stays.
  platform::testing::answer_toolkit_dialog(kDialog, {press_key(1407, kUp), click(2)});
  hardcopy::PrinterPageSetup(l, t, r, b, pw, ph, o, copies, 1, colours, answer);
  EXPECT_EQ(answer, 2);
  EXPECT_EQ(hardcopy::printer_setup().initialised, 0);
  EXPECT_EQ(hardcopy::printer_selection().setup_valid, 0);
  // The landscape paper handed to the dialog has x >= y; OK commits.
  int shown_w = 0;
  platform::testing::respond_to_toolkit_dialog(kDialog, [&](const platform::testing::ToolkitDialogSeen&) {
    shown_w = 1;
    return std::vector<FieldInput>{click(1)};
  });
  hardcopy::PrinterPageSetup(l, t, r, b, pw, ph, o, copies, 1, colours, answer);
  EXPECT_EQ(shown_w, 1);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(pw, 11000);
  EXPECT_EQ(ph, 8500);
  EXPECT_EQ(l, 416);
  EXPECT_EQ(hardcopy::printer_selection().setup_valid, 1);
  hardcopy::PrinterPage page;
  hardcopy::PrinterPageQuery(0, page);
  EXPECT_EQ(page.width, 612);
  EXPECT_EQ(page.height, 792);
  hardcopy::PrinterPageQuery(1, page);  // the default printer again
  EXPECT_EQ(hardcopy::printer_selection().setup_valid, 0);
}

// The paper source, two-sided printing, colour and collation chosen under Page Setup >
// Printer... reach the printer's document: the desktop's printer given them reports them back.
// The print dialog is shown what was chosen before; a cancelled set-up keeps nothing of it.
TEST_F(PageSetup, ThePrintersChoicesReachTheJob) {
  platform::PrinterFields chosen;
  chosen.source = 4;  // manual feed
  chosen.duplex = 2;  // along the long edge
  chosen.colour = 1;  // greyscale
  chosen.collate = 1;
  chosen.scale = 90;  // no setting of the desktop's: carried along unchanged
  const auto choose = [&](const platform::PrintSetup& shown) {
    EXPECT_EQ(shown.fields, platform::PrinterFields{});
    platform::testing::PrintSetupAnswer a;
    a.fields = chosen;
    a.paper = 9;  // A4 for Letter
    return a;
  };
  hardcopy::IGrHardcopyDevice(1, 10);
  int l = 416, t = 416, r = 416, b = 416, pw = 0, ph = 0, o = 0, copies = 2, colours = 256, answer = 0;
  // The set-up with the input given a piece at a time, the print dialog opening in between.
  const auto set_up = [&](const std::vector<FieldInput>& input) {
    platform::testing::respond_to_toolkit_dialog(kDialog, [input](const platform::testing::ToolkitDialogSeen&) {
      stepped_input().assign(input.begin(), input.end());
      return std::vector<FieldInput>{};
    });
    const auto saved_pump = windows::event_loop_seams().pump;
    windows::event_loop_seams().pump = watched_pump;
    hardcopy::PrinterPageSetup(l, t, r, b, pw, ph, o, copies, 1, colours, answer);
    windows::event_loop_seams().pump = saved_pump;
    EXPECT_TRUE(stepped_input().empty());
  };
  // Chosen, then the set-up cancelled: the job has none of it.
  platform::testing::respond_to_print_setup(choose);
  set_up({click(1504), click(2)});
  EXPECT_EQ(answer, 2);
  platform::PrintJobSpec spec;
  ASSERT_TRUE(hardcopy::PrinterDcCreate(0, 2, spec));
  EXPECT_EQ(spec.fields, platform::PrinterFields{});
  // Chosen and OK.
  platform::testing::respond_to_print_setup(choose);
  set_up({click(1504), click(1)});
  ASSERT_EQ(answer, 1);
  EXPECT_EQ(hardcopy::printer_selection().fields, chosen);
  ASSERT_TRUE(hardcopy::PrinterDcCreate(0, 2, spec));
  EXPECT_EQ(spec.fields, chosen);
  EXPECT_EQ(spec.paper, 9);
  log().clear();
  hardcopy::IGrHardcopySet(38, 2);
  hardcopy::IGrHardcopy();
  hardcopy::IGrHardcopy("S");
  ASSERT_GE(log().size(), 2u);
  EXPECT_EQ(log()[0], "begin Recorder 1 2 9 file= title=Halvenstrom graphic");
  // The job's, and what a PDF-writing printer of the desktop holds once given the job as a
  // queue is: the choices but two-sided printing, 600 dpi, the full page, two copies, A4
  // landscape and the title.
  EXPECT_EQ(log()[1], "settings 4 2 1 1 held 4 1 1 1 600 1 2 1 9 title=Halvenstrom graphic");
  // A PDF job carries the paper: an A4 page.
  spec.output_file = (std::filesystem::temp_directory_path() / ("choices-" + std::to_string(::getpid()) + ".pdf")).string();
  int error = -1;
  const platform::PrintJob job = platform::print_begin(spec, error);
  ASSERT_NE(job, platform::PrintJob::none) << error;
  ASSERT_TRUE(platform::print_end(job));
  std::ifstream in(spec.output_file, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(spec.output_file);
  EXPECT_NE(pdf.find("/MediaBox [0 0 595"), std::string::npos);
  // The print dialog opened again shows them.
  platform::testing::respond_to_print_setup([&](const platform::PrintSetup& shown) {
    EXPECT_EQ(shown.fields, chosen);
    return platform::testing::PrintSetupAnswer{};
  });
  set_up({click(1504), click(1)});
  EXPECT_EQ(hardcopy::printer_selection().fields, chosen);
}

TEST_F(PageSetup, PlatformDialogWithoutTheTemplate) {
  hardcopy::page_setup_template_hidden() = true;
  hardcopy::PageSetupRecord record;
  record.printer = "Recorder";
  record.paper = 1;
  record.unit_flag = 8;
  record.left = 2540;
  record.top = 410;
  record.right = 410;
  platform::testing::respond_to_page_setup([](const platform::PageSetup& shown) {
    platform::testing::PageSetupAnswer a;
    EXPECT_EQ(shown.left, 1000);  // thousandths of an inch
    a.values = shown;
    a.values.paper = 9;
    a.values.landscape = true;
    a.values.right = 500;
    return a;
  });
  EXPECT_TRUE(hardcopy::PageSetupRun(record));
  EXPECT_EQ(record.paper, 9);
  EXPECT_EQ(record.orientation, 1);
  EXPECT_EQ(record.paper_x, 29700);
  EXPECT_EQ(record.left, 2540);
  // A margin given back as shown (4.10 mm as 161 thousandths) keeps its value; a changed one
  // is converted.
  EXPECT_EQ(record.top, 410);
  EXPECT_EQ(record.right, 1270);
  platform::testing::respond_to_page_setup([](const platform::PageSetup&) {
    platform::testing::PageSetupAnswer a;
    a.cancel = true;
    return a;
  });
  EXPECT_FALSE(hardcopy::PageSetupRun(record));
  hardcopy::page_setup_template_hidden() = false;
}

TEST_F(PageSetup, OptionsDialogAnswersTwoWhenItShowsNothing) {
  struct Case {
    int device;
    int printer_available;
    int error;
  };
  for (const Case c : {Case{0, 1, 46}, Case{10, 0, 63}, Case{5, 1, 0}, Case{7, 1, 0}}) {
    SCOPED_TRACE(c.device);
    graphics_test::reported_errors().clear();
    hs().selected_device = c.device;
    hardcopy::image_print().printer_available = c.printer_available;
    windows::ModalAnswer() = 1;  // an earlier OK
    hardcopy::WHardcopyOptions();
    EXPECT_EQ(windows::ModalAnswer(), 2);
    if (c.error != 0) {
      ASSERT_EQ(errors().size(), 1u);
      EXPECT_EQ(errors()[0].number, c.error);
      EXPECT_EQ(errors()[0].routine, "WHardcopyOptions");
    }
  }
}

TEST_F(PageSetup, OptionsDialogReportsARefusedFreeze) {
  graphics_test::reported_errors().clear();
  hs().selected_device = 5;  // a device that shows nothing: the freeze's report is the only one
  windows::modal_hooks().freeze_status = [] { return 13; };
  hardcopy::WHardcopyOptions();
  windows::modal_hooks().freeze_status = nullptr;
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_EQ(errors()[0].number, 13);
  EXPECT_EQ(errors()[0].routine, "WHardcopyOptions");
  EXPECT_EQ(windows::ModalAnswer(), 2);
}

TEST_F(PageSetup, OptionsDialogOnThePrinter) {
  hardcopy::IGrHardcopyDevice(1, 10);
  hardcopy::image_print().printer_available = 1;
  for (const int n : {34, 35, 36, 37}) hardcopy::IGrHardcopySet(n, 30);
  double shown = 0.0;
  platform::testing::respond_to_toolkit_dialog(kDialog, [&](const platform::testing::ToolkitDialogSeen&) {
    shown = field_number(1001);
    return std::vector<FieldInput>{click(1)};
  });
  hardcopy::WHardcopyOptions(1);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_NEAR(shown, 0.416, 1e-6);  // 30 points as 416 thousandths
  EXPECT_EQ(opt()[34], 30);         // 416 back to 30 points
  EXPECT_EQ(opt()[1], 792 - 60);
  EXPECT_EQ(hs().page_width, 612);
  platform::testing::answer_toolkit_dialog(kDialog, {click(2)});
  hardcopy::WHardcopyOptions(1);
  EXPECT_EQ(windows::ModalAnswer(), 2);
}

}  // namespace
