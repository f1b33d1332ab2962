// The Fleming load-settlement curves window after a real run of a three-section project (the
// third's load-transfer statuses cleared afterwards), opened from the results window and driven
// through its widgets and the program's dispatch: the grid, the list and the axes box against
// the stored curves, the ticks per section, the refusals and their boxes, Copy Plot, Print and
// the data table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chart_recording.h"
#include "command_output.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "hardcopy/grid_print.h"
#include "dialogs/show.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "grid/record.h"
#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_desktop.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results_settlement/fleming_window.h"
#include "results_settlement/settlement_curves.h"
#include "results_values/fleming_values.h"
#include "printer_choices.h"
#include "results_window_fixture.h"
#include "resources/names/application.h"
#include "services/fixed_text.h"
#include "test_printers.h"
#include "hardcopy/settings.h"

namespace results_window_test {
namespace {

namespace rs = results_settlement;
namespace rv = results_values;
namespace pt = platform::testing;

constexpr int kMenuCommand = 40179;
constexpr int kToolbarCommand = 40172;
constexpr int kTableCommand = 40173;
constexpr int kTableDialog = 247;
constexpr int kTableGrid = 1369;
constexpr int kExportButton = 1694;
constexpr int kPrintButton = 1722;
const std::vector<int> kSelectedLengths{4, 7, 10};

class FlemingWindow : public ResultsWindow {
 protected:
  void SetUp() override {
    ResultsWindow::SetUp();
    pt::set_printers({test_printers::a4_recorder()});
    pt::printer_log().clear();
    test_printers::forget_printer_choices();
  }
  void TearDown() override {
    pt::restore_printers();
    for (const int d : {kTableDialog, rs::kFlemingDialog}) {
      if (dialogs::dialog_window_by_id(d) == platform::Handle::none) continue;
      dialogs::WDialogSelect(d);
      dialogs::WDialogUnload();
    }
    ResultsWindow::TearDown();
  }

  // Three sections (a bored pile, an open pipe and a wider pile), lengths 4, 7 and 10 of
  // N = 10 over 20 m selected, 10 load increments; the third section's load-transfer statuses
  // cleared after the run. The results window open on it, the program's routines behind its commands.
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
    spec.sections = {run_support::SectionSpec{}, pipe, wide};
    spec.N = 10;
    spec.K = 10;
    spec.P = 500.0;
    spec.units = units;
    spec.selected = kSelectedLengths;
    auto built = run_support::make_run_project(spec);
    built->PILESECTIONTABLE.SECTIONNAME[1] = "Bored pile";
    built->PILESECTIONTABLE.SECTIONNAME[2] = "Open pipe";
    built->PILESECTIONTABLE.SECTIONNAME[3] = "Wide pile";
    path_ = at(units == model::kUnitsSI ? "pile.fdr" : "pile-ft.fdr");
    ASSERT_TRUE(run_support::write_project(*built, path_));
    ASSERT_TRUE(views_test::open_project(path_));
    const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), path_, {});
    ASSERT_EQ(project().RESULTSFLAG, 1) << report.message.text.trimmed();
    auto& status = project().AXIALFORCEDISTRIBUTIONRESULTS.step_status[3];
    for (int m = 1; m <= model::kMaxPileLengths; ++m) status[m].fill(0);
    open_window();
    ASSERT_GT(window(), 0);
    windows::EventEnable(windows::kind::field_changed, 1);
  }

  static platform::Handle dialog() { return dialogs::dialog_window_by_id(rs::kFlemingDialog); }
  static platform::Handle field(int id) { return dialogs::dialog_field(dialog(), id); }
  static void settle() { views_test::settle(); }

  static std::vector<std::string> grid_labels() {
    dialogs::WDialogSelect(rs::kFlemingDialog);
    std::vector<std::string> labels;
    const grid::GridRecord* g = grid::grid_of(rs::kFlemingGrid);
    for (int r = 1; g != nullptr && r <= g->rowCount; ++r) {
      std::string text(20, ' ');
      grid::WGridGetCellString(rs::kFlemingGrid, 1, r, services::TextRef(text.data(), text.size()));
      labels.emplace_back(services::trimmed(text));
    }
    return labels;
  }
  static std::vector<int> ticks() {
    dialogs::WDialogSelect(rs::kFlemingDialog);
    std::vector<int> states;
    const grid::GridRecord* g = grid::grid_of(rs::kFlemingGrid);
    for (int r = 1; g != nullptr && r <= g->rowCount; ++r) {
      int state = -1;
      grid::WGridGetCellCheckBox(rs::kFlemingGrid, 2, r, state);
      states.push_back(state);
    }
    return states;
  }
  static int chosen_section() { return platform::current_item(field(rs::kFlemingSection)) + 1; }

  // A click on the tick of a grid row, handled (a click on a cell that is not current makes it
  // current; the user clicks again).
  static void toggle(int row) {
    const std::vector<int> was = ticks();
    for (int attempt = 0; attempt < 2 && ticks() == was; ++attempt) {
      pt::inject(rs::kFlemingDialog, pt::at_cell(pt::click(rs::kFlemingGrid), 2, row));
      views_test::dispatch_until(windows::kind::field_changed, rs::kFlemingGrid);
      settle();
    }
  }
  static void press(int button) {
    pt::inject(rs::kFlemingDialog, pt::click(button));
    views_test::dispatch_until(windows::kind::push_button, button);
    settle();
  }
  static void click_box() {
    pt::inject(rs::kFlemingDialog, pt::click(rs::kFlemingAxesBox));
    views_test::dispatch_until(windows::kind::field_changed, rs::kFlemingAxesBox);
    settle();
  }
  static void key(int vk) {
    pt::inject(rs::kFlemingDialog, pt::press_key(rs::kFlemingSection, vk));
    views_test::dispatch_until(windows::kind::field_changed, rs::kFlemingSection);
    settle();
  }
  // A right click on the chart answered with the pop-up's command, carried to the command.
  static void popup(int command_id) {
    windows::EventEnable(windows::kind::mouse_up, 1);
    pt::answer_floating_menu(command_id);
    pt::inject(rs::kFlemingDialog, pt::right_click(rs::kFlemingPicture));
    views_test::dispatch_until_command(command_id);
    settle();
  }
  static std::vector<int> picture() {
    dialogs::WDialogSelect(rs::kFlemingDialog);
    int f = rs::kFlemingPicture, width = 0, height = 0;
    platform::Canvas canvas = platform::Canvas::none;
    dialogs::DialogFieldDrawableSelect(f, canvas, width, height);
    std::vector<int> pixels(static_cast<std::size_t>(std::max(width, 0) * std::max(height, 0)));
    for (int y = 0; y < height; ++y)
      platform::canvas_get_row(canvas, 0, y, pixels.data() + static_cast<std::ptrdiff_t>(y) * width, width);
    return pixels;
  }
  static void mark_clipboard() {
    const std::vector<int> one{0x123456};
    ASSERT_TRUE(platform::clipboard_put_image(1, 1, one));
  }

  // The data sets a drawing handed the chart layer equal the stored curves of the lengths of
  // section s: the origin then the 50 points, the load across in axes mode 2, SI settlements
  // in mm (the last drawing's).
  static void expect_curves(const chart_recording::ChartRecording& recording, int section,
                            const std::vector<int>& lengths) {
    const model::ProjectModel& p = project();
    const bool si = p.ANALYSISOPTIONS.UNITFLAG == model::kUnitsSI;
    const bool settlement_across = p.RESULTSDISPLAYSTATE.FLEMINGAXESMODE == 1;
    // Moving the focus onto a field reports it as well: a click on the box redraws twice.
    const auto all = recording.data_sets();
    ASSERT_FALSE(lengths.empty());
    ASSERT_TRUE(!all.empty() && all.size() % lengths.size() == 0) << all.size() << " sets, section " << section;
    const std::vector<const graphics::ChartFrontCall*> sets(all.end() - static_cast<std::ptrdiff_t>(lengths.size()),
                                                            all.end());
    for (std::size_t k = 0; k < lengths.size(); ++k) {
      const int m = lengths[k];
      std::vector<float> load{0.0f}, settlement{0.0f};
      for (int j = 1; j <= 50; ++j) {
        load.push_back(static_cast<float>(p.FLEMINGSETTLEMENTRESULTS.load[section][m][j]));
        const float z = static_cast<float>(p.FLEMINGSETTLEMENTRESULTS.settlement[section][m][j]);
        settlement.push_back(si ? z * 1000.0f : z);
      }
      EXPECT_EQ(sets[k]->values, settlement_across ? settlement : load) << "section " << section << " length " << m;
      EXPECT_EQ(sets[k]->yValues, settlement_across ? load : settlement) << "section " << section << " length " << m;
    }
  }

  // Boxes shown by an action, answered with OK.
  template <class Action>
  std::vector<std::string> boxes_of(Action action, int expected = 1) {
    const std::size_t before = boxes_before();
    for (int i = 0; i < expected; ++i) pt::answer_message_box(1);
    action();
    std::vector<std::string> texts;
    for (const auto& box : boxes_since(before)) texts.push_back(box.text);
    return texts;
  }
  static bool has_line(const std::vector<std::string>& boxes, std::size_t i, std::string_view line) {
    return i < boxes.size() && boxes[i].find("\n" + std::string(line) + "\n") != std::string::npos;
  }

  void expect_opens(int units, int command, const std::vector<std::string>& labels);
};

// The window over section 1: the selected lengths listed, ticked and labelled, the three
// section names, the box ticked (load across), the curves of the store, the dispatch's rows.
void FlemingWindow::expect_opens(int units, int command, const std::vector<std::string>& labels) {
  run(units);
  chart_recording::ChartRecording recording;
  if (command == kMenuCommand) {
    click_output_menu(command);
  } else {
    click_output_toolbar(command);
  }
  ASSERT_NE(dialog(), platform::Handle::none);
  EXPECT_TRUE(platform::is_really_visible(dialog()));
  EXPECT_EQ(platform::dialog_title(dialog()), "Load Settlement Curves");
  EXPECT_EQ(grid_labels(), labels);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
  const bool si = units == model::kUnitsSI;
  EXPECT_EQ(grid::grid_of(rs::kFlemingGrid)->columnLabels[1], si ? "Pile Length (m)" : "Pile Length (ft)");
  EXPECT_EQ(platform::item_count(field(rs::kFlemingSection)), 3);
  EXPECT_EQ(platform::item_text(field(rs::kFlemingSection), 2), "Wide pile");
  EXPECT_EQ(chosen_section(), 1);
  EXPECT_EQ(platform::check(field(rs::kFlemingAxesBox)), 1);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.FLEMINGGRIDROWS, 3);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.FLEMINGSHOWNSECTION, 1);
  expect_curves(recording, 1, kSelectedLengths);
  EXPECT_EQ(recording.title("IPgChartTitle"), "Pile Settlement Curve Plots - Fleming's Approach");
  EXPECT_EQ(recording.title("IPgXAxisTitle"),
            si ? "Pile Head Axial Load (kN) for Bored pile" : "Pile Head Axial Load (kip) for Bored pile");
  std::vector<std::string> legend;
  for (const auto* entry : recording.of("IPgLegendEntry")) legend.push_back(entry->text);
  EXPECT_EQ(legend, labels);
}

TEST_F(FlemingWindow, OpensFromTheMenuOnTheSelectedLengths) {
  expect_opens(model::kUnitsSI, kMenuCommand, {"L = 8.000 m", "L = 14.000 m", "L = 20.000 m"});
}

// In English units, from the toolbar; the data table's headings name feet and kips.
TEST_F(FlemingWindow, OpensFromTheToolbarInEnglishUnits) {
  expect_opens(model::kUnitsEnglish, kToolbarCommand, {"L = 26.247 ft", "L = 45.932 ft", "L = 65.617 ft"});
  popup(kTableCommand);
  dialogs::WDialogSelect(kTableDialog);
  const grid::GridRecord* g = grid::grid_of(kTableGrid);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->columnCount, 6);
  EXPECT_EQ(g->columnLabels[1], "Settlement (ft) - L = 26.247 ft");
  EXPECT_EQ(g->columnLabels[6], "Axial Load (kip) - L = 65.617 ft");
}

// The grid tells a moved cell from a changed tick: the cell moved to draws nothing, a changed
// tick draws the ticked lengths as the window's own redraw draws them.
TEST_F(FlemingWindow, AMovedCellDrawsNothingAChangedTickRedraws) {
  run(model::kUnitsSI);
  click_output_menu(kMenuCommand);
  ASSERT_NE(dialog(), platform::Handle::none);
  settle();
  const std::vector<int> three = picture();
  dialogs::WDialogSelect(rs::kFlemingDialog);
  grid::WGridPutCellCheckBox(rs::kFlemingGrid, 2, 2, 0);
  grid_change(rs::kFlemingDialog, rs::kFlemingGrid, 0);
  EXPECT_TRUE(picture() == three);
  grid_change(rs::kFlemingDialog, rs::kFlemingGrid, 1);
  const std::vector<int> two = picture();
  EXPECT_FALSE(two == three);
  ASSERT_TRUE(rs::UPDATEPSCURVEDIALOGFLEMING(project()));
  EXPECT_TRUE(picture() == two);
}

// Every section (the third without load-transfer results still offers its selected lengths)
// and both axes states: what is plotted is the store.
TEST_F(FlemingWindow, PlottedCurvesFollowTheSectionAndTheAxes) {
  run(model::kUnitsSI);
  click_output_menu(kMenuCommand);
  ASSERT_NE(dialog(), platform::Handle::none);
  for (const int section : {2, 3}) {
    chart_recording::ChartRecording recording;
    key(kDownArrow);
    ASSERT_EQ(chosen_section(), section);
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.FLEMINGSHOWNSECTION, section);
    EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
    expect_curves(recording, section, kSelectedLengths);
    EXPECT_EQ(recording.title("IPgXAxisTitle"),
              "Pile Head Axial Load (kN) for " + std::string(section == 2 ? "Open pipe" : "Wide pile"));
  }
  {
    chart_recording::ChartRecording recording;
    click_box();
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.FLEMINGAXESMODE, 1);
    expect_curves(recording, 3, kSelectedLengths);
    EXPECT_EQ(recording.title("IPgXAxisTitle"), "Settlement (mm) for Wide pile");
    EXPECT_EQ(recording.title("IPgYAxisTitle"), "Pile Head Axial Load (kN)");
  }
  {
    chart_recording::ChartRecording recording;
    key(kUpArrow);
    ASSERT_EQ(chosen_section(), 2);
    expect_curves(recording, 2, kSelectedLengths);
  }
  // The axes state outlives the window: reopened, the box is clear and section 1 shows.
  press(rs::kFlemingOk);
  EXPECT_FALSE(platform::is_really_visible(dialog()));
  chart_recording::ChartRecording recording;
  click_output_menu(kMenuCommand);
  EXPECT_EQ(platform::check(field(rs::kFlemingAxesBox)), 0);
  EXPECT_EQ(chosen_section(), 1);
  expect_curves(recording, 1, kSelectedLengths);
}

// A row unticked in section 2 stays unticked there only; the remaining curves take the first
// places.
TEST_F(FlemingWindow, TicksBelongToTheirSection) {
  run(model::kUnitsSI);
  click_output_menu(kMenuCommand);
  key(kDownArrow);
  {
    chart_recording::ChartRecording recording;
    toggle(2);
    EXPECT_EQ(ticks(), (std::vector<int>{1, 0, 1}));
    expect_curves(recording, 2, {4, 10});
  }
  const auto& t = project().RESULTSDISPLAYSTATE.FLEMINGCURVETICKS;
  EXPECT_EQ(t[2][7], 0);
  EXPECT_EQ(t[1][7], 1);
  key(kUpArrow);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
  chart_recording::ChartRecording recording;
  key(kDownArrow);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 0, 1}));
  expect_curves(recording, 2, {4, 10});
}

// Select None: the box, the chart as it was, the section's ticks stored as 0; Select ALL draws
// every curve again. A section left without ticks shows all its rows again when it is shown
// next, by the section list or by a new opening.
TEST_F(FlemingWindow, NoTickWarnsKeepsTheChartAndComesBackTicked) {
  run(model::kUnitsSI);
  click_output_menu(kMenuCommand);
  const std::vector<int> before = picture();
  auto boxes = boxes_of([] { press(rs::kFlemingSelectNone); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(has_line(boxes, 0, rs::kFlemingNoTicks)) << boxes[0];
  EXPECT_EQ(picture(), before);
  EXPECT_EQ(ticks(), (std::vector<int>{0, 0, 0}));
  for (const int m : kSelectedLengths) EXPECT_EQ(project().RESULTSDISPLAYSTATE.FLEMINGCURVETICKS[1][m], 0);
  {
    chart_recording::ChartRecording recording;
    EXPECT_TRUE(boxes_of([] { press(rs::kFlemingSelectAll); }, 0).empty());
    expect_curves(recording, 1, kSelectedLengths);
    // Neither button hides the window.
    EXPECT_TRUE(platform::is_really_visible(dialog()));
  }

  (void)boxes_of([] { press(rs::kFlemingSelectNone); });
  key(kDownArrow);
  {
    chart_recording::ChartRecording recording;
    key(kUpArrow);
    EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
    expect_curves(recording, 1, kSelectedLengths);
  }

  (void)boxes_of([] { press(rs::kFlemingSelectNone); });
  press(rs::kFlemingOk);
  chart_recording::ChartRecording recording;
  boxes = boxes_of([this] { click_output_menu(kMenuCommand); }, 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(platform::is_really_visible(dialog()));
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
  expect_curves(recording, 1, kSelectedLengths);
}

// With no length selected any more (the store changed under the open window), a section
// change warns and the list goes back to the section still drawn, every time it is tried;
// the redraw warns with its own text.
TEST_F(FlemingWindow, ASectionWithNothingToShowPutsTheListBack) {
  run(model::kUnitsSI);
  click_output_menu(kMenuCommand);
  project().SETTLEMENTPILELENGTHS.SELECTED.fill(0);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto boxes = boxes_of([] { key(kDownArrow); });
    ASSERT_EQ(boxes.size(), 1u) << attempt;
    EXPECT_TRUE(has_line(boxes, 0, rs::kFlemingNoLengths)) << boxes[0];
    EXPECT_EQ(chosen_section(), 1);
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.FLEMINGSHOWNSECTION, 1);
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.FLEMINGGRIDROWS, 3);
  }
  const auto boxes = boxes_of([] { click_box(); });
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(has_line(boxes, 0, rs::kFlemingRedrawNoLengths)) << boxes[0];
  // A project of pile lengths beyond the tables offers none: the opening warns, nothing shows.
  press(rs::kFlemingOk);
  project().SETTLEMENTPILELENGTHS.SELECTED[4] = 1;
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 501;
  const auto opening = boxes_of([this] { click_output_menu(kMenuCommand); });
  ASSERT_EQ(opening.size(), 1u);
  EXPECT_TRUE(has_line(opening, 0, rs::kFlemingNoLengths)) << opening[0];
  EXPECT_FALSE(platform::is_really_visible(dialog()));
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.FLEMINGGRIDROWS, 0);
}

// A file may select more lengths than the grid has rows: the grid lists what it can take,
// Select ALL and Select None go no further, the redraw reads no row beyond it and the lengths
// past it keep their ticks.
TEST_F(FlemingWindow, MoreSelectedLengthsThanTheGridHolds) {
  run(model::kUnitsSI);
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 200;
  for (int m = 1; m <= 200; ++m) project().SETTLEMENTPILELENGTHS.SELECTED[m] = 1;
  click_output_menu(kMenuCommand);
  ASSERT_TRUE(platform::is_really_visible(dialog()));
  dialogs::WDialogSelect(rs::kFlemingDialog);
  const int rows = grid::grid_of(rs::kFlemingGrid)->rowCount;
  EXPECT_GE(rows, 10);
  EXPECT_LE(rows, 200);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.FLEMINGGRIDROWS, rows);
  const auto boxes = boxes_of([] { press(rs::kFlemingSelectNone); }, rows < 200 ? 0 : 1);
  const auto& t = project().RESULTSDISPLAYSTATE.FLEMINGCURVETICKS;
  EXPECT_EQ(t[1][1], 0);
  EXPECT_EQ(t[1][rows], 0);
  if (rows < 200) {
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(t[1][rows + 1], 1);
    EXPECT_EQ(t[1][200], 1);
  }
}

// Copy Plot after a section change: the clipboard holds the 1800 x 900 bitmap form of the
// section chosen; Print sends one page under the job title.
TEST_F(FlemingWindow, CopyIsTheBitmapFormAndPrintOnePage) {
  run(model::kUnitsSI);
  click_output_menu(kMenuCommand);
  key(kDownArrow);
  toggle(1);
  mark_clipboard();
  {
    chart_recording::ChartRecording recording;
    popup(res::application::fleming_copy);
    expect_curves(recording, 2, {7, 10});
  }
  const Picture copied = clipboard_picture();
  EXPECT_EQ(copied.width, 1800);
  EXPECT_EQ(copied.height, 900);

  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 1800, 900);
  ASSERT_GT(bitmap, 0);
  graphics::IGrSelect(2, bitmap);
  EXPECT_TRUE(rs::UPDATEPSCURVEDIALOGFLEMINGBITMAP(project()));
  graphics::IGrSelect(1);
  graphics::WClipboardPutBitmap(bitmap);
  graphics::WBitmapDestroy(bitmap);
  EXPECT_TRUE(clipboard_picture().pixels == copied.pixels);

  pt::printer_log().clear();
  pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(2)});
  popup(res::application::fleming_print);
  EXPECT_TRUE(pt::printer_log().empty());
  pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(1)});
  popup(res::application::fleming_print);
  const auto& log = pt::printer_log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.front().find("title=Fundara Pile Settlement Results"), std::string::npos) << log.front();
}

// Into a PDF file printer: one page with the chart title, the axis title ending in the
// section's name and the legend's labels.
TEST_F(FlemingWindow, PrintIntoAPdfIsOnePageWithTheChart) {
  run(model::kUnitsSI);
  click_output_menu(kMenuCommand);
  key(kDownArrow);
  const std::string pdf = at("fleming.pdf");
  pt::set_printers({});
  pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  popup(res::application::fleming_print);
  const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(info.substr(info.find_first_not_of(' ', pages + 6), 2), "1\n") << info;
  const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext -raw '" + pdf + "' -");
  for (const std::string_view want : {"Pile Settlement Curve Plots - Fleming's Approach",
                                      "Pile Head Axial Load (kN) for Open pipe", "L = 8.000 m", "L = 20.000 m"})
    EXPECT_NE(text.find(want), std::string::npos) << want << " in " << text;
}

// With nothing ticked Copy Plot and Print warn as the redraw does and touch neither the
// clipboard nor the printer; the table warns with its own text.
TEST_F(FlemingWindow, NothingTickedLeavesClipboardPrinterAndTable) {
  run(model::kUnitsSI);
  click_output_menu(kMenuCommand);
  (void)boxes_of([] { press(rs::kFlemingSelectNone); });
  mark_clipboard();
  const auto boxes = boxes_of(
      [] {
        popup(res::application::fleming_copy);
        popup(res::application::fleming_print);
        popup(kTableCommand);
      },
      3);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_TRUE(has_line(boxes, 0, rs::kFlemingNoTicks));
  EXPECT_TRUE(has_line(boxes, 1, rs::kFlemingNoTicks));
  EXPECT_TRUE(has_line(boxes, 2, rs::kFlemingTableNoTicks));
  EXPECT_EQ(clipboard_picture().pixels, std::vector<int>{0x123456});
  EXPECT_TRUE(pt::printer_log().empty());
  EXPECT_TRUE(std::none_of(pt::toolkit_dialogs_seen().begin(), pt::toolkit_dialogs_seen().end(),
                           [](const pt::ToolkitDialogSeen& d) { return d.dialog_id == kPageSetupDialog; }));
  EXPECT_EQ(dialogs::dialog_window_by_id(kTableDialog), platform::Handle::none);
}

// The table of the ticked curves of the section chosen: 51 rows, a settlement and a load column
// per curve with their headings and colours, every cell the stored value in its format; the
// export writes it with its headings.
TEST_F(FlemingWindow, TableHoldsTheTickedCurvesOfTheChosenSection) {
  run(model::kUnitsSI);
  click_output_menu(kMenuCommand);
  key(kDownArrow);
  toggle(2);
  popup(kTableCommand);
  const platform::Handle table = dialogs::dialog_window_by_id(kTableDialog);
  ASSERT_NE(table, platform::Handle::none);
  EXPECT_TRUE(platform::is_really_visible(table));
  EXPECT_EQ(platform::dialog_title(table), "Pile Settlement Curve Data Table");
  dialogs::WDialogSelect(kTableDialog);
  const grid::GridRecord* g = grid::grid_of(kTableGrid);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->rowCount, 51);
  ASSERT_EQ(g->columnCount, 4);
  EXPECT_EQ(g->lineColour, 128 + 128 * 256 + 128 * 65536);
  const std::vector<std::string> headings{"Settlement (m) - L = 8.000 m", "Axial Load (kN) - L = 8.000 m",
                                          "Settlement (m) - L = 20.000 m", "Axial Load (kN) - L = 20.000 m"};
  const auto cell = [](int column, int row) {
    std::string text(64, ' ');
    grid::WGridGetCellString(kTableGrid, column, row, services::TextRef(text.data(), text.size()));
    return std::string(services::trimmed(text));
  };
  const auto& f = project().FLEMINGSETTLEMENTRESULTS;
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(g->columnLabels[static_cast<std::size_t>(c)], headings[static_cast<std::size_t>(c - 1)]);
    EXPECT_EQ(g->columns[static_cast<std::size_t>(c - 1)].templ.backgroundColour,
              c % 2 == 1 ? 155 + 205 * 256 + 255 * 65536 : 217 + 179 * 256 + 255 * 65536)
        << c;
    const int m = c <= 2 ? 4 : 10;
    const bool load = c % 2 == 0;
    EXPECT_EQ(cell(c, 1), load ? "0.00" : "0.00000");
    for (int r = 2; r <= 51; ++r) {
      const double v = load ? f.load[2][m][r - 1] : f.settlement[2][m][r - 1];
      ASSERT_EQ(cell(c, r), rv::fleming_cell_text(v, load ? rv::kFlemingLoadFormat : rv::kFlemingSettlementFormat))
          << c << " " << r;
    }
  }

  const std::string csv = at("fleming.csv");
  pt::answer_file_dialog(csv);
  pt::record_desktop_opens();
  pt::inject(kTableDialog, pt::click(kExportButton));
  views_test::dispatch_until(windows::kind::push_button, kExportButton);
  settle();
  pt::stop_recording_desktop_opens();
  std::ifstream in(csv);
  ASSERT_TRUE(in.good());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 52u);
  std::string heading_line = "\"\"";
  for (const std::string& h : headings) heading_line += ",\"" + h + "\"";
  EXPECT_EQ(lines[0], heading_line);
  EXPECT_EQ(lines[1], "\"1\",\"0.00000\",\"0.00\",\"0.00000\",\"0.00\"");
  EXPECT_NE(lines[51].find(rv::fleming_cell_text(f.load[2][10][50], rv::kFlemingLoadFormat)), std::string::npos);

  // Print: one landscape page into the PDF file printer, under the table's title, with the
  // headings.
  const std::string pdf = at("fleming-table.pdf");
  pt::set_printers({});
  pt::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  pt::inject(kTableDialog, pt::click(kPrintButton));
  views_test::dispatch_until(windows::kind::push_button, kPrintButton);
  settle();
  const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Tabulated results for settlement"), std::string::npos) << info;
  double width = 0.0, height = 0.0;
  const std::size_t size = info.find("Page size:");
  ASSERT_NE(size, std::string::npos) << info;
  ASSERT_EQ(std::sscanf(info.c_str() + size + 10, "%lf x %lf", &width, &height), 2) << info;
  EXPECT_GT(width, height) << info;
  const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Settlement (m) - L = 8.000 m"), std::string::npos) << text;
  EXPECT_NE(text.find("Axial Load (kN) - L = 20.000 m"), std::string::npos) << text;
}

}  // namespace
}  // namespace results_window_test
