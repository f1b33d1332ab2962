// The End Bearing Option dialog as the user meets it: opened from the Define menu on a project
// in the program's window, distances typed into the grid's cells, check boxes clicked, then
// OK, Apply or the close box.

#include "input/end_bearing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_driving.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "grid/api.h"
#include "grid/store.h"
#include "platform/dialog_widgets.h"
#include "platform/grid_field.h"
#include "platform/testing.h"
#include "platform/testing_toolkit_dialogs.h"
#include "platform/window_system.h"
#include "windows/events.h"

namespace end_bearing_test {

namespace pt = platform::testing;

constexpr int kEndBearingCommand = 40064;
constexpr int kGrid = 1637;
constexpr int kOk = 1635;
constexpr int kApply = 1636;

class EndBearing : public dialog_driving::NewProjectTest {
 protected:
  static model::PileSectionTable& table() { return project().PILESECTIONTABLE; }

  static void pump() {
    for (int i = 0; i < 5; ++i) platform::pump(false);
  }
  static void click(int button) { dialog_driving::click(input::kEndBearingDialog, button); }
  static void close_box() { dialog_driving::close_box(input::kEndBearingDialog); }
  static void type_cell(int column, int row, const std::string& text) {
    pt::inject(input::kEndBearingDialog, pt::at_cell(pt::type_into(kGrid, std::string(16, '\b') + text + '\r'), column, row));
    pump();
  }
  static void tick_cell(int row) {
    pt::inject(input::kEndBearingDialog, pt::at_cell(pt::click(kGrid), 1, row));
    pump();
  }
  static void open() {
    views_test::open_by_command(kEndBearingCommand);
    pump();
  }
  static bool shown() { return dialog_driving::shown(input::kEndBearingDialog); }
  static const grid::GridRecord& grid_record() {
    dialogs::WDialogSelect(input::kEndBearingDialog);
    return *grid::grid_of(kGrid);
  }
  static double cell(int column, int row) {
    dialogs::WDialogSelect(input::kEndBearingDialog);
    double value = -1.0;
    grid::WGridGetCellDouble(kGrid, column, row, value);
    return value;
  }
  static int tick(int row) {
    dialogs::WDialogSelect(input::kEndBearingDialog);
    int state = -1;
    grid::WGridGetCellCheckBox(kGrid, 1, row, state);
    return state;
  }
  static void sections(const std::vector<std::string>& names) {
    table().NUMSECTIONS = static_cast<std::int32_t>(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
      const int s = static_cast<int>(k) + 1;
      table().SECTIONNAME[s].assign(names[k]);
      table().ZONEABOVE[s] = 0.25 * s;
      table().ZONEBELOW[s] = 0.5 * s;
    }
  }
};

// One row per section, labelled with its name, showing its distances; the distance columns
// carry the project's length unit. A section added afterwards is listed from the next opening.
TEST_F(EndBearing, RowsFollowTheSectionsAndTheUnits) {
  for (const std::int32_t units : {1, 2}) {
    project().ANALYSISOPTIONS.UNITFLAG = units;
    sections({"Upper", "Middle", "Toe"});
    open();
    ASSERT_TRUE(shown());
    const grid::GridRecord& g = grid_record();
    EXPECT_EQ(g.rowCount, 3);
    const std::string unit = units == 1 ? "(m)" : "(ft)";
    ASSERT_GE(g.columnLabels.size(), 4u);
    EXPECT_EQ(g.columnLabels[2], "Distance above pile toe " + unit);
    EXPECT_EQ(g.columnLabels[3], "Distance below pile toe " + unit);
    ASSERT_GE(g.columns[0].texts.size(), 3u);
    EXPECT_EQ(services::trimmed(g.columns[0].texts[0]), "Upper");
    EXPECT_EQ(services::trimmed(g.columns[0].texts[2]), "Toe");
    EXPECT_DOUBLE_EQ(cell(2, 2), 0.5);
    EXPECT_DOUBLE_EQ(cell(3, 3), 1.5);
    click(kOk);
    EXPECT_FALSE(shown());
  }
  table().NUMSECTIONS = 4;
  table().SECTIONNAME[4].assign("Added");
  open();
  EXPECT_EQ(grid_record().rowCount, 4);
  EXPECT_EQ(services::trimmed(grid_record().columns[0].texts[3]), "Added");
  close_box();
}

// Every column heading fits its column in either unit system (the header keeps a few pixels of
// margin on each side of its text).
TEST_F(EndBearing, HeadingsFitTheirColumns) {
  for (const std::int32_t units : {1, 2}) {
    SCOPED_TRACE(units);
    project().ANALYSISOPTIONS.UNITFLAG = units;
    sections({"Upper", "Middle"});
    open();
    ASSERT_TRUE(shown());
    const grid::GridRecord& g = grid_record();
    const platform::Handle grid = dialogs::dialog_field(dialogs::dialog_window_by_id(input::kEndBearingDialog), kGrid);
    ASSERT_GE(g.columnLabels.size(), 4u);
    for (std::size_t c = 1; c <= 3; ++c) {
      const std::string& heading = g.columnLabels[c];
      EXPECT_LE(platform::grid_text_width(grid, heading) + 8, g.columns[c - 1].width) << heading;
    }
    click(kOk);
  }
}

// OK, Apply and the close box store the typed distances and the check boxes; the project-wide
// zone pair takes the last section's. Apply fills the grid again from what it stored.
TEST_F(EndBearing, OkApplyAndTheCloseBoxStore) {
  enum class By { ok, apply, close };
  for (const By by : {By::ok, By::apply, By::close}) {
    sections({"A", "B", "C"});
    input::ENDBEARINGFLAG()[2] = 1;
    open();
    type_cell(2, 1, "1.25");
    type_cell(3, 3, "4.5");
    type_cell(2, 3, "0.75");
    tick_cell(2);
    EXPECT_EQ(tick(2), 0);
    if (by == By::ok) click(kOk);
    if (by == By::apply) click(kApply);
    if (by == By::close) close_box();
    EXPECT_EQ(shown(), by == By::apply);
    EXPECT_DOUBLE_EQ(table().ZONEABOVE[1], 1.25);
    EXPECT_DOUBLE_EQ(table().ZONEBELOW[1], 0.5);
    EXPECT_DOUBLE_EQ(table().ZONEABOVE[3], 0.75);
    EXPECT_DOUBLE_EQ(table().ZONEBELOW[3], 4.5);
    EXPECT_DOUBLE_EQ(project().PILEINFO.CURRENTZONEABOVE, 0.75);
    EXPECT_DOUBLE_EQ(project().PILEINFO.CURRENTZONEBELOW, 4.5);
    EXPECT_EQ(input::ENDBEARINGFLAG()[2], 0);
    EXPECT_EQ(input::ENDBEARINGFLAG()[1], 1);
    if (by == By::apply) {
      EXPECT_DOUBLE_EQ(cell(2, 1), 1.25);
      EXPECT_EQ(tick(2), 0);
      click(kOk);
    }
  }
}

// The check boxes keep their states while the program runs, across new projects too; they are
// no part of the project.
TEST_F(EndBearing, CheckBoxesOutliveTheProject) {
  sections({"A", "B"});
  input::ENDBEARINGFLAG()[1] = 1;
  open();
  tick_cell(1);
  click(kOk);
  EXPECT_EQ(input::ENDBEARINGFLAG()[1], 0);
  views_test::new_project();
  open();
  EXPECT_EQ(tick(1), 0);
  tick_cell(1);
  click(kOk);
  EXPECT_EQ(input::ENDBEARINGFLAG()[1], 1);
}

// Without sections the grid shows no section (one empty row, the least a grid keeps, which
// takes no input) and OK stores nothing.
TEST_F(EndBearing, NoSectionsNoRows) {
  sections({"A", "B"});
  open();
  click(kOk);
  table().NUMSECTIONS = 0;
  project().PILEINFO.CURRENTZONEABOVE = 3.0;
  project().PILEINFO.CURRENTZONEBELOW = 4.0;
  open();
  ASSERT_TRUE(shown());
  EXPECT_EQ(grid_record().rowCount, 1);
  EXPECT_EQ(services::trimmed(grid_record().columns[0].texts[0]), "");
  click(kOk);
  EXPECT_EQ(project().PILEINFO.CURRENTZONEABOVE, 3.0);
  EXPECT_EQ(project().PILEINFO.CURRENTZONEBELOW, 4.0);
}

}  // namespace end_bearing_test
