// The CPT Manager as the user works it: a whole import started with Add, the manager's states
// by the number of CPTs, deleting a CPT, the analysis choice and the testing-top distance
// through a unit switch; the data editor and the option dialog read back; the CPT Tool dialog.

#include "cpt/manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


#include "cpt/editor.h"
#include "cpt/import.h"
#include "cpt/options.h"
#include "cpt_reader/store.h"
#include "cpt_plot/plot_data.h"
#include "cpt_working_arrays.h"
#include "dialogs/lists.h"
#include "grid/api.h"
#include "input_dialogs_fixture.h"
#include "key_codes.h"
#include "model/unit_conversion.h"
#include "model/unit_constants.h"
#include "services/resource_parse.h"

namespace input_dialogs_test {
namespace {

constexpr int kCptManagerCommand = 40049;
using key_codes::kDownArrow;
using key_codes::kUpArrow;

std::string fixture(const std::string& name) { return std::string(FUNDARA_FIXTURES_DIR) + "/cpt/" + name; }

class CptManager : public InputDialogs {
 protected:
  void SetUp() override {
    InputDialogs::SetUp();
    cpt_test::forget_interpretation();
  }
  void TearDown() override {
    for (const int dialog : {256, 255, 260, 257, 264, 173, 259}) hide(dialog);
    InputDialogs::TearDown();
  }

  static model::CptStore& store() { return project().CPTSTORE; }

  // CPTs 1 to n, each with a few points and options that name it.
  static void add_cpts(int n) {
    model::CptStore& s = store();
    for (int k = s.NUMCPT + 1; k <= n; ++k) {
      s.CPTNAME[k] = "CPT-" + std::to_string(k);
      s.CPTFILE[k] = "/site/CPT-" + std::to_string(k) + ".txt";
      s.CPTPOINTCOUNT[k] = 3;
      for (int i = 1; i <= 3; ++i) {
        s.CPTDEPTH[k][i] = 0.5 * i;
        s.CPTQC[k][i] = k + 0.25 * i;
        s.CPTFS[k][i] = 10.0 * k + i;
        s.CPTU2[k][i] = 100.0 * k + i;
        s.CPTDERIVED1[k][i] = 2.0 * k + i;
      }
      s.CPTNKT[k] = 10.0 + k;
      s.CPTATMPRESSURE[k] = 100.0;
      s.CPTSOILWEIGHT[k] = 16.0 + k;
    }
    s.NUMCPT = n;
  }

  // The input converted to the other unit system, as the main window's unit commands convert it.
  static void switch_units(std::int32_t units) {
    model::FUNDARAINPUTUNITCONVERSION(project(), units == model::kUnitsSI ? model::kToSI : model::kToEnglish);
    project().ANALYSISOPTIONS.UNITFLAG = units;
  }
  static void open_manager() {
    views_test::open_by_command(kCptManagerCommand);
    settle();
  }
  static int item(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int selected = 0;
    dialogs::WDialogGetMenu(field, selected);
    return selected;
  }
  static std::string item_text(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int selected = 0;
    services::FixedText<300> text = services::FixedText<300>::blank();
    dialogs::WDialogGetMenu(field, selected, text.ref());
    return std::string(text.trimmed());
  }
  // The user moves a list's or menu's selection with the arrow keys.
  static void choose(int dialog, int field, int position) {
    const int from = item(dialog, field);
    for (int p = from; p != position; p += position > from ? 1 : -1) {
      pt::inject(dialog, pt::press_key(field, position > from ? kDownArrow : kUpArrow));
      dispatch_until(windows::kind::field_changed, field);
    }
    settle();
  }
  static bool visible_field(int dialog, int field) { return dialog_driving::state_of(dialog, field) != 3; }

};

// Add, a file type, Next, the open-file dialog answered, the columns, units and first line
// chosen, Import: the CPT is listed in the manager and shown in the plots window. A Cancel
// before stores nothing. The testing-top distance held for the run (its CPTs deleted since)
// shows in the manager after the import and survives its OK.
TEST_F(CptManager, ImportStartedWithAddEndsListedInTheManager) {
  store().TOPDISTANCE = 2.5;
  open_manager();
  ASSERT_TRUE(shown(256));
  click(256, cpt::kAddButton);
  ASSERT_TRUE(shown(cpt::kFileTypeDialog));
  // Add gives the dialog its icon and keeps its title.
  EXPECT_EQ(platform::dialog_title(dialogs::dialog_window_by_id(cpt::kFileTypeDialog)),
            "Select CPT file type to import the CPT data");
  click(cpt::kFileTypeDialog, 1141);
  EXPECT_FALSE(shown(cpt::kFileTypeDialog));
  EXPECT_EQ(store().NUMCPT, 0);
  EXPECT_EQ(item_text(256, cpt::kManagerList), cpt::kNoCptHint);

  click(256, cpt::kAddButton);
  pt::inject(cpt::kFileTypeDialog, pt::click(1135));
  const std::string file = fixture("site_si.txt");
  pt::respond_to_file_dialog([file](const pt::FileDialogSeen&) { return pt::FileDialogAnswer{false, 0, file}; });
  click(cpt::kFileTypeDialog, 1140);
  ASSERT_TRUE(shown(cpt::kPreviewDialog));
  choose(cpt::kPreviewDialog, 1686, 4);
  choose(cpt::kPreviewDialog, 1750, 1);
  choose(cpt::kPreviewDialog, 1021, 2);
  choose(cpt::kPreviewDialog, 1024, 2);
  pt::inject(cpt::kPreviewDialog, pt::type_into(cpt::kFirstDataLineField, std::string(6, '\b') + "3"));
  click(cpt::kPreviewDialog, 1010);

  ASSERT_EQ(store().NUMCPT, 1);
  EXPECT_EQ(store().CPTPOINTCOUNT[1], 4);
  EXPECT_EQ(store().CPTQC[1][2], 2.5);
  EXPECT_EQ(store().CPTFS[1][2], 30.5);
  EXPECT_EQ(item_text(256, cpt::kManagerList), "site_si");
  EXPECT_EQ(item(256, cpt::kAnalysisMenu), 2);
  EXPECT_EQ(dialog_driving::text_of(256, cpt::kManagerFileName), file);
  EXPECT_EQ(dialog_driving::text_of(256, cpt::kTopDistanceField), "2.50");
  // The new CPT is interpreted for the views.
  EXPECT_EQ(cpt::CPTWORKINGDATA().settings.n, 4);
  EXPECT_EQ(cpt::CPTWORKINGDATA().raw_qc[2], 2.5);
  EXPECT_EQ(store().DISPLAYEDCPT, 1);
  // The analysis choice counts only once the manager is saved.
  EXPECT_EQ(store().SELECTEDCPT, 0);
  // The plots window shows over the manager, which waits for it as for any dialog shown while
  // a semi-modeless one is open.
  ASSERT_TRUE(shown(cpt::kPlotsDialog));
  dialog_driving::close_box(cpt::kPlotsDialog);
  EXPECT_FALSE(shown(cpt::kPlotsDialog));
  click(256, 1641);
  EXPECT_FALSE(shown(256));
  EXPECT_EQ(store().SELECTEDCPT, 1);
  EXPECT_EQ(store().TOPDISTANCE, 2.5);
  EXPECT_EQ(project().SELECTEDCPTDATA.SELPOINTCOUNT, 4);
  EXPECT_EQ(project().SELECTEDCPTDATA.SELQCMAX, 12.0);
}

// The list, the analysis menu, the file name and the buttons by the number of CPTs.
TEST_F(CptManager, StatesFollowTheNumberOfCpts) {
  struct Case {
    int cpts;
    int selected;  // the analysis CPT
    std::string list, menu, file;
    bool add, others;
  };
  const std::vector<Case> cases = {
      {0, 0, std::string(cpt::kNoCptHint), "None", std::string(cpt::kNoCptHint), true, false},
      {5, 3, "CPT-5", "CPT-3", "/site/CPT-5.txt", true, true},
      {10, 0, "CPT-10", "None", "/site/CPT-10.txt", false, true},
  };
  for (const Case& c : cases) {
    add_cpts(c.cpts);
    store().SELECTEDCPT = c.selected;
    open_manager();
    ASSERT_TRUE(shown(256)) << c.cpts;
    EXPECT_EQ(item(256, cpt::kManagerList), std::max(c.cpts, 1)) << c.cpts;
    EXPECT_EQ(item_text(256, cpt::kManagerList), c.list) << c.cpts;
    EXPECT_EQ(item_text(256, cpt::kAnalysisMenu), c.menu) << c.cpts;
    EXPECT_EQ(dialog_driving::text_of(256, cpt::kManagerFileName), c.file) << c.cpts;
    EXPECT_EQ(enabled(256, cpt::kAddButton), c.add) << c.cpts;
    EXPECT_EQ(enabled(256, cpt::kDeleteButton), c.cpts > 0) << c.cpts;
    for (const int field : {cpt::kTopDistanceField, cpt::kAnalysisMenu, cpt::kEditButton, cpt::kDisplayButton,
                            cpt::kOptionButton})
      EXPECT_EQ(enabled(256, field), c.others) << c.cpts << ", field " << field;
    EXPECT_TRUE(enabled(256, 1641));
    EXPECT_TRUE(enabled(256, 1642));
    click(256, 1641);
  }
  // With ten, a delete enables Add again and hides Option until Apply fills the manager.
  open_manager();
  click(256, cpt::kDeleteButton);
  EXPECT_EQ(store().NUMCPT, 9);
  EXPECT_TRUE(enabled(256, cpt::kAddButton));
  EXPECT_EQ(item(256, cpt::kManagerList), 9);
  EXPECT_FALSE(visible_field(256, cpt::kOptionButton));
  click(256, 1642);
  EXPECT_TRUE(visible_field(256, cpt::kOptionButton));
}

// Deleting CPT 2 of 3: CPT 3 moves to position 2 with its points, name, options and qt; the
// list selects it, and the analysis menu keeps showing it, which OK stores at its new number.
TEST_F(CptManager, DeletingTheSecondOfThreeKeepsTheThirdsOptionsAndQt) {
  add_cpts(3);
  store().SELECTEDCPT = 3;
  open_manager();
  EXPECT_EQ(dialog_driving::text_of(256, cpt::kManagerFileName), "/site/CPT-3.txt");
  // A new selection in the list shows that CPT's file.
  choose(256, cpt::kManagerList, 2);
  EXPECT_EQ(dialog_driving::text_of(256, cpt::kManagerFileName), "/site/CPT-2.txt");
  click(256, cpt::kDeleteButton);
  EXPECT_EQ(store().NUMCPT, 2);
  EXPECT_EQ(item(256, cpt::kManagerList), 2);
  EXPECT_EQ(item_text(256, cpt::kManagerList), "CPT-3");
  EXPECT_EQ(dialog_driving::text_of(256, cpt::kManagerFileName), "/site/CPT-3.txt");
  EXPECT_EQ(item(256, cpt::kAnalysisMenu), 3);
  EXPECT_EQ(item_text(256, cpt::kAnalysisMenu), "CPT-3");
  EXPECT_EQ(store().CPTNKT[2], 13.0);
  EXPECT_EQ(store().CPTSOILWEIGHT[2], 19.0);
  EXPECT_EQ(store().CPTDERIVED1[2][1], 7.0);
  EXPECT_EQ(store().CPTQC[2][3], 3.75);
  EXPECT_EQ(store().CPTNKT[3], 14.0);
  EXPECT_EQ(cpt_test::interpreted(), 0);
  click(256, 1641);
  EXPECT_EQ(store().SELECTEDCPT, 2);
  EXPECT_EQ(cpt_test::interpreted(), 3) << "the former CPT 3 is interpreted";

  // Deleting the first: the analysis CPT moves up to 1. Deleting the only one: the hints, None,
  // and OK clears the trace.
  open_manager();
  choose(256, cpt::kManagerList, 1);
  click(256, cpt::kDeleteButton);
  EXPECT_EQ(item_text(256, cpt::kAnalysisMenu), "CPT-3");
  click(256, cpt::kDeleteButton);
  EXPECT_EQ(store().NUMCPT, 0);
  EXPECT_EQ(item_text(256, cpt::kManagerList), cpt::kNoCptHint);
  EXPECT_EQ(item_text(256, cpt::kAnalysisMenu), "None");
  EXPECT_FALSE(enabled(256, cpt::kDeleteButton));
  click(256, 1641);
  EXPECT_EQ(store().SELECTEDCPT, 0);
  EXPECT_EQ(project().SELECTEDCPTDATA.SELPOINTCOUNT, 2);
  EXPECT_EQ(project().SELECTEDCPTDATA.SELQC[1], 0.0);
}

// A Delete before, at and after the analysis CPT the menu shows (chosen there, not yet saved)
// and the displayed CPT: each stays with its CPT at its new number. In place of a deleted
// analysis CPT the menu shows the one before, or None; in place of a deleted displayed CPT the
// one the list selects next. OK stores the menu's choice.
TEST_F(CptManager, DeleteKeepsTheAnalysisAndDisplayedCptsWithTheirCpts) {
  struct Case {
    int analysis;   // chosen in the menu (0: None)
    int displayed;  // DISPLAYEDCPT
    int deleted;
    std::string menu;       // what the menu shows after the delete
    std::string displays;   // the displayed CPT's name after it
  };
  const std::vector<Case> cases = {
      {3, 3, 1, "CPT-3", "CPT-3"},  // both after the deleted one
      {3, 1, 2, "CPT-3", "CPT-1"},  // the displayed one before it
      {2, 2, 2, "CPT-1", "CPT-3"},  // both deleted: the one before; the list's next
      {1, 2, 1, "None", "CPT-2"},   // the first deleted: None
      {1, 3, 3, "CPT-1", "CPT-2"},  // the last deleted: the list selects the new last
      {0, 1, 2, "None", "CPT-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "analysis " << c.analysis << ", displayed " << c.displayed << ", deleted "
                                    << c.deleted);
    store().NUMCPT = 0;
    add_cpts(3);
    store().SELECTEDCPT = 2;
    store().DISPLAYEDCPT = c.displayed;
    open_manager();
    choose(256, cpt::kAnalysisMenu, c.analysis + 1);
    choose(256, cpt::kManagerList, c.deleted);
    click(256, cpt::kDeleteButton);
    ASSERT_EQ(store().NUMCPT, 2);
    EXPECT_EQ(item_text(256, cpt::kAnalysisMenu), c.menu);
    ASSERT_TRUE(cpt::cpt_stored(store(), store().DISPLAYEDCPT)) << store().DISPLAYEDCPT;
    EXPECT_EQ(store().CPTNAME[store().DISPLAYEDCPT].trimmed(), c.displays);
    click(256, 1641);
    if (c.menu == "None") {
      EXPECT_EQ(store().SELECTEDCPT, 0);
    } else {
      ASSERT_TRUE(cpt::cpt_stored(store(), store().SELECTEDCPT)) << store().SELECTEDCPT;
      EXPECT_EQ(store().CPTNAME[store().SELECTEDCPT].trimmed(), c.menu);
    }
  }
}

// The distance is entered in the project's length unit and stays the same distance through a
// unit switch and back.
TEST_F(CptManager, TestingTopDistanceFollowsTheUnitSystem) {
  add_cpts(1);
  open_manager();
  EXPECT_EQ(dialog_driving::text_of(256, cpt::kTopDistanceLabel), "Distance of CPT testing top from pile head (m)");
  type(256, cpt::kTopDistanceField, "3");
  click(256, 1642);
  EXPECT_EQ(store().TOPDISTANCE, 3.0);
  click(256, 1641);

  switch_units(model::kUnitsEnglish);
  ASSERT_EQ(project().ANALYSISOPTIONS.UNITFLAG, 2);
  EXPECT_DOUBLE_EQ(store().TOPDISTANCE, 3.0 / 0.3048);
  open_manager();
  EXPECT_EQ(dialog_driving::text_of(256, cpt::kTopDistanceLabel), "Distance of CPT testing top from pile head (ft)");
  EXPECT_EQ(dialog_driving::text_of(256, cpt::kTopDistanceField), "9.84");
  click(256, 1641);

  switch_units(model::kUnitsSI);
  EXPECT_NEAR(store().TOPDISTANCE, 3.0, 1e-12);
  open_manager();
  EXPECT_EQ(dialog_driving::text_of(256, cpt::kTopDistanceField), "3.00");
}

// Edit opens the list's CPT; closing writes the name and the edited cells back, depths and the
// point count kept, the CPT's qt and Ic following its new points, and the manager shows the
// edited CPT as the analysis choice.
TEST_F(CptManager, EditorRoundTrip) {
  add_cpts(2);
  project().ANALYSISOPTIONS.UNITFLAG = 2;
  open_manager();
  choose(256, cpt::kManagerList, 2);
  choose(256, cpt::kAnalysisMenu, 1);
  click(256, cpt::kEditButton);
  ASSERT_TRUE(shown(cpt::kEditorDialog));
  EXPECT_EQ(store().DISPLAYEDCPT, 2);
  EXPECT_EQ(grid::WInfoGrid(cpt::kEditorGrid, 3), 3);
  EXPECT_EQ(field_text(cpt::kEditorDialog, cpt::kEditorName), "CPT-2");
  dialogs::WDialogSelect(cpt::kEditorDialog);
  services::FixedText<40> cell = services::FixedText<40>::blank();
  grid::WGridGetCellString(cpt::kEditorGrid, 3, 2, cell.ref());
  EXPECT_EQ(cell.trimmed().substr(cell.trimmed().find_first_not_of(' ')), "2.500");

  type(cpt::kEditorDialog, cpt::kEditorName, "Renamed");
  pump();
  pt::inject_now(cpt::kEditorDialog, pt::at_cell(pt::type_into(cpt::kEditorGrid, std::string(16, '\b') + "7.125\r"), 3, 2));
  pt::inject_now(cpt::kEditorDialog, pt::at_cell(pt::type_into(cpt::kEditorGrid, std::string(16, '\b') + "-4\r"), 5, 3));
  dialog_driving::dispatch_pending();
  close_box(cpt::kEditorDialog);
  EXPECT_FALSE(shown(cpt::kEditorDialog));
  EXPECT_EQ(store().CPTNAME[2].trimmed(), "Renamed");
  EXPECT_DOUBLE_EQ(store().CPTQC[2][2], 7.125);
  EXPECT_EQ(store().CPTU2[2][3], -4.0);
  EXPECT_EQ(store().CPTQC[2][1], 2.25);
  EXPECT_EQ(store().CPTDEPTH[2][3], 1.5);
  EXPECT_EQ(store().CPTPOINTCOUNT[2], 3);
  EXPECT_EQ(store().CPTQC[1][2], 1.5);
  EXPECT_EQ(item_text(256, cpt::kManagerList), "Renamed");
  EXPECT_EQ(item(256, cpt::kAnalysisMenu), 3);
  // The close that changed the points interprets the CPT, its qt and Ic following them into the
  // record; the other CPT's stay.
  EXPECT_EQ(cpt_test::interpreted(), 2);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(store().CPTDERIVED1[2][i], cpt::CPTWORKINGDATA().qt[i]) << i;
    EXPECT_EQ(store().CPTDERIVED2[2][i], cpt::CPTWORKINGDATA().ic[i]) << i;
    EXPECT_EQ(store().CPTDERIVED1[1][i], 2.0 + i) << i;
  }
  EXPECT_NE(store().CPTDERIVED1[2][2], 6.0);

  // A CPT without points opens a blank grid and stores only its name.
  cpt_test::forget_interpretation();
  store().CPTPOINTCOUNT[1] = 0;
  choose(256, cpt::kManagerList, 1);
  click(256, cpt::kEditButton);
  EXPECT_EQ(grid::WInfoGrid(cpt::kEditorGrid, 3), 1);
  dialogs::WDialogSelect(cpt::kEditorDialog);
  grid::WGridGetCellString(cpt::kEditorGrid, 3, 1, cell.ref());
  EXPECT_TRUE(cell.is_blank());
  close_box(cpt::kEditorDialog);
  EXPECT_EQ(store().CPTPOINTCOUNT[1], 0);
  EXPECT_EQ(store().CPTQC[1][1], 1.25);
  EXPECT_EQ(cpt_test::interpreted(), 0);
}

// The option dialog shows CPT k's options, the drill-out depth disabled; OK, Apply and the close
// box store them and interpret the CPT again, its qt and Ic into its record. After New the
// loaded dialog shows drill-out 0.
TEST_F(CptManager, OptionRoundTripWithTheDrillOutDepth) {
  add_cpts(2);
  project().SOILLAYERTABLE.WATERTABLEDEPTH = 6.5;
  store().CPTDRILLOUT[2] = 1.75;
  store().CPTAVERAGING[2] = 2;
  open_manager();
  choose(256, cpt::kManagerList, 2);
  click(256, cpt::kOptionButton);
  ASSERT_TRUE(shown(cpt::kOptionDialog));
  EXPECT_EQ(field_double(cpt::kOptionDialog, 1156), 12.0);
  EXPECT_EQ(field_double(cpt::kOptionDialog, 1049), 18.0);
  EXPECT_EQ(field_double(cpt::kOptionDialog, 1433), 6.5);
  EXPECT_EQ(field_double(cpt::kOptionDialog, cpt::kDrillOutField), 1.75);
  EXPECT_EQ(item(cpt::kOptionDialog, 1119), 2);
  for (const int field : {1042, 1433, cpt::kDrillOutField, 1160})
    EXPECT_FALSE(enabled(cpt::kOptionDialog, field)) << field;
  EXPECT_EQ(field_text(cpt::kOptionDialog, 1055), "Drill Out Depth (m)");

  type(cpt::kOptionDialog, 1156, "20");
  choose(cpt::kOptionDialog, 1119, 3);
  click(cpt::kOptionDialog, 1594);
  EXPECT_TRUE(shown(cpt::kOptionDialog));
  EXPECT_EQ(store().CPTNKT[2], 20.0);
  EXPECT_EQ(store().CPTAVERAGING[2], 3);
  EXPECT_EQ(store().CPTWATERDEPTH[2], 6.5);
  EXPECT_EQ(store().CPTDRILLOUT[2], 1.75);
  EXPECT_EQ(store().CPTNKT[1], 11.0);
  EXPECT_EQ(field_double(cpt::kOptionDialog, 1156), 20.0);
  EXPECT_EQ(cpt_test::interpreted(), 2);
  EXPECT_EQ(cpt::CPTWORKINGDATA().settings.nkt, 20.0);
  // The changed options' interpretation goes into the record; the other CPT's stays.
  const auto derived_follow = [] {
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(store().CPTDERIVED1[2][i], cpt::CPTWORKINGDATA().qt[i]) << i;
      EXPECT_EQ(store().CPTDERIVED2[2][i], cpt::CPTWORKINGDATA().ic[i]) << i;
      EXPECT_EQ(store().CPTDERIVED1[1][i], 2.0 + i) << i;
    }
  };
  derived_follow();

  cpt_test::forget_interpretation();
  type(cpt::kOptionDialog, 1049, "17.5");
  close_box(cpt::kOptionDialog);
  EXPECT_FALSE(shown(cpt::kOptionDialog));
  EXPECT_EQ(store().CPTSOILWEIGHT[2], 17.5);
  EXPECT_EQ(store().CPTDRILLOUT[2], 1.75);
  EXPECT_EQ(cpt_test::interpreted(), 2);
  EXPECT_EQ(cpt::CPTWORKINGDATA().settings.soil_weight, 17.5);
  derived_follow();
  click(256, 1641);
}

// Nothing opens the CPT Tool dialog but its routine; Close and the close box hide it.
TEST_F(CptManager, CptToolDialogLoadsAndCloses) {
  cpt::LOADCPTTOOLDIALOG();
  ASSERT_TRUE(shown(cpt::kToolDialog));
  EXPECT_EQ(dialog_driving::text_of(cpt::kToolDialog, 1447), "Import CPT File");
  click(cpt::kToolDialog, 1448);
  EXPECT_FALSE(shown(cpt::kToolDialog));
  cpt::LOADCPTTOOLDIALOG();
  ASSERT_TRUE(shown(cpt::kToolDialog));
  close_box(cpt::kToolDialog);
  EXPECT_FALSE(shown(cpt::kToolDialog));
}

}  // namespace
}  // namespace input_dialogs_test
