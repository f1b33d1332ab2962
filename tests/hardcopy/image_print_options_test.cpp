// The image-print options: the setter's rules, the set-up front end by device (the EPS
// options, no set-up answering Cancel) and the image-dump option dialogs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "hardcopy/eps_dialog.h"
#include "dialogs/lists.h"
#include "dialogs/text_fields.h"
#include "hardcopy/image_print.h"
#include "hardcopy_fixture.h"
#include "platform/testing_toolkit_dialogs.h"
#include "windows/message_boxes.h"

namespace {

using platform::testing::click;
using platform::testing::FieldInput;
using platform::testing::type_into;

// Reads a field of the dialog that is open at the moment, so call it from inside a responder. The
// text goes through a 260-character buffer and comes back without blanks at either end, so that a
// padded number compares as plain digits.
std::string field_text(int field) {
  services::FixedText<260> text = services::FixedText<260>::blank();
  dialogs::WDialogGetString(field, text.ref());
  std::string_view t = text.trimmed();
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  // The view may point into the local buffer, so the result has to be a copy.
  return std::string(t);
}

// Responders outlive a single test, so they are cleared on both sides of it: a scripted answer
// left over from one test would otherwise drive the dialogs of the next.
class ImagePrintOptions : public hardcopy_test::Hardcopy {
 protected:
  void SetUp() override {
    Hardcopy::SetUp();
    platform::testing::reset_toolkit_dialog_responders();
  }
  void TearDown() override {
    platform::testing::reset_toolkit_dialog_responders();
    Hardcopy::TearDown();
  }
  // A reference to the shared state, not a copy: what a test writes here is what the calls under
  // test read, and their results show up in it.
  static hardcopy::ImagePrintSettingsState& ip() { return hardcopy::image_print(); }
};

TEST_F(ImagePrintOptions, SetterRules) {
  auto& o = ip().options;
  o[1] = 500;
  o[2] = 700;
  // The orientation is passed as 2 or 3 but stored as 0 or 1. The extents in options 1 and 2
  // follow it: 3 turns 500 x 700 into 700 x 500, and 2 turns it back.
  hardcopy::ImagePrintOptionSet(5, 3);
  EXPECT_EQ(o[5], 1);
  EXPECT_EQ(o[1], 700);
  EXPECT_EQ(o[2], 500);
  hardcopy::ImagePrintOptionSet(5, 2);
  EXPECT_EQ(o[5], 0);
  EXPECT_EQ(o[1], 500);
  EXPECT_EQ(o[2], 700);
  // A count of 0 is raised to 1 rather than stored.
  hardcopy::ImagePrintOptionSet(38, 0);
  EXPECT_EQ(o[38], 1);
  // Option 8 writes through to option 38, so the 4 is looked for there.
  hardcopy::ImagePrintOptionSet(8, 4);
  EXPECT_EQ(o[38], 4);

  // Values outside a rule leave the option.
  struct Ignored {
    int n, value;
  };
  // Set directly, past the setter, so that each starting value is known and a value that slips
  // through shows as a change.
  o[6] = 1;
  o[7] = 1;
  o[13] = 0;
  o[42] = 2;
  o[43] = 2;
  o[5] = 1;
  // The pair {99, 1} has no check of its own; it only must not disturb the six options read below.
  for (const Ignored c : {Ignored{6, 3}, Ignored{6, -1}, Ignored{7, 4}, Ignored{13, 99}, Ignored{42, 1},
                          Ignored{43, 3}, Ignored{5, 4}, Ignored{99, 1}}) {
    hardcopy::ImagePrintOptionSet(c.n, c.value);
  }
  EXPECT_EQ(o[6], 1);
  EXPECT_EQ(o[7], 1);
  EXPECT_EQ(o[13], 0);
  EXPECT_EQ(o[42], 2);
  EXPECT_EQ(o[43], 2);
  EXPECT_EQ(o[5], 1);
}

TEST_F(ImagePrintOptions, EpsFlagGivesTheOutputNameItsExtension) {
  struct Case {
    const char* before;
    int eps;
    const char* after;
  };
  ip().device = 2;
  // An existing extension is swapped and a missing one appended. In "/a.b/dump" the dot belongs to
  // the folder, so the name gains ".eps" and the folder stays whole.
  for (const Case c : {Case{"halvdump.ps", 1, "halvdump.eps"}, Case{"halvdump.eps", 0, "halvdump.ps"},
                       Case{"/tmp/dump", 1, "/tmp/dump.eps"}, Case{"/a.b/dump", 1, "/a.b/dump.eps"}}) {
    ip().dump_file.assign(c.before);
    hardcopy::ImagePrintOptionSet(22, c.eps);
    EXPECT_EQ(ip().dump_file.trimmed(), c.after) << c.before;
    EXPECT_EQ(ip().options[22], c.eps);
  }
  ip().device = 10;  // only the PostScript device's name changes
  ip().dump_file.assign("halvdump.ps");
  hardcopy::ImagePrintOptionSet(22, 1);
  EXPECT_EQ(ip().dump_file.trimmed(), "halvdump.ps");
}

// An earlier OK must not make the caller print: every path that shows no dialog answers 2.
TEST_F(ImagePrintOptions, NoDialogAnswersCancel) {
  struct Case {
    int device, eps, available;
    int error;
  };
  // Device 10 without a printer reports error 63; devices 7 and 5 have one available and return
  // without any error.
  for (const Case c : {Case{10, 0, 0, 63}, Case{7, 0, 1, 0}, Case{5, 0, 1, 0}}) {
    // Cleared for each case, because the check below counts the errors of one call only.
    graphics_test::reported_errors().clear();
    ip().device = c.device;
    ip().options[22] = c.eps;
    ip().printer_available = c.available;
    ip().dump_file.assign("kept.ps");
    // Starts as OK, so the 2 expected below can only have been set by the call.
    windows::ModalAnswer() = 1;
    hardcopy::WPrintImageOptions();
    EXPECT_EQ(windows::ModalAnswer(), 2) << c.device;
    EXPECT_EQ(ip().dump_file.trimmed(), "kept.ps");
    if (c.error != 0) {
      ASSERT_EQ(errors().size(), 1U) << c.device;
      EXPECT_EQ(errors()[0].number, c.error);
      EXPECT_EQ(errors()[0].routine, "WPrintImageOptions");
    } else {
      EXPECT_TRUE(errors().empty()) << c.device;
    }
  }
  EXPECT_TRUE(platform::testing::toolkit_dialogs_seen().empty());
}

TEST_F(ImagePrintOptions, EpsOptionsOpenWithTheImagePrintValuesAndOkStoresThemBack) {
  ip().device = 2;
  ip().options[22] = 1;
  ip().options[1] = 400;
  ip().options[2] = 300;
  ip().options[5] = 1;
  ip().dump_file.assign("halvdump.eps");
  std::string file, width, height;
  // Runs while the dialog is open, the only time its fields can be read. The texts are kept in
  // locals and checked after the call; button 2 is Cancel.
  platform::testing::respond_to_toolkit_dialog(hardcopy::kEpsOptionsDialog, [&](const platform::testing::ToolkitDialogSeen&) {
    file = field_text(1405);
    width = field_text(1001);
    height = field_text(1002);
    return std::vector<FieldInput>{click(2)};
  });
  windows::ModalAnswer() = 1;
  hardcopy::WPrintImageOptions(0, std::nullopt, "Picture");
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(file, "halvdump.eps");
  // Only the leading digits are compared, so the number's formatting after them does not matter.
  EXPECT_EQ(width.substr(0, 3), "400");
  EXPECT_EQ(height.substr(0, 3), "300");
  EXPECT_EQ(ip().dump_file.trimmed(), "halvdump.eps");

  // OK with a name typed into the empty field and the other orientation: stored back.
  ip().dump_file = services::FixedText<260>::blank();
  platform::testing::respond_to_toolkit_dialog(hardcopy::kEpsOptionsDialog, [](const platform::testing::ToolkitDialogSeen&) {
    return std::vector<FieldInput>{type_into(1405, "picture.eps"), click(1201), click(1)};
  });
  hardcopy::WPrintImageOptions(0);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(ip().dump_file.trimmed(), "picture.eps");
  EXPECT_EQ(ip().options[5], 0);
  // The sum is 400 + 300 whichever way round the two extents end up, so this checks that none is
  // lost, not which is which.
  EXPECT_EQ(ip().options[1] + ip().options[2], 700);

  // A caller's name is shown and replaced, the output name left.
  services::FixedText<260> given = services::FixedText<260>::blank();
  platform::testing::respond_to_toolkit_dialog(hardcopy::kEpsOptionsDialog, [](const platform::testing::ToolkitDialogSeen&) {
    return std::vector<FieldInput>{type_into(1405, "given.eps"), click(1)};
  });
  // Relies on the step before: "picture.eps" is still the output name, which shows that the typed
  // name went to the caller's buffer alone.
  hardcopy::WPrintImageOptions(0, given.ref());
  EXPECT_EQ(given.trimmed(), "given.eps");
  EXPECT_EQ(ip().dump_file.trimmed(), "picture.eps");
  EXPECT_TRUE(hardcopy::settings().once_name.is_blank());
}

// The printer's set-up with the image-print defaults, in inches: 72-point margins show as
// 1000 thousandths; Cancel keeps them, OK takes margins and paper back into the image-print
// values.
TEST_F(ImagePrintOptions, PrinterSetUpOnTheImagePrintValues) {
  // The defaults supply both the device and the 72-point margins; the two assertions below stop
  // the test early if that changes.
  hardcopy::ImagePrintDefaults(10);
  ip().printer_available = 1;
  ASSERT_EQ(ip().device, 10);
  ASSERT_EQ(ip().options[34], 72);
  double shown = 0.0;
  platform::testing::respond_to_toolkit_dialog(32010, [&](const platform::testing::ToolkitDialogSeen&) {
    int status = 0;
    dialogs::FieldNumberGet(1001, shown, status);
    return std::vector<FieldInput>{click(2)};
  });
  windows::ModalAnswer() = 1;
  hardcopy::WPrintImageOptions(1);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_NEAR(shown, 1.0, 1e-6);
  EXPECT_EQ(ip().options[34], 72);

  // Zeroed so that the 612 below must come from the dialog's OK.
  ip().page_width = 0;
  platform::testing::answer_toolkit_dialog(32010, {click(1)});
  hardcopy::WPrintImageOptions(1);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  // The margins went to inches and back, 72 to 1.0 to 72, and must return exactly.
  for (int n : {34, 35, 36, 37}) EXPECT_EQ(ip().options[n], 72) << n;
  EXPECT_EQ(ip().page_width, 612);  // the test printer's Letter
  EXPECT_EQ(ip().page_height, 792);
  // 792 less a 72-point margin on either side is 648.
  EXPECT_EQ(ip().options[1], 792 - 144);  // landscape: the plot width from the margins
}

TEST_F(ImagePrintOptions, ImageDumpDialogsShowAndStoreTheirOptions) {
  hardcopy::HardcopySettingsState& s = hardcopy::settings();
  // The resolutions are counted from 1, so option 13 at 2 means the second entry, 300.
  s.raster_resolution_count = 2;
  s.raster_resolutions[1] = 150;
  s.raster_resolutions[2] = 300;
  s.raster_language = 7;
  auto& o = ip().options;
  o[13] = 2;
  o[19] = 3;
  o[7] = 1;
  o[6] = 0;
  std::string density;
  int reset = 0;
  platform::testing::respond_to_toolkit_dialog(32031, [&](const platform::testing::ToolkitDialogSeen& d) {
    EXPECT_EQ(d.title, "HP PCL (colour DeskJet/LaserJet) image dump");
    int item = 0;
    dialogs::WDialogGetMenu(1013, item);
    std::string text;
    int status = 0;
    dialogs::MenuFieldItemText(1013, item, 0, text, status);
    density = text;
    dialogs::WDialogGetMenu(1019, reset);
    return std::vector<FieldInput>{click(1)};
  });
  windows::ModalAnswer() = 2;
  hardcopy::ImageDumpOptionsDialog(32031);
  EXPECT_EQ(windows::ModalAnswer(), 1);
  EXPECT_EQ(density, " 300");
  // Menu items count from 1 and the option from 0, so a stored 3 shows as item 4.
  EXPECT_EQ(reset, 4);  // "Start+end"
  EXPECT_EQ(o[13], 2);
  EXPECT_EQ(o[19], 3);

  // "Auto", the first item, stores 0; the Epson dialog's form feed is a check box.
  s.raster_language = 3;
  // Starts ticked, so the click on 1019 clears it and OK stores 0.
  o[19] = 1;
  platform::testing::respond_to_toolkit_dialog(32034, [](const platform::testing::ToolkitDialogSeen&) {
    dialogs::WDialogPutOption(1013, 1);
    return std::vector<FieldInput>{click(1019), click(1)};
  });
  hardcopy::ImageDumpOptionsDialog(32034);
  EXPECT_EQ(o[13], 0);
  EXPECT_EQ(o[19], 0);
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId == 32034, false);

  // Cancel keeps everything.
  o[13] = 1;
  platform::testing::respond_to_toolkit_dialog(32033, [](const platform::testing::ToolkitDialogSeen&) {
    dialogs::WDialogPutOption(1013, 1);
    // Both fields are changed before Cancel, so a dialog that stored them anyway would be caught.
    return std::vector<FieldInput>{click(1020), click(2)};
  });
  windows::ModalAnswer() = 1;
  hardcopy::ImageDumpOptionsDialog(32033);
  EXPECT_EQ(windows::ModalAnswer(), 2);
  EXPECT_EQ(o[13], 1);
  // Never set in this test: the check relies on the option starting at 0.
  EXPECT_EQ(o[20], 0);
}

}  // namespace
