// The user-defined T-Z and Q-Z curve dialogs: opened from the Advanced Input dialog, their
// grids of points with Add, Delete and Plot, OK, counts from files, and the preview's range.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "input/rows.h"
#include "input_dialogs_fixture.h"
#include "graphics/charts.h"
#include "graphics/colours.h"
#include "graphics/state.h"
#include "graphics/targets.h"
#include "grid/api.h"
#include "input/user_curves.h"

namespace input_dialogs_test {
namespace {

// The numbers of one of the two dialogs.
struct CurveDialog {
  const char* name;
  int dialog;
  int grid;
  int open_button;  // in the Advanced Input dialog
  int add;
  int del;
  int plot;
  int apply;
  int ok;
  const char* delete_message;
  const char* delete_title;
};
const std::vector<CurveDialog> kCurveDialogs{
    {"T-Z", 266, 1652, 1744, 1653, 1654, 1655, 1656, 1657,
     "The original start point of the user-defined t-z curves cannot be deleted",
     "Delete User-defned t-z curve points"},
    {"Q-Z", 268, 1388, 1639, 1669, 1670, 1671, 1672, 1673,
     "The original start point of the user-defined Q-Z curves cannot be deleted",
     "Delete User-defned Q-Z curve points"},
};

using Point = std::pair<double, double>;

// The T-Z dialog's preview picture.
constexpr int kTzPreview = 1658;

class UserCurves : public InputDialogs {
 protected:
  void SetUp() override {
    InputDialogs::SetUp();
    project().SOILLAYERTABLE.NUMLAYERS = 3;
    for (int i = 1; i <= 3; ++i) project().SOILLAYERTABLE.LAYERMATERIAL[i] = 1;
  }
  static bool is_tz(const CurveDialog& m) { return m.dialog == input::kUserTzDialog; }
  static std::int32_t& count(const CurveDialog& m, int layer) {
    auto& c = project().USERCURVETABLE;
    return is_tz(m) ? c.TZPOINTS[layer] : c.QZPOINTS[layer];
  }
  static std::vector<Point> stored(const CurveDialog& m, int layer) {
    auto& c = project().USERCURVETABLE;
    std::vector<Point> out;
    for (int i = 1; i <= count(m, layer); ++i) {
      out.emplace_back(is_tz(m) ? c.TZDISP[layer][i] : c.QZDISP[layer][i],
                       is_tz(m) ? c.TZRATIO[layer][i] : c.QZRATIO[layer][i]);
    }
    return out;
  }
  static void set_points(const CurveDialog& m, int layer, const std::vector<Point>& points) {
    auto& c = project().USERCURVETABLE;
    count(m, layer) = static_cast<std::int32_t>(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
      const int i = static_cast<int>(k) + 1;
      (is_tz(m) ? c.TZDISP : c.QZDISP)[layer][i] = points[k].first;
      (is_tz(m) ? c.TZRATIO : c.QZRATIO)[layer][i] = points[k].second;
    }
  }
  // The Advanced Input dialog of the layer on the user-defined model, then its button.
  static void open(const CurveDialog& m, int layer) {
    auto& table = project().TZQZMODELTABLE;
    table.TZMODEL[layer] = 9;
    table.QZMODEL[layer] = 8;
    input::load_advanced_input(views_test::state().project, layer);
    pump();
    click(242, m.open_button);
    pump();
  }
  static int rows(const CurveDialog& m) {
    dialogs::WDialogSelect(m.dialog);
    return grid::WInfoGrid(m.grid, 3);
  }
  static double cell(const CurveDialog& m, int column, int row) {
    dialogs::WDialogSelect(m.dialog);
    double value = -1.0;
    grid::WGridGetCellDouble(m.grid, column, row, value);
    return value;
  }
  static void choose_row(const CurveDialog& m, int row) {
    pt::inject(m.dialog, pt::at_cell(pt::click(m.grid), 2, row));
    pump();
  }
};

// Typing a z/D into the last row and Plot: the points are sorted by z/D, renumbered and stored;
// Apply stores too and keeps the dialog up.
TEST_F(UserCurves, PlotSortsByDisplacement) {
  for (const CurveDialog& m : kCurveDialogs) {
    SCOPED_TRACE(m.name);
    set_points(m, 2, {{0.0, 0.0}, {0.0016, 0.3}, {0.0031, 0.5}, {0.0057, 0.75}, {0.008, 0.9}});
    open(m, 2);
    ASSERT_TRUE(shown(m.dialog));
    EXPECT_EQ(rows(m), 5);
    type_cell(m.dialog, m.grid, 2, 5, "0.004");
    click(m.dialog, m.plot);
    const std::vector<Point> want{{0.0, 0.0}, {0.0016, 0.3}, {0.0031, 0.5}, {0.004, 0.9}, {0.0057, 0.75}};
    ASSERT_EQ(stored(m, 2).size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
      EXPECT_DOUBLE_EQ(stored(m, 2)[k].first, want[k].first) << k;
      EXPECT_DOUBLE_EQ(stored(m, 2)[k].second, want[k].second) << k;
      EXPECT_DOUBLE_EQ(cell(m, 1, static_cast<int>(k) + 1), static_cast<double>(k + 1)) << k;
      EXPECT_DOUBLE_EQ(cell(m, 2, static_cast<int>(k) + 1), want[k].first) << k;
    }
    // Apply stores what was typed and shows the stored points again.
    type_cell(m.dialog, m.grid, 3, 3, "0.65");
    click(m.dialog, m.apply);
    EXPECT_TRUE(shown(m.dialog));
    EXPECT_DOUBLE_EQ(stored(m, 2)[2].second, 0.65);
    EXPECT_DOUBLE_EQ(cell(m, 3, 3), 0.65);
    EXPECT_EQ(rows(m), 5);
    click(m.dialog, m.ok);
    EXPECT_FALSE(shown(m.dialog));
    hide(242);
  }
}

// Add shows one more row from the stored points (at first the start table's zeros) and stores
// the count at once; OK without edits stores that many points. At ten points Add is disabled;
// below three Delete is.
TEST_F(UserCurves, AddAndTheButtonStates) {
  for (const CurveDialog& m : kCurveDialogs) {
    SCOPED_TRACE(m.name);
    const int start = count(m, 1);
    open(m, 1);
    EXPECT_EQ(rows(m), start);
    click(m.dialog, m.add);
    EXPECT_EQ(count(m, 1), start + 1);
    EXPECT_EQ(rows(m), start + 1);
    EXPECT_DOUBLE_EQ(cell(m, 2, start + 1), 0.0);
    EXPECT_DOUBLE_EQ(cell(m, 3, start + 1), 0.0);
    while (count(m, 1) < 10) click(m.dialog, m.add);
    EXPECT_FALSE(enabled(m.dialog, m.add));
    EXPECT_TRUE(enabled(m.dialog, m.del));
    click(m.dialog, m.ok);
    EXPECT_EQ(count(m, 1), 10);
    EXPECT_EQ(stored(m, 1).size(), 10U);
    hide(242);

    set_points(m, 3, {{0.0, 0.0}, {0.01, 1.0}});
    open(m, 3);
    EXPECT_TRUE(enabled(m.dialog, m.add));
    EXPECT_FALSE(enabled(m.dialog, m.del));
    click(m.dialog, m.ok);
    hide(242);
  }
}

// A value typed into the grid stays through Add (once or twice), in its row and, after OK, in
// the stored curve, whose other points keep theirs.
TEST_F(UserCurves, AddKeepsWhatWasTyped) {
  struct Case {
    int column;
    int row;
    const char* typed;
    int adds;
    Point stored;  // the typed row's point after OK
  };
  const std::vector<Case> cases{
      {3, 3, "0.65", 1, {0.0031, 0.65}},
      {2, 5, "0.009", 2, {0.009, 0.9}},
      {2, 2, "0.0021", 1, {0.0021, 0.3}},
  };
  const std::vector<Point> start{{0.0, 0.0}, {0.0016, 0.3}, {0.0031, 0.5}, {0.0057, 0.75}, {0.008, 0.9}};
  for (const CurveDialog& m : kCurveDialogs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m.name) + " column " + std::to_string(c.column) + " row " + std::to_string(c.row));
      set_points(m, 2, start);
      open(m, 2);
      type_cell(m.dialog, m.grid, c.column, c.row, c.typed);
      for (int k = 0; k < c.adds; ++k) click(m.dialog, m.add);
      EXPECT_EQ(rows(m), 5 + c.adds);
      EXPECT_DOUBLE_EQ(cell(m, 2, c.row), c.stored.first);
      EXPECT_DOUBLE_EQ(cell(m, 3, c.row), c.stored.second);
      click(m.dialog, m.ok);
      EXPECT_FALSE(shown(m.dialog));
      const std::vector<Point> points = stored(m, 2);
      const auto has = [&points](const Point& p) {
        return std::any_of(points.begin(), points.end(), [&p](const Point& q) {
          return std::abs(q.first - p.first) < 1e-12 && std::abs(q.second - p.second) < 1e-12;
        });
      };
      EXPECT_EQ(points.size(), static_cast<std::size_t>(5 + c.adds));
      EXPECT_TRUE(has(c.stored)) << "the typed point is stored";
      for (std::size_t k = 1; k < start.size(); ++k) {
        if (static_cast<int>(k) + 1 != c.row) {
          EXPECT_TRUE(has(start[k])) << "point " << k + 1;
        }
      }
      hide(242);
    }
  }
}

// The Point column numbers the rows: a number typed into it, on a row shown or one Add just
// made, changes neither the cell nor, after OK, the stored curve.
TEST_F(UserCurves, ThePointColumnTakesNoTyping) {
  const std::vector<Point> start{{0.0, 0.0}, {0.002, 0.4}, {0.004, 0.8}};
  for (const CurveDialog& m : kCurveDialogs) {
    SCOPED_TRACE(m.name);
    set_points(m, 2, start);
    open(m, 2);
    click(m.dialog, m.add);
    ASSERT_EQ(rows(m), 4);
    const std::vector<Point> added = stored(m, 2);
    for (const int row : {2, 4}) {
      SCOPED_TRACE(testing::Message() << "row " << row);
      type_cell(m.dialog, m.grid, 1, row, "7");
      pump();
      EXPECT_DOUBLE_EQ(cell(m, 1, row), row);
    }
    click(m.dialog, m.ok);
    EXPECT_FALSE(shown(m.dialog));
    EXPECT_EQ(stored(m, 2), added);
    hide(242);
  }
}

// Delete on row 1 shows the message and changes nothing; on another row that point leaves.
TEST_F(UserCurves, DeleteKeepsTheStartPoint) {
  for (const CurveDialog& m : kCurveDialogs) {
    SCOPED_TRACE(m.name);
    set_points(m, 2, {{0.0, 0.0}, {0.002, 0.4}, {0.004, 0.8}, {0.01, 1.0}});
    open(m, 2);
    choose_row(m, 1);
    pt::answer_message_box(platform::box_answer::ok);
    click(m.dialog, m.del);
    ASSERT_FALSE(pt::message_boxes_seen().empty());
    EXPECT_EQ(pt::message_boxes_seen().back().text, m.delete_message);
    EXPECT_EQ(pt::message_boxes_seen().back().title, m.delete_title);
    EXPECT_EQ(count(m, 2), 4);
    choose_row(m, 3);
    click(m.dialog, m.del);
    const std::vector<Point> want{{0.0, 0.0}, {0.002, 0.4}, {0.01, 1.0}};
    ASSERT_EQ(stored(m, 2).size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_DOUBLE_EQ(stored(m, 2)[k].first, want[k].first) << k;
    EXPECT_EQ(rows(m), 3);
    EXPECT_DOUBLE_EQ(cell(m, 1, 3), 3.0);
    click(m.dialog, m.ok);
    hide(242);
  }
}

// Counts from a file: the grid shows 1 to 10 rows and never a row that is not there (a curve
// without points shows its start point); OK without an edit keeps the count the file holds; an
// empty or all-zero curve previews over a positive range.
TEST_F(UserCurves, CountsFromFilesAndZeroCurves) {
  struct Case {
    int stored;
    int shown;
  };
  const std::vector<Case> cases{{0, 1}, {1, 1}, {10, 10}, {-4, 1}, {11, 10}, {100000, 10}};
  for (const CurveDialog& m : kCurveDialogs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(m.name) + " " + std::to_string(c.stored));
      auto& curves = project().USERCURVETABLE;
      for (int i = 1; i <= 10; ++i) {
        (is_tz(m) ? curves.TZDISP : curves.QZDISP)[1][i] = 0.0;
        (is_tz(m) ? curves.TZRATIO : curves.QZRATIO)[1][i] = 0.0;
      }
      count(m, 1) = c.stored;
      graphics::ChartState& chart = graphics::chart_state();
      chart.unitX1 = chart.unitX2 = chart.unitY1 = chart.unitY2 = 0.0f;
      open(m, 1);
      EXPECT_EQ(rows(m), c.shown);
      EXPECT_GT(chart.unitX2, chart.unitX1);
      EXPECT_GT(chart.unitY2, chart.unitY1);
      // Delete (enabled from three points) on the first row: the start point's message.
      EXPECT_EQ(enabled(m.dialog, m.del), c.shown >= 3);
      if (c.shown >= 3) {
        const std::size_t boxes = pt::message_boxes_seen().size();
        pt::answer_message_box(platform::box_answer::ok);
        choose_row(m, 1);
        click(m.dialog, m.del);
        EXPECT_EQ(pt::message_boxes_seen().size(), boxes + 1U);
      }
      click(m.dialog, m.ok);
      EXPECT_EQ(count(m, 1), c.stored);
      hide(242);
    }
  }
}

// The preview's y axis reaches 1.2 times the largest ratio, and the x axis 1.05 times the
// largest z/D.
TEST_F(UserCurves, PreviewRange) {
  for (const CurveDialog& m : kCurveDialogs) {
    SCOPED_TRACE(m.name);
    set_points(m, 1, {{0.0, 0.0}, {0.02, 0.5}, {0.04, 1.5}});
    open(m, 1);
    const graphics::ChartState& chart = graphics::chart_state();
    EXPECT_FLOAT_EQ(chart.unitX2, 1.05f * 0.04f);
    EXPECT_FLOAT_EQ(chart.unitY2, 1.2f * 1.5f);
    click(m.dialog, m.ok);
    hide(242);
  }
}

}  // namespace
}  // namespace input_dialogs_test
