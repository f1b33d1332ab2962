// The older lateral load dialogs, which no command opens: reached through the main program's
// step tree of dialog 109 or their routines, edited as the user would and closed with their close box, whose
// routing by the input step reads them back.

#include "input/lateral_inputs.h"

#include <string>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "graphics/state.h"
#include "grid_column_dialog.h"
#include "key_codes.h"
#include "platform/testing_toolkit_dialogs.h"
#include "app_state.h"
#include "dialogs/dialog_table.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "grid/api.h"
#include "main_program.h"
#include "main_window_driver.h"
#include "open_window.h"
#include "platform/dialog_widgets.h"
#include "platform/message_boxes.h"
#include "platform/testing.h"
#include "platform/testing_dialogs.h"
#include "platform/window_system.h"
#include "services/fixed_text.h"
#include "windows/events.h"

namespace {

namespace pt = platform::testing;

// The program's window on a new project with the program's rows, and the real routines in the
// later tools' slots in place of the driver's recorders.
class InputDialogs : public main_window_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    dispatch::reset_program_calls();
    app::wire_program_calls();
    app::register_input_entries();
    ASSERT_TRUE(app::OPENDEFAULTWINDOWINPUT(1, {}));
    windows::EventEnable(windows::kind::field_changed, 1);
  }
  static model::ProjectModel& project() { return app::app_state().project; }
  static void pump() {
    for (int i = 0; i < 3; ++i) platform::pump(false);
  }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static void close_box(int dialog) {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    main_window_test::dispatch_until_event(windows::kind::push_button, dispatch::kCloseButton);
  }
  static std::string cell(int dialog, int grid, int column, int row) {
    dialogs::WDialogSelect(dialog);
    services::FixedText<256> text = services::FixedText<256>::blank();
    grid::WGridGetCellString(grid, column, row, text);
    return std::string(text.trimmed());
  }
  static const grid::GridRecord& grid_record(int dialog, int grid) {
    dialogs::WDialogSelect(dialog);
    const grid::GridRecord* g = grid::grid_of(grid);
    EXPECT_NE(g, nullptr);
    return *g;
  }
};

constexpr int kStepTree = 109;
constexpr int kStepTreeField = 1033;
using key_codes::kHomeKey;
using key_codes::kDownArrow;
using key_codes::kTabKey;

class LateralInputs : public InputDialogs {
 protected:
  void SetUp() override {
    InputDialogs::SetUp();
    dialogs::WDialogLoad(kStepTree);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    pump();
  }
  static model::LateralLoadInput& lateral() { return project().LATERALLOADINPUT; }
  static std::int32_t step() { return app::app_state().input_step; }

  static void dispatch_pending() { main_window_test::settle(); }
  // An item of the step tree chosen with the keys, then the tree's button as the loop gets it.
  static void open_item(long long identifier) {
    const std::vector<pt::TreeWalkItem> items = pt::walk_tree(kStepTree, kStepTreeField);
    std::size_t row = 0;
    while (row < items.size() && items[row].identifier != identifier) ++row;
    ASSERT_LT(row, items.size()) << "no item " << identifier;
    pt::inject(kStepTree, pt::press_key(kStepTreeField, kHomeKey));
    for (std::size_t i = 0; i < row; ++i) pt::inject(kStepTree, pt::press_key(kStepTreeField, kDownArrow));
    dispatch_pending();
    EXPECT_TRUE(main_window_test::dispatch_one(windows::kind::push_button, 1, 0, 0, kStepTree));
    pump();
  }
  static void click(int dialog, int field) {
    pt::inject(dialog, pt::click(field));
    dispatch_pending();
  }
  // The field's text cleared, as the user selects it, the new one typed and Tab pressed.
  static void type(int dialog, int field, const std::string& text) {
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogClearField(field);
    pt::inject(dialog, pt::type_into(field, text));
    pt::inject(dialog, pt::press_key(field, kTabKey));
    dispatch_pending();
  }
  static void type_cell(int dialog, int grid, int column, int row, const std::string& text) {
    pt::inject(dialog, pt::at_cell(pt::type_into(grid, std::string(16, '\b') + text + '\r'), column, row));
    dispatch_pending();
  }
  static bool enabled(int dialog, int field) {
    return platform::is_enabled(dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field));
  }
  static void show_loaded(int dialog) {
    dialogs::WDialogSelect(dialog);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    pump();
  }
  static int grid_rows(int dialog, int grid) { return grid_record(dialog, grid).rowCount; }
};

// The pile top connection: the button chosen, the spring only for a partially restrained head.
TEST_F(LateralInputs, TopConnectionIsStoredByTheCloseBox) {
  struct Case {
    int button;
    std::string spring;
    std::int32_t code;
    double stored;
  };
  const std::vector<Case> cases{{1144, "250", 2, 250.0}, {1142, "", 0, 0.0}, {1143, "", 1, 0.0}};
  lateral().HEADCONNECTION = 2;
  lateral().ROTATIONALSPRING = 80.0;
  for (const Case& c : cases) {
    open_item(40027);
    ASSERT_EQ(step(), 24);
    ASSERT_TRUE(shown(input::kTopConnectionDialog));
    click(input::kTopConnectionDialog, c.button);
    if (!c.spring.empty()) type(input::kTopConnectionDialog, 1050, c.spring);
    close_box(input::kTopConnectionDialog);
    EXPECT_FALSE(shown(input::kTopConnectionDialog)) << c.button;
    EXPECT_EQ(lateral().HEADCONNECTION, c.code) << c.button;
    EXPECT_DOUBLE_EQ(lateral().ROTATIONALSPRING, c.stored) << c.button;
  }
}

// Cyclic loads and group effects on their pages of the Loads dialog, stored by its close box;
// the p-multiplier table's own close hands the step to its page.
TEST_F(LateralInputs, CyclicAndGroupPagesAreStoredByTheCloseBox) {
  lateral().CYCLICOPTION = 0;
  lateral().CYCLECOUNT = 3;
  open_item(40033);
  ASSERT_EQ(step(), 42);
  type(input::kCyclicPage, 1035, "12");
  close_box(input::kLoadsDialog);
  EXPECT_FALSE(shown(input::kLoadsDialog));
  EXPECT_EQ(lateral().CYCLICOPTION, 0);
  EXPECT_EQ(lateral().CYCLECOUNT, 12);
  open_item(40033);
  click(input::kCyclicPage, 1013);
  close_box(input::kLoadsDialog);
  EXPECT_EQ(lateral().CYCLICOPTION, 1);
  EXPECT_EQ(lateral().CYCLECOUNT, 0);

  project().SOILLAYERTABLE.NUMLAYERS = 3;
  for (int k = 1; k <= 3; ++k) {
    lateral().PMULTIPLIER[k] = 1.0;
    project().SOILLAYERPROPS.OLDCOLOUR[k] = 1000 * k;
  }
  lateral().GROUPOPTION = 1;
  open_item(40035);
  ASSERT_EQ(step(), 44);
  EXPECT_EQ(dialogs::DialogFieldQuery(1111, 6), dialogs::field_state::hidden);
  click(input::kGroupPage, 1114);
  input::LOADPMULTIPLIERTABLE(app::app_state().project);
  show_loaded(input::kPMultiplierTable);
  EXPECT_EQ(grid_rows(input::kPMultiplierTable, input::kPMultiplierGrid), 3);
  EXPECT_EQ(cell(input::kPMultiplierTable, input::kPMultiplierGrid, 1, 2), "2");
  type_cell(input::kPMultiplierTable, input::kPMultiplierGrid, 2, 2, "0.7");
  // The table's close: step 46 becomes 44 and the page stays up.
  app::app_state().input_step = 46;
  close_box(input::kPMultiplierTable);
  EXPECT_EQ(step(), 44);
  EXPECT_FALSE(shown(input::kPMultiplierTable));
  EXPECT_TRUE(shown(input::kLoadsDialog));
  EXPECT_EQ(lateral().GROUPOPTION, 0);
  EXPECT_DOUBLE_EQ(lateral().PMULTIPLIER[2], 0.7);
  EXPECT_DOUBLE_EQ(lateral().PMULTIPLIER[1], 1.0);
  click(input::kGroupPage, 1113);
  close_box(input::kLoadsDialog);
  EXPECT_EQ(lateral().GROUPOPTION, 1);
  EXPECT_DOUBLE_EQ(lateral().PMULTIPLIER[2], 0.7);
}

// The distributed-load table holds 50 rows whatever the pile's node count: with N = 500 Add
// stops there and is disabled; "No Distributed Loads" clears all 501 nodes.
TEST_F(LateralInputs, DistributedLoadTableKeepsToItsRoom) {
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 500;
  project().ANALYSISOPTIONS.MAXPILELENGTH = 50.0;
  lateral().DISTRIBUTEDOPTION = 0;
  lateral().LOADROWCOUNT = 49;
  for (int r = 1; r <= 49; ++r) lateral().LOADROWNODE[r] = r;
  lateral().NODESHEAR[49] = 3.5;
  lateral().NODESHEAR[501] = 9.0;
  open_item(40034);
  ASSERT_EQ(step(), 43);
  EXPECT_EQ(grid_rows(input::kDistributedTable, input::kDistributedGrid), 49);
  EXPECT_TRUE(enabled(input::kDistributedTable, input::kDistributedAdd));
  input::ADDDISTRIBUTEDLOADS(app::app_state().project);
  EXPECT_EQ(lateral().LOADROWCOUNT, 50);
  EXPECT_EQ(lateral().LOADROWNODE[50], 50);
  EXPECT_DOUBLE_EQ(lateral().NODESHEAR[50], 3.5);  // the last row's loads carried
  EXPECT_EQ(grid_rows(input::kDistributedTable, input::kDistributedGrid), 50);
  EXPECT_EQ(cell(input::kDistributedTable, input::kDistributedGrid, 2, 50), "4.90");
  EXPECT_FALSE(enabled(input::kDistributedTable, input::kDistributedAdd));
  EXPECT_TRUE(enabled(input::kDistributedTable, input::kDistributedDelete));
  input::ADDDISTRIBUTEDLOADS(app::app_state().project);
  EXPECT_EQ(lateral().LOADROWCOUNT, 50);
  EXPECT_EQ(grid_rows(input::kDistributedTable, input::kDistributedGrid), 50);

  // Delete the first row: the others move up, Add comes back.
  dialogs::WDialogSelect(input::kDistributedTable);
  grid::WGridSetCell(input::kDistributedGrid, 3, 1);
  input::DELETEDISTRIBUTEDLOADS(app::app_state().project);
  EXPECT_EQ(lateral().LOADROWCOUNT, 49);
  EXPECT_EQ(lateral().LOADROWNODE[1], 2);
  EXPECT_TRUE(enabled(input::kDistributedTable, input::kDistributedAdd));

  click(input::kDistributedPage, 1119);
  close_box(input::kLoadsDialog);
  EXPECT_EQ(lateral().DISTRIBUTEDOPTION, 1);
  EXPECT_EQ(lateral().LOADROWCOUNT, 1);
  EXPECT_EQ(lateral().LOADROWNODE[1], 1);
  EXPECT_DOUBLE_EQ(lateral().NODESHEAR[501], 0.0);
  EXPECT_DOUBLE_EQ(lateral().NODESHEAR[50], 0.0);
}

// Typed loads are stored at their row's node; a row whose node lies beyond the pile is neither
// read nor written; the table's own close hands the step to its page.
TEST_F(LateralInputs, DistributedLoadsAreReadBackByNode) {
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 10;
  project().ANALYSISOPTIONS.MAXPILELENGTH = 20.0;
  lateral().DISTRIBUTEDOPTION = 0;
  lateral().LOADROWCOUNT = 2;
  lateral().LOADROWNODE[1] = 3;
  lateral().LOADROWNODE[2] = 20;
  lateral().NODESHEAR[20] = 7.5;
  open_item(40034);
  show_loaded(input::kDistributedTable);
  EXPECT_EQ(cell(input::kDistributedTable, input::kDistributedGrid, 2, 1), "4.00");
  type_cell(input::kDistributedTable, input::kDistributedGrid, 3, 1, "4.25");
  type_cell(input::kDistributedTable, input::kDistributedGrid, 4, 1, "-2");
  app::app_state().input_step = 45;
  close_box(input::kDistributedTable);
  EXPECT_EQ(step(), 43);
  EXPECT_FALSE(shown(input::kDistributedTable));
  EXPECT_TRUE(shown(input::kLoadsDialog));
  EXPECT_DOUBLE_EQ(lateral().NODESHEAR[3], 4.25);
  EXPECT_DOUBLE_EQ(lateral().NODEMOMENT[3], -2.0);
  EXPECT_DOUBLE_EQ(lateral().NODESHEAR[20], 7.5);
  EXPECT_EQ(lateral().LOADROWCOUNT, 2);
  EXPECT_EQ(lateral().LOADROWNODE[1], 3);
  EXPECT_EQ(lateral().LOADROWNODE[2], 20);
  close_box(input::kLoadsDialog);
  EXPECT_EQ(lateral().DISTRIBUTEDOPTION, 0);
}

// Loads typed into the table and then Add or Delete: the loads typed are kept where they were
// typed, and Add's new row copies the last row's loads as typed; the table shows them again.
TEST_F(LateralInputs, AddAndDeleteKeepTheLoadsTypedBeforeThem) {
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 10;
  project().ANALYSISOPTIONS.MAXPILELENGTH = 20.0;
  lateral().DISTRIBUTEDOPTION = 0;
  lateral().LOADROWCOUNT = 3;
  for (int r = 1; r <= 3; ++r) {
    lateral().LOADROWNODE[r] = r + 1;
    lateral().NODESHEAR[r + 1] = 1.0;
    lateral().NODEMOMENT[r + 1] = 1.0;
  }
  open_item(40034);
  show_loaded(input::kDistributedTable);
  type_cell(input::kDistributedTable, input::kDistributedGrid, 3, 1, "4.25");
  type_cell(input::kDistributedTable, input::kDistributedGrid, 3, 3, "6.5");
  input::ADDDISTRIBUTEDLOADS(app::app_state().project);
  EXPECT_EQ(lateral().LOADROWCOUNT, 4);
  EXPECT_EQ(lateral().LOADROWNODE[4], 5);
  EXPECT_DOUBLE_EQ(lateral().NODESHEAR[2], 4.25);
  EXPECT_DOUBLE_EQ(lateral().NODESHEAR[4], 6.5);
  EXPECT_DOUBLE_EQ(lateral().NODESHEAR[5], 6.5);
  EXPECT_EQ(cell(input::kDistributedTable, input::kDistributedGrid, 3, 1), "4.25");
  EXPECT_EQ(cell(input::kDistributedTable, input::kDistributedGrid, 3, 4), "6.50");

  // The moment typed on row 1, then row 2 deleted: row 1 keeps it, the rows below move up.
  type_cell(input::kDistributedTable, input::kDistributedGrid, 4, 1, "-2");
  dialogs::WDialogSelect(input::kDistributedTable);
  grid::WGridSetCell(input::kDistributedGrid, 3, 2);
  input::DELETEDISTRIBUTEDLOADS(app::app_state().project);
  EXPECT_EQ(lateral().LOADROWCOUNT, 3);
  EXPECT_EQ(lateral().LOADROWNODE[1], 2);
  EXPECT_EQ(lateral().LOADROWNODE[2], 4);
  EXPECT_EQ(lateral().LOADROWNODE[3], 5);
  EXPECT_DOUBLE_EQ(lateral().NODEMOMENT[2], -2.0);
  EXPECT_EQ(cell(input::kDistributedTable, input::kDistributedGrid, 4, 1), "-2.00");
  EXPECT_EQ(cell(input::kDistributedTable, input::kDistributedGrid, 3, 2), "6.50");
  close_box(input::kDistributedTable);
  close_box(input::kLoadsDialog);
}

// Pile segments: Add copies the last one up to ten, Delete closes the gap, the close box stores
// the shown segment, the step goes on to 23, and the pile length is the sum of the segments.
TEST_F(LateralInputs, BendingStiffnessSegments) {
  lateral().SEGMENTCOUNT = 2;
  lateral().SEGMENTLENGTH[1] = 5.0;
  lateral().SEGMENTLENGTH[2] = 7.0;
  lateral().SEGMENTSTIFFNESS[1] = 1000.0;
  lateral().SEGMENTSTIFFNESS[2] = 2000.0;
  for (const int option : {0, 1}) {
    lateral().BENDINGOPTION = option;
    input::LOADBENDINGSTIFFNESSDIALOG(app::app_state().project, app::app_state().input_step);
    EXPECT_EQ(step(), 26);
    dialogs::WDialogSelect(input::kBendingDialog);
    services::FixedText<64> label = services::FixedText<64>::blank();
    dialogs::WDialogGetString(1209, label);
    EXPECT_EQ(label.trimmed(), option == 1 ? "Nonlinear Bending Stiffness" : "Elastic Bending Stiffness");
    EXPECT_EQ(dialogs::DialogFieldQuery(option == 1 ? 1213 : 1219, 6), dialogs::field_state::hidden);
    // The segments make a 12 m pile of the 25 m one: none of the lengths selected for the
    // settlement analysis is a length of it any more, and a box says so.
    if (option == 0) pt::answer_message_box(platform::box_answer::ok);
    close_box(input::kBendingDialog);
    EXPECT_EQ(step(), 23);
  }
  lateral().BENDINGOPTION = 0;
  input::LOADBENDINGSTIFFNESSDIALOG(app::app_state().project, app::app_state().input_step);
  for (int k = 3; k <= 10; ++k) input::ADDPILESEGMENT(app::app_state().project);
  EXPECT_EQ(lateral().SEGMENTCOUNT, 10);
  EXPECT_DOUBLE_EQ(lateral().SEGMENTLENGTH[10], 7.0);
  EXPECT_DOUBLE_EQ(lateral().SEGMENTSTIFFNESS[10], 2000.0);
  EXPECT_FALSE(enabled(input::kBendingDialog, input::kSegmentAdd));
  input::ADDPILESEGMENT(app::app_state().project);
  EXPECT_EQ(lateral().SEGMENTCOUNT, 10);
  input::DELETEPILESEGMENT(app::app_state().project, 1);
  EXPECT_EQ(lateral().SEGMENTCOUNT, 9);
  EXPECT_DOUBLE_EQ(lateral().SEGMENTLENGTH[1], 7.0);
  EXPECT_DOUBLE_EQ(lateral().SEGMENTLENGTH[10], 0.0);
  EXPECT_TRUE(enabled(input::kBendingDialog, input::kSegmentAdd));
  // Segment 1 stays selected; its length typed and stored by the close box.
  type(input::kBendingDialog, 1211, "4.5");
  type(input::kBendingDialog, 1213, "1500");
  close_box(input::kBendingDialog);
  EXPECT_FALSE(shown(input::kBendingDialog));
  EXPECT_DOUBLE_EQ(lateral().SEGMENTLENGTH[1], 4.5);
  EXPECT_DOUBLE_EQ(lateral().SEGMENTSTIFFNESS[1], 1500.0);
  EXPECT_DOUBLE_EQ(project().ANALYSISOPTIONS.MAXPILELENGTH, 4.5 + 8 * 7.0);
}

// The pile panel's grid form: pile type and section type with their captions.
TEST_F(LateralInputs, PilePanelGridForm) {
  project().ANALYSISOPTIONS.SELECTEDPILETYPE = 2;
  project().PILEINFO.CURRENTSECTIONTYPE = 5;
  input::LOADPILEINFOV2(app::app_state().project);
  EXPECT_EQ(cell(input::kPilePanelGrids, 1375, 1, 1), "Pile Type");
  EXPECT_EQ(cell(input::kPilePanelGrids, 1375, 2, 1), "2");
  EXPECT_EQ(cell(input::kPilePanelGrids, 1376, 1, 1), "Section Type");
  EXPECT_EQ(cell(input::kPilePanelGrids, 1376, 2, 1), "5");
}

}  // namespace

namespace {

// The drawing area of a pile figure in window 3: the soil column and head depth, or half as
// much again as the pile when the pile is longer, from 1.05 H below ground to 0.2 H above.
TEST_F(LateralInputs, PileFigureUnitsCoverTheGroundOrThePile) {
  struct Case {
    double pile;
    double height;
  };
  model::SoilLayerTable& layers = project().SOILLAYERTABLE;
  layers.NUMLAYERS = 2;
  layers.LAYERTHICKNESS[1] = 10.0;
  layers.LAYERTHICKNESS[2] = 20.0;
  layers.GROUNDELEVATION = 2.0;
  project().ANALYSISOPTIONS.PILEHEADDEPTH = 1.0;
  for (const Case& c : std::vector<Case>{{20.0, 31.0}, {40.0, 60.0}}) {
    project().ANALYSISOPTIONS.MAXPILELENGTH = c.pile;
    input::SETGRAPHICUNIT(app::app_state().project);
    const graphics::GraphicsState& g = graphics::state();
    EXPECT_FLOAT_EQ(g.areaX1, 0.0F);
    EXPECT_FLOAT_EQ(g.areaY2, 1.0F);
    EXPECT_FLOAT_EQ(g.userX1, -50.0F);
    EXPECT_FLOAT_EQ(g.userX2, 50.0F);
    EXPECT_FLOAT_EQ(g.userY1, static_cast<float>(2.0 - 1.05 * c.height)) << c.pile;
    EXPECT_FLOAT_EQ(g.userY2, static_cast<float>(2.0 + 0.2 * c.height)) << c.pile;
  }
}

}  // namespace

namespace {

// The pile head load dialog of the lateral run: no resource of the program holds it.
constexpr const char* kHeadLoadStandIn = R"(dialog 126 popup caption sysmenu
  title "Pile Head Load Input"
  size 200 80
  DOUBLEEDIT 1093 5 5 60 12 "0" border tabstop
  DOUBLEEDIT 1094 5 20 60 12 "0" border tabstop
  DOUBLEEDIT 1095 5 35 60 12 "0" border tabstop
end
)";

// The load case as the user leaves it: head loads in dialog 126, a distributed-load table
// whose rows name two nodes of the pile and one beyond it, loads left at the node of a deleted
// row; the load vector takes the head loads at node 1 and each row's node once.
TEST_F(LateralInputs, LoadCaseFromTheDialogs) {
  for (const auto& d : grid_support::resources_register(kHeadLoadStandIn, "head_load.fres"))
    ADD_FAILURE() << services::diagnostic_text(d);
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 10;
  project().ANALYSISOPTIONS.MAXPILELENGTH = 20.0;
  lateral().DISTRIBUTEDOPTION = 0;
  // Rows at nodes 3, 7 and 20; a row at node 5 was deleted, which leaves its loads at the node.
  lateral().LOADROWCOUNT = 3;
  lateral().LOADROWNODE[1] = 3;
  lateral().LOADROWNODE[2] = 7;
  lateral().LOADROWNODE[3] = 20;
  lateral().LOADROWNODE[4] = 5;
  lateral().NODESHEAR[5] = 11.0;
  lateral().NODESHEAR[7] = 6.0;
  lateral().NODEMOMENT[7] = 1.5;
  lateral().NODESHEAR[20] = 99.0;
  lateral().LATERALNODALLOAD[40] = 5.0;  // left over from an earlier case
  open_item(40034);
  ASSERT_EQ(step(), 43);
  show_loaded(input::kDistributedTable);
  type_cell(input::kDistributedTable, input::kDistributedGrid, 3, 1, "4.25");
  type_cell(input::kDistributedTable, input::kDistributedGrid, 4, 1, "-2");
  dialogs::WDialogLoad(input::kHeadLoadDialog);
  dialogs::WDialogPutDouble(input::kHeadAxialField, 500.0);
  dialogs::WDialogPutDouble(input::kHeadShearField, 80.0);
  dialogs::WDialogPutDouble(input::kHeadMomentField, -30.0);
  input::LOADPARA(app::app_state().project);
  const auto& load = lateral().LATERALNODALLOAD;
  EXPECT_DOUBLE_EQ(project().RESULTSDISPLAYSTATE.PILEHEADLATERALLOAD.SHEAR, 80.0);
  EXPECT_DOUBLE_EQ(project().RESULTSDISPLAYSTATE.PILEHEADLATERALLOAD.MOMENT, -30.0);
  EXPECT_DOUBLE_EQ(project().PILEHEADLOAD.SETTLEMENTLOAD, 500.0);
  EXPECT_DOUBLE_EQ(lateral().VERTICALNODALLOAD[1], 500.0);
  EXPECT_DOUBLE_EQ(load[1], 80.0);
  EXPECT_DOUBLE_EQ(load[2], -30.0);
  EXPECT_DOUBLE_EQ(load[5], 4.25);   // node 3
  EXPECT_DOUBLE_EQ(load[6], -2.0);
  EXPECT_DOUBLE_EQ(load[9], 0.0);    // node 5: its row was deleted
  EXPECT_DOUBLE_EQ(load[13], 6.0);   // node 7
  EXPECT_DOUBLE_EQ(load[14], 1.5);
  EXPECT_DOUBLE_EQ(load[39], 0.0);   // node 20 lies beyond the pile
  EXPECT_DOUBLE_EQ(load[40], 0.0);

  // "No Distributed Loads": H and M alone.
  dialogs::WDialogSelect(input::kDistributedPage);
  dialogs::WDialogPutRadioButton(1119);
  input::LOADPARA(app::app_state().project);
  EXPECT_DOUBLE_EQ(load[1], 80.0);
  EXPECT_DOUBLE_EQ(load[2], -30.0);
  for (int j = 3; j <= 2 * model::kLateralNodes; ++j) ASSERT_EQ(load[j], 0.0) << j;
}

}  // namespace
