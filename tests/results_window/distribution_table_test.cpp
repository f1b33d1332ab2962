// The distributions window's data table, opened by "Table" of the chart's pop-up menu: two
// columns per ticked length, every cell the stored value in the column's format, the headings
// with the lengths' labels and the column colours; Export writes the same text with its
// headings, Print landscape pages; nothing opens when nothing can be listed.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "command_output.h"
#include "hardcopy/grid_print.h"
#include "distribution_window_fixture.h"
#include "dispatch/event_dispatch.h"
#include "grid/store.h"
#include "grid_table_reading.h"
#include "platform/testing_desktop.h"
#include "platform/testing_printers.h"
#include "services/number_text.h"
#include "hardcopy/grid_print_options.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;

using Table = GridTable;

std::optional<Table> shown_distribution_table() {
  const platform::Handle h = dialogs::dialog_window_by_id(rs::kDistributionTableDialog);
  if (h == platform::Handle::none || !platform::is_shown(h)) return std::nullopt;
  return read_grid_table(rs::kDistributionTableDialog, rs::kDistributionTableGrid);
}

class DistributionTable : public DistributionWindow {
 protected:
  void table() { popup(rs::kDistributionTableCommand); }
  // The table's close box: the table is hidden and the window takes input again.
  static void close_table() {
    pt::request_close(dialogs::dialog_window_by_id(rs::kDistributionTableDialog));
    views_test::dispatch_until(windows::kind::push_button, dispatch::kCloseButton);
    views_test::settle();
  }
  static void click_table_button(int button) {
    pt::inject(rs::kDistributionTableDialog, pt::click(button));
    views_test::dispatch_until(windows::kind::push_button, button);
  }
};

// Lengths 4 and 10 ticked (5 and 11 nodes), every plot type in both unit systems: four columns
// of 11 rows, the first two empty below row 5; depths "(F15.2)", settlements and springs
// "(ES15.3)", the rest "(F15.2)", as stored; the headings and colours. A ratio or spring whose
// divisor is 0 shows 0.
TEST_F(DistributionTable, TheTableHoldsTheTickedLengthsAsStored) {
  struct Heading {
    int type;
    const char *si, *english, *format;
  };
  const Heading headings[] = {
      {1, "Axial Load (kN) - ", "Axial Load (kip) - ", "(F15.2)"},
      {2, "Node Settlement (m) - ", "Node Settlement (ft) - ", "(ES15.3)"},
      {3, "Mobilised fs (kPa) - ", "Mobilised fs (psf) - ", "(F15.2)"},
      {4, "Mobilised fs Ratio - ", "Mobilised fs Ratio - ", "(F15.2)"},
      {5, "Mobilised Ks (kPa/m) - ", "Mobilised Ks (psf/ft) - ", "(ES15.3)"},
  };
  for (const int units : {model::kUnitsSI, model::kUnitsEnglish}) {
    const bool si = units == model::kUnitsSI;
    SCOPED_TRACE(si ? "SI" : "English");
    open(units);
    // Node 2 of section 1: no unit shaft resistance; node 3 of length 4: no settlement.
    project().SHAFTRESISTANCERESULTS.unit_shaft[1][2] = 0.0;
    project().AXIALFORCEDISTRIBUTIONRESULTS.displacement[1][4][3] = 0.0;
    toggle(2);
    const std::vector<std::string> labels =
        si ? std::vector<std::string>{"L = 8.000 m", "L = 20.000 m"}
           : std::vector<std::string>{"L = 26.247 ft", "L = 65.617 ft"};
    for (const Heading& h : headings) {
      SCOPED_TRACE(h.type);
      choose(rs::kDistributionPlotList, h.type);
      table();
      const std::optional<Table> t = shown_distribution_table();
      ASSERT_TRUE(t.has_value());
      EXPECT_EQ(t->title, "More Pile Settlement Analysis Results");
      const std::string depth = si ? "Depth (m) - " : "Depth (ft) - ";
      const std::string value = si ? h.si : h.english;
      EXPECT_EQ(t->headings, (std::vector<std::string>{depth + labels[0], value + labels[0], depth + labels[1],
                                                        value + labels[1]}));
      EXPECT_EQ(t->backgrounds, (std::vector<int>{rs::kDistributionDepthColour, rs::kDistributionValueColour,
                                                  rs::kDistributionDepthColour, rs::kDistributionValueColour}));
      EXPECT_EQ(t->lines, rs::kDistributionTableLines);
      ASSERT_EQ(t->cells.size(), 11u);
      const int lengths[] = {4, 10};
      for (int i = 0; i < 2; ++i) {
        const int l = lengths[i];
        for (int n = 1; n <= 11; ++n) {
          const auto& row = t->cells[static_cast<std::size_t>(n - 1)];
          if (n > l + 1) {
            EXPECT_EQ(row[static_cast<std::size_t>(2 * i)], "") << "length " << l << " node " << n;
            EXPECT_EQ(row[static_cast<std::size_t>(2 * i + 1)], "") << "length " << l << " node " << n;
            continue;
          }
          EXPECT_EQ(row[static_cast<std::size_t>(2 * i)],
                    written(project().RESULTNODETABLE.node_depth[n], "(F15.2)"))
              << "length " << l << " node " << n;
          EXPECT_EQ(row[static_cast<std::size_t>(2 * i + 1)],
                    written(results_values::distribution_value(project(), 1, l, n, h.type), h.format))
              << "length " << l << " node " << n;
        }
      }
      if (h.type == 4) {
        EXPECT_EQ(t->cells[1][1], "0.00");
      }
      if (h.type == 5) {
        EXPECT_EQ(t->cells[2][1], "0.000E+00");
      }
      if (h.type == 2) {
        EXPECT_NE(t->cells[4][1].find('E'), std::string::npos) << t->cells[4][1];
      }
      close_table();
      EXPECT_FALSE(shown_distribution_table().has_value());
    }
  }
}

// Nothing ticked: the redraw's warning and no table; results that are not current: the results
// guard's box and no table. The run state of the window's choices is not touched.
TEST_F(DistributionTable, NothingToListOpensNoTable) {
  open(model::kUnitsSI);
  pt::answer_message_box(1);
  press(rs::kDistributionSelectNone);
  auto& state = project().RESULTSDISPLAYSTATE;
  state.DISTRIBUTIONSECTION = 2;
  state.DISTRIBUTIONPLOTTYPE = 4;
  std::size_t before = boxes_before();
  pt::answer_message_box(1);
  table();
  auto boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("At least one pile length shall be selected for the load distribution curve plot. "),
            std::string::npos);
  EXPECT_FALSE(shown_distribution_table().has_value());
  EXPECT_EQ(state.DISTRIBUTIONSECTION, 2);
  EXPECT_EQ(state.DISTRIBUTIONPLOTTYPE, 4);

  press(rs::kDistributionSelectAll);
  project().RESULTSFLAG = 0;
  before = boxes_before();
  pt::answer_message_box(1);
  table();
  boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "No analysis results are available for this project.");
  EXPECT_FALSE(shown_distribution_table().has_value());
  project().RESULTSFLAG = 1;
}

// 500 analysed lengths with the longest ticked: 501 rows, the last one its toe node.
TEST_F(DistributionTable, TheLongestOf500LengthsFillsRow501) {
  open(model::kUnitsSI);
  press(rs::kDistributionOk);
  model::ProjectModel& p = project();
  p.ANALYSISOPTIONS.NUMPILELENGTHS = 500;
  for (int n = 1; n <= model::kMaxNodes; ++n) p.RESULTNODETABLE.node_depth[n] = 0.04 * (n - 1);
  p.AXIALFORCEDISTRIBUTIONRESULTS.step_status[1][500][p.PILEHEADLOAD.LOADINCREMENTS] = 400;
  p.AXIALFORCEDISTRIBUTIONRESULTS.force[1][500][501] = 123.456;
  click_output_menu(kMoreResults);
  ASSERT_TRUE(shown(rs::kDistributionDialog));
  EXPECT_EQ(grid_labels().back(), "L = 20.000 m");
  table();
  const std::optional<Table> t = shown_distribution_table();
  ASSERT_TRUE(t.has_value());
  ASSERT_EQ(t->cells.size(), 501u);
  ASSERT_EQ(t->headings.size(), 8u);
  EXPECT_EQ(t->cells[500][6], "20.00");
  EXPECT_EQ(t->cells[500][7], "123.46");
  EXPECT_EQ(t->cells[500][0], "");
}

// Export to CSV File writes the grid as it shows, headings first, and opens the file; Cancel in
// the save dialog writes nothing. Print goes landscape whatever the options said, under the
// table's title with its headings.
TEST_F(DistributionTable, ExportAndPrintWriteWhatTheTableShows) {
  open(model::kUnitsSI);
  choose(rs::kDistributionPlotList, 2);
  table();
  const std::optional<Table> t = shown_distribution_table();
  ASSERT_TRUE(t.has_value());

  const std::string csv = at("distribution.csv");
  pt::cancel_file_dialog();
  click_table_button(rs::kDistributionTableExport);
  EXPECT_FALSE(std::ifstream(csv).good());

  pt::answer_file_dialog(csv);
  pt::record_desktop_opens();
  click_table_button(rs::kDistributionTableExport);
  const std::vector<std::string> opened = pt::desktop_opens();
  pt::stop_recording_desktop_opens();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("distribution.csv"), std::string::npos);
  std::ifstream in(csv);
  ASSERT_TRUE(in.good());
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
  std::vector<std::string> heading_fields{""};
  heading_fields.insert(heading_fields.end(), t->headings.begin(), t->headings.end());
  EXPECT_EQ(lines[0], quoted(heading_fields));
  EXPECT_NE(lines[0].find("\"Node Settlement (m) - L = 20.000 m\""), std::string::npos) << lines[0];
  for (std::size_t r = 0; r < t->cells.size(); ++r) {
    std::vector<std::string> fields{std::to_string(r + 1)};
    fields.insert(fields.end(), t->cells[r].begin(), t->cells[r].end());
    EXPECT_EQ(lines[r + 1], quoted(fields));
  }

  const std::string pdf = at("distribution-table.pdf");
  pt::set_printers({});
  hardcopy::GridPrintOptionSet(hardcopy::grid_print::orientation, 0, 0);  // portrait chosen
  pt::answer_toolkit_dialog(hardcopy::kGridPrintOptionsDialog, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  click_table_button(rs::kDistributionTablePrint);
  pt::restore_printers();
  const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
  EXPECT_EQ(pdf_field(info, "Title"), "Tabulated results for axial force distribution") << info;
  double width = 0.0, height = 0.0;
  ASSERT_EQ(std::sscanf(pdf_field(info, "Page size").c_str(), "%lf x %lf", &width, &height), 2) << info;
  EXPECT_GT(width, height) << info;
  const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext -layout '" + pdf + "' -");
  for (const std::string_view heading : {"Depth (m) - L = 8.000 m", "Node Settlement (m) - L = 8.000 m"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading << " in " << text;
}

}  // namespace
}  // namespace results_window_test
