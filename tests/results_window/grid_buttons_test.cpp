// The result grids' push buttons as the user meets them: real clicks on grid cells and row
// labels, their grid-button events carried through the program's dispatch to the one handler;
// the curve style dialogs it opens edited by clicks, keys and the colour chooser, each edit
// redrawing the real chart; the node calculation texts. The design plots (dialogs 194 and 244)
// are the real dialogs, opened by their own routines on a project run for real; the node grids
// are stand-ins with the same dialog, grid and combo numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "input/rows.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/program_calls.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "grid_column_dialog.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results/grid_buttons.h"
#include "results_window_fixture.h"
#include "services/resource_parse.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;

constexpr int kCloseButton = 2;
constexpr int kAdvancedInput = 242;

// The node grids, whose button column is the fourth.
constexpr std::string_view kStandIns = R"(
dialog 3192 popup
  size 200 12
  DOUBLEEDIT  1   0 0 40 12 "0" readonly
  DOUBLEEDIT  2  40 0 40 12 "0" readonly
  BUTTON      3  80 0 40 12 "Draw" autocheckbox
  BUTTON      4 120 0 40 12 "View" pushbutton
end
dialog 103 popup caption sysmenu
  size 300 200
  COMBOBOX 1719 5 5 120 60 "" dropdownlist tabstop
  KVQGRID 1065 5 22 280 170 "" 0x0200 tabstop
end
extension 103
[Grids]
1065 4 501 3192
end
dialog 241 popup caption sysmenu
  size 300 200
  COMBOBOX 1590 5 5 120 60 "" dropdownlist tabstop
  KVQGRID 1585 5 22 280 170 "" 0x0200 tabstop
end
extension 241
[Grids]
1585 4 501 3192
end
)";

struct GridView {
  int dialog;
  int grid;
  int combo;    // 0: none
  int picture;  // the chart a curve's edit redraws (0: none)
};
constexpr GridView kLoadCases{194, results::kLoadCaseGrid, 0, 1492};
constexpr GridView kDesignCurves{244, results::kDesignCurveGrid, 0, 1601};
constexpr GridView kTzNodes{103, results::kTzNodeGrid, 1719, 0};
constexpr GridView kQzNodes{241, results::kQzNodeGrid, 1590, 0};

class GridButtons : public ResultsWindow {
 protected:
  void SetUp() override {
    ResultsWindow::SetUp();
    for (const auto& d : grid_support::resources_register(kStandIns, "grid_buttons_test.fres"))
      ADD_FAILURE() << services::diagnostic_text(d);
    windows::EventEnable(windows::kind::field_changed, 1);
    name_sections();
  }
  // The project run for real, so that the design plots open and draw, its sections then named
  // as the fixture names them.
  void run_first() {
    run_project();
    windows::EventEnable(windows::kind::field_changed, 1);
    name_sections();
  }
  // Three sections, the third without a name.
  static void name_sections() {
    model::PileSectionTable& sections = project().PILESECTIONTABLE;
    sections.NUMSECTIONS = 3;
    sections.SECTIONNAME[1] = "Bored 600";
    sections.SECTIONNAME[2] = "Driven 450";
    sections.SECTIONNAME[3].fill_blank();
    project().ANALYSISOPTIONS.NUMPILELENGTHS = 10;
  }
  void TearDown() override {
    for (const int dialog : {284, 286, 188, 194, 244, 103, 241, 242, 260}) {
      if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogUnload();
    }
    ResultsWindow::TearDown();
  }

  // The view's dialog shown with `rows` rows, its combo listing the sections with `section`
  // chosen (0: none). The design plots open by their own routines, as the results window's
  // commands open them, with every curve ticked so that a redraw draws.
  static void show_view(const GridView& v, int rows, int section = 1) {
    if (v.picture != 0) {
      dispatch::ProgramCalls::Results& open = dispatch::program_calls().results;
      dispatch::call_slot(v.dialog == kLoadCases.dialog ? open.LOADFUNDARAMULTIPLEPLOT : open.LOADFUNDARADESIGNPLOT);
      ASSERT_TRUE(shown(v.dialog));
      dialogs::WDialogSelect(v.dialog);
      grid::WGridRows(v.grid, rows);
      for (int row = 1; row <= rows; ++row) grid::WGridPutCellCheckBox(v.grid, 2, row, 1);
      views_test::settle();
      return;
    }
    dialogs::WDialogLoad(v.dialog);
    dialogs::WDialogSelect(v.dialog);
    grid::WGridRows(v.grid, rows);
    if (v.combo != 0) {
      const std::vector<std::string_view> names{"Bored 600", "Driven 450", ""};
      dialogs::WDialogPutMenu(v.combo, names, 3, section);
    }
    dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::modeless);
    views_test::settle();
  }

  // A click on the button cell of a row.
  static void click_row(const GridView& v, int row) {
    const int column = v.combo != 0 ? 4 : 1;
    pt::inject(v.dialog, pt::at_cell(pt::click(v.grid), column, row));
    views_test::dispatch_until(windows::kind::grid_button, v.grid);
    views_test::settle();
  }
  // A row's button cell pressed while a curve style dialog is open: the style dialog shows over
  // the plot's (a modeless show during the plot's semi-modeless one is semi-modeless too), so no
  // click reaches the grid; its grid-button event is handed to the dispatch as the loop hands it.
  // Also a row the grid's visible part does not reach.
  static void press_row(const GridView& v, int row) {
    windows::ToolkitEvent event;
    event.window = v.dialog;
    event.value1 = v.grid;
    event.x = v.combo != 0 ? 4 : 1;
    event.y = row;
    ASSERT_TRUE(dispatch::dispatch_event(windows::kind::grid_button, event));
    views_test::settle();
  }
  static void click(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    views_test::dispatch_until(windows::kind::push_button, button);
  }
  static void close_box(int dialog) {
    pt::request_close(dialogs::dialog_window_by_id(dialog));
    views_test::dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
    views_test::settle();
  }
  static void key(int dialog, int field, int vk) {
    pt::inject(dialog, pt::press_key(field, vk));
    views_test::dispatch_until(windows::kind::field_changed, field);
    views_test::settle();
  }

  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static std::string title(int dialog) { return platform::dialog_title(dialogs::dialog_window_by_id(dialog)); }
  static int integer(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int value = 0;
    dialogs::WDialogGetInteger(field, value);
    return value;
  }
  static int selected(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int item = 0;
    dialogs::WDialogGetMenu(field, item);
    return item;
  }
  static int swatch(int dialog, int field) {
    for (int i = 0; i < 3; ++i) platform::pump(false);
    return pt::grab_colour(dialogs::dialog_field(dialogs::dialog_window_by_id(dialog), field), 3, 3);
  }
  static std::string text(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    std::string area(2000, ' ');
    dialogs::WDialogGetString(field, services::TextRef(area.data(), area.size()));
    return std::string(services::trimmed(area));
  }
  // A stored text as a multi-line field gives it back: each line break (CR LF, or a CR of its
  // own) one line feed.
  static std::string as_shown(std::string_view stored) {
    std::string out;
    for (std::size_t i = 0; i < stored.size(); ++i) {
      if (stored[i] != '\r') {
        out += stored[i];
        continue;
      }
      out += '\n';
      if (i + 1 < stored.size() && stored[i + 1] == '\n') ++i;
    }
    return out;
  }
  // The view's chart erased white, so that redrawn() tells whether its routine drew it since.
  static void forget_chart(const GridView& v) {
    dialogs::WDialogSelect(v.dialog);
    graphics::IGrSelect(3, v.picture);
    graphics::IGrArea(0.0f, 0.0f, 1.0f, 1.0f);
    graphics::IGrPaletteEntry(0, graphics::RgbValue(255, 255, 255));
    graphics::IGrAreaErase();
    graphics::IGrSelect(1);
  }
  static bool redrawn(const GridView& v) {
    const std::vector<int> pixels = picture_pixels(v.dialog, v.picture);
    return std::any_of(pixels.begin(), pixels.end(), [](int c) { return (c & 0xffffff) != 0xffffff; });
  }
  static bool same_settings(const model::PlotSettings& a, const model::PlotSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
};

// A curve style dialog opens for the clicked row, shows that curve's style, and a click on
// another row while it is open refills the same dialog; a colour chosen afterwards goes to the
// new row only. A line type other than 0 shows as the dash, and a blank name leaves the title
// without its trailing blank.
TEST_F(GridButtons, CurveStyleDialogsOpenForTheClickedRow) {
  run_first();
  model::PlotSettings& plot = project().PLOTSETTINGS;
  plot.SECTIONCOLOUR = {};
  plot.SECTIONCOLOUR[1] = 0x0000FF;
  plot.SECTIONCOLOUR[2] = 0x00FF00;
  plot.SECTIONLINETHICKNESS[1] = 3;
  plot.SECTIONLINETHICKNESS[2] = 5;
  plot.SECTIONLINETYPE[1] = 0;
  plot.SECTIONLINETYPE[2] = 7;
  show_view(kLoadCases, 3);

  click_row(kLoadCases, 1);
  ASSERT_TRUE(shown(284));
  EXPECT_EQ(title(284), "Edit Plot Setting - Bored 600");
  EXPECT_EQ(swatch(284, 1187), 0x0000FF);
  EXPECT_EQ(integer(284, 1189), 3);
  EXPECT_EQ(selected(284, 1494), 1);
  const platform::Handle first = dialogs::dialog_window_by_id(284);

  press_row(kLoadCases, 2);
  EXPECT_EQ(dialogs::dialog_window_by_id(284), first);
  EXPECT_EQ(title(284), "Edit Plot Setting - Driven 450");
  EXPECT_EQ(swatch(284, 1187), 0x00FF00);
  EXPECT_EQ(integer(284, 1189), 5);
  EXPECT_EQ(selected(284, 1494), 2);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE.EDITEDPLOTSECTION, 2);

  constexpr int kChosen = 0x804020;
  pt::answer_colour_dialog(kChosen);
  click(284, 1495);
  EXPECT_EQ(plot.SECTIONCOLOUR[2], kChosen);
  EXPECT_EQ(plot.SECTIONCOLOUR[1], 0x0000FF);
  EXPECT_EQ(swatch(284, 1187), kChosen);

  press_row(kLoadCases, 3);
  EXPECT_EQ(title(284), "Edit Plot Setting -");

  // The design curves: a new project's dashed curve 2 has line type 3.
  plot.CURVELINETYPE[2] = 3;
  plot.CURVELINETHICKNESS[2] = 4;
  plot.CURVECOLOUR[2] = 0xFF0000;
  show_view(kDesignCurves, 20);
  click_row(kDesignCurves, 2);
  ASSERT_TRUE(shown(286));
  EXPECT_EQ(title(286), "Edit Plot Setting for Design Results");
  EXPECT_EQ(swatch(286, 1607), 0xFF0000);
  EXPECT_EQ(integer(286, 1605), 4);
  EXPECT_EQ(selected(286, 1606), 2);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE.EDITEDDESIGNCURVE, 2);
  close_box(286);
  EXPECT_EQ(plot.CURVELINETYPE[2], 3);  // looked at, not rewritten as the dash's 2
  EXPECT_EQ(plot.CURVELINETHICKNESS[2], 4);
  EXPECT_FALSE(shown(286));
}

// Each edit of a curve style dialog changes only the edited curve's entry of PLOTSETTINGS and
// redraws its chart: the thickness by the spin's arrow key, the line type by the combo, the
// colour by the chooser (the design chart also after a cancel), and the close stores both
// fields and hides the dialog.
TEST_F(GridButtons, EditsChangeOnlyTheEditedCurve) {
  run_first();
  // Entry k of the colour (0), thickness (1) or line type (2) of a section or design curve.
  const auto section_entry = [](model::PlotSettings& p, bool design, int field, int k) -> std::int32_t& {
    if (design) return field == 0 ? p.CURVECOLOUR[k] : field == 1 ? p.CURVELINETHICKNESS[k] : p.CURVELINETYPE[k];
    return field == 0 ? p.SECTIONCOLOUR[k] : field == 1 ? p.SECTIONLINETHICKNESS[k] : p.SECTIONLINETYPE[k];
  };
  for (const bool design : {false, true}) {
    SCOPED_TRACE(design ? "dialog 286" : "dialog 284");
    const GridView view = design ? kDesignCurves : kLoadCases;
    const int dialog = design ? 286 : 284;
    const int spin = design ? 1605 : 1189;
    const int combo = design ? 1606 : 1494;
    const int colour_button = design ? 1604 : 1495;
    const int row = 2;
    model::PlotSettings& plot = project().PLOTSETTINGS;
    for (int k = 1; k <= model::kMaxSections; ++k) {
      plot.SECTIONLINETHICKNESS[k] = 2;
      plot.SECTIONLINETYPE[k] = 0;
    }
    for (int k = 1; k <= model::kDesignCurves; ++k) {
      plot.CURVELINETHICKNESS[k] = 2;
      plot.CURVELINETYPE[k] = 0;
    }
    show_view(view, design ? 20 : 3);
    click_row(view, row);
    ASSERT_TRUE(shown(dialog));
    model::PlotSettings expected = plot;

    forget_chart(view);
    pt::inject(dialog, pt::spin_arrow(spin, 1));
    views_test::dispatch_until(windows::kind::field_changed, spin);
    views_test::settle();
    section_entry(expected, design, 1, row) = 3;
    EXPECT_TRUE(same_settings(plot, expected)) << "thickness";
    EXPECT_TRUE(redrawn(view));

    forget_chart(view);
    key(dialog, combo, kDownArrow);
    section_entry(expected, design, 2, row) = 2;
    EXPECT_TRUE(same_settings(plot, expected)) << "line type";
    EXPECT_TRUE(redrawn(view));

    forget_chart(view);
    pt::cancel_colour_dialog();
    click(dialog, colour_button);
    EXPECT_TRUE(same_settings(plot, expected)) << "cancelled colour";
    EXPECT_EQ(redrawn(view), design);

    forget_chart(view);
    pt::answer_colour_dialog(0x123456);
    click(dialog, colour_button);
    ASSERT_FALSE(pt::colour_dialogs_seen().empty());
    EXPECT_EQ(pt::colour_dialogs_seen().back().title, design ? "Select Plot Colour" : "Select Plot colour");
    section_entry(expected, design, 0, row) = 0x123456;
    EXPECT_TRUE(same_settings(plot, expected)) << "colour";
    EXPECT_TRUE(redrawn(view));

    // Back to the solid line, then closed: both fields stored.
    key(dialog, combo, kUpArrow);
    section_entry(expected, design, 2, row) = 0;
    forget_chart(view);
    close_box(dialog);
    EXPECT_FALSE(shown(dialog));
    EXPECT_TRUE(same_settings(plot, expected)) << "close";
    EXPECT_TRUE(redrawn(view));
  }
}

// The item combo of the multiple-load-case chart only redraws it: the curve style dialog, never
// opened, gives no style to store.
TEST_F(GridButtons, TheLoadCaseItemComboOnlyRedraws) {
  run_first();
  show_view(kLoadCases, 3);
  dialogs::WDialogSelect(194);
  const std::vector<std::string_view> items{"Qult", "Qa"};
  dialogs::WDialogPutMenu(1175, items, 2, 1);
  const model::PlotSettings before = project().PLOTSETTINGS;
  forget_chart(kLoadCases);
  key(194, 1175, kDownArrow);
  EXPECT_TRUE(same_settings(project().PLOTSETTINGS, before));
  EXPECT_TRUE(redrawn(kLoadCases));
}

// An edited curve outside its table (a state nothing but a fault could leave) writes nothing.
TEST_F(GridButtons, AnEditedCurveOutsideItsTableWritesNothing) {
  run_first();
  show_view(kDesignCurves, 20);
  press_row(kDesignCurves, 20);
  ASSERT_TRUE(shown(286));
  project().RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE.EDITEDDESIGNCURVE = 21;
  const model::PlotSettings before = project().PLOTSETTINGS;
  key(286, 1606, kDownArrow);
  close_box(286);
  EXPECT_TRUE(same_settings(project().PLOTSETTINGS, before));
}

// The node grids' "View" shows the stored calculation text of the clicked node of the section
// the combo chooses: "TBC" before any analysis, the run's text after it.
TEST_F(GridButtons, CalculationTextOfTheClickedNode) {
  struct Case {
    GridView view;
    std::string title;
    bool tz;
  };
  const std::vector<Case> cases{
      {kTzNodes, "Detailed Calculation Information for T-Z Curve - ", true},
      {kQzNodes, "Detailed Calculation Information for Q-Z Curve - ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    show_view(c.view, 11, 2);
    click_row(c.view, 4);
    ASSERT_TRUE(shown(188));
    EXPECT_EQ(title(188), c.title + "Driven 450");
    EXPECT_EQ(text(188, results::kCalcTextField), "TBC");
    close_box(188);
    EXPECT_FALSE(shown(188));
  }

  run_project();
  const model::ProjectModel& p = project();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    show_view(c.view, 11, 2);
    click_row(c.view, 6);
    ASSERT_TRUE(shown(188));
    EXPECT_EQ(title(188), c.title + "Open pipe");
    const model::NodeTextTable& texts = c.tz ? p.SHAFTRESISTANCERESULTS.calc_text : p.ENDBEARINGRESULTS.calc_text;
    const std::string stored(model::node_text(texts, 2, 6).trimmed());
    EXPECT_NE(stored, "TBC");
    EXPECT_EQ(text(188, results::kCalcTextField), as_shown(stored));
    close_box(188);
  }
}

// Node 501, the spare entry of each section's texts, is shown for the last row of a project of
// 500 lengths.
TEST_F(GridButtons, NodeFiveHundredAndOneHasItsOwnText) {
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 500;
  model::node_text(project().SHAFTRESISTANCERESULTS.calc_text, 2, 501) = "Toe of the longest pile";
  model::node_text(project().SHAFTRESISTANCERESULTS.calc_text, 2, 500) = "One step above";
  show_view(kTzNodes, 501, 2);
  windows::ToolkitEvent event;
  event.window = 103;
  event.value1 = results::kTzNodeGrid;
  event.x = 4;
  event.y = 501;
  ASSERT_TRUE(dispatch::dispatch_event(windows::kind::grid_button, event));
  views_test::settle();
  EXPECT_EQ(text(188, results::kCalcTextField), "Toe of the longest pile");
  close_box(188);
}

// A click on a row label of the Load CPT File preview makes that line the first data line; a
// click on one of its cells changes nothing.
TEST_F(GridButtons, ARowLabelOfTheCptPreviewIsTheFirstDataLine) {
  dialogs::WDialogLoad(260);
  dialogs::WDialogSelect(260);
  grid::WGridRows(results::kCptPreviewGrid, 20);
  dialogs::WDialogPutInteger(1546, 1);
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, dialogs::show_mode::modeless);
  views_test::settle();
  pt::inject(260, pt::at_cell(pt::click(results::kCptPreviewGrid), 0, 12));
  views_test::dispatch_until(windows::kind::grid_button, results::kCptPreviewGrid);
  views_test::settle();
  EXPECT_EQ(integer(260, 1546), 12);

  pt::inject(260, pt::at_cell(pt::click(results::kCptPreviewGrid), 1, 5));
  views_test::settle();
  EXPECT_EQ(integer(260, 1546), 12);
}

// Every index is checked before use: a row, section, node, curve, layer or line outside its
// table, a combo without a selection, or a grid not in the table opens nothing and writes
// nothing.
TEST_F(GridButtons, IndexesOutsideTheirTablesOpenNothing) {
  run_first();
  project().SOILLAYERTABLE.NUMLAYERS = 2;
  project().PILESECTIONTABLE.NUMSECTIONS = 2;  // the combos list a third name
  struct Case {
    int dialog, grid, row;
    int combo_section;  // the node grids' combo choice (0: none)
    const char* what;
  };
  const std::vector<Case> cases{
      {194, 1176, 0, 0, "section row 0"},
      {194, 1176, 3, 0, "section row beyond the 2 sections"},
      {194, 1176, -1, 0, "negative row"},
      {244, 1618, 0, 0, "curve 0"},
      {244, 1618, 21, 0, "curve 21"},
      {103, 1065, 3, 0, "t-z combo without a selection"},
      {103, 1065, 3, 3, "t-z section beyond the count"},
      {103, 1065, 0, 1, "t-z node 0"},
      {103, 1065, 12, 1, "t-z node n + 2"},
      {241, 1585, 3, 0, "q-z combo without a selection"},
      {241, 1585, 12, 1, "q-z node n + 2"},
      {186, 1425, 0, 0, "layer 0"},
      {186, 1425, 3, 0, "layer beyond the 2 layers"},
      {186, 1425, 51, 0, "layer 51"},
      {260, 1542, 0, 0, "line 0"},
      {260, 1542, 10001, 0, "line beyond the preview"},
      {194, 9999, 1, 0, "a grid not in the table"},
  };
  // The charts open, so that a redraw would show.
  show_view(kLoadCases, 3);
  show_view(kDesignCurves, 20);
  dialogs::WDialogLoad(260);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.dialog == 103) show_view(kTzNodes, 11, c.combo_section);
    if (c.dialog == 241) show_view(kQzNodes, 11, c.combo_section);
    dialogs::WDialogSelect(260);
    dialogs::WDialogPutInteger(1546, 7);
    input::advanced_input_layer() = 1;
    const model::PlotSettings plot = project().PLOTSETTINGS;
    const model::PlotSettingEditState edited = project().RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE;
    forget_chart(kLoadCases);
    forget_chart(kDesignCurves);

    windows::ToolkitEvent event;
    event.window = c.dialog;
    event.value1 = c.grid;
    event.x = 1;
    event.y = c.row;
    (void)dispatch::dispatch_event(windows::kind::grid_button, event);
    views_test::settle();

    for (const int dialog : {284, 286, 188, kAdvancedInput}) EXPECT_FALSE(shown(dialog)) << dialog;
    EXPECT_TRUE(same_settings(project().PLOTSETTINGS, plot));
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE.EDITEDPLOTSECTION, edited.EDITEDPLOTSECTION);
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.PLOTSETTINGEDITSTATE.EDITEDDESIGNCURVE, edited.EDITEDDESIGNCURVE);
    EXPECT_EQ(integer(260, 1546), 7);
    EXPECT_EQ(input::advanced_input_layer(), 1);
    EXPECT_FALSE(redrawn(kLoadCases));
    EXPECT_FALSE(redrawn(kDesignCurves));
  }
}

}  // namespace
}  // namespace results_window_test
