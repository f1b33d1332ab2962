// The load-transfer load-settlement curves window opened from the results window after a real
// run of three sections (the third left without results), pile lengths 4, 7 and 10 selected
// for settlement, 10 load increments: the curves handed to the chart against the store for
// each section, range and axes state; the grid and its ticks; the section change; the data
// table with its export and print; Copy Plot and Print.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chart_recording.h"
#include "command_output.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "hardcopy/grid_print.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/trees.h"
#include "dispatch/event_dispatch.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "grid/record.h"
#include "grid/store.h"
#include "grid_table_reading.h"
#include "platform/clipboard.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_desktop.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results_settlement/load_settlement_window.h"
#include "results_settlement/settlement_curves.h"
#include "results_settlement/settlement_tables.h"
#include "results_values/load_transfer_values.h"
#include "dialogs/buttons.h"
#include "results_window_fixture.h"
#include "resources/names/application.h"
#include "services/fixed_text.h"
#include "hardcopy/grid_print_options.h"

namespace results_window_test {
namespace {

namespace rs = results_settlement;
namespace rv = results_values;
namespace pt = platform::testing;

constexpr int kCurvesMenu = 40092;
constexpr int kCurvesButton = 40105;
constexpr int kTable = 40076;
constexpr int kBeyondLoad = 40162;
constexpr int kUpToLoad = 40180;
constexpr int kSteps = 10;
const std::vector<int> kLengths{4, 7, 10};

class LoadSettlement : public ResultsWindow {
 protected:
  void TearDown() override {
    for (const int d : {rs::kSettlementTableDialog, rs::kLoadSettlementDialog}) {
      if (dialogs::dialog_window_by_id(d) == platform::Handle::none) continue;
      dialogs::WDialogSelect(d);
      dialogs::WDialogUnload();
    }
    // The ticks and modes outlive the window; each test starts from the program's start values.
    model::ResultsDisplayState& s = project().RESULTSDISPLAYSTATE;
    for (int k = 1; k <= model::kMaxSections; ++k) s.LOADTRANSFERCURVETICKS[k].fill(1);
    s.SETTLEMENTCURVEMODE = 1;
    s.LOADTRANSFERAXESMODE = 2;
    ResultsWindow::TearDown();
  }

  // Three sections: two closed piles and an open pipe, lengths 4, 7 and 10 of 10 over 20 m
  // selected, 10 load increments; section 3's statuses then cleared.
  void run(int units) {
    run_support::RunProjectSpec spec;
    run_support::SectionSpec pipe;
    pipe.type = model::kSectionPipe;
    pipe.d1 = 0.6;
    pipe.d2 = 0.56;
    pipe.E = 2.0e8;
    pipe.pipe_end = model::kPipeOpen;
    run_support::SectionSpec wide;
    wide.d1 = 0.9;
    spec.sections = {run_support::SectionSpec{}, wide, pipe};
    spec.N = 10;
    spec.K = kSteps;
    spec.P = 500.0;
    spec.units = units;
    spec.selected = kLengths;
    auto built = run_support::make_run_project(spec);
    built->PILESECTIONTABLE.SECTIONNAME[1] = "Bored 600";
    built->PILESECTIONTABLE.SECTIONNAME[2] = "Bored 900";
    built->PILESECTIONTABLE.SECTIONNAME[3] = "Open pipe";
    path_ = at(units == model::kUnitsSI ? "pile.fdr" : "pile-ft.fdr");
    ASSERT_TRUE(run_support::write_project(*built, path_));
    ASSERT_TRUE(views_test::open_project(path_));
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), path_, {});
    ASSERT_EQ(project().RESULTSFLAG, 1) << report.message.text.trimmed();
    for (const int j : kLengths) {
      ASSERT_GT(project().AXIALFORCEDISTRIBUTIONRESULTS.step_status[1][j][kSteps], 0) << j;
      ASSERT_GT(project().AXIALFORCEDISTRIBUTIONRESULTS.step_status[2][j][kSteps], 0) << j;
      for (int i = 1; i <= kSteps; ++i) project().AXIALFORCEDISTRIBUTIONRESULTS.step_status[3][j][i] = 0;
    }
    open_window();
    ASSERT_GT(window(), 0);
    // As the program does at start: the boxes, lists and grids report their changes.
    windows::EventEnable(windows::kind::field_changed, 1);
    windows::EventEnable(windows::kind::mouse_up, 1);
  }
  void open(int command = kCurvesMenu) {
    rec_.clear();
    if (command == kCurvesButton) {
      click_output_toolbar(command);
    } else {
      click_output_menu(command);
    }
  }

  static platform::Handle dialog() { return dialogs::dialog_window_by_id(rs::kLoadSettlementDialog); }
  static platform::Handle field(int id) { return dialogs::dialog_field(dialog(), id); }
  static bool shown(int d) {
    const platform::Handle h = dialogs::dialog_window_by_id(d);
    return h != platform::Handle::none && platform::is_really_visible(h);
  }

  static std::vector<std::string> grid_labels() {
    dialogs::WDialogSelect(rs::kLoadSettlementDialog);
    std::vector<std::string> labels;
    const grid::GridRecord* g = grid::grid_of(rs::kLoadSettlementGrid);
    for (int r = 1; g != nullptr && r <= g->rowCount; ++r) {
      std::string text(20, ' ');
      grid::WGridGetCellString(rs::kLoadSettlementGrid, 1, r, services::TextRef(text.data(), text.size()));
      labels.emplace_back(services::trimmed(text));
    }
    return labels;
  }
  static std::vector<int> ticks() {
    dialogs::WDialogSelect(rs::kLoadSettlementDialog);
    std::vector<int> states;
    const grid::GridRecord* g = grid::grid_of(rs::kLoadSettlementGrid);
    for (int r = 1; g != nullptr && r <= g->rowCount; ++r) {
      int state = -1;
      grid::WGridGetCellCheckBox(rs::kLoadSettlementGrid, 2, r, state);
      states.push_back(state);
    }
    return states;
  }
  static std::vector<int> stored_ticks(int section) {
    std::vector<int> out;
    for (const int j : kLengths) out.push_back(project().RESULTSDISPLAYSTATE.LOADTRANSFERCURVETICKS[section][j]);
    return out;
  }

  // A click on the tick of a grid row; a click on a cell that is not current may only make it
  // current, and the user clicks again.
  static void toggle(int row) {
    const int was = ticks()[static_cast<std::size_t>(row - 1)];
    for (int attempt = 0; attempt < 2 && ticks()[static_cast<std::size_t>(row - 1)] == was; ++attempt) {
      pt::inject(rs::kLoadSettlementDialog, pt::at_cell(pt::click(rs::kLoadSettlementGrid), 2, row));
      views_test::dispatch_until(windows::kind::field_changed, rs::kLoadSettlementGrid);
      views_test::settle();
    }
  }
  static void press(int d, int button) {
    pt::inject(d, pt::click(button));
    views_test::dispatch_until(windows::kind::push_button, button);
  }
  static void click_axes_box() {
    pt::inject(rs::kLoadSettlementDialog, pt::click(rs::kLoadSettlementAxesBox));
    views_test::dispatch_until(windows::kind::field_changed, rs::kLoadSettlementAxesBox);
  }
  // The section list moved to item `position` (1-based) by the arrow keys.
  static void choose_section(int position) {
    const int from = platform::current_item(field(rs::kLoadSettlementSection)) + 1;
    for (int p = from; p != position; p += position > from ? 1 : -1) {
      pt::inject(rs::kLoadSettlementDialog,
                 pt::press_key(rs::kLoadSettlementSection, position > from ? kDownArrow : kUpArrow));
      views_test::dispatch_until(windows::kind::field_changed, rs::kLoadSettlementSection);
      views_test::settle();
    }
  }
  // A right click on the chart answered with the pop-up's command, carried to the command.
  static void popup(int command) {
    windows::EventEnable(windows::kind::mouse_up, 1);
    dialogs::WDialogSelect(rs::kLoadSettlementDialog);
    graphics::IGrSelect(3, rs::kLoadSettlementPicture);
    graphics::IGrSelect(1);
    views_test::settle();
    pt::answer_floating_menu(command);
    pt::inject(rs::kLoadSettlementDialog, pt::right_click(rs::kLoadSettlementPicture));
    views_test::dispatch_until_command(command);
  }

  // The data sets the chart was given since the last clear, against the store: one per length,
  // in order, for the range and axes state, settlements in mm in SI.
  void expect_curves(int section, const std::vector<int>& lengths, bool beyond, bool settlement_across) {
    const auto sets = rec_.data_sets();
    ASSERT_EQ(sets.size(), lengths.size());
    const bool si = project().ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
    const std::size_t points = beyond ? 51u : static_cast<std::size_t>(kSteps + 1);
    for (std::size_t k = 0; k < lengths.size(); ++k) {
      const int j = lengths[k];
      SCOPED_TRACE(j);
      ASSERT_EQ(sets[k]->values.size(), points);
      for (std::size_t p = 0; p < points; ++p) {
        double load = 0.0, settlement = 0.0;
        if (beyond) {
          load = project().LOADTRANSFERSETTLEMENTRESULTS.head_force[section][j][static_cast<int>(p) + 1];
          settlement = project().LOADTRANSFERSETTLEMENTRESULTS.head_settlement[section][j][static_cast<int>(p) + 1];
        } else if (p > 0) {
          load = project().AXIALFORCEDISTRIBUTIONRESULTS.step_load[section][j][static_cast<int>(p)];
          settlement = project().AXIALFORCEDISTRIBUTIONRESULTS.step_settlement[section][j][static_cast<int>(p)];
        }
        const float shown_load = static_cast<float>(load);
        const float shown_settlement = static_cast<float>(settlement) * (si ? 1000.0f : 1.0f);
        EXPECT_EQ(sets[k]->values[p], settlement_across ? shown_settlement : shown_load) << p;
        EXPECT_EQ(sets[k]->yValues[p], settlement_across ? shown_load : shown_settlement) << p;
      }
    }
  }

  // The lines of the boxes shown since `before`, the message line of each.
  std::vector<std::string> messages_since(std::size_t before) const {
    std::vector<std::string> out;
    for (const pt::MessageBoxSeen& box : boxes_since(before)) {
      std::istringstream in(box.text);
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
      }
      out.push_back(lines.size() > 4 ? lines[4] : std::string());
    }
    return out;
  }

  chart_recording::ChartRecording rec_;
};

struct Opening {
  int units;
  int command;
  std::vector<std::string> labels;
};

// From the menu, the toolbar and the results tree, in both unit systems: section 1, its three
// lengths ticked and labelled, the box checked (load across, settlement downward) and each
// curve from the origin through its 10 load steps.
TEST_F(LoadSettlement, OpensOnSectionOneWithEveryCurve) {
  const Opening cases[] = {
      {model::kUnitsSI, kCurvesMenu, {"L = 8.000 m", "L = 14.000 m", "L = 20.000 m"}},
      {model::kUnitsEnglish, kCurvesButton, {"L = 26.247 ft", "L = 45.932 ft", "L = 65.617 ft"}},
      {model::kUnitsSI, 10004, {"L = 8.000 m", "L = 14.000 m", "L = 20.000 m"}},
  };
  for (const Opening& c : cases) {
    SCOPED_TRACE(c.command);
    run(c.units);
    if (c.command == 10004) {
      rec_.clear();
      dialogs::WDialogSelect(results::kTreePage);
      dialogs::WDialogPutTreeview(results::kResultTree, 10004);
      views_test::dispatch_one(windows::kind::push_button, results::kOpenSelectedButton);
    } else {
      open(c.command);
    }
    ASSERT_TRUE(shown(rs::kLoadSettlementDialog));
    EXPECT_EQ(platform::dialog_title(dialog()), "Load Settlement Curves");
    EXPECT_EQ(grid_labels(), c.labels);
    EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
    dialogs::WDialogSelect(rs::kLoadSettlementDialog);
    EXPECT_EQ(grid::grid_of(rs::kLoadSettlementGrid)->columnLabels[1],
              c.units == model::kUnitsSI ? "Pile Length (m)" : "Pile Length (ft)");
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.LOADTRANSFERGRIDROWS, 3);
    const platform::Handle list = field(rs::kLoadSettlementSection);
    ASSERT_EQ(platform::item_count(list), 3);
    EXPECT_EQ(platform::item_text(list, 2), "Open pipe");
    EXPECT_EQ(platform::current_item(list), 0);
    EXPECT_EQ(platform::check(field(rs::kLoadSettlementAxesBox)), 1);
    expect_curves(1, kLengths, false, false);
    EXPECT_EQ(rec_.title("IPgXAxisTitle"),
              c.units == model::kUnitsSI ? "Pile Head Axial Load (kN) for Bored 600" : "Pile Head Axial Load (kip) for Bored 600");
    TearDown();
    SetUp();
  }
}

// The range commands and the axes box: 51 points beyond the applied load and back; the box
// cleared puts the settlement across and is remembered at the next opening.
// The grid tells a moved cell from a changed tick: the cell moved to draws nothing, a changed
// tick draws the ticked lengths as the window's own redraw draws them. The axes box redraws
// when its value changed, not when the focus merely came to it.
TEST_F(LoadSettlement, AMovedCellDrawsNothingAChangedTickOrBoxRedraws) {
  run(model::kUnitsSI);
  open(kCurvesMenu);
  ASSERT_TRUE(shown(rs::kLoadSettlementDialog));
  views_test::settle();
  const auto drawn = [] { return picture_pixels(rs::kLoadSettlementDialog, rs::kLoadSettlementPicture); };
  const std::vector<int> three = drawn();
  dialogs::WDialogSelect(rs::kLoadSettlementDialog);
  grid::WGridPutCellCheckBox(rs::kLoadSettlementGrid, 2, 2, 0);
  grid_change(rs::kLoadSettlementDialog, rs::kLoadSettlementGrid, 0);
  EXPECT_TRUE(drawn() == three);
  grid_change(rs::kLoadSettlementDialog, rs::kLoadSettlementGrid, 1);
  const std::vector<int> two = drawn();
  EXPECT_FALSE(two == three);
  ASSERT_TRUE(rs::UPDATEPSCURVEDIALOG(project()));
  EXPECT_TRUE(drawn() == two);
  dialogs::WDialogSelect(rs::kLoadSettlementDialog);
  int box = 0;
  dialogs::WDialogGetCheckBox(rs::kLoadSettlementAxesBox, box);
  dialogs::WDialogPutCheckBox(rs::kLoadSettlementAxesBox, 1 - box);
  grid_change(rs::kLoadSettlementDialog, rs::kLoadSettlementAxesBox, 0);
  EXPECT_TRUE(drawn() == two);
  grid_change(rs::kLoadSettlementDialog, rs::kLoadSettlementAxesBox, 1);
  EXPECT_FALSE(drawn() == two);
}

TEST_F(LoadSettlement, RangeAndAxesFollowThePopupAndTheBox) {
  run(model::kUnitsSI);
  open();
  rec_.clear();
  popup(kBeyondLoad);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE, 0);
  expect_curves(1, kLengths, true, false);
  rec_.clear();
  click_axes_box();
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.LOADTRANSFERAXESMODE, 1);
  expect_curves(1, kLengths, true, true);
  EXPECT_EQ(rec_.title("IPgXAxisTitle"), "Settlement (mm) for Bored 600");
  rec_.clear();
  popup(kUpToLoad);
  expect_curves(1, kLengths, false, true);

  press(rs::kLoadSettlementDialog, 1622);
  EXPECT_FALSE(shown(rs::kLoadSettlementDialog));
  open();
  EXPECT_EQ(platform::check(field(rs::kLoadSettlementAxesBox)), 0);
  expect_curves(1, kLengths, false, true);
}

// Unticking draws the others and stores the tick; Select None refuses with its box and keeps
// the chart, every tick of the section stored 0; the next opening ticks them all again rather
// than staying closed; Select ALL after Select None draws every length.
TEST_F(LoadSettlement, TicksFollowTheGridAndNeverLockTheWindow) {
  run(model::kUnitsSI);
  open();
  rec_.clear();
  toggle(2);
  expect_curves(1, {4, 10}, false, false);
  EXPECT_EQ(stored_ticks(1), (std::vector<int>{1, 0, 1}));

  const std::size_t before = boxes_before();
  pt::answer_message_box(1);
  rec_.clear();
  press(rs::kLoadSettlementDialog, 1621);
  EXPECT_EQ(messages_since(before), (std::vector<std::string>{std::string(rs::kNoLengthTicked)}));
  EXPECT_TRUE(rec_.data_sets().empty());
  EXPECT_EQ(stored_ticks(1), (std::vector<int>{0, 0, 0}));

  press(rs::kLoadSettlementDialog, 1622);
  const std::size_t reopened = boxes_before();
  open();
  EXPECT_TRUE(boxes_since(reopened).empty());
  ASSERT_TRUE(shown(rs::kLoadSettlementDialog));
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
  expect_curves(1, kLengths, false, false);

  pt::answer_message_box(1);
  press(rs::kLoadSettlementDialog, 1621);
  rec_.clear();
  press(rs::kLoadSettlementDialog, 1620);
  expect_curves(1, kLengths, false, false);
  EXPECT_EQ(stored_ticks(1), (std::vector<int>{1, 1, 1}));
}

// Another section in the list: its own rows (here one length fewer) with its own ticks, its
// curves; a section without results: the box, the list back on the section still shown, the
// grid and chart left as they were; the table then lists the section shown.
TEST_F(LoadSettlement, SectionChangeShowsTheSectionsOwnRows) {
  run(model::kUnitsSI);
  project().AXIALFORCEDISTRIBUTIONRESULTS.step_status[2][7][kSteps] = 0;
  project().RESULTSDISPLAYSTATE.LOADTRANSFERCURVETICKS[2][10] = 0;
  open();
  rec_.clear();
  choose_section(2);
  EXPECT_EQ(grid_labels(), (std::vector<std::string>{"L = 8.000 m", "L = 20.000 m"}));
  EXPECT_EQ(ticks(), (std::vector<int>{1, 0}));
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.LOADTRANSFERGRIDROWS, 2);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.LOADTRANSFERSHOWNSECTION, 2);
  expect_curves(2, {4}, false, false);
  EXPECT_EQ(rec_.title("IPgXAxisTitle"), "Pile Head Axial Load (kN) for Bored 900");

  const std::size_t before = boxes_before();
  pt::answer_message_box(1);
  rec_.clear();
  choose_section(3);
  EXPECT_EQ(messages_since(before), (std::vector<std::string>{std::string(rs::kNoLengthsAtOpening)}));
  EXPECT_TRUE(rec_.data_sets().empty());
  EXPECT_EQ(platform::current_item(field(rs::kLoadSettlementSection)), 1);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.LOADTRANSFERSHOWNSECTION, 2);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.LOADTRANSFERGRIDROWS, 2);
  EXPECT_EQ(grid_labels().size(), 2u);

  // Select ALL ticks the two rows the grid holds, and a redraw reads no further.
  rec_.clear();
  press(rs::kLoadSettlementDialog, 1620);
  expect_curves(2, {4, 10}, false, false);

  // Back on section 1: its three rows, all ticked.
  choose_section(1);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.LOADTRANSFERSHOWNSECTION, 1);
}

// The window refuses to open without results of section 1, and through the results guard.
TEST_F(LoadSettlement, NothingToShowOpensNothing) {
  run(model::kUnitsSI);
  for (const int j : kLengths) project().AXIALFORCEDISTRIBUTIONRESULTS.step_status[1][j][kSteps] = 0;
  std::size_t before = boxes_before();
  pt::answer_message_box(1);
  open();
  EXPECT_EQ(messages_since(before), (std::vector<std::string>{std::string(rs::kNoLengthsAtOpening)}));
  EXPECT_FALSE(shown(rs::kLoadSettlementDialog));
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.LOADTRANSFERGRIDROWS, 0);
  EXPECT_TRUE(rec_.data_sets().empty());

  project().RESULTSFLAG = 0;
  before = boxes_before();
  pt::answer_message_box(1);
  open();
  EXPECT_EQ(boxes_since(before).size(), 1u);
  EXPECT_FALSE(shown(rs::kLoadSettlementDialog));
}

struct SettlementTable {
  std::string title;
  std::vector<std::string> labels;  // column 1 first
  std::vector<int> backgrounds;
  int lines = 0;
  std::vector<std::vector<std::string>> cells;  // [row][column]
};

std::optional<SettlementTable> shown_settlement_table() {
  const platform::Handle h = dialogs::dialog_window_by_id(rs::kSettlementTableDialog);
  if (h == platform::Handle::none || !platform::is_shown(h)) return std::nullopt;
  dialogs::WDialogSelect(rs::kSettlementTableDialog);
  const grid::GridRecord* g = grid::grid_of(rs::kSettlementTableGrid);
  if (g == nullptr) return std::nullopt;
  SettlementTable t;
  t.title = platform::dialog_title(h);
  t.lines = g->lineColour;
  for (int c = 1; c <= g->columnCount; ++c) t.labels.push_back(g->columnLabels[static_cast<std::size_t>(c)]);
  for (int c = 0; c < g->columnCount; ++c) t.backgrounds.push_back(g->columns[static_cast<std::size_t>(c)].templ.backgroundColour);
  for (int r = 0; r < g->rowCount; ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < g->columnCount; ++c) row.push_back(trimmed_both(grid::GridCellText(*g, c, r)));
    t.cells.push_back(std::move(row));
  }
  return t;
}

// Every cell of the table against the store written with its format, in both ranges and unit
// systems, with the headings and colours; unticked rows are left out.
TEST_F(LoadSettlement, TableCellsAreTheStoredValues) {
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units);
    run(units);
    open();
    toggle(2);
    for (const int mode : {1, 0}) {
      SCOPED_TRACE(mode);
      if (mode == 0) popup(kBeyondLoad);
      popup(kTable);
      const std::optional<SettlementTable> t = shown_settlement_table();
      ASSERT_TRUE(t.has_value());
      EXPECT_EQ(t->title, "Pile Settlement Curve Data Table");
      const bool si = units == model::kUnitsSI;
      const std::string first = si ? "L = 8.000 m" : "L = 26.247 ft";
      const std::string last = si ? "L = 20.000 m" : "L = 65.617 ft";
      EXPECT_EQ(t->labels, (std::vector<std::string>{(si ? "Settlement (m) - " : "Settlement (ft) - ") + first,
                                                     (si ? "Axial Load (kN) - " : "Axial Load (kip) - ") + first,
                                                     (si ? "Settlement (m) - " : "Settlement (ft) - ") + last,
                                                     (si ? "Axial Load (kN) - " : "Axial Load (kip) - ") + last}));
      EXPECT_EQ(t->backgrounds, (std::vector<int>{rs::kSettlementColumnColour, rs::kLoadColumnColour,
                                                  rs::kSettlementColumnColour, rs::kLoadColumnColour}));
      EXPECT_EQ(t->lines, rs::kSettlementTableLines);
      const std::size_t rows = mode == 1 ? static_cast<std::size_t>(kSteps + 1) : 51u;
      ASSERT_EQ(t->cells.size(), rows);
      if (mode == 1) {
        EXPECT_EQ(t->cells[0], (std::vector<std::string>(4, "0.00000E+00")));
      }
      for (std::size_t r = 0; r < rows; ++r) {
        for (int k = 0; k < 2; ++k) {
          const int j = k == 0 ? 4 : 10;
          double s = 0.0, q = 0.0;
          if (mode == 0) {
            s = project().LOADTRANSFERSETTLEMENTRESULTS.head_settlement[1][j][static_cast<int>(r) + 1];
            q = project().LOADTRANSFERSETTLEMENTRESULTS.head_force[1][j][static_cast<int>(r) + 1];
          } else if (r > 0) {
            s = project().AXIALFORCEDISTRIBUTIONRESULTS.step_settlement[1][j][static_cast<int>(r)];
            q = project().AXIALFORCEDISTRIBUTIONRESULTS.step_load[1][j][static_cast<int>(r)];
          }
          EXPECT_EQ(t->cells[r][static_cast<std::size_t>(2 * k)], rv::load_transfer_cell_text(s)) << r;
          EXPECT_EQ(t->cells[r][static_cast<std::size_t>(2 * k + 1)], rv::load_transfer_cell_text(q)) << r;
        }
      }
      // The close box hides the table.
      pt::request_close(dialogs::dialog_window_by_id(rs::kSettlementTableDialog));
      views_test::dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
      EXPECT_FALSE(shown_settlement_table().has_value());
    }
    TearDown();
    SetUp();
  }
}

// No row ticked: the table's own box (no blank after it) and no table.
TEST_F(LoadSettlement, TableRefusesWithoutATickedRow) {
  run(model::kUnitsSI);
  open();
  pt::answer_message_box(1);
  press(rs::kLoadSettlementDialog, 1621);
  const std::size_t before = boxes_before();
  pt::answer_message_box(1);
  popup(kTable);
  EXPECT_EQ(messages_since(before), (std::vector<std::string>{std::string(rs::kNoLengthTickedForTable)}));
  EXPECT_FALSE(shown_settlement_table().has_value());
}

// Export writes the table with its headings; Print gives one landscape page under the table's
// title with the headings.
TEST_F(LoadSettlement, TableExportsAndPrints) {
  run(model::kUnitsSI);
  open();
  popup(kTable);
  const std::optional<SettlementTable> t = shown_settlement_table();
  ASSERT_TRUE(t.has_value());

  const std::string csv = at("settlement.csv");
  pt::answer_file_dialog(csv);
  pt::record_desktop_opens();
  press(rs::kSettlementTableDialog, rs::kSettlementTableExport);
  const std::vector<std::string> opened = pt::desktop_opens();
  pt::stop_recording_desktop_opens();
  ASSERT_EQ(opened.size(), 1u);
  std::ifstream in(csv);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  const auto quoted = [](const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& f : fields) line += (line.empty() ? "\"" : ",\"") + f + "\"";
    return line;
  };
  ASSERT_EQ(lines.size(), t->cells.size() + 1);
  std::vector<std::string> heading{""};
  heading.insert(heading.end(), t->labels.begin(), t->labels.end());
  EXPECT_EQ(lines[0], quoted(heading));
  for (std::size_t r = 0; r < t->cells.size(); ++r) {
    std::vector<std::string> fields{std::to_string(r + 1)};
    fields.insert(fields.end(), t->cells[r].begin(), t->cells[r].end());
    EXPECT_EQ(lines[r + 1], quoted(fields));
  }

  const std::string pdf = at("table.pdf");
  pt::set_printers({});
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::orientation, 0, 0);
  pt::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  press(rs::kSettlementTableDialog, rs::kSettlementTablePrint);
  pt::restore_printers();
  const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Tabulated results for settlement"), std::string::npos) << info;
  double width = 0.0, height = 0.0;
  const std::size_t size_at = info.find("Page size:");
  ASSERT_NE(size_at, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + size_at + 10, "%lf x %lf", &width, &height), 2) << info;
  EXPECT_GT(width, height);
  const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Settlement (m) - L = 8.000 m"), std::string::npos) << text;
}

// Copy Plot: a 1800 x 900 picture equal to the bitmap form drawn into a memory bitmap, with the
// curves the screen shows (beyond the applied load here as there).
TEST_F(LoadSettlement, CopyIsTheBitmapFormOfTheCurvesOnScreen) {
  run(model::kUnitsSI);
  open();
  popup(kBeyondLoad);
  rec_.clear();
  popup(res::application::load_settlement_copy);
  expect_curves(1, kLengths, true, false);
  const Picture copied = clipboard_picture();
  EXPECT_EQ(copied.width, 1800);
  EXPECT_EQ(copied.height, 900);

  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 1800, 900);
  ASSERT_GT(bitmap, 0);
  graphics::IGrSelect(2, bitmap);
  EXPECT_TRUE(rs::UPDATEPSCURVEDIALOGBITMAP(project()));
  graphics::IGrSelect(1);
  graphics::WClipboardPutBitmap(bitmap);
  graphics::WBitmapDestroy(bitmap);
  const Picture drawn = clipboard_picture();
  EXPECT_TRUE(copied.pixels == drawn.pixels);
}

// Print: one page with the chart title, the axis title ending in the section's name and the
// curves' labels.
TEST_F(LoadSettlement, PrintPutsTheChartOnOnePage) {
  run(model::kUnitsSI);
  open();
  const std::string pdf = at("curves.pdf");
  pt::set_printers({});
  pt::answer_toolkit_dialog(32010, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  popup(res::application::load_settlement_print);
  pt::restore_printers();
  const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(info.substr(info.find_first_not_of(' ', pages + 6), 2), "1\n") << info;
  const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext -raw '" + pdf + "' -");
  for (const char* want : {"Pile Settlement Curve Plots - T-Z & Q-Z Curve Approach",
                           "Pile Head Axial Load (kN) for Bored 600", "L = 8.000 m", "L = 20.000 m"})
    EXPECT_NE(text.find(want), std::string::npos) << want << " in " << text;
}

// With no row ticked, Copy Plot and Print show the redraw's box and make nothing: the
// clipboard keeps its text, no PDF is written.
TEST_F(LoadSettlement, RefusedDrawingCopiesAndPrintsNothing) {
  run(model::kUnitsSI);
  open();
  pt::answer_message_box(1);
  press(rs::kLoadSettlementDialog, 1621);
  platform::clipboard_put_text("kept");

  std::size_t before = boxes_before();
  pt::answer_message_box(1);
  popup(res::application::load_settlement_copy);
  EXPECT_EQ(messages_since(before), (std::vector<std::string>{std::string(rs::kNoLengthTicked)}));
  EXPECT_EQ(pt::clipboard_text(), "kept");

  const std::string pdf = at("refused.pdf");
  pt::set_printers({});
  pt::answer_toolkit_dialog(32010, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  before = boxes_before();
  pt::answer_message_box(1);
  popup(res::application::load_settlement_print);
  pt::restore_printers();
  // Neither the page set-up nor the file of the PDF printer was asked for.
  EXPECT_EQ(pt::dialog_responders_left(), 1);
  EXPECT_EQ(messages_since(before), (std::vector<std::string>{std::string(rs::kNoLengthTicked)}));
  EXPECT_FALSE(std::filesystem::exists(pdf));
  pt::reset_dialog_responders();
  pt::reset_toolkit_dialog_responders();
}

// The printer-page form (no command reaches it): every length with results of the section it
// is given, up to the applied load, the arrays in the order of the axes; nothing for a section
// outside the project or without results.
TEST_F(LoadSettlement, HardcopyFormDrawsTheGivenSectionInTheAxesOrder) {
  run(model::kUnitsSI);
  open();
  project().RESULTSDISPLAYSTATE.SETTLEMENTCURVEMODE = 0;
  project().RESULTSDISPLAYSTATE.LOADTRANSFERCURVETICKS[2][7] = 0;
  for (const int axes : {2, 1}) {
    project().RESULTSDISPLAYSTATE.LOADTRANSFERAXESMODE = axes;
    rec_.clear();
    rs::LOADPSCURVEDIALOGHARDCOPY(project(), 2);
    expect_curves(2, kLengths, false, axes == 1);
  }
  for (const int section : {0, 3, 4, -1}) {
    rec_.clear();
    rs::LOADPSCURVEDIALOGHARDCOPY(project(), section);
    EXPECT_TRUE(rec_.data_sets().empty()) << section;
  }
}

}  // namespace
}  // namespace results_window_test
