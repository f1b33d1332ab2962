// The typical-value tables as the user meets them: opened by the "..." buttons of the material
// dialog, showing a material of the model in its menus, through the input view's rows, a row
// ticked by a click on its grid cell, then OK, Cancel or the close box. The values expected are
// the published ones, written out here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/typical_values.h"
#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "input/material_dialog.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "dispatch/program_state.h"
#include "grid/api.h"
#include "grid/install.h"
#include "grid/store.h"
#include "platform/grid_field.h"
#include "platform/testing.h"
#include "input/rows.h"
#include "key_codes.h"
#include "model/material_codes.h"
#include "model/unit_conversion.h"
#include "modal_fixture.h"
#include "platform/testing_toolkit_dialogs.h"
#include "resources/application.h"
#include "windows/events.h"
#include "windows/resources.h"

namespace {

namespace pt = platform::testing;

constexpr double kPsfInKpa = 0.04788025903135139;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlue = 0 + 256 * 127 + 65536 * 192;
// What the material dialog's fields hold before a table writes them: within their range (0 and
// up), a value no table holds.
constexpr double kUntouched = 1234.5678;
constexpr std::array<int, 5> kTargets{1372, 1398, 1404, 1407, 1408};

// The state record the input view's rows were registered with, one per test.
std::unique_ptr<dispatch::ProgramState>& held_state() {
  static std::unique_ptr<dispatch::ProgramState> held;
  return held;
}
model::ProjectModel& the_project() { return held_state()->project; }

class TypicalValues : public toolkit_test::Modal {
 protected:
  void SetUp() override {
    resources::register_application();
    Modal::SetUp();
    grid::GridInstall();
    // Registered after an earlier test started the toolkit, the program's files load now.
    (void)windows::resources_load_embedded();
    ASSERT_NE(services::find_dialog_template(216), nullptr);
    dispatch::clear_dispatch_tables();
    dispatch::reset_program_calls();
    held_state().reset(new dispatch::ProgramState);
    input::register_rows(*held_state());
    the_project().ANALYSISOPTIONS.UNITFLAG = 1;
    windows::EventEnable(windows::kind::field_changed, 1);
  }
  void TearDown() override {
    dispatch::clear_dispatch_tables();
    dispatch::reset_program_calls();
    held_state().reset();
    Modal::TearDown();
  }

  // Runs the loop's dispatch until the push button, or the field's change, has been handled; a
  // grid's change counts only when a value changed (it may report the moved cell first).
  static void dispatch_until(int kind_wanted, int value, bool by_field, bool value_change = false) {
    constexpr int kValueChanged = 1;
    for (int i = 0; i < 200; ++i) {
      int kind = 0;
      windows::ToolkitEvent event;
      windows::EventWait(kind, event);
      (void)dispatch::dispatch_event(kind, event);
      if (kind == kind_wanted && (by_field ? event.value2 : event.value1) == value &&
          (!value_change || event.value3 == kValueChanged))
        return;
    }
    ADD_FAILURE() << "event for " << value << " never arrived";
  }
  static void click(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    dispatch_until(windows::kind::push_button, button, false);
  }
  static void tick(int dialog, int grid, int column, int row) {
    pt::inject(dialog, pt::at_cell(pt::click(grid), column, row));
    dispatch_until(windows::kind::field_changed, grid, true, true);
  }
  static void close_box(int dialog) {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    dispatch_until(windows::kind::push_button, dispatch::kCloseButton, false);
  }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static double value(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    double v = 0.0;
    dialogs::WDialogGetDouble(field, v);
    return v;
  }
  static std::map<int, double> targets() {
    std::map<int, double> written;
    for (const int field : kTargets)
      if (const double v = value(207, field); v != kUntouched) written[field] = v;
    return written;
  }
  static grid::GridRecord& grid_of(int dialog, int grid) {
    dialogs::WDialogSelect(dialog);
    grid::GridRecord* g = grid::grid_of(grid);
    EXPECT_NE(g, nullptr);
    return *g;
  }
  static std::string cell(int dialog, int grid, int column, int row) {
    return grid::GridCellText(grid_of(dialog, grid), column - 1, row - 1);
  }
  static int ticked(int dialog, int grid, int column, int row) {
    return grid::GridCheckGet(grid_of(dialog, grid), column - 1, row - 1);
  }
  static std::pair<int, int> colours(int dialog, int grid, int column, int row) {
    int text = -1;
    int background = -1;
    grid::GridCellColours(grid_of(dialog, grid), column - 1, row - 1, text, background);
    return {text, background};
  }
  // A material of the model shown in the material dialog (driven piles' models are below 200),
  // the fields the tables write marked, then a click on one of its "..." buttons. A layout may
  // hide a button whose model has no table: it is shown here so that its row runs.
  static void open_from(std::int32_t model_number, int button) {
    model::ProjectModel& project = the_project();
    const std::int32_t pile_type = model_number < 200 ? 1 : 2;
    project.ANALYSISOPTIONS.SELECTEDPILETYPE = pile_type;
    model::MaterialSet& set = model::material_set(project, pile_type);
    set.NUMMATERIALS = 1;
    set.MATERIALNAME[1].assign("Soil 1");
    set.MODELNUMBER[1] = model_number;
    std::int32_t soil_type = 1;
    model::GETSOILTYPEFROMMODELNUM(model_number, pile_type, soil_type);
    set.MATERIALSOILTYPE[1] = soil_type;
    input::DISPLAYLAYERPYINPUT(project, 1);
    dialogs::WDialogSelect(207);
    for (const int field : kTargets) dialogs::WDialogPutDouble(field, kUntouched, "(F15.3)");
    dialogs::WDialogFieldState(button, 1);
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::semi_modeless);
    settle();
    click(207, button);
    settle();
  }
};

struct TableCase {
  std::int32_t model;
  int button;       // of the material dialog
  int dialog;
  int grid;
  int tick_column;
  int row;          // ticked
  int ok;
  std::string_view first_cell;  // column 1 of the ticked row
  std::map<int, double> written;
};

// Every table reached from each of its buttons, a row ticked and OK: what lands in the
// material dialog.
TEST_F(TypicalValues, EachTableWritesItsTickedRowIntoTheMaterialDialog) {
  const std::vector<TableCase> cases{
      {245, 1516, 216, 1539, 3, 2, 1541, "Mean value", {{1398, 2.0}}},
      {241, 1516, 218, 1543, 3, 2, 1545, "Shafts with roughness R4", {{1398, 0.6}, {1404, 0.5}, {1407, 2.5}}},
      {242, 1516, 227, 1552, 3, 6, 1554, "0.6", {{1398, 0.75}}},
      {242, 1516, 227, 1552, 3, 11, 1554, "2.0", {{1398, 0.3}}},
      {242, 1517, 229, 1564, 3, 4, 1566, "0.4", {{1404, 0.77}}},
      {243, 1516, 220, 1547, 4, 3, 1550, "Williams et al. (1980)", {{1398, 0.44}, {1404, 0.36}}},
      {246, 1517, 220, 1547, 4, 11, 1550, "Horvath (1982)", {{1398, 0.2}, {1404, 0.5}}},
      {121, 1517, 232, 1568, 7, 7, 1573, "Medium", {{1404, 20.0}, {1407, 81.3}, {1408, 4800.0}}},
      {122, 1516, 234, 1579, 7, 4, 1581, "Dense", {{1398, 0.46}, {1404, 40.0}, {1407, 96.0}, {1408, 10000.0}}},
      {122, 1517, 234, 1579, 7, 1, 1581, "Medium", {{1398, 0.29}, {1404, 12.0}, {1407, 67.0}, {1408, 3000.0}}},
      {244, 1516, 214, 1534, 5, 3, 1526, "III", {{1372, 350000.0}, {1398, 800.0}, {1404, 20000.0}}},
      {244, 1523, 214, 1534, 5, 5, 1526, "V", {{1372, 50000.0}, {1398, 150.0}, {1404, 3000.0}}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE("dialog " + std::to_string(c.dialog) + " row " + std::to_string(c.row));
    open_from(c.model, c.button);
    ASSERT_TRUE(shown(c.dialog));
    EXPECT_EQ(cell(c.dialog, c.grid, 1, c.row), c.first_cell);
    EXPECT_EQ(ticked(c.dialog, c.grid, c.tick_column, c.row), 0);
    tick(c.dialog, c.grid, c.tick_column, c.row);
    EXPECT_EQ(ticked(c.dialog, c.grid, c.tick_column, c.row), 1);
    click(c.dialog, c.ok);
    EXPECT_FALSE(shown(c.dialog));
    const std::map<int, double> written = targets();
    ASSERT_EQ(written.size(), c.written.size());
    for (const auto& [field, expected] : c.written) EXPECT_NEAR(written.at(field), expected, 1e-9) << field;
  }
}

// Which table each "..." button opens, by the model the material dialog's menus show: the
// first and second buttons by the model, the third for Pells alone.
TEST_F(TypicalValues, TheButtonsOpenTheTablesOfTheModelInTheMenus) {
  constexpr int kNone = 0;
  struct Case {
    std::int32_t model;
    int first;
    int second;
    int third;
  };
  const std::vector<Case> cases{
      {121, kNone, 232, kNone}, {122, 234, 234, kNone}, {241, 218, kNone, kNone}, {242, 227, 229, kNone},
      {243, 220, 220, kNone},   {246, 220, 220, kNone}, {244, 214, 214, 214},     {245, 216, kNone, kNone},
      {111, kNone, kNone, kNone},
  };
  constexpr std::array<int, 8> kTables{214, 216, 218, 220, 227, 229, 232, 234};
  for (const Case& c : cases) {
    for (const auto& [button, table] : {std::pair{1516, c.first}, std::pair{1517, c.second}, std::pair{1523, c.third}}) {
      SCOPED_TRACE(testing::Message() << "model " << c.model << " button " << button);
      open_from(c.model, button);
      for (const int dialog : kTables) {
        EXPECT_EQ(shown(dialog), dialog == table) << dialog;
        if (shown(dialog)) {
          dialogs::WDialogSelect(dialog);
          dialogs::WDialogHide();
        }
      }
    }
  }
}

// A button with no table for the model opens nothing.
TEST_F(TypicalValues, OtherButtonsAndModelsOpenNothing) {
  const std::vector<std::pair<std::int32_t, int>> cases{
      {121, 1516}, {241, 1517}, {245, 1517}, {245, 1523}, {101, 1516}, {123, 1517}, {100, 1516}};
  for (const auto& [model, button] : cases) {
    open_from(model, button);
    for (const int dialog : {214, 216, 218, 220, 227, 229, 232, 234})
      EXPECT_FALSE(shown(dialog)) << "model " << model << " button " << button << " dialog " << dialog;
  }
}

// Every table shows its column headings above all of its rows, none scrolled out of view, and
// a ticked row is drawn white on blue, its read-only cells too.
TEST_F(TypicalValues, EveryTableShowsItsHeadingsAndAllItsRowsAndTheTickedRowHighlighted) {
  struct Case {
    std::int32_t model;
    int button;
    int dialog;
    int grid;
    int rows;
    int tick_column;  // 0: a table without ticks
    std::string_view first_heading;
  };
  const Case cases[] = {
      {245, 1516, 216, 1539, 3, 3, "Kulhawy and Phoon (1993)"},
      {241, 1516, 218, 1543, 2, 3, "Rowe and Armitage (1987)"},
      {242, 1516, 227, 1552, 23, 3, "Rock UCS (MPa)"},
      {242, 1517, 229, 1564, 10, 3, "Rock Mass Factor, j"},
      {243, 1516, 220, 1547, 11, 4, "Method"},
      {121, 1517, 232, 1568, 12, 7, "Density"},
      {122, 1516, 234, 1579, 6, 7, "Density"},
      {244, 1516, 214, 1534, 5, 5, "Rock Class"},
      {244, 1516, 214, 1533, 5, 0, "Rock Class"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dialog " + std::to_string(c.dialog) + " grid " + std::to_string(c.grid));
    open_from(c.model, c.button);
    ASSERT_TRUE(shown(c.dialog));
    grid::GridRecord& g = grid_of(c.dialog, c.grid);
    // The heading row, one row high, holds the headings the table writes.
    EXPECT_GE(g.headerHeight, g.rowHeight);
    EXPECT_EQ(grid::GridColumnLabelGet(g, 1), c.first_heading);
    if (c.dialog == 232) {
      EXPECT_EQ(grid::GridColumnLabelGet(g, 3), "Soil-Pile Friction Angle (Degree)");
    }
    const platform::Handle field = dialogs::field_window(c.grid);
    // Every heading whole in its column, in the heading's font, with the few pixels of margin
    // the heading keeps each side of its text.
    for (int column = 1; column <= g.columnCount; ++column) {
      const std::string heading = grid::GridColumnLabelGet(g, column);
      EXPECT_LE(platform::grid_text_width(field, heading) + 8, g.columns[static_cast<std::size_t>(column - 1)].width)
          << "column " << column << " \"" << heading << "\"";
    }
    if (c.dialog == 220) {
      EXPECT_EQ(grid::GridColumnLabelGet(g, c.tick_column), "Select");
      EXPECT_EQ(cell(c.dialog, c.grid, c.tick_column, 1), "Select value");
    }
    // Every row in view, its lower line inside the field's window.
    EXPECT_EQ(g.rowCount, c.rows);
    EXPECT_EQ(g.firstVisibleRow, 0);
    EXPECT_GE(g.visibleRows, c.rows);
    platform::Rect last;
    ASSERT_TRUE(platform::grid_widget_hooks().cell_rect(field, 0, c.rows - 1, last));
    EXPECT_LE(last.y + last.height, platform::grid_viewport(field).height);
    if (c.tick_column == 0) continue;
    const int row = c.rows / 2 + 1;
    tick(c.dialog, c.grid, c.tick_column, row);
    settle();
    grid::GridRecord& ticked_grid = grid_of(c.dialog, c.grid);
    for (int column = 1; column < c.tick_column; ++column) {
      platform::Rect r;
      ASSERT_TRUE(platform::grid_widget_hooks().cell_rect(field, column - 1, row - 1, r));
      if (ticked_grid.currentColumn == column - 1) continue;  // the editor's own cell
      EXPECT_EQ(pt::grab_colour(field, r.x + r.width - 2, r.y + 2), kBlue) << "column " << column;
    }
    dialogs::WDialogSelect(c.dialog);
    dialogs::WDialogHide();
  }
}

// One row stands out at a time: the latest ticked shows white on blue and fills the value
// field; the row before loses its tick and colour. A reopened table starts over.
TEST_F(TypicalValues, TickingAnotherRowMovesTheChoice) {
  open_from(245, 1516);
  EXPECT_DOUBLE_EQ(value(216, 1540), 2.0);
  tick(216, 1539, 3, 2);
  EXPECT_DOUBLE_EQ(value(216, 1540), 2.0);
  EXPECT_EQ(colours(216, 1539, 1, 2), std::make_pair(kWhite, kBlue));
  tick(216, 1539, 3, 3);
  EXPECT_DOUBLE_EQ(value(216, 1540), 3.0);
  EXPECT_EQ(ticked(216, 1539, 3, 2), 0);
  EXPECT_EQ(ticked(216, 1539, 3, 3), 1);
  EXPECT_EQ(colours(216, 1539, 2, 2), std::make_pair(0, kWhite));
  EXPECT_EQ(colours(216, 1539, 2, 3), std::make_pair(kWhite, kBlue));
  EXPECT_EQ(cell(216, 1539, 2, 3), "3.000");
  // A cell code beyond the rows changes nothing.
  input::choose_typical_row(216, (3 << 18) + 4);
  EXPECT_EQ(ticked(216, 1539, 3, 3), 1);
  EXPECT_EQ(colours(216, 1539, 2, 3), std::make_pair(kWhite, kBlue));
  EXPECT_DOUBLE_EQ(value(216, 1540), 3.0);

  click(216, 1542);
  open_from(245, 1516);
  EXPECT_EQ(ticked(216, 1539, 3, 3), 0);
  EXPECT_EQ(colours(216, 1539, 2, 3), std::make_pair(0, kWhite));
  EXPECT_DOUBLE_EQ(value(216, 1540), 2.0);
}

// OK copies (Rowe and Armitage's beta and Ncr even with no row ticked, and a typed value over
// the ticked row's); the close box copies once a row was ticked, and untouched hides the table as
// Cancel does, copying nothing.
TEST_F(TypicalValues, OkAndCloseBoxCopyCancelDoesNot) {
  enum class Leave { ok, close_box, cancel };
  struct Case {
    Leave leave;
    bool type_alpha;
    std::map<int, double> written;
  };
  const std::vector<Case> cases{
      {Leave::ok, false, {{1398, 0.45}, {1404, 0.5}, {1407, 2.5}}},
      {Leave::close_box, false, {}},
      {Leave::cancel, false, {}},
      {Leave::ok, true, {{1398, 0.52}, {1404, 0.5}, {1407, 2.5}}},
      {Leave::close_box, true, {{1398, 0.52}, {1404, 0.5}, {1407, 2.5}}},
      {Leave::cancel, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.leave));
    open_from(241, 1516);
    if (c.type_alpha) {
      tick(218, 1543, 3, 2);
      dialogs::WDialogSelect(218);
      dialogs::WDialogClearField(1544);
      pt::inject_now(218, pt::type_into(1544, "0.52"));
    }
    switch (c.leave) {
      case Leave::ok: click(218, 1545); break;
      case Leave::close_box: close_box(218); break;
      case Leave::cancel: click(218, 1546); break;
    }
    EXPECT_FALSE(shown(218));
    const std::map<int, double> written = targets();
    ASSERT_EQ(written.size(), c.written.size());
    for (const auto& [field, expected] : c.written) EXPECT_NEAR(written.at(field), expected, 1e-12) << field;
  }
}

// Sydney shale: the radio button shows the shale classes, ticks class I alone and puts its
// values; the table reopens on shale with shale's class I values, which OK copies.
TEST_F(TypicalValues, PellsShaleShowsAndCopiesTheShaleValues) {
  open_from(244, 1523);
  EXPECT_EQ(cell(214, 1533, 2, 1), ">24");
  EXPECT_DOUBLE_EQ(value(214, 1535), 3000.0);
  tick(214, 1534, 5, 3);

  pt::inject(214, pt::click(1532));
  dispatch_until(windows::kind::field_changed, 1532, true);
  EXPECT_EQ(cell(214, 1533, 2, 1), ">16");
  EXPECT_EQ(cell(214, 1533, 4, 4), "<25%");
  EXPECT_EQ(cell(214, 1534, 3, 1), "1000");
  EXPECT_EQ(cell(214, 1534, 2, 2), "30 to 120");
  EXPECT_EQ(ticked(214, 1534, 5, 1), 1);
  EXPECT_EQ(ticked(214, 1534, 5, 3), 0);
  EXPECT_DOUBLE_EQ(value(214, 1536), 120.0);
  EXPECT_DOUBLE_EQ(value(214, 1535), 1000.0);
  EXPECT_DOUBLE_EQ(value(214, 1537), 2000.0);

  click(214, 1538);
  open_from(244, 1516);
  EXPECT_EQ(cell(214, 1533, 2, 1), ">16");
  EXPECT_EQ(ticked(214, 1534, 5, 1), 0);
  EXPECT_DOUBLE_EQ(value(214, 1535), 1000.0);
  tick(214, 1534, 5, 4);
  EXPECT_DOUBLE_EQ(value(214, 1536), 3.0);
  click(214, 1526);
  EXPECT_EQ(targets(), (std::map<int, double>{{1372, 100000.0}, {1398, 150.0}, {1404, 3000.0}}));
}

// An English project gets the stresses in lbf/ft²: the table value divided by the factor, while
// the tables still show kPa and MPa. Factors, Nq and the Pells modulus go as stated. A figure
// typed into a table goes in as a unit switch converts it.
TEST_F(TypicalValues, EnglishProjectsGetStressesInTheirOwnUnit) {
  the_project().ANALYSISOPTIONS.UNITFLAG = 2;
  struct Case {
    std::int32_t model;
    int button;
    int dialog;
    int grid;
    int tick_column;
    int row;
    int ok;
    std::vector<std::pair<int, double>> stated;  // the table's number for each field written
    std::vector<int> stresses;
  };
  const std::vector<Case> cases{
      {121, 1517, 232, 1568, 7, 11, 1573, {{1404, 50.0}, {1407, 114.8}, {1408, 12000.0}}, {1407, 1408}},
      {122, 1516, 234, 1579, 7, 2, 1581, {{1398, 0.37}, {1404, 20.0}, {1407, 81.0}, {1408, 5000.0}}, {1407, 1408}},
      {244, 1516, 214, 1534, 5, 2, 1526, {{1372, 900000.0}, {1398, 1500.0}, {1404, 60000.0}}, {1398, 1404}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    open_from(c.model, c.button);
    tick(c.dialog, c.grid, c.tick_column, c.row);
    // The table's own fields keep the published unit.
    const bool pells = c.dialog == 214;
    EXPECT_DOUBLE_EQ(value(c.dialog, pells ? 1535 : 1569), pells ? 1500.0 : c.stated[c.stated.size() - 2].second);
    click(c.dialog, c.ok);
    const std::map<int, double> written = targets();
    ASSERT_EQ(written.size(), c.stated.size());
    for (const auto& [field, stated] : c.stated) {
      const bool stress = std::find(c.stresses.begin(), c.stresses.end(), field) != c.stresses.end();
      const double expected = stress ? stated / kPsfInKpa : stated;
      EXPECT_LE(std::abs(written.at(field) - expected), 1e-12 * std::abs(expected)) << field;
    }
  }

  // A stress typed into the table goes in as a unit switch converts the same figure in an SI
  // project, bit for bit (16.1 kPa: the plain quotient is one unit in the last place off).
  open_from(121, 1517);
  dialogs::WDialogSelect(232);
  dialogs::WDialogClearField(1569);
  pt::inject_now(232, pt::type_into(1569, "16.1"));
  click(232, 1573);
  EXPECT_EQ(targets().at(1407), model::convert_unit_value(16.1, kPsfInKpa, model::kToEnglish));
  EXPECT_NE(model::convert_unit_value(16.1, kPsfInKpa, model::kToEnglish), 16.1 / kPsfInKpa);
}

// Every table ended by Escape or its close box: untouched since it opened (its value fields
// holding the start values, no row ticked), it copies nothing into the material dialog; after a
// row's tick, a value typed, or (Pells) the rock type switched, it copies like OK.
TEST_F(TypicalValues, TheCloseBoxAndEscapeCopyOnlyATouchedTable) {
  struct Case {
    std::int32_t model;
    int button;
    int dialog;
    int grid;
    int tick_column;
    int value_field;  // one the user may type into
  };
  const std::vector<Case> cases{
      {245, 1516, 216, 1539, 3, 1540}, {241, 1516, 218, 1543, 3, 1544}, {242, 1516, 227, 1552, 3, 1553},
      {242, 1517, 229, 1564, 3, 1565}, {243, 1516, 220, 1547, 4, 1548}, {121, 1517, 232, 1568, 7, 1569},
      {122, 1516, 234, 1579, 7, 1578}, {244, 1523, 214, 1534, 5, 1535},
  };
  enum class Touch { none, tick, type, rock_type };
  enum class End { escape, close_box };
  for (const Case& c : cases) {
    for (const Touch touch : {Touch::none, Touch::tick, Touch::type, Touch::rock_type}) {
      if (touch == Touch::rock_type && c.dialog != 214) continue;
      for (const End end : {End::escape, End::close_box}) {
        SCOPED_TRACE(testing::Message() << "dialog " << c.dialog << ", touched " << static_cast<int>(touch)
                                        << (end == End::escape ? ", Escape" : ", close box"));
        open_from(c.model, c.button);
        ASSERT_TRUE(shown(c.dialog));
        switch (touch) {
          case Touch::none: break;
          case Touch::tick: tick(c.dialog, c.grid, c.tick_column, 2); break;
          case Touch::type:
            dialogs::WDialogSelect(c.dialog);
            dialogs::WDialogClearField(c.value_field);
            pt::inject_now(c.dialog, pt::type_into(c.value_field, "1.25"));
            break;
          case Touch::rock_type: {
            // The rock type the table does not show now (it keeps the last one shown).
            dialogs::WDialogSelect(c.dialog);
            int rock = 1;
            dialogs::WDialogGetRadioButton(1531, rock);
            const int other = rock == 2 ? 1531 : 1532;
            pt::inject(c.dialog, pt::click(other));
            dispatch_until(windows::kind::field_changed, other, true);
            break;
          }
        }
        if (end == End::escape) {
          pt::inject(c.dialog, pt::press_key(0, key_codes::kEscapeKey));
          dispatch_until(windows::kind::push_button, dispatch::kCloseButton, false);
        } else {
          close_box(c.dialog);
        }
        EXPECT_FALSE(shown(c.dialog));
        const std::map<int, double> written = targets();
        if (touch == Touch::none) {
          EXPECT_TRUE(written.empty()) << written.size() << " fields written";
        } else {
          EXPECT_FALSE(written.empty());
        }
        if (touch == Touch::type) {
          // The typed figure lands where the field's value goes (times 1000 for the Pells fb).
          bool typed_landed = false;
          for (const auto& [field, v] : written) typed_landed = typed_landed || std::abs(v - 1.25) < 1e-9;
          EXPECT_TRUE(typed_landed || c.dialog == 214);
        }
      }
    }
  }
}

}  // namespace
