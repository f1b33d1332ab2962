// Page set-up: the Page Setup dialog through its fields, the platform's dialogs in its place,
// the scale state, and the options dialog's answers.

#include <string>

#include "dialogs/buttons.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "hardcopy/page_setup.h"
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
    windows::event_loop_seams().pump = stepped_pump<kDialog>;
    hardcopy::PageSetupDialog(r.paper_w, r.paper_h, r.left, r.top, r.right, r.bottom, r.orientation, r.copies, units,
                              r.answer, "Recorder");
    windows::event_loop_seams().pump = saved_pump;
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

TEST_F(PageSetup, ThePreviewShowsTheSheet) {
  const int kind = gs().targetKind, number = gs().targetNumber;
  rec().clear();
  run(0, 0, 1000, {click(2)});
  // Drawn into field 1701: the background, the white sheet, and the dotted margins.
  int fills = 0, white = 0, dotted = 0;
  for (const auto& r : rec().log()) {
    if (r.device != graphics_test::Device::screen || r.targetKind != 3 || r.targetNumber != 1701) continue;
    if (r.op == 9) ++fills;
    if (r.op == 9 && (r.currentColour.rgb & 0xffffff) == 0xffffff) ++white;
    if (r.op == 32 && r.lineType == 1) ++dotted;
  }
  EXPECT_GE(fills, 2);
  EXPECT_GE(white, 1);
  EXPECT_GE(dotted, 1);
  EXPECT_EQ(gs().targetKind, kind);
  EXPECT_EQ(gs().targetNumber, number);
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
  // Letter portrait, margins of 1 inch, minimum margins of 0.25: the width limits.
  const double m[4] = {1.0, 1.0, 1.0, 1.0};
  const double mins[4] = {0.25, 0.25, 0.25, 0.25};
  const hardcopy::PageScale s = hardcopy::page_scale_of(8.5, 11.0, m, mins);
  EXPECT_EQ(s.mode, 1);  // the height limits: 5.25 is not above 9 x 4 / 6.5
  ASSERT_TRUE(s.percent.has_value());
  EXPECT_EQ(*s.percent, 86);  // 100 x 9 / (2 x 5.25), rounded
  double out[4] = {};
  hardcopy::margins_from_scale(s, 50, 8.5, 11.0, mins, out);
  EXPECT_DOUBLE_EQ(out[0], out[2]);
  EXPECT_DOUBLE_EQ(out[1], out[3]);
  hardcopy::margins_from_scale(s, 100, 8.5, 11.0, mins, out);
  EXPECT_DOUBLE_EQ(out[1], 0.25);  // never below the minimum
  hardcopy::margins_from_scale(s, 200, 8.5, 11.0, mins, out);
  EXPECT_DOUBLE_EQ(out[0], 0.25);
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

TEST_F(PageSetup, PlatformDialogWithoutTheTemplate) {
  hardcopy::page_setup_template_hidden() = true;
  hardcopy::PageSetupRecord record;
  record.printer = "Recorder";
  record.paper = 1;
  record.unit_flag = 8;
  record.left = 2540;
  platform::testing::respond_to_page_setup([](const platform::PageSetup& shown) {
    platform::testing::PageSetupAnswer a;
    EXPECT_EQ(shown.left, 1000);  // thousandths of an inch
    a.values = shown;
    a.values.paper = 9;
    a.values.landscape = true;
    return a;
  });
  EXPECT_TRUE(hardcopy::PageSetupRun(record));
  EXPECT_EQ(record.paper, 9);
  EXPECT_EQ(record.orientation, 1);
  EXPECT_EQ(record.paper_x, 29700);
  EXPECT_EQ(record.left, 2540);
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
  for (const Case c : {Case{0, 1, 46}, Case{10, 0, 63}, Case{3, 1, 0}}) {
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
