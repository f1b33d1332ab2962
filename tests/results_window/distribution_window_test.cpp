// The distributions window's redraws as the user drives them: the chart follows the section
// list, the plot type list, the "Exchange axes" box and the ticks, its values those of the
// result store; the grid follows the section shown; a section without results and an empty
// selection are refused with their boxes; Copy Plot and Print draw what the screen shows, and
// nothing when the screen would refuse.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "chart_recording.h"
#include "command_output.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "distribution_window_fixture.h"
#include "platform/testing_printers.h"
#include "platform/window_system.h"
#include "app_state.h"
#include "windows/events.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;
using chart_recording::ChartRecording;

constexpr std::string_view kNoResults =
    "               No valid pile lengths have been found from the pile load distribution analysis. ";
constexpr std::string_view kNoTick = "At least one pile length shall be selected for the load distribution curve plot. ";

// The message line of a chart window's box: the fifth line of its text.
std::string message_line(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < 5 && std::getline(in, line);) ++i;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The data sets of a recording against the store: curve j through the nodes of length
// lengths[j] of section s, depth and value on the axes the mode gives.
void expect_curves(const ChartRecording& rec, int s, int q, bool depth_across, const std::vector<int>& lengths,
                   const std::function<float(int, int, int, int)>& value, const std::function<float(int)>& depth) {
  // The last drawing's sets: a drawing's axis titles come before its sets, and a repaint may
  // have drawn the chart once more.
  std::vector<const chart_recording::ChartFrontCall*> sets;
  for (const chart_recording::ChartFrontCall& call : rec.calls()) {
    if (call.routine == "IPgXAxisTitle") sets.clear();
    if (call.routine == "IPgPlotData") sets.push_back(&call);
  }
  ASSERT_EQ(sets.size(), lengths.size());
  for (std::size_t j = 0; j < lengths.size(); ++j) {
    const int l = lengths[j];
    const auto& set = *sets[j];
    ASSERT_EQ(set.values.size(), static_cast<std::size_t>(l + 1)) << "length " << l;
    for (int n = 1; n <= l + 1; ++n) {
      const float d = depth(n), v = value(s, l, n, q);
      const std::size_t at = static_cast<std::size_t>(n - 1);
      EXPECT_EQ(set.values[at], depth_across ? d : v) << "length " << l << " node " << n;
      EXPECT_EQ(set.yValues[at], depth_across ? v : d) << "length " << l << " node " << n;
    }
  }
}

// Every section with results, plot type and axes state, in both unit systems: the curves drawn
// are the store's, the titles name the type, units and section, and each choice is kept in the
// run state.
TEST_F(DistributionWindow, TheChartFollowsEveryFieldWithTheStoredValues) {
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    SCOPED_TRACE(units == model::kUnitsSI ? "SI" : "English");
    open(units);
    const bool si = units == model::kUnitsSI;
    const model::ResultsDisplayState& state = project().RESULTSDISPLAYSTATE;
    for (const int s : {2, 1}) {
      for (const int box : {0, 1}) {
        for (int q = 1; q <= 5; ++q) {
          SCOPED_TRACE("section " + std::to_string(s) + " box " + std::to_string(box) + " type " + std::to_string(q));
          choose(rs::kDistributionSectionList, s);
          set_axes_box(box);
          choose(rs::kDistributionPlotList, q);
          // The picture's repaint draws the chart once more from the fields as they stand.
          ChartRecording rec;
          repaint();
          const bool depth_across = box == 0;
          expect_curves(rec, s, q, depth_across, kSelected, shown_value, depth);
          const std::string name = s == 1 ? "Bored pile" : "Open pipe";
          const std::string depth_title = si ? "Depth below pile top (m)" : "Depth below pile top (ft)";
          if (depth_across) {
            EXPECT_EQ(rec.title("IPgXAxisTitle"), depth_title + " for " + name);
          } else {
            EXPECT_EQ(rec.title("IPgYAxisTitle"), depth_title);
            EXPECT_TRUE(rec.title("IPgXAxisTitle").ends_with(" for " + name)) << rec.title("IPgXAxisTitle");
          }
          EXPECT_EQ(state.DISTRIBUTIONSECTION, s);
          EXPECT_EQ(state.DISTRIBUTIONPLOTTYPE, q);
          EXPECT_EQ(state.DISTRIBUTIONAXESMODE, box + 1);
          EXPECT_EQ(state.DISTRIBUTIONGRIDROWS, 3);
          for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(state.DISTRIBUTIONLENGTHLIST[s][k], kSelected[static_cast<std::size_t>(k - 1)]);
        }
      }
    }
    // The legend's labels end in the unit.
    ChartRecording rec;
    choose(rs::kDistributionPlotList, 1);
    const auto entries = rec.of("IPgLegendEntry");
    ASSERT_GE(entries.size(), 3u);
    for (const auto* e : entries) EXPECT_TRUE(services::trimmed(e->text).ends_with(si ? " m" : " ft")) << e->text;
    press(rs::kDistributionOk);
    EXPECT_FALSE(shown(rs::kDistributionDialog));
    // The next opening shows the window as it was left.
    click_output_toolbar(kMoreResultsButton);
    EXPECT_EQ(chosen(rs::kDistributionSectionList), 1);
    EXPECT_EQ(chosen(rs::kDistributionPlotList), 1);
    EXPECT_EQ(axes_box(), 1);
    press(rs::kDistributionOk);
    project().RESULTSDISPLAYSTATE.DISTRIBUTIONAXESMODE = 2;
  }
}

// A section whose lengths with results differ from the grid's rows fills the grid again for
// them, every row ticked, and Select ALL goes over the new rows; a section with the same lengths
// keeps the ticks the user left.
TEST_F(DistributionWindow, TheGridFollowsTheSectionShown) {
  open(model::kUnitsSI);
  toggle(2);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 0, 1}));

  // Section 2 has the same lengths: the ticks stay and lengths 4 and 10 are drawn.
  ChartRecording rec;
  choose(rs::kDistributionSectionList, 2);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 0, 1}));
  expect_curves(rec, 2, 1, false, {4, 10}, shown_value, depth);

  // Length 7 of section 2 failed at its last step: two rows, both ticked.
  project().AXIALFORCEDISTRIBUTIONRESULTS.step_status[2][7][10] = 0;
  choose(rs::kDistributionSectionList, 1);
  rec.clear();
  choose(rs::kDistributionSectionList, 2);
  EXPECT_EQ(grid_labels(), (std::vector<std::string>{"L = 8.000 m", "L = 20.000 m"}));
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1}));
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS, 2);
  EXPECT_EQ(app::app_state().project.RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS, 2);
  expect_curves(rec, 2, 1, false, {4, 10}, shown_value, depth);

  // Select None then Select ALL go over the grid's two rows, and every length is drawn again.
  pt::answer_message_box(1);
  press(rs::kDistributionSelectNone);
  rec.clear();
  press(rs::kDistributionSelectAll);
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1}));
  expect_curves(rec, 2, 1, false, {4, 10}, shown_value, depth);

  // Back on section 1 the grid lists its three lengths again.
  choose(rs::kDistributionSectionList, 1);
  EXPECT_EQ(grid_labels(), (std::vector<std::string>{"L = 8.000 m", "L = 14.000 m", "L = 20.000 m"}));
  EXPECT_EQ(ticks(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS, 3);
}

// What the redraw refuses: a section without results (its box, the list back on the section
// still drawn, which the run state keeps and the next opening shows) and no length ticked (its
// box); the chart is not drawn again either time. A repaint with nothing ticked shows no box.
// The section kept is always one the project has.
TEST_F(DistributionWindow, RefusedRedrawsWarnAndKeepTheChart) {
  open(model::kUnitsSI);
  choose(rs::kDistributionSectionList, 2);
  std::size_t before = boxes_before();
  pt::answer_message_box(1);
  ChartRecording rec;
  choose(rs::kDistributionSectionList, 3);
  auto boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(message_line(boxes[0].text), kNoResults);
  EXPECT_EQ(message_line(boxes[0].text).size(), 95u);
  EXPECT_EQ(boxes[0].title, "Fundara");
  EXPECT_EQ(boxes[0].icon, 3);
  EXPECT_TRUE(rec.data_sets().empty());
  EXPECT_EQ(chosen(rs::kDistributionSectionList), 2);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.DISTRIBUTIONSECTION, 2);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.DISTRIBUTIONGRIDROWS, 3);
  EXPECT_EQ(grid_rows(), 3);

  // Every row unticked: the last one warns.
  before = boxes_before();
  pt::answer_message_box(1);
  toggle(1);
  toggle(2);
  EXPECT_EQ(ticks(), (std::vector<int>{0, 0, 1}));
  rec.clear();
  toggle(3);
  EXPECT_EQ(ticks(), (std::vector<int>{0, 0, 0}));
  boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(message_line(boxes[0].text), kNoTick);
  EXPECT_EQ(message_line(boxes[0].text).size(), 81u);
  EXPECT_TRUE(rec.data_sets().empty());

  before = boxes_before();
  repaint();
  EXPECT_TRUE(boxes_since(before).empty());
  EXPECT_TRUE(rec.data_sets().empty());

  press(rs::kDistributionOk);
  click_output_menu(kMoreResults);
  EXPECT_EQ(chosen(rs::kDistributionSectionList), 2);

  // A remembered section the project does not have opens the first, which is then the one
  // drawn.
  press(rs::kDistributionOk);
  project().RESULTSDISPLAYSTATE.DISTRIBUTIONSECTION = 7;
  click_output_menu(kMoreResults);
  EXPECT_EQ(chosen(rs::kDistributionSectionList), 1);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.DISTRIBUTIONSECTION, 1);
}

// A length count outside 1 .. 500 lists nothing: the opening shows its box and no window, the
// redraw its own and no chart; nothing past the tables is read.
TEST_F(DistributionWindow, ALengthCountOutsideTheTablesListsNothing) {
  open(model::kUnitsSI);
  for (const int m : {0, -3, 501, 100000}) {
    SCOPED_TRACE(m);
    project().ANALYSISOPTIONS.NUMPILELENGTHS = m;
    std::size_t before = boxes_before();
    pt::answer_message_box(1);
    ChartRecording rec;
    choose(rs::kDistributionPlotList, chosen(rs::kDistributionPlotList) == 1 ? 2 : 1);
    auto boxes = boxes_since(before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(message_line(boxes[0].text), kNoResults);
    EXPECT_TRUE(rec.data_sets().empty());
    EXPECT_TRUE(rs::distribution_lengths(project(), 1).empty());

    press(rs::kDistributionOk);
    before = boxes_before();
    pt::answer_message_box(1);
    click_output_menu(kMoreResults);
    boxes = boxes_since(before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(message_line(boxes[0].text), rs::kNoDistributionLengths);
    EXPECT_FALSE(shown(rs::kDistributionDialog));
    project().ANALYSISOPTIONS.NUMPILELENGTHS = 10;
    click_output_menu(kMoreResults);
    ASSERT_TRUE(shown(rs::kDistributionDialog));
  }
}

// Copy Plot: the "Copying" notice, then an 1800 x 900 picture on the clipboard, the bitmap form
// drawn into a memory bitmap of that size, the legend in English units ending in " ft".
TEST_F(DistributionWindow, CopyPlotPutsTheBitmapFormOnTheClipboard) {
  open(model::kUnitsEnglish);
  choose(rs::kDistributionPlotList, 3);
  mark_clipboard();
  ChartRecording rec;
  popup(rs::kDistributionCopyCommand);
  const Picture copied = clipboard_picture();
  EXPECT_EQ(copied.width, 1800);
  EXPECT_EQ(copied.height, 900);
  expect_curves(rec, 1, 3, false, kSelected, shown_value, depth);
  ASSERT_FALSE(rec.of("IPgLegendEntry").empty());
  for (const auto* e : rec.of("IPgLegendEntry")) EXPECT_TRUE(services::trimmed(e->text).ends_with(" ft")) << e->text;

  int bitmap = 0;
  graphics::WBitmapCreate(bitmap, 1800, 900);
  ASSERT_GT(bitmap, 0);
  graphics::IGrSelect(2, bitmap);
  rs::UPDATEAFCURVEDIALOGBITMAP(project());
  graphics::IGrSelect(1);
  graphics::WClipboardPutBitmap(bitmap);
  graphics::WBitmapDestroy(bitmap);
  const Picture drawn = clipboard_picture();
  EXPECT_EQ(drawn.width, 1800);
  EXPECT_EQ(drawn.height, 900);
  EXPECT_TRUE(drawn.pixels == copied.pixels);
  EXPECT_GT(std::count_if(copied.pixels.begin(), copied.pixels.end(), [](int p) { return (p & 0xFFFFFF) != 0xFFFFFF; }),
            1000);
}

// Print: one PDF page under the job title with the chart title, the axis
// title ending in the section's name and the legend's labels; Cancel in the page set-up prints
// nothing.
TEST_F(DistributionWindow, PrintSendsOnePageWithTheChart) {
  open(model::kUnitsSI);
  choose(rs::kDistributionSectionList, 2);
  const std::string pdf = at("distributions.pdf");
  pt::set_printers({});
  const std::size_t files_asked = pt::file_dialogs_seen().size();
  pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(2)});
  popup(rs::kDistributionPrintCommand);
  EXPECT_EQ(pt::file_dialogs_seen().size(), files_asked);

  pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  popup(rs::kDistributionPrintCommand);
  pt::restore_printers();
  const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
  EXPECT_EQ(pdf_field(info, "Title"), "Fundara Axial Force Distribution Results") << info;
  EXPECT_EQ(pdf_field(info, "Pages"), "1") << info;
  const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext -raw '" + pdf + "' -");
  for (const std::string_view want : {"Axial force plot for the selected pile length",
                                      "Pile Head Axial Load (kN) for Open pipe",
                                      "Pile Length (m)", "L = 8.000 m", "L = 14.000 m", "L = 20.000 m"})
    EXPECT_NE(text.find(want), std::string::npos) << want << " in " << text;
}

// With nothing ticked Copy Plot and Print show the redraw's warning and do nothing else: the
// clipboard keeps what it held, no page set-up is shown and no job is started.
TEST_F(DistributionWindow, CopyAndPrintOfARefusedChartTouchNothing) {
  open(model::kUnitsSI);
  pt::answer_message_box(1);
  press(rs::kDistributionSelectNone);
  mark_clipboard();
  pt::set_printers({});
  const std::size_t before = boxes_before();
  const std::size_t dialogs_before = pt::toolkit_dialogs_seen().size();
  pt::answer_message_box(1);
  pt::answer_message_box(1);
  popup(rs::kDistributionCopyCommand);
  popup(rs::kDistributionPrintCommand);
  pt::restore_printers();
  const auto boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(message_line(boxes[0].text), kNoTick);
  EXPECT_EQ(message_line(boxes[1].text), kNoTick);
  EXPECT_EQ(clipboard_picture().pixels, std::vector<int>{0x123456});
  const auto& seen = pt::toolkit_dialogs_seen();
  EXPECT_TRUE(std::none_of(seen.begin() + static_cast<std::ptrdiff_t>(dialogs_before), seen.end(),
                           [](const pt::ToolkitDialogSeen& d) { return d.dialog_id == kPageSetupDialog; }));
}

// The printer-page form, reached by no command: the profiles of the section it is given, the
// arrays in the order of the axes mode (so the axis titles name what is drawn), the area
// 0.05 .. 0.95; no drawing and no box for a section without results or outside the project.
TEST_F(DistributionWindow, ThePrinterPageFormDrawsItsSectionInTheAxesOrder) {
  open(model::kUnitsSI);
  project().AXIALFORCEDISTRIBUTIONRESULTS.step_status[2][7][10] = 0;
  auto& state = project().RESULTSDISPLAYSTATE;
  choose(rs::kDistributionPlotList, 2);
  for (const int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    state.DISTRIBUTIONAXESMODE = mode;
    ChartRecording rec;
    const int section = 2;
    rs::LOADAFCURVEDIALOGHARDCOPY(project(), section);
    expect_curves(rec, 2, 2, mode == 1, {4, 10}, shown_value, depth);
    const std::string_view x_title = rec.title("IPgXAxisTitle");
    EXPECT_EQ(x_title.starts_with("Depth below pile top (m)"), mode == 1) << x_title;
    EXPECT_EQ(x_title.starts_with("Node Settlement (mm)"), mode == 2) << x_title;
  }
  for (int l = 1; l <= 10; ++l) EXPECT_EQ(state.DISTRIBUTIONLENGTHLIST[2][l], l == 4 || l == 10 ? 1 : 0) << l;
  EXPECT_EQ(state.DISTRIBUTIONGRIDROWS, 3);  // the grid's rows, which Select ALL goes over

  const std::size_t before = boxes_before();
  for (const int section : {3, 0, 4, 11}) {
    ChartRecording rec;
    rs::LOADAFCURVEDIALOGHARDCOPY(project(), section);
    EXPECT_TRUE(rec.data_sets().empty()) << section;
  }
  EXPECT_TRUE(boxes_since(before).empty());
}

}  // namespace
}  // namespace results_window_test
