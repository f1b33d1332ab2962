// The t-z and q-z curve windows after real runs, opened by the results window's menu, toolbar and
// tree and driven through their widgets and the program's dispatch: the node grid against the
// result node table, the plotted curves against the stored ones, the selection stores, the
// section list, the buttons, the View cells, repaints, Copy and Print, and the numbers, names
// and colours that older files, other analyses and unlisted materials can bring.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command_output.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "graphics/bitmaps.h"
#include "graphics/clipboard.h"
#include "graphics/targets.h"
#include "model/project_model.h"
#include "node_curve_window_fixture.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results/grid_buttons.h"
#include "results_settlement/settlement_curves.h"
#include "services/number_text.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;

std::string f72(double value) {
  std::string text(7, ' ');
  services::IDoubleToString(value, services::TextRef(text.data(), text.size()), "(F7.2)");
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// The colour of the material of the layer a depth lies in, from the project's levels (the
// first layer's top is the ground) and its pile type's material set; 0 below every layer.
int layer_colour_at(const model::ProjectModel& p, double depth) {
  const model::SoilLayerTable& soil = p.SOILLAYERTABLE;
  const model::MaterialSet& set = model::material_set(p, p.ANALYSISOPTIONS.SELECTEDPILETYPE);
  for (int l = 1; l <= soil.NUMLAYERS; ++l) {
    if (depth <= soil.LAYERTOP[1] - soil.LAYERBOTTOM[l]) return set.MATERIALCOLOUR[soil.LAYERMATERIAL[l]];
  }
  return 0;
}

// Every road into each window opens it on section 1 with the stored nodes ticked: the rows are
// the analysis's nodes with their depths, model names and the colours of the layers they lie
// in, and the chart holds the stored curves of those nodes. The colours come from the layers'
// levels, whether or not the ground profile has drawn (its drawing fills in the thickness
// field, which the file does not carry).
TEST_F(NodeCurveWindow, OpensOnSectionOneFromMenuToolbarAndTree) {
  open();
  const model::ResultNodeTable& nodes = project().RESULTNODETABLE;
  // The fixture's layers: clay to a boundary between nodes, then sand; the nodes reach both.
  const int first_layer_colour = layer_colour_at(project(), nodes.node_depth[1]);
  ASSERT_NE(first_layer_colour, 0);
  ASSERT_NE(layer_colour_at(project(), nodes.node_depth[11]), first_layer_colour);
  for (const NodeView& v : kNodeViews) {
    for (int road = 0; road < 3; ++road) {
      SCOPED_TRACE(testing::Message() << v.caption << "road " << road);
      // As a project file just read has them on the roads after the first.
      if (road > 0) {
        for (int l = 1; l <= model::kMaxLayers; ++l) project().SOILLAYERTABLE.LAYERTHICKNESS[l] = 0.0;
      }
      chart_recording::ChartRecording recording;
      if (road == 0) {
        menu(v);
      } else if (road == 1) {
        click_output_toolbar(v.toolbar_command);
      } else {
        dialogs::WDialogSelect(results::kTreePage);
        dialogs::WDialogPutTreeview(results::kResultTree, v.tree_item);
        views_test::dispatch_one(windows::kind::push_button, results::kOpenSelectedButton);
      }
      ASSERT_TRUE(shown(v.dialog));
      EXPECT_EQ(title(v.dialog), std::string(v.caption) + "Bored pile");
      EXPECT_EQ(platform::item_count(field(v, v.list)), 2);
      EXPECT_EQ(platform::item_text(field(v, v.list), 1), "Open pipe");
      EXPECT_EQ(chosen_section(v), 1);
      ASSERT_EQ(rows(v), 11);
      EXPECT_EQ(ticked(v), (std::vector<int>{2}));
      EXPECT_EQ(stored(v), (std::vector<int>{2}));
      const grid::GridRecord* g = grid_of(v);
      EXPECT_EQ(g->columnLabels[0], "Node");
      EXPECT_EQ(g->columnLabels[1], "Depth (m)");
      EXPECT_EQ(g->columnLabels[2], v.model_heading);
      EXPECT_EQ(g->lineColour, rs::kNodeGridLines);
      bool other_layer_shown = false;
      for (int r = 1; r <= 11; ++r) {
        EXPECT_EQ(cell(v, 1, r), f72(nodes.node_depth[r])) << r;
        EXPECT_EQ(cell(v, 2, r), rv::node_model_name(project(), v.kind, r)) << r;
        EXPECT_FALSE(cell(v, 2, r).empty()) << r;
        const int colour = layer_colour_at(project(), nodes.node_depth[r]);
        EXPECT_EQ(colours(v, 1, r), std::make_pair(0, colour)) << r;
        EXPECT_EQ(colours(v, 2, r), std::make_pair(0, colour)) << r;
        other_layer_shown = other_layer_shown || colours(v, 1, r).second != colours(v, 1, 1).second;
      }
      EXPECT_TRUE(other_layer_shown) << "the nodes below the first layer have its colour";
      expect_curves(recording, v, 1, {2});
      EXPECT_EQ(recording.title("IPgChartTitle"), v.chart_title);
      EXPECT_EQ(legend(recording), (std::vector<std::string>{"     2.000"}));
      press(v, v.close);
      EXPECT_FALSE(shown(v.dialog));
    }
  }
}

// A tick redraws at once and is stored; the section list redraws with that section's curves and
// names it in the caption; Select and Unselect All change only the ticks; a redraw with none
// ticks node 1 and draws it. Reopened, the window shows section 1 and the stored nodes.
TEST_F(NodeCurveWindow, TicksSectionsAndButtons) {
  open();
  for (const NodeView& v : kNodeViews) {
    SCOPED_TRACE(v.caption);
    menu(v);
    {
      chart_recording::ChartRecording recording;
      toggle(v, 5);
      EXPECT_EQ(ticked(v), (std::vector<int>{2, 5}));
      EXPECT_EQ(stored(v), (std::vector<int>{2, 5}));
      expect_curves(recording, v, 1, {2, 5});
    }
    {
      chart_recording::ChartRecording recording;
      next_section(v);
      EXPECT_EQ(title(v.dialog), std::string(v.caption) + "Open pipe");
      expect_curves(recording, v, 2, {2, 5});
    }
    {
      chart_recording::ChartRecording recording;
      press(v, v.select_all);
      EXPECT_EQ(ticked(v).size(), 11u);
      press(v, v.unselect_all);
      EXPECT_TRUE(ticked(v).empty());
      EXPECT_TRUE(recording.data_sets().empty());
      EXPECT_EQ(stored(v), (std::vector<int>{2, 5}));
    }
    {
      chart_recording::ChartRecording recording;
      press(v, v.plot);
      EXPECT_EQ(ticked(v), (std::vector<int>{1}));
      EXPECT_EQ(stored(v), (std::vector<int>{1}));
      expect_curves(recording, v, 2, {1});
    }
    toggle(v, 11);
    press(v, v.close);
    chart_recording::ChartRecording recording;
    menu(v);
    EXPECT_EQ(chosen_section(v), 1);
    EXPECT_EQ(title(v.dialog), std::string(v.caption) + "Bored pile");
    EXPECT_EQ(ticked(v), (std::vector<int>{1, 11}));
    expect_curves(recording, v, 1, {1, 11});
    press(v, v.close);
  }
}

// Opening a project resets the t-z nodes to node 2; the q-z nodes are the run's and stay.
// The t-z grid tells a moved cell from a changed tick: the cell moved to draws nothing, a
// changed tick draws the ticked nodes as the window's own redraw draws them.
TEST_F(NodeCurveWindow, AMovedCellDrawsNothingAChangedTickRedraws) {
  open();
  menu(kTzView);
  ASSERT_TRUE(shown(kTzView.dialog));
  ASSERT_EQ(ticked(kTzView), (std::vector<int>{2}));
  views_test::settle();
  const std::vector<int> one = picture_pixels(kTzView.dialog, kTzView.picture);
  dialogs::WDialogSelect(kTzView.dialog);
  grid::WGridPutCellCheckBox(kTzView.grid, rs::kNodeTickColumn, 5, 1);
  grid_change(kTzView.dialog, kTzView.grid, 0);
  EXPECT_TRUE(picture_pixels(kTzView.dialog, kTzView.picture) == one);
  grid_change(kTzView.dialog, kTzView.grid, 1);
  const std::vector<int> two = picture_pixels(kTzView.dialog, kTzView.picture);
  EXPECT_FALSE(two == one);
  rs::UPDATETZCURVEPLOT(project());
  EXPECT_TRUE(picture_pixels(kTzView.dialog, kTzView.picture) == two);
}

TEST_F(NodeCurveWindow, QzNodesOutliveOpenTzNodesDoNot) {
  open();
  for (const NodeView& v : kNodeViews) {
    menu(v);
    toggle(v, 7);
    press(v, v.close);
  }
  open();
  menu(kTzView);
  EXPECT_EQ(ticked(kTzView), (std::vector<int>{2}));
  menu(kQzView);
  EXPECT_EQ(ticked(kQzView), (std::vector<int>{2, 7}));
  EXPECT_EQ(stored(kQzView), (std::vector<int>{2, 7}));
}

// Repaints of both charts redraw, and so does a resize of the t-z chart; a resize of the q-z
// chart draws nothing, nor does a repaint of the Q-W curve page's picture.
TEST_F(NodeCurveWindow, RepaintsAndResizes) {
  open();
  menu(kTzView);
  menu(kQzView);
  struct Case {
    int kind, field;
    bool draws;
  };
  for (const Case& c : {Case{windows::kind::repaint, 1451, true}, Case{windows::kind::resize, 1451, true},
                        Case{windows::kind::repaint, 1591, true}, Case{windows::kind::resize, 1591, false},
                        Case{windows::kind::repaint, rs::kQwPicture, false}}) {
    chart_recording::ChartRecording recording;
    views_test::dispatch_one(c.kind, 0, 0, c.field);
    EXPECT_EQ(!recording.data_sets().empty(), c.draws) << c.kind << " " << c.field;
  }
}

// View shows the calculation text of that node in the section chosen in the list.
TEST_F(NodeCurveWindow, ViewShowsTheNodesTextOfTheChosenSection) {
  open();
  for (const NodeView& v : kNodeViews) {
    SCOPED_TRACE(v.caption);
    menu(v);
    next_section(v);
    view(v, 4);
    ASSERT_TRUE(shown(results::kCalcTextDialog));
    EXPECT_EQ(title(results::kCalcTextDialog),
              std::string(v.kind == NodeCurveKind::tz ? "Detailed Calculation Information for T-Z Curve - "
                                                      : "Detailed Calculation Information for Q-Z Curve - ") +
                  "Open pipe");
    const model::NodeTextTable& texts = v.kind == NodeCurveKind::tz ? project().SHAFTRESISTANCERESULTS.calc_text
                                                                    : project().ENDBEARINGRESULTS.calc_text;
    const std::string first_line(model::node_text(texts, 2, 4).trimmed().substr(0, 20));
    ASSERT_FALSE(first_line.empty());
    dialogs::WDialogSelect(results::kCalcTextDialog);
    std::string area(4000, ' ');
    dialogs::WDialogGetString(results::kCalcTextField, services::TextRef(area.data(), area.size()));
    EXPECT_EQ(area.find(first_line), 0u) << area.substr(0, 80);
    dialogs::WDialogHide();
    press(v, v.close);
  }
}

// One click on a View button shown only in part shows that node's text: the grid keeps its
// columns where they are, so the button stays under the pointer and takes the click.
TEST_F(NodeCurveWindow, OneClickOnAViewButtonShownInPart) {
  open();
  for (const NodeView& v : kNodeViews) {
    SCOPED_TRACE(v.caption);
    menu(v);
    const grid::GridRecord* g = grid_of(v);
    ASSERT_EQ(g->firstVisibleColumn, 0);
    ASSERT_GT(rs::kNodeViewColumn - 1, g->lastVisibleColumn) << "the View column is shown whole";
    constexpr int kRow = 4;
    pt::inject(v.dialog, pt::at_cell(pt::click(v.grid), rs::kNodeViewColumn, kRow));
    views_test::dispatch_until(windows::kind::grid_button, v.grid);
    views_test::settle();
    EXPECT_EQ(g->firstVisibleColumn, 0) << "the grid scrolled the button from under the pointer";
    ASSERT_TRUE(shown(results::kCalcTextDialog));
    const model::NodeTextTable& texts = v.kind == NodeCurveKind::tz ? project().SHAFTRESISTANCERESULTS.calc_text
                                                                    : project().ENDBEARINGRESULTS.calc_text;
    const std::string first_line(model::node_text(texts, 1, kRow).trimmed().substr(0, 20));
    ASSERT_FALSE(first_line.empty());
    dialogs::WDialogSelect(results::kCalcTextDialog);
    std::string area(4000, ' ');
    dialogs::WDialogGetString(results::kCalcTextField, services::TextRef(area.data(), area.size()));
    EXPECT_EQ(area.find(first_line), 0u) << area.substr(0, 80);
    dialogs::WDialogHide();
    press(v, v.close);
  }
}

// Copy puts the 1800 x 1435 bitmap form of the ticks and section shown on the clipboard; Print
// makes one page under the window's job title with the chart title and the legend's depths.
TEST_F(NodeCurveWindow, CopyIsTheBitmapFormAndPrintOnePage) {
  open();
  pt::set_printers({});
  for (const NodeView& v : kNodeViews) {
    SCOPED_TRACE(v.caption);
    menu(v);
    next_section(v);
    toggle(v, 6);
    toggle(v, 9);
    toggle(v, 2);
    mark_clipboard();
    {
      chart_recording::ChartRecording recording;
      popup(v, v.copy);
      expect_curves(recording, v, 2, {6, 9});
    }
    const Picture copied = clipboard_picture();
    EXPECT_EQ(copied.width, 1800);
    EXPECT_EQ(copied.height, 1435);
    int bitmap = 0;
    graphics::WBitmapCreate(bitmap, 1800, 1435);
    ASSERT_GT(bitmap, 0);
    graphics::IGrSelect(2, bitmap);
    (v.kind == NodeCurveKind::tz ? rs::UPDATETZCURVEPLOTBITMAP : rs::UPDATEQZCURVEPLOTBITMAP)(project());
    graphics::IGrSelect(1);
    graphics::WClipboardPutBitmap(bitmap);
    graphics::WBitmapDestroy(bitmap);
    EXPECT_TRUE(clipboard_picture().pixels == copied.pixels);

    const std::string pdf = at(std::string(v.job_title.substr(0, 3)) + ".pdf");
    pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(1)});
    pt::answer_file_dialog(pdf);
    popup(v, v.print);
    const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
    const std::size_t title_at = info.find("Title:");
    ASSERT_NE(title_at, std::string::npos) << info;
    EXPECT_EQ(info.substr(info.find_first_not_of(' ', title_at + 6), v.job_title.size() + 1),
              std::string(v.job_title) + "\n")
        << info;
    const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext -raw '" + pdf + "' -");
    for (const int node : {6, 9}) {
      const std::string depth(rs::node_depth_label(project(), node).trimmed());
      EXPECT_NE(text.find(depth.substr(depth.find_first_not_of(' '))), std::string::npos) << node << " in " << text;
    }
    EXPECT_NE(text.find(v.chart_title), std::string::npos) << text;
    EXPECT_EQ(stored(v), (std::vector<int>{6, 9}));
    press(v, v.close);
  }
}

// Numbers the analysis has no node for (another analysis, an older file) are dropped at the
// opening, so grid, store and chart agree; an empty store clears every tick a previous opening
// left and draws no curve.
TEST_F(NodeCurveWindow, StoredNodesBeyondTheAnalysisAreDropped) {
  open();
  for (const NodeView& v : kNodeViews) {
    SCOPED_TRACE(v.caption);
    rv::store_selection(rs::node_selection_store(project(), v.kind), std::vector<int>{2, 11, 12, 300, 0, -3});
    {
      chart_recording::ChartRecording recording;
      menu(v);
      EXPECT_EQ(ticked(v), (std::vector<int>{2, 11}));
      EXPECT_EQ(stored(v), (std::vector<int>{2, 11}));
      expect_curves(recording, v, 1, {2, 11});
      EXPECT_EQ(recording.data_sets().size(), 2u);
    }
    press(v, v.close);
    rs::node_selection_store(project(), v.kind).count = 0;
    chart_recording::ChartRecording recording;
    menu(v);
    EXPECT_TRUE(ticked(v).empty());
    EXPECT_TRUE(recording.data_sets().empty());
    press(v, v.close);
  }
}

// A node of automatic model whose material no name table lists shows the model the analysis
// used for it, not the row above's name; a row without a layer keeps the grid's own colours,
// also where an earlier opening had coloured it.
TEST_F(NodeCurveWindow, UnlistedMaterialsAndNodesWithoutALayer) {
  open();
  model::ResultNodeTable& nodes = project().RESULTNODETABLE;
  nodes.node_qz_model[2] = 3;  // Skempton above
  nodes.node_tz_model[2] = 6;  // Reese and O'Neill clay above
  nodes.node_qz_model[3] = 0;
  nodes.node_tz_model[3] = 0;
  nodes.node_model[3] = 227;
  nodes.node_qz_model[4] = 0;
  nodes.node_tz_model[4] = 0;
  nodes.node_model[4] = 999;
  menu(kQzView);
  EXPECT_EQ(cell(kQzView, 2, 2), "Skempton (1951)");
  EXPECT_EQ(cell(kQzView, 2, 3), "API Clay");
  EXPECT_EQ(cell(kQzView, 2, 4), "API Clay");
  press(kQzView, kQzView.close);
  menu(kTzView);
  EXPECT_EQ(cell(kTzView, 2, 2), "Reese and O'Neill Clay (1989)");
  EXPECT_EQ(cell(kTzView, 2, 3), "Reese and O'Neill Sand (1989)");
  EXPECT_EQ(cell(kTzView, 2, 4), "API Clay");
  ASSERT_EQ(colours(kTzView, 1, 5).first, 0);
  press(kTzView, kTzView.close);

  project().SOILLAYERTABLE.NUMLAYERS = 0;
  for (const NodeView& v : kNodeViews) {
    menu(v);
    for (const int r : {1, 5, 11}) {
      EXPECT_EQ(colours(v, 1, r), std::make_pair(-1, -1)) << v.caption << r;
      EXPECT_EQ(colours(v, 2, r), std::make_pair(-1, -1)) << v.caption << r;
    }
    press(v, v.close);
  }
}

// The typed profile (clay to 0.8 m, sand to 2.9 m, rock below; 29 m in 10 increments): node 2
// lies on the sand's bottom, where the summed levels (2.8999999999999995 m) and the node's depth
// (2.9000000000000004 m) round apart. The run puts it in the sand, and both grids paint its row
// with the sand's colour, as their model column says, after the run and again after reopening
// the saved file.
TEST_F(NodeCurveWindow, ANodeOnALayerBoundaryHasTheColourOfTheLayerTheRunPutItIn) {
  run_support::RunProjectSpec spec;
  spec.sections = {run_support::SectionSpec{}};
  spec.N = 10;
  spec.Lmax = 29.0;
  spec.selected = {10};
  spec.in_si = [](model::ProjectModel& p) {
    const double levels[] = {0.0, -0.8, -2.9, -50.0};
    for (int l = 1; l <= 3; ++l) {
      p.SOILLAYERTABLE.LAYERTOP[l] = levels[l - 1];
      p.SOILLAYERTABLE.LAYERBOTTOM[l] = levels[l];
      p.SOILLAYERTABLE.LAYERTHICKNESS[l] = levels[l - 1] - levels[l];
    }
  };
  const std::string file = folder_ + "/typed.fdr";
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));
  ASSERT_TRUE(views_test::open_project(file));
  const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), file, {});
  ASSERT_EQ(project().RESULTSFLAG, 1) << report.message.text.trimmed();
  const model::MaterialSet& set = project().MATERIALSET[model::kDrivenSet];
  const int sand = set.MATERIALCOLOUR[run_support::kSand];
  ASSERT_NE(sand, set.MATERIALCOLOUR[run_support::kRock]);
  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "reopened" : "after the run");
    if (reopened) {
      results::CLOSEOUTPUTWINDOW();
      results::results_window_state_reset();
      ASSERT_TRUE(views_test::open_project(file));
    }
    open_window();
    ASSERT_EQ(project().RESULTNODETABLE.node_model[2], set.MODELNUMBER[run_support::kSand]);
    for (const NodeView& v : kNodeViews) {
      SCOPED_TRACE(v.caption);
      menu(v);
      EXPECT_EQ(cell(v, 2, 2), rv::node_model_name(project(), v.kind, 2));
      EXPECT_EQ(colours(v, 1, 2), std::make_pair(0, sand));
      EXPECT_EQ(colours(v, 2, 2), std::make_pair(0, sand));
      press(v, v.close);
    }
  }
}

// A Null top layer: node 2, which a new project and every opened file list, lies in it and
// holds no curve. Each window opens on the first node below the layer, ticked, stored and drawn,
// not on an empty chart; a store that lists a node with a curve, even beside a Null layer's node,
// is kept as it stands.
TEST_F(NodeCurveWindow, ANullTopLayerOpensOnTheFirstNodeWithACurve) {
  run_support::RunProjectSpec spec;
  spec.sections = {run_support::SectionSpec{}};
  spec.N = 10;
  spec.selected = {10};
  spec.in_si = [](model::ProjectModel& p) {
    model::MaterialSet& set = p.MATERIALSET[model::kDrivenSet];
    set.MATERIALNAME[run_support::kClay] = "Null";
    set.MODELNUMBER[run_support::kClay] = 100;
    set.MATERIALSOILTYPE[run_support::kClay] = model::kSoilNull;
  };
  const std::string file = folder_ + "/null-top.fdr";
  ASSERT_TRUE(run_support::write_project(*run_support::make_run_project(spec), file));
  ASSERT_TRUE(views_test::open_project(file));
  const settlement_run::RunReport report = settlement_run::TESTFUNDARAREV3(project(), file, {});
  ASSERT_EQ(project().RESULTSFLAG, 1) << report.message.text.trimmed();
  open_window();
  const model::ProjectModel& p = project();
  // The first node below the Null layer, from the levels.
  int first = 0;
  for (int r = 1; r <= 11 && first == 0; ++r)
    if (p.RESULTNODETABLE.node_depth[r] > p.SOILLAYERTABLE.LAYERTOP[1] - p.SOILLAYERTABLE.LAYERBOTTOM[1]) first = r;
  ASSERT_GT(first, 2);
  for (const NodeView& v : kNodeViews) {
    SCOPED_TRACE(v.caption);
    const model::CurveData& data = v.kind == NodeCurveKind::tz ? p.TZCURVEDATA : p.QZCURVEDATA;
    ASSERT_EQ(stored(v), (std::vector<int>{2}));
    for (int r = 1; r < first; ++r)
      for (int j = 1; j <= rv::kNodeCurvePoints; ++j) ASSERT_EQ(data.resistance[1][r][j], 0.0) << r;
    {
      chart_recording::ChartRecording recording;
      menu(v);
      EXPECT_EQ(ticked(v), (std::vector<int>{first}));
      EXPECT_EQ(stored(v), (std::vector<int>{first}));
      ASSERT_EQ(recording.data_sets().size(), 1u);
      expect_curves(recording, v, 1, {first});
      const std::vector<float>& y = recording.data_sets()[0]->yValues;
      EXPECT_TRUE(std::any_of(y.begin(), y.end(), [](float r) { return r != 0.0f; }));
    }
    press(v, v.close);
    rv::store_selection(rs::node_selection_store(project(), v.kind), std::vector<int>{2, first + 1});
    chart_recording::ChartRecording recording;
    menu(v);
    EXPECT_EQ(ticked(v), (std::vector<int>{2, first + 1}));
    EXPECT_EQ(stored(v), (std::vector<int>{2, first + 1}));
    expect_curves(recording, v, 1, {2, first + 1});
    press(v, v.close);
  }
}

// English units head the depths in feet and list them as stored; 100 increments give 101 rows,
// the last at the longest pile's toe.
TEST_F(NodeCurveWindow, EnglishUnitsAndAHundredIncrements) {
  open(Run::english);
  for (const NodeView& v : kNodeViews) {
    chart_recording::ChartRecording recording;
    menu(v);
    EXPECT_EQ(grid_of(v)->columnLabels[1], "Depth (ft)");
    EXPECT_EQ(cell(v, 1, 11), f72(project().RESULTNODETABLE.node_depth[11]));
    EXPECT_EQ(cell(v, 1, 11), "65.62");
    expect_curves(recording, v, 1, {2});
    EXPECT_EQ(recording.title("IPgXAxisTitle"), "Displacement (ft)");
    press(v, v.close);
  }
  open(Run::hundred);
  menu(kTzView);
  ASSERT_EQ(rows(kTzView), 101);
  EXPECT_EQ(cell(kTzView, 1, 101), "20.00");
  EXPECT_EQ(platform::item_count(field(kTzView, kTzView.list)), 1);
}

// 500 increments: 501 rows; every node ticked is stored and drawn, in order.
TEST_F(NodeCurveWindow, FiveHundredIncrementsDrawEveryNode) {
  open(Run::hundred);
  project().ANALYSISOPTIONS.NUMPILELENGTHS = 500;
  menu(kTzView);
  ASSERT_EQ(rows(kTzView), 501);
  press(kTzView, kTzView.select_all);
  chart_recording::ChartRecording recording;
  press(kTzView, kTzView.plot);
  ASSERT_EQ(stored(kTzView).size(), 501u);
  EXPECT_EQ(stored(kTzView).back(), 501);
  EXPECT_EQ(recording.data_sets().size(), 501u);
  EXPECT_EQ(legend(recording).size(), 80u);
}

// Without current results the menu, the toolbar and the tree show the results guard's box and
// neither window.
TEST_F(NodeCurveWindow, NothingOpensWithoutResults) {
  open();
  project().RESULTSFLAG = 0;
  for (const NodeView& v : kNodeViews) {
    SCOPED_TRACE(v.caption);
    EXPECT_EQ(boxes_of([&] { menu(v); }).size(), 1u);
    EXPECT_EQ(boxes_of([&] { click_output_toolbar(v.toolbar_command); }).size(), 1u);
    EXPECT_EQ(boxes_of([&] {
                dialogs::WDialogSelect(results::kTreePage);
                dialogs::WDialogPutTreeview(results::kResultTree, v.tree_item);
                views_test::dispatch_one(windows::kind::push_button, results::kOpenSelectedButton);
              }).size(),
              1u);
    EXPECT_FALSE(shown(v.dialog));
  }
}

}  // namespace
}  // namespace results_window_test
