// The design capacity plot (244) and the multiple load case plot (194) after a real run of the
// two-section project (a bored pile and an open-ended pipe), driven through their widgets and
// the program's dispatch: the rows of each standard and form, the ticks and buttons, the
// section combo's switch between the forms, the guard, and copy and print.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "command_output.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dialogs/trees.h"
#include "dispatch/event_dispatch.h"
#include "grid/api.h"
#include "grid/record.h"
#include "hardcopy/documents.h"
#include "hardcopy/page_setup.h"
#include "hardcopy/printer.h"
#include "hardcopy/settings.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/window_system.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_printers.h"
#include "platform/testing_toolkit_dialogs.h"
#include "results_design/design_dialog.h"
#include "results_design/multiple_dialog.h"
#include "resources/names/application.h"
#include "results_values/capacity_values.h"
#include "printer_choices.h"
#include "recording_driver.h"
#include "screen_boxes.h"
#include "text_boxes.h"
#include "results_window_fixture.h"
#include "test_printers.h"
#include "hardcopy/settings.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;
namespace rd = results_design;

constexpr std::string_view kNoCurve =
    "No design results has been selected for the plot. Please select at least one design result to continue.";
constexpr std::string_view kNoSection =
    "No pile section has been selected for the plot.Please select at least one pile section to continue.";

class DesignPlots : public ResultsWindow {
 protected:
  void SetUp() override {
    ResultsWindow::SetUp();
    pt::set_printers({test_printers::a4_recorder()});
    pt::printer_log().clear();
    test_printers::forget_printer_choices();
  }
  void TearDown() override {
    pt::restore_printers();
    ResultsWindow::TearDown();
  }

  // The project run, with field changes reported as the program's loop has them.
  void run() {
    run_project();
    windows::EventEnable(windows::kind::field_changed, 1);
  }
  static void command(int id) { views_test::dispatch_one(windows::kind::command, id); }
  // A plot opened by the results window's menu command (Design Capacity, Multiple Load Case
  // Plot), through the program's dispatch.
  static bool open_plot(int dialog) {
    command(dialog == rd::kDesignPlotDialog ? 40046 : 40094);
    return shown(dialog);
  }
  static void settle() { views_test::settle(); }

  static int rows(int dialog, int grid) {
    dialogs::WDialogSelect(dialog);
    const grid::GridRecord* g = grid::grid_of(grid);
    return g == nullptr ? -1 : g->rowCount;
  }
  static std::string cell(int dialog, int grid, int column, int row) {
    dialogs::WDialogSelect(dialog);
    std::string text(128, ' ');
    grid::WGridGetCellString(grid, column, row, services::TextRef(text.data(), text.size()));
    return std::string(services::trimmed(text));
  }
  static int ticked(int dialog, int grid, int row) {
    dialogs::WDialogSelect(dialog);
    int state = -1;
    grid::WGridGetCellCheckBox(grid, 2, row, state);
    return state;
  }
  // The item chosen in a combo and its text.
  static std::pair<int, std::string> chosen(int dialog, int combo) {
    dialogs::WDialogSelect(dialog);
    std::string text(128, ' ');
    int item = 0;
    dialogs::WDialogGetMenu(combo, item, services::TextRef(text.data(), text.size()));
    return {item, std::string(services::trimmed(text))};
  }
  static bool shown(int dialog) {
    const platform::Handle h = dialogs::dialog_window_by_id(dialog);
    return h != platform::Handle::none && platform::is_shown(h);
  }
  static std::string title(int dialog) {
    return platform::dialog_title(dialogs::dialog_window_by_id(dialog));
  }
  static double value_of(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    double v = 0.0;
    dialogs::WDialogGetDouble(field, v);
    return v;
  }
  // A click on the tick of a grid row, handled. A click on a cell that is not current makes it
  // current; the user then clicks again to change the box.
  static void toggle(int dialog, int grid, int row) {
    const int was = ticked(dialog, grid, row);
    for (int attempt = 0; attempt < 2 && ticked(dialog, grid, row) == was; ++attempt) {
      pt::inject(dialog, pt::at_cell(pt::click(grid), 2, row));
      views_test::dispatch_until(windows::kind::field_changed, grid);
      settle();
    }
  }
  static void press(int dialog, int button) {
    pt::inject(dialog, pt::click(button));
    views_test::dispatch_until(windows::kind::push_button, button);
  }
  static void key(int dialog, int field, int vk) {
    pt::inject(dialog, pt::press_key(field, vk));
    views_test::dispatch_until(windows::kind::field_changed, field);
    settle();
  }
  // A right click on the picture answered with the pop-up's command, carried to the command.
  static void popup(int dialog, int picture, int command_id) {
    windows::EventEnable(windows::kind::mouse_up, 1);
    pt::answer_floating_menu(command_id);
    pt::inject(dialog, pt::right_click(picture));
    views_test::dispatch_until_command(command_id);
  }
  // The pixels of a picture field.
  static std::vector<int> picture(int dialog, int field) {
    dialogs::WDialogSelect(dialog);
    int f = field, width = 0, height = 0;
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
  // The largest and smallest value of an item over the sections, as the multiple plot shows it.
  static std::pair<float, float> extremes(std::int32_t item, const std::vector<int>& sections) {
    const model::ProjectModel& p = project();
    const int m = p.ANALYSISOPTIONS.NUMPILELENGTHS + 1;
    float low = 0.0f, high = 0.0f;
    bool any = false;
    for (const int s : sections) {
      std::vector<float> x(static_cast<std::size_t>(m)), y(x.size());
      results_values::CALCULATEFUNDARAPLOTDATA(p, x, y, m - 1, s, item,
                                               results_values::plugged_flag(p.PILESECTIONTABLE, s));
      for (float v : x) {
        if (item == 2) v *= 0.001f;
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
      }
    }
    return {low, high};
  }
};

// The rows of each standard in both forms: count, names in the grid and the store, the title,
// and the combo's items (numbered in the single set, plain in the open-pipe form).
TEST_F(DesignPlots, RowsAndTitlesByStandardAndForm) {
  run();
  struct Case {
    std::int32_t standard;
    bool open_pipe;
    int rows;
    std::string title;
    int row;
    std::string name;
    std::string section_item;
  };
  const std::vector<Case> cases{
      {1, false, 8, "Axial Pile Design Caspacity - Working Load Design Approach", 1,
       "Ultimate Total Shaft Resistance - Qs", "1     Bored pile"},
      {3, false, 9, "Axial Pile Design Caspacity - Eurocode 7 - UK (DA1)", 9, "Design Tension Resistance for DA1-C2 - Rtd",
       "1     Bored pile"},
      {5, false, 8, "Axial Pile Design Caspacity - AS 2159 - 2009", 4, "Factored Total Shaft Resistance - Qs,g",
       "1     Bored pile"},
      {1, true, 16, "Axial Pile Design Caspacity - Working Load Design Approach", 9,
       "Ultimate Total Shaft Resistance - Qs (Unplugged)", "Open pipe"},
      {3, true, 18, "Axial Pile Design Caspacity - Eurocode 7 - UK (DA1)", 18,
       "Design Tension Resistance for DA1-C2 - Rtd (Unplugged)", "Open pipe"},
      {5, true, 16, "Axial Pile Design Caspacity - AS 2159 - 2009", 7,
       "Design Ultimate Geotechnical Strength in Uplift - Rd,ug (Plugged)", "Open pipe"},
      {7, true, 16, "Axial Pile Design Caspacity - Eurocode 7 - Malaysia National Annex", 15,
       "Total Characteristic Tension Resistance for DA1 - Rtk (Unplugged)", "Open pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.standard) + (c.open_pipe ? " open pipe" : ""));
    project().DESIGNFACTORS.STANDARD = c.standard;
    ASSERT_TRUE(c.open_pipe ? rd::LOADFUNDARADESIGNPLOTPIPESECTION(project(), 2) : rd::LOADFUNDARADESIGNPLOT(project()));
    EXPECT_TRUE(shown(rd::kDesignPlotDialog));
    EXPECT_EQ(title(rd::kDesignPlotDialog), c.title);
    EXPECT_EQ(rows(rd::kDesignPlotDialog, rd::kDesignCurveGrid), c.rows);
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.DESIGNPLOTROWCOUNT, c.rows);
    EXPECT_EQ(cell(rd::kDesignPlotDialog, rd::kDesignCurveGrid, 1, c.row), c.name);
    EXPECT_EQ(cell(rd::kDesignPlotDialog, rd::kDesignCurveGrid, 2, c.row), "Select");
    EXPECT_EQ(project().RESULTSDISPLAYSTATE.DESIGNCURVENAMES[c.row].trimmed(), c.name);
    // The single set opens on section 1; the open-pipe form on the section it was asked for.
    EXPECT_EQ(chosen(rd::kDesignPlotDialog, rd::kDesignPlotSectionCombo),
              (std::pair<int, std::string>{c.open_pipe ? 2 : 1, c.section_item}));
  }
}

// Ten sections: the tenth item holds two digits and three blanks; items are cut at 35.
TEST(DesignPlotNames, CurveListsAndTheCopiedWording) {
  EXPECT_TRUE(rd::design_curve_names(0, false).empty());
  EXPECT_TRUE(rd::design_curve_names(8, true).empty());
  const std::vector<std::string> copied = rd::design_curve_names(5, false, true);
  ASSERT_EQ(copied.size(), 8u);
  EXPECT_EQ(copied[3], "Factored Total Shaft Resistance");
  EXPECT_EQ(copied[4], "Factored End Bearing Resistance");
  EXPECT_EQ(rd::design_curve_names(4, true), rd::design_curve_names(6, true));
  const std::vector<std::string> items = rd::result_item_entries(3);
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items.front(), "1    Unit Shaft Resistance - qsk");
  EXPECT_EQ(items.back(), "12  Effective Vertical Stress");
  EXPECT_EQ(rd::result_item_entries(1).back(), "11  Effective Vertical Stress");
  EXPECT_EQ(rd::result_item_entries(5)[4], "5    The Design Ultimate Geotechnical Strength - Rd,ug");
}

// End to end: the results window's menu opens the single set on section 1; the tree's open-pipe
// section opens the other form on that section.
TEST_F(DesignPlots, MenuAndTreeOpenTheDialog) {
  run();
  open_window();
  ASSERT_TRUE(results::output_window_open());
  click_output_menu(40046);
  ASSERT_TRUE(shown(rd::kDesignPlotDialog));
  EXPECT_EQ(rows(rd::kDesignPlotDialog, rd::kDesignCurveGrid), 8);
  EXPECT_EQ(chosen(rd::kDesignPlotDialog, rd::kDesignPlotSectionCombo).first, 1);
  press(rd::kDesignPlotDialog, 1617);
  EXPECT_FALSE(shown(rd::kDesignPlotDialog));

  choose_sections({0, 1});
  dialogs::WDialogSelect(results::kTreePage);
  dialogs::WDialogPutTreeview(results::kResultTree, 10003);
  views_test::dispatch_one(windows::kind::push_button, results::kOpenSelectedButton);
  ASSERT_TRUE(shown(rd::kDesignPlotDialog));
  EXPECT_EQ(rows(rd::kDesignPlotDialog, rd::kDesignCurveGrid), 16);
  EXPECT_EQ(chosen(rd::kDesignPlotDialog, rd::kDesignPlotSectionCombo), (std::pair<int, std::string>{2, "Open pipe"}));
}

// A tick stores its flag and redraws; Select none clears the boxes and keeps the flags; Select
// all ticks and stores every row; every box cleared one by one, Apply warns and leaves the
// picture as it was.
TEST_F(DesignPlots, TicksSelectButtonsAndAnEmptyApply) {
  run();
  ASSERT_TRUE(open_plot(rd::kDesignPlotDialog));
  auto& shown_flags = project().PLOTSETTINGS.CURVESHOWN;
  toggle(rd::kDesignPlotDialog, rd::kDesignCurveGrid, 2);
  EXPECT_EQ(shown_flags[2], 0);
  EXPECT_EQ(ticked(rd::kDesignPlotDialog, rd::kDesignCurveGrid, 2), 0);

  press(rd::kDesignPlotDialog, 1615);
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(ticked(rd::kDesignPlotDialog, rd::kDesignCurveGrid, row), 0) << row;
  EXPECT_EQ(shown_flags[1], 1);

  press(rd::kDesignPlotDialog, 1609);
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(ticked(rd::kDesignPlotDialog, rd::kDesignCurveGrid, row), 1) << row;
    EXPECT_EQ(shown_flags[row], 1) << row;
  }

  for (int row = 1; row <= 8; ++row) {
    if (row == 8) pt::answer_message_box(1);  // the redraw of the last one has nothing to draw
    toggle(rd::kDesignPlotDialog, rd::kDesignCurveGrid, row);
  }
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(shown_flags[row], 0) << row;
  const std::vector<int> before = picture(rd::kDesignPlotDialog, rd::kDesignPlotPicture);
  const std::size_t boxes = boxes_before();
  pt::answer_message_box(1);
  press(rd::kDesignPlotDialog, 1616);
  const auto seen = boxes_since(boxes);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, kNoCurve);
  EXPECT_EQ(seen[0].title, "Warning");
  EXPECT_EQ(seen[0].icon, 4);
  EXPECT_EQ(picture(rd::kDesignPlotDialog, rd::kDesignPlotPicture), before);
}

// The open-pipe section chosen in the combo turns the grid into the plugged and unplugged rows,
// the bored pile back into the single set; the dialog opened from the tree does the same.
TEST_F(DesignPlots, APipeSectionInTheComboSwitchesTheGrid) {
  run();
  project().DESIGNFACTORS.STANDARD = 3;
  ASSERT_TRUE(open_plot(rd::kDesignPlotDialog));
  EXPECT_EQ(rows(rd::kDesignPlotDialog, rd::kDesignCurveGrid), 9);
  key(rd::kDesignPlotDialog, rd::kDesignPlotSectionCombo, kDownArrow);
  EXPECT_EQ(chosen(rd::kDesignPlotDialog, rd::kDesignPlotSectionCombo).first, 2);
  EXPECT_EQ(rows(rd::kDesignPlotDialog, rd::kDesignCurveGrid), 18);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.DESIGNPLOTROWCOUNT, 18);
  EXPECT_EQ(cell(rd::kDesignPlotDialog, rd::kDesignCurveGrid, 1, 10),
            "Total Characteristic Shaft Resistance - Rsk (Unplugged)");
  key(rd::kDesignPlotDialog, rd::kDesignPlotSectionCombo, kUpArrow);
  EXPECT_EQ(rows(rd::kDesignPlotDialog, rd::kDesignCurveGrid), 9);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.DESIGNPLOTROWCOUNT, 9);
  EXPECT_EQ(cell(rd::kDesignPlotDialog, rd::kDesignCurveGrid, 1, 1), "Total Characteristic Shaft Resistance - Rsk");
}

// No current results, no section or a standard outside 1 to 7: the guard's box and no dialog.
TEST_F(DesignPlots, TheGuardOpensNothingWithoutResults) {
  run();
  struct Case {
    std::string name;
    void (*spoil)(model::ProjectModel&);
  };
  const std::vector<Case> cases{
      {"stale", [](model::ProjectModel& p) { p.RESULTSFLAG = 0; }},
      {"no section", [](model::ProjectModel& p) { p.PILESECTIONTABLE.NUMSECTIONS = 0; }},
      {"standard 8", [](model::ProjectModel& p) { p.DESIGNFACTORS.STANDARD = 8; }},
  };
  for (const Case& c : cases) {
    using Open = bool (*)(model::ProjectModel&);
    const std::pair<const char*, Open> openings[] = {
        {"design plot", rd::LOADFUNDARADESIGNPLOT},
        {"open-pipe design plot", [](model::ProjectModel& p) { return rd::LOADFUNDARADESIGNPLOTPIPESECTION(p, 1); }},
        {"multiple plot", rd::LOADFUNDARAMULTIPLEPLOT}};
    for (const auto& [plot, open] : openings) {
      SCOPED_TRACE(c.name + " " + plot);
      const std::int32_t flag = project().RESULTSFLAG, sections = project().PILESECTIONTABLE.NUMSECTIONS,
                         standard = project().DESIGNFACTORS.STANDARD;
      c.spoil(project());
      const std::size_t before = boxes_before();
      pt::answer_message_box(1);
      EXPECT_FALSE(open(project()));
      const auto boxes = boxes_since(before);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, "No analysis results are available for this project.");
      EXPECT_EQ(boxes[0].title, "Information");
      EXPECT_EQ(dialogs::dialog_window_by_id(rd::kDesignPlotDialog), platform::Handle::none);
      EXPECT_EQ(dialogs::dialog_window_by_id(rd::kMultiplePlotDialog), platform::Handle::none);
      project().RESULTSFLAG = flag;
      project().PILESECTIONTABLE.NUMSECTIONS = sections;
      project().DESIGNFACTORS.STANDARD = standard;
    }
  }
}

// The first chart shows every section, whatever its tick; a redraw only the ticked ones, and
// fields 1180 and 1184 follow; item 2 is shown in thousands; an item kept from a longer list is
// the last of this one.
TEST_F(DesignPlots, MultiplePlotSectionsItemsAndValues) {
  run();
  project().DESIGNFACTORS.STANDARD = 1;
  project().PLOTSETTINGS.SECTIONSHOWN[2] = 0;
  project().RESULTSDISPLAYSTATE.MULTIPLEPLOTITEM = 5;
  ASSERT_TRUE(open_plot(rd::kMultiplePlotDialog));
  EXPECT_TRUE(shown(rd::kMultiplePlotDialog));
  EXPECT_EQ(title(rd::kMultiplePlotDialog), "Single Axial Design Capacity Plot for Multiple Pile Sections");
  dialogs::WDialogSelect(rd::kMultiplePlotDialog);
  EXPECT_EQ(dialogs::DialogFieldQuery(rd::kCustomerData, 6), 3);
  EXPECT_EQ(rows(rd::kMultiplePlotDialog, rd::kSectionGrid), 2);
  EXPECT_EQ(cell(rd::kMultiplePlotDialog, rd::kSectionGrid, 1, 2), "Open pipe");
  EXPECT_EQ(ticked(rd::kMultiplePlotDialog, rd::kSectionGrid, 2), 0);
  EXPECT_EQ(chosen(rd::kMultiplePlotDialog, rd::kMultipleItemCombo),
            (std::pair<int, std::string>{5, "5    Ultimate Total Resistance - Qult"}));
  auto all = extremes(5, {1, 2});
  EXPECT_FLOAT_EQ(static_cast<float>(value_of(rd::kMultiplePlotDialog, rd::kMinValueField)), all.first);
  EXPECT_FLOAT_EQ(static_cast<float>(value_of(rd::kMultiplePlotDialog, rd::kMaxValueField)), all.second);

  // Ticking section 2 then unticking section 1 leaves section 2 alone.
  toggle(rd::kMultiplePlotDialog, rd::kSectionGrid, 2);
  toggle(rd::kMultiplePlotDialog, rd::kSectionGrid, 1);
  EXPECT_EQ(project().PLOTSETTINGS.SECTIONSHOWN[1], 0);
  EXPECT_EQ(project().PLOTSETTINGS.SECTIONSHOWN[2], 1);
  const auto pipe = extremes(5, {2});
  EXPECT_FLOAT_EQ(static_cast<float>(value_of(rd::kMultiplePlotDialog, rd::kMaxValueField)), pipe.second);

  // Item 2 in thousands.
  key(rd::kMultiplePlotDialog, rd::kMultipleItemCombo, kUpArrow);
  key(rd::kMultiplePlotDialog, rd::kMultipleItemCombo, kUpArrow);
  key(rd::kMultiplePlotDialog, rd::kMultipleItemCombo, kUpArrow);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.MULTIPLEPLOTITEM, 2);
  const auto base = extremes(2, {2});
  EXPECT_FLOAT_EQ(static_cast<float>(value_of(rd::kMultiplePlotDialog, rd::kMaxValueField)), base.second);
  press(rd::kMultiplePlotDialog, 1179);
  EXPECT_FALSE(shown(rd::kMultiplePlotDialog));

  // Twelve items under Eurocode 7 UK, then the working load design's eleven.
  project().RESULTSDISPLAYSTATE.MULTIPLEPLOTITEM = 12;
  project().DESIGNFACTORS.STANDARD = 1;
  ASSERT_TRUE(open_plot(rd::kMultiplePlotDialog));
  EXPECT_EQ(chosen(rd::kMultiplePlotDialog, rd::kMultipleItemCombo),
            (std::pair<int, std::string>{11, "11  Effective Vertical Stress"}));
  pt::answer_message_box(1);  // section 1 is unticked: untick 2 and the redraw has nothing
  const std::size_t before = boxes_before();
  toggle(rd::kMultiplePlotDialog, rd::kSectionGrid, 2);
  const auto boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kNoSection);
  EXPECT_EQ(project().RESULTSDISPLAYSTATE.MULTIPLEPLOTITEM, 11);
}

// With nothing ticked, Copy Plot and Print of both pop-ups show the warning, leave the
// clipboard as it was and start no job.
TEST_F(DesignPlots, CopyAndPrintWithNothingTickedTouchNeitherClipboardNorPrinter) {
  run();
  project().PLOTSETTINGS.CURVESHOWN.fill(0);
  project().PLOTSETTINGS.SECTIONSHOWN.fill(0);
  mark_clipboard();
  const std::size_t before = boxes_before();
  for (int i = 0; i < 4; ++i) pt::answer_message_box(1);
  // Each dialog is semi-modeless: one at a time.
  ASSERT_TRUE(open_plot(rd::kDesignPlotDialog));
  popup(rd::kDesignPlotDialog, rd::kDesignPlotPicture, res::application::design_plots_copy);
  popup(rd::kDesignPlotDialog, rd::kDesignPlotPicture, res::application::design_plots_print);
  press(rd::kDesignPlotDialog, 1617);
  ASSERT_TRUE(open_plot(rd::kMultiplePlotDialog));
  popup(rd::kMultiplePlotDialog, rd::kMultiplePlotPicture, res::application::sections_plot_copy);
  popup(rd::kMultiplePlotDialog, rd::kMultiplePlotPicture, res::application::sections_plot_print);
  const auto boxes = boxes_since(before);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].text, kNoCurve);
  EXPECT_EQ(boxes[1].text, kNoCurve);
  EXPECT_EQ(boxes[2].text, kNoSection);
  EXPECT_EQ(boxes[3].text, kNoSection);
  const Picture kept = clipboard_picture();
  EXPECT_EQ(kept.pixels, std::vector<int>{0x123456});
  EXPECT_TRUE(pt::printer_log().empty());
  EXPECT_TRUE(std::none_of(pt::toolkit_dialogs_seen().begin(), pt::toolkit_dialogs_seen().end(),
                           [](const pt::ToolkitDialogSeen& d) { return d.dialog_id == kPageSetupDialog; }));
}

// Copy Plot puts an 1800 x 1540 picture on the clipboard; Print sends one page under the job
// title, Cancel none; both pop-ups.
TEST_F(DesignPlots, CopyAndPrintFromThePopUps) {
  run();
  struct Case {
    const char* plot;
    int dialog, picture, copy, print, ok;
  };
  for (const Case& c : {Case{"design plot", rd::kDesignPlotDialog, rd::kDesignPlotPicture,
                             res::application::design_plots_copy, res::application::design_plots_print, 1617},
                        Case{"multiple plot", rd::kMultiplePlotDialog, rd::kMultiplePlotPicture,
                             res::application::sections_plot_copy, res::application::sections_plot_print, 1179}}) {
    SCOPED_TRACE(c.plot);
    ASSERT_TRUE(open_plot(c.dialog));
    mark_clipboard();
    popup(c.dialog, c.picture, c.copy);
    const Picture copied = clipboard_picture();
    EXPECT_EQ(copied.width, 1800);
    EXPECT_EQ(copied.height, 1540);

    pt::printer_log().clear();
    pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(2)});
    popup(c.dialog, c.picture, c.print);
    EXPECT_TRUE(pt::printer_log().empty());

    pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(1)});
    popup(c.dialog, c.picture, c.print);
    const auto& log = pt::printer_log();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("title=Fundara Design Results"), std::string::npos) << log.front();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("page")), 0);
    press(c.dialog, c.ok);
  }
}

// A job that fails to start or to end is told in a box with the system's reason, not passed
// off as printed; one that fails to start puts nothing on the printer. The printer mended, the
// same print goes through without a box.
TEST_F(DesignPlots, PrintThatFailsIsToldInABox) {
  run();
  struct Case {
    pt::PrintFailure at;
    const char* plot;
    int dialog, picture, print, ok;
  };
  constexpr std::string_view kFailed = "The picture could not be printed.\n";
  for (const Case& c :
       {Case{pt::PrintFailure::begin, "design plot", rd::kDesignPlotDialog, rd::kDesignPlotPicture,
             res::application::design_plots_print, 1617},
        Case{pt::PrintFailure::end, "design plot", rd::kDesignPlotDialog, rd::kDesignPlotPicture,
             res::application::design_plots_print, 1617},
        Case{pt::PrintFailure::begin, "multiple plot", rd::kMultiplePlotDialog, rd::kMultiplePlotPicture,
             res::application::sections_plot_print, 1179},
        Case{pt::PrintFailure::end, "multiple plot", rd::kMultiplePlotDialog, rd::kMultiplePlotPicture,
             res::application::sections_plot_print, 1179}}) {
    const bool at_begin = c.at == pt::PrintFailure::begin;
    SCOPED_TRACE(std::string(c.plot) + (at_begin ? " failing at begin" : " failing at end"));
    ASSERT_TRUE(open_plot(c.dialog));
    pt::fail_printer_at("Recorder", c.at);
    pt::printer_log().clear();
    std::size_t before = boxes_before();
    pt::answer_message_box(1);
    pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(1)});
    popup(c.dialog, c.picture, c.print);
    const auto boxes = boxes_since(before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Print");
    EXPECT_EQ(boxes[0].icon, 3);
    EXPECT_EQ(boxes[0].text.substr(0, kFailed.size()), kFailed) << boxes[0].text;
    EXPECT_GT(boxes[0].text.size(), kFailed.size()) << "no reason given";
    const auto& log = pt::printer_log();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("end")), 0);
    if (at_begin) {
      EXPECT_TRUE(log.empty()) << log.front();
    } else {
      ASSERT_FALSE(log.empty());
      EXPECT_EQ(log.front().rfind("begin Recorder", 0), 0u) << log.front();
      EXPECT_GT(log.size(), 2u);  // the page was drawn before the job failed to end
    }

    pt::fail_printer_at("Recorder", pt::PrintFailure::none);
    pt::printer_log().clear();
    before = boxes_before();
    pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(1)});
    popup(c.dialog, c.picture, c.print);
    EXPECT_TRUE(boxes_since(before).empty());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "end");
    press(c.dialog, c.ok);
  }
}

// The curves are drawn in their own colours on the screen and on the clipboard; a colour chosen
// in the curve's plot settings redraws the picture in it.
TEST_F(DesignPlots, CurveColoursOnScreenOnTheClipboardAndAfterAStyleEdit) {
  run();
  project().DESIGNFACTORS.STANDARD = 1;
  auto& plot = project().PLOTSETTINGS;
  plot.CURVESHOWN.fill(0);
  plot.CURVESHOWN[1] = plot.CURVESHOWN[3] = 1;
  constexpr int kFirst = 0x10E060, kThird = 0xC01080, kChosen = 0x30A0F0;
  plot.CURVECOLOUR[1] = kFirst;
  plot.CURVECOLOUR[3] = kThird;
  ASSERT_TRUE(open_plot(rd::kDesignPlotDialog));
  const auto holds = [](const std::vector<int>& pixels, int colour) {
    return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
  };
  std::vector<int> screen = picture(rd::kDesignPlotDialog, rd::kDesignPlotPicture);
  EXPECT_TRUE(holds(screen, kFirst));
  EXPECT_TRUE(holds(screen, kThird));

  popup(rd::kDesignPlotDialog, rd::kDesignPlotPicture, res::application::design_plots_copy);
  const Picture copied = clipboard_picture();
  EXPECT_TRUE(holds(copied.pixels, kFirst));
  EXPECT_TRUE(holds(copied.pixels, kThird));

  // The name of curve 3 opens its settings; Color, answered, redraws.
  pt::inject(rd::kDesignPlotDialog, pt::at_cell(pt::click(rd::kDesignCurveGrid), 1, 3));
  views_test::dispatch_until(windows::kind::grid_button, rd::kDesignCurveGrid);
  settle();
  ASSERT_TRUE(shown(286));
  pt::answer_colour_dialog(kChosen);
  press(286, 1604);
  EXPECT_EQ(plot.CURVECOLOUR[3], kChosen);
  screen = picture(rd::kDesignPlotDialog, rd::kDesignPlotPicture);
  EXPECT_TRUE(holds(screen, kChosen));
  EXPECT_FALSE(holds(screen, kThird));
  EXPECT_TRUE(holds(screen, kFirst));
}

// Printed into a PDF file (no printer): one page under the job title, with the chart's title.
TEST_F(DesignPlots, PrintIntoAPdfIsOnePageWithTheChart) {
  run();
  project().DESIGNFACTORS.STANDARD = 1;
  ASSERT_TRUE(open_plot(rd::kDesignPlotDialog));
  const std::string pdf = at("design.pdf");
  pt::set_printers({});
  pt::answer_toolkit_dialog(kPageSetupDialog, {pt::click(1)});
  pt::answer_file_dialog(pdf);
  popup(rd::kDesignPlotDialog, rd::kDesignPlotPicture, res::application::design_plots_print);
  const std::string info = test_support::command_output("PATH=/usr/bin:/bin pdfinfo '" + pdf + "'");
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(info.substr(info.find_first_not_of(' ', pages + 6), 2), "1\n") << info;
  EXPECT_NE(info.find("Fundara Design Results"), std::string::npos) << info;
  const std::string text = test_support::command_output("PATH=/usr/bin:/bin pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("Working Load Design"), std::string::npos) << text;
  EXPECT_NE(text.find("Ultimate Total Shaft Resistance - Qs"), std::string::npos) << text;
}

// The example's sections in the design plot on a 1024 x 768 and a 1366 x 768 screen: the open
// pipe's 8 curves as the results toolbar opens it and its 16 plugged and unplugged ones as the
// results tree does, and the closed section's 8 chosen in the combo: every legend entry is drawn
// whole within the picture. (The open pipe's longest names were cut at 60 characters, and whole
// they ran past the picture's right edge.)
TEST_F(DesignPlots, EveryLegendEntryOfTheExamplesSectionsLiesWithinThePicture) {
  run_example();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(results_values::open_ended_pipe(project().PILESECTIONTABLE, 1));
  windows::EventEnable(windows::kind::field_changed, 1);
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1024, 768}, Size{1366, 768}}) {
    const platform::Rect whole{0, 0, size.width, size.height};
    const screen_boxes::FakedScreen faked(whole, whole);
    results::CLOSEOUTPUTWINDOW();
    open_window();
    ASSERT_TRUE(results::output_window_open());
    for (const int way : {0, 1, 2}) {
      SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", way " + std::to_string(way));
      graphics_test::RecordingDrivers rec;
      const text_boxes::TextBoxes boxes(rec);
      if (way == 0) {
        click_output_toolbar(40129);
      } else if (way == 1) {
        dialogs::WDialogSelect(results::kTreePage);
        dialogs::WDialogPutTreeview(results::kResultTree, 10003);
        views_test::dispatch_one(windows::kind::push_button, results::kOpenSelectedButton);
      } else {
        // The closed section chosen in the combo by a key.
        ASSERT_TRUE(open_plot(rd::kDesignPlotDialog));
        key(rd::kDesignPlotDialog, rd::kDesignPlotSectionCombo, kDownArrow);
        ASSERT_EQ(chosen(rd::kDesignPlotDialog, rd::kDesignPlotSectionCombo).first, 2);
      }
      settle();
      ASSERT_TRUE(shown(rd::kDesignPlotDialog));
      dialogs::WDialogSelect(rd::kDesignPlotDialog);
      int field = rd::kDesignPlotPicture, width = 0, height = 0;
      platform::Canvas canvas = platform::Canvas::none;
      dialogs::DialogFieldDrawableSelect(field, canvas, width, height);
      ASSERT_GT(width, 0);
      const int curves = rows(rd::kDesignPlotDialog, rd::kDesignCurveGrid);
      EXPECT_EQ(curves, way == 1 ? 16 : 8);
      int entries = 0;
      for (int row = 1; row <= curves; ++row) {
        const std::string name = cell(rd::kDesignPlotDialog, rd::kDesignCurveGrid, 1, row);
        // The last drawing of the name: the picture's latest.
        const std::vector<text_boxes::TextBox> drawn = boxes.with_text(name);
        ASSERT_FALSE(drawn.empty()) << name;
        const text_boxes::TextBox& b = drawn.back();
        EXPECT_GE(b.left, 0.0f) << name;
        EXPECT_LE(b.right, static_cast<float>(width)) << name << " ends at " << b.right << " of " << width;
        ++entries;
      }
      EXPECT_EQ(entries, curves);
      dialogs::WDialogSelect(rd::kDesignPlotDialog);
      dialogs::WDialogUnload();
      settle();
    }
  }
}

}  // namespace
}  // namespace results_window_test
