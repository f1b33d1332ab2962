// The EPS image print options dialog from end to end: the settings shown in the unit asked
// for, the orientation buttons exchanging the sizes, Browse through the file dialog, what OK
// and Cancel store, the one-time title, and the dialog gone afterwards with the one current
// before made current again.

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "hardcopy/eps_dialog.h"
#include "hardcopy/grid_print.h"
#include "dialogs/text_fields.h"
#include "shown_fixture.h"
#include "stepped_input.h"
#include "hardcopy/settings.h"
#include "windows/resources.h"

namespace {

using platform::testing::click;
using platform::testing::FieldInput;
using platform::testing::press_key;
using platform::testing::type_into;
using shown_test::Shown;
using test_support::retype;
using test_support::stepped_input;
using test_support::stepped_pump;
using namespace shown_test::keys;

// A constant expression, because stepped_pump takes the dialog's id as a template argument.
constexpr int kEpsDialog = hardcopy::kEpsOptionsDialog;

// Blanks are dropped at both ends, so the comparisons do not depend on how a field pads its text.
// It reads the current dialog, so it has to be called while the options dialog is up.
std::string field_text(int field) {
  services::FixedText<260> text = services::FixedText<260>::blank();
  dialogs::WDialogGetString(field, text.ref());
  std::string_view t = text.trimmed();
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  // The view points into the local buffer, so the text has to be copied out before returning.
  return std::string(t);
}

// What the dialog shows when it opens.
struct Shown_ {
  std::string title, file, width, height, size_label;
  // The radio group counts from 1 while the settings' orientation counts from 0, so a stored 1
  // shows here as 2.
  int orientation = 0;  // 1 portrait, 2 landscape
};

// Every test starts from a landscape image of 400 by 300 points written to halvdump.ps. The dialog
// gets settings_ and file_name_ by reference, so the tests read what it stored straight from these
// members.
class EpsDialog : public Shown {
 protected:
  void SetUp() override {
    Shown::SetUp();
    windows::resources_clear();
    windows::resources_load_embedded();
    hardcopy::hardcopy_settings_reset();
    settings_ = hardcopy::ImagePrintSettingsState{};
    settings_.width_pt = 400;
    settings_.height_pt = 300;
    settings_.orientation = 1;
    settings_.dump_file.assign("halvdump.ps");
  }
  // The pump hook is shared by the whole program and some tests leave theirs installed, so it is
  // taken out here before anything else is closed.
  void TearDown() override {
    windows::event_loop_seams().pump = nullptr;
    hardcopy::hardcopy_settings_reset();
    Shown::TearDown();
  }

  // Runs the dialog; the responder's input is given once it shows, after noting what it shows.
  int run(int unit, std::vector<FieldInput> input, std::string_view given = {}) {
    // The fields are read inside the responder because the dialog is gone by the time
    // ImagePrintEpsDialog returns. The input is captured by copy, so the responder does not depend
    // on the parameter's lifetime.
    platform::testing::respond_to_toolkit_dialog(kEpsDialog, [this, input](const platform::testing::ToolkitDialogSeen& d) {
      seen_.title = d.title;
      seen_.file = field_text(1405);
      seen_.width = field_text(1001);
      seen_.height = field_text(1002);
      seen_.size_label = field_text(1605);
      dialogs::WDialogGetRadioButton(1201, seen_.orientation);
      return input;
    });
    file_name_.assign(given);
    // The dialog answers 0, 1 or 2, so a result that was never set stays recognisable as -1.
    int result = -1;
    hardcopy::ImagePrintEpsDialog(settings_, -1, unit, 0, result, file_name_.ref());
    return result;
  }

  hardcopy::ImagePrintSettingsState settings_;
  services::FixedText<260> file_name_ = services::FixedText<260>::blank();
  Shown_ seen_;
};

TEST_F(EpsDialog, TheSettingsShowInTheUnitAndOkWithoutChangesStoresThemAgain) {
  dialogs::WDialogLoad(hardcopy::kGridPrintOptionsDialog);  // current before
  EXPECT_EQ(run(1, {click(1)}), 1);
  EXPECT_EQ(seen_.title, "EPS (Encapsulated PostScript)");
  EXPECT_EQ(seen_.file, "halvdump.ps");
  // 400 points are 400 / 72 = 5.5556 inches, shown as 5.56. Read back, 5.56 * 72 = 400.32 rounds
  // to 400, so the two decimals shown lose nothing here; 300 goes through 4.17 and 300.24 in the
  // same way.
  EXPECT_EQ(seen_.width, "5.56");
  EXPECT_EQ(seen_.height, "4.17");
  EXPECT_EQ(seen_.size_label, "Size (inches)");
  EXPECT_EQ(seen_.orientation, 2);
  EXPECT_EQ(settings_.width_pt, 400);
  EXPECT_EQ(settings_.height_pt, 300);
  EXPECT_EQ(settings_.orientation, 1);
  EXPECT_EQ(settings_.dump_file.trimmed(), "halvdump.ps");
  EXPECT_EQ(file_name_.trimmed(), "halvdump.ps");
  EXPECT_FALSE(loaded(kEpsDialog));
  EXPECT_EQ(dialogs::dialog_state().CurrentDialogId, hardcopy::kGridPrintOptionsDialog);
  EXPECT_EQ(last_error(), 0);
}

TEST_F(EpsDialog, EachUnitHasItsLabelAndFactorAndAnUnknownOneIsCentimetres) {
  struct Case {
    int unit;
    const char* label;
    const char* width;
  };
  // The cases share settings_, so each one starts from what the one before stored, and a rounding
  // drift would show. In centimetres 400 points are 14.11, which reads back as 399.97 and is
  // stored as 400.
  for (const Case c : {Case{0, "Size (points)", "400.00"}, Case{2, "Size (cm)", "14.11"},
                       Case{3, "Size (mm)", "141.11"}, Case{7, "Size (cm)", "14.11"}, Case{-1, "Size (cm)", "14.11"}}) {
    SCOPED_TRACE(c.unit);
    EXPECT_EQ(run(c.unit, {click(1)}), 1);
    EXPECT_EQ(seen_.size_label, c.label);
    EXPECT_EQ(seen_.width, c.width);
    EXPECT_EQ(settings_.width_pt, 400);
    EXPECT_EQ(settings_.height_pt, 300);
  }
}

TEST_F(EpsDialog, TheOrientationButtonsPutTheSmallerSizeAcrossForPortrait) {
  struct Case {
    int from, width, height, click;
    int orientation, stored_width, stored_height;
  };
  // Each button is tried with sizes already in its order and with sizes the other way round. The
  // first must stay and the second be exchanged, so a button that always swapped would fail half
  // the cases.
  for (const Case c : {Case{1, 300, 400, 1201, 0, 300, 400}, Case{1, 400, 300, 1201, 0, 300, 400},
                       Case{0, 300, 400, 1202, 1, 400, 300}, Case{0, 400, 300, 1202, 1, 400, 300}}) {
    SCOPED_TRACE(c.width);
    settings_.orientation = c.from;
    settings_.width_pt = c.width;
    settings_.height_pt = c.height;
    // The pump hands these over one at a time, so the orientation click has taken effect before OK
    // is pressed. The responder gets no input of its own in this run.
    stepped_input() = {click(c.click), click(1)};
    windows::event_loop_seams().pump = stepped_pump<kEpsDialog>;
    EXPECT_EQ(run(0, {}), 1);
    EXPECT_TRUE(stepped_input().empty());
    EXPECT_EQ(seen_.orientation, c.from + 1);
    EXPECT_EQ(settings_.orientation, c.orientation);
    EXPECT_EQ(settings_.width_pt, c.stored_width);
    EXPECT_EQ(settings_.height_pt, c.stored_height);
  }
}

// A size emptied and left for the other fields is refused by OK as it is when the focus leaves
// it, and the number typed there then is stored: the first OK never stored the empty field as 0.
// Each input is given once the one before has been handled, so that an OK that went through
// would end the dialog there.
TEST_F(EpsDialog, OkStoresTheEditedValuesRefusesAnEmptiedSizeAndHoldsHugeOnes) {
  std::vector<FieldInput> in = retype(1001, "");
  for (const FieldInput& f : retype(1002, "2.5")) in.push_back(f);
  for (const FieldInput& f : retype(1405, "/plots/ground.eps")) in.push_back(f);
  // This OK meets the emptied width and has to leave the dialog open. Had it closed, the retyped 7
  // would remain in stepped_input and the check for an empty queue would fail.
  in.push_back(click(1));
  for (const FieldInput& f : retype(1001, "7")) in.push_back(f);
  in.push_back(click(1));
  stepped_input().assign(in.begin(), in.end());
  windows::event_loop_seams().pump = stepped_pump<kEpsDialog>;
  EXPECT_EQ(run(1, {}), 1);
  EXPECT_TRUE(stepped_input().empty());
  windows::event_loop_seams().pump = nullptr;
  // 7 inches are 7 * 72 = 504 points and 2.5 inches are 180, so the width comes from the second
  // entry and the height from the edit made before the refused OK.
  EXPECT_EQ(settings_.width_pt, 504);
  EXPECT_EQ(settings_.height_pt, 180);
  EXPECT_EQ(settings_.dump_file.trimmed(), "/plots/ground.eps");
  EXPECT_EQ(file_name_.trimmed(), "/plots/ground.eps");

  in = retype(1001, "99999999999");
  in.push_back(click(1));
  EXPECT_EQ(run(1, in), 1);
  // 99999999999 inches times 72 is far beyond an int, so the largest int is stored.
  EXPECT_EQ(settings_.width_pt, INT_MAX);
}

TEST_F(EpsDialog, PointsRoundHalvesAwayFromZeroAndHoldWithinTheIntRange) {
  struct Case {
    double value;
    int unit;
    int points;
  };
  // The limits have to be applied before the conversion to int, since converting a double outside
  // the int range is undefined in C++. Unit 9 is unknown and counts as centimetres: 1 / 2.54 * 72
  // = 28.35, stored as 28.
  for (const Case c : {Case{2.5, 0, 3}, Case{-2.5, 0, -3}, Case{2.49, 0, 2}, Case{5.56, 1, 400}, Case{4.17, 1, 300},
                       Case{1e300, 1, INT_MAX}, Case{-1e300, 0, INT_MIN}, Case{2147483647.4, 0, INT_MAX},
                       Case{1.0, 9, 28}}) {
    EXPECT_EQ(hardcopy::eps_points_of(c.value, c.unit), c.points) << c.value << " " << c.unit;
  }
}

TEST_F(EpsDialog, CancelAfterEditingChangesNothing) {
  std::vector<FieldInput> in = retype(1001, "1");
  in.push_back(click(1201));
  in.push_back(click(2));
  // A copy, because the dialog works on settings_ itself and the values before the run could not
  // be compared otherwise.
  const hardcopy::ImagePrintSettingsState before = settings_;
  EXPECT_EQ(run(1, in, "given.eps"), 2);
  EXPECT_EQ(seen_.file, "given.eps");  // a given name is shown before the settings' one
  EXPECT_EQ(settings_.width_pt, before.width_pt);
  EXPECT_EQ(settings_.height_pt, before.height_pt);
  EXPECT_EQ(settings_.orientation, before.orientation);
  EXPECT_EQ(settings_.dump_file.trimmed(), "halvdump.ps");
  EXPECT_EQ(file_name_.trimmed(), "given.eps");
  EXPECT_FALSE(loaded(kEpsDialog));
}

TEST_F(EpsDialog, TheOneTimeNameTitlesTheDialogOnce) {
  hardcopy::settings().once_name.assign("Ground profile");
  EXPECT_EQ(run(1, {click(1)}), 1);
  EXPECT_EQ(seen_.title, "Ground profile");
  // The name is used up by the first run, so the second falls back to the standard title.
  EXPECT_TRUE(hardcopy::settings().once_name.is_blank());
  EXPECT_EQ(run(1, {click(2)}), 2);
  EXPECT_EQ(seen_.title, "EPS (Encapsulated PostScript)");
}

TEST_F(EpsDialog, BrowseChoosesAnEpsFileAndANameWithoutExtensionGetsOne) {
  std::string pattern = ::testing::TempDir() + "fundara-eps-XXXXXX";
  // mkdtemp writes the name it chose over the X characters in place, so pattern holds the real
  // folder from here on.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string folder = pattern;
  for (const char* typed : {"plot", "chart.ps"}) {
    SCOPED_TRACE(typed);
    settings_.dump_file.assign(folder + "/old.eps");
    platform::testing::respond_to_file_dialog([typed](const platform::testing::FileDialogSeen&) {
      // The user goes on once the file dialog has closed.
      platform::testing::inject(kEpsDialog, click(1));
      return platform::testing::FileDialogAnswer{false, 0, typed};
    });
    EXPECT_EQ(run(1, {click(1502)}), 1);
    const platform::testing::FileDialogSeen& seen = platform::testing::file_dialogs_seen().back();
    EXPECT_EQ(seen.title, "EPS");
    EXPECT_EQ(seen.folder, folder);
    EXPECT_EQ(seen.name, "old.eps");
    EXPECT_TRUE(seen.options.save);
    ASSERT_EQ(seen.filters.size(), 1u);
    EXPECT_EQ(seen.filters[0].description, "Encapsulated PostScript");
    EXPECT_EQ(seen.filters[0].patterns, "*.eps");
    // Only a name without any extension gets .eps: plot becomes plot.eps, while chart.ps keeps its
    // own although the filter offers *.eps. Both land in the folder of the file named before.
    const std::string expected = folder + (std::string(typed) == "plot" ? "/plot.eps" : "/chart.ps");
    EXPECT_EQ(settings_.dump_file.trimmed(), expected);
    EXPECT_EQ(file_name_.trimmed(), expected);
  }
  std::filesystem::remove_all(folder);
}

TEST_F(EpsDialog, AMissingDialogAnswersZeroAndReportsIt) {
  services::dialog_resources_clear();
  services::ErrorNumberSet(0);
  const hardcopy::ImagePrintSettingsState before = settings_;
  int result = -1;
  // Called directly and not through run, since no dialog will show for a responder to answer. The
  // 0 expected below differs from both OK, 1, and Cancel, 2.
  hardcopy::ImagePrintEpsDialog(settings_, -1, 1, 0, result, file_name_.ref());
  EXPECT_EQ(result, 0);
  EXPECT_EQ(last_error(), services::status::kDialogMissing);
  EXPECT_EQ(settings_.width_pt, before.width_pt);
}

}  // namespace
