// The combos, check boxes and style fields of the result dialogs and the settlement windows, as
// a user meets them after a run: the focus brought to a field from elsewhere in its dialog (the
// key's own click), then the field moved. One move is one redraw, or one box when nothing is
// selected; a thickness typed and left by Tab to the line type redraws once with it, stored.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chart_recording.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "event_driving.h"
#include "key_codes.h"
#include "platform/dialog_widgets.h"
#include "platform/testing_dialogs.h"
#include "platform/testing_toolkit_dialogs.h"
#include "resources/names/design_plots.h"
#include "resources/names/fleming_window.h"
#include "resources/names/node_curves.h"
#include "resources/names/results_buttons.h"
#include "resources/names/settlement_charts.h"
#include "resources/names/settlement_windows.h"
#include "results_window_fixture.h"

namespace results_window_test {
namespace {

namespace pt = platform::testing;
namespace dp = res::design_plots;
namespace rb = res::results_buttons;
namespace nc = res::node_curves;
namespace sw = res::settlement_windows;
namespace sc = res::settlement_charts;
namespace fw = res::fleming_window;

enum class Move { key_down, click };

// A field of the table: the command that opens its view (and the grid cell whose style dialog
// holds it, for a style field), a field of the same dialog the focus comes from, and the view's
// Select None and Select ALL (none: the view warns of nothing).
struct Field {
  const char* what;
  int command;
  int view;          // the view's dialog
  int style_row;     // 0, or the row of the view's grid whose style dialog holds the field
  int dialog;        // the field's dialog
  int field;
  Move move;
  int elsewhere;     // a button of the field's dialog
  int select_none;   // 0: none
  int select_all;
};

const std::vector<Field>& fields() {
  static const std::vector<Field> kFields{
      {"Single Axial: its combo", 40094, dp::multiple_sections_plot_dialog, 0, dp::multiple_sections_plot_dialog,
       dp::multiple_sections_menu, Move::key_down, dp::multiple_sections_ok_button,
       dp::multiple_sections_select_none_button, dp::multiple_sections_select_all_button},
      {"Single Axial: its design action box", 40094, dp::multiple_sections_plot_dialog, 0,
       dp::multiple_sections_plot_dialog, dp::multiple_sections_design_action_check, Move::click,
       dp::multiple_sections_ok_button, dp::multiple_sections_select_none_button,
       dp::multiple_sections_select_all_button},
      {"Single Axial: a section's line type", 40094, dp::multiple_sections_plot_dialog, 1, rb::plot_setting_dialog,
       rb::plot_setting_line_type_menu, Move::key_down, rb::plot_setting_color_button,
       dp::multiple_sections_select_none_button, dp::multiple_sections_select_all_button},
      {"Multiple Axial: its section combo", 40046, dp::design_plots_dialog, 0, dp::design_plots_dialog,
       dp::design_plots_pile_section_menu, Move::key_down, dp::design_plots_ok_button,
       dp::design_plots_select_none_button, dp::design_plots_select_all_button},
      {"Multiple Axial: its design action box", 40046, dp::design_plots_dialog, 0, dp::design_plots_dialog,
       dp::display_design_action_information_check, Move::click, dp::design_plots_ok_button,
       dp::design_plots_select_none_button, dp::design_plots_select_all_button},
      {"Multiple Axial: a curve's line type", 40046, dp::design_plots_dialog, 1, rb::curve_plot_setting_dialog,
       rb::curve_plot_setting_line_type_menu, Move::key_down, rb::curve_plot_setting_color_button,
       dp::design_plots_select_none_button, dp::design_plots_select_all_button},
      {"Load-settlement: exchange axes", 40092, sw::load_settlement_dialog, 0, sw::load_settlement_dialog,
       sw::load_settlement_exchange_axes_check, Move::click, sw::load_settlement_ok_button,
       sw::load_settlement_select_none_button, sw::load_settlement_select_all_button},
      {"Load-settlement: its section", 40092, sw::load_settlement_dialog, 0, sw::load_settlement_dialog,
       sw::load_settlement_pile_section_menu, Move::key_down, sw::load_settlement_ok_button, 0,
       sw::load_settlement_select_all_button},
      {"Distributions: its section", 40093, sc::distributions_dialog, 0, sc::distributions_dialog,
       sc::distributions_section_menu, Move::key_down, sc::distributions_ok_button,
       sc::distributions_select_none_button, sc::distributions_select_all_button},
      {"Distributions: exchange axes", 40093, sc::distributions_dialog, 0, sc::distributions_dialog,
       sc::distributions_exchange_axes_check, Move::click, sc::distributions_ok_button,
       sc::distributions_select_none_button, sc::distributions_select_all_button},
      {"Distributions: its plot type", 40093, sc::distributions_dialog, 0, sc::distributions_dialog,
       sc::distributions_plot_menu, Move::key_down, sc::distributions_ok_button,
       sc::distributions_select_none_button, sc::distributions_select_all_button},
      {"Fleming: exchange axes", 40179, fw::fleming_curves_dialog, 0, fw::fleming_curves_dialog,
       fw::exchange_axes_check, Move::click, fw::ok_button, fw::select_none_button, fw::select_all_button},
      {"Fleming: its section", 40179, fw::fleming_curves_dialog, 0, fw::fleming_curves_dialog, fw::pile_section_menu,
       Move::key_down, fw::ok_button, 0, fw::select_all_button},
      {"T-Z curves: its section", 40060, nc::tz_curves_dialog, 0, nc::tz_curves_dialog, nc::tz_curves_menu,
       Move::key_down, nc::tz_curves_close_button, 0, nc::select_all_button},
      {"Q-Z curves: its section", 40062, nc::qz_curves_dialog, 0, nc::qz_curves_dialog, nc::qz_curves_menu,
       Move::key_down, nc::qz_curves_close_button, 0, nc::qz_curves_select_all_button},
  };
  return kFields;
}

class FieldMoves : public ResultsWindow {
 protected:
  void SetUp() override {
    ResultsWindow::SetUp();
    windows::EventEnable(windows::kind::field_changed, 1);
  }

  // Handles events until the change of `field`'s value (not the focus arriving) was handled,
  // then whatever came with it.
  static void until_changed(int field) { until_field_event(field, 1); }
  // The same for any field change of `field` (the focus coming to it among them), or one of
  // `change`.
  static void until_field_event(int field, int change = -1) {
    if (!event_driving::dispatch_until_awaited([field, change](int kind, const windows::ToolkitEvent& event) {
          return kind == windows::kind::field_changed && event.value2 == field &&
                 (change < 0 || event.value3 == change);
        }))
      ADD_FAILURE() << "no event of field " << field << " came";
    views_test::settle();
  }
  // Boxes that come while `step` runs are answered OK (two or more would be the fault sought);
  // their texts.
  template <class Step>
  static std::vector<std::string> answering_boxes(Step step) {
    for (int i = 0; i < 3; ++i) pt::answer_message_box(1);
    const std::size_t before = pt::message_boxes_seen().size();
    step();
    std::vector<std::string> texts;
    for (std::size_t i = before; i < pt::message_boxes_seen().size(); ++i)
      texts.push_back(pt::message_boxes_seen()[i].text);
    pt::reset_dialog_responders();
    return texts;
  }
  static void press(int dialog, int button) {
    (void)answering_boxes([&] {
      pt::inject(dialog, pt::click(button));
      views_test::dispatch_until(windows::kind::push_button, button);
      views_test::settle();
    });
  }
  // The view opened by its command, its Select button pressed, and the style dialog of a row of
  // its grid (which keeps the view from input while it is up).
  static void open(const Field& f, int select) {
    click_output_menu(f.command);
    views_test::settle();
    press(f.view, select);
    if (f.style_row == 0) return;
    open_style(f.view, f.view == dp::design_plots_dialog ? dp::design_plots_grid : dp::multiple_sections_grid,
               f.style_row);
  }
  // A row's style cell as the loop hands it on (the click itself: the results window's grid
  // tests).
  static void open_style(int view, int grid, int row) {
    windows::ToolkitEvent event;
    event.window = view;
    event.value1 = grid;
    event.x = 1;
    event.y = row;
    EXPECT_TRUE(dispatch::dispatch_event(windows::kind::grid_button, event));
    views_test::settle();
  }
  static void focus_elsewhere(const Field& f) {
    platform::set_focus(dialogs::dialog_field(dialogs::dialog_window_by_id(f.dialog), f.elsewhere));
    views_test::settle();
  }
  static void move(const Field& f) {
    if (f.move == Move::click) {
      pt::inject(f.dialog, pt::click(f.field));
    } else {
      dialogs::WDialogSelect(f.dialog);
      int item = 0;
      dialogs::WDialogGetMenu(f.field, item);
      // Down from the first line, Up from any other: a move the list can make.
      pt::inject(f.dialog, pt::press_key(f.field, item <= 1 ? key_codes::kDownArrow : key_codes::kUpArrow));
    }
    until_changed(f.field);
  }
  static void put_away() {
    for (const int dialog : {rb::plot_setting_dialog, rb::curve_plot_setting_dialog, dp::multiple_sections_plot_dialog,
                             dp::design_plots_dialog, sw::load_settlement_dialog, sc::distributions_dialog,
                             fw::fleming_curves_dialog, nc::tz_curves_dialog, nc::qz_curves_dialog}) {
      if (dialogs::dialog_window_by_id(dialog) == platform::Handle::none) continue;
      dialogs::WDialogSelect(dialog);
      dialogs::WDialogHide();
    }
    views_test::settle();
  }
  static std::size_t chart_starts(const chart_recording::ChartRecording& recording) {
    return recording.of("IPgChartStart").size();
  }
};

TEST_F(FieldMoves, OneMoveIsOneRedrawOrOneBox) {
  run_project(model::kUnitsSI, {4, 7, 10});
  open_window();
  ASSERT_TRUE(results::output_window_open());
  chart_recording::ChartRecording recording;
  for (const Field& f : fields()) {
    for (const bool selected : {false, true}) {
      if (!selected && f.select_none == 0) continue;
      SCOPED_TRACE(std::string(f.what) + (selected ? ", all selected" : ", nothing selected"));
      // The design plot ticks its grid from the shown flags at every redraw: nothing selected is
      // no flag of 1.
      if (!selected && f.view == dp::design_plots_dialog) project().PLOTSETTINGS.CURVESHOWN.fill(0);
      open(f, selected ? f.select_all : f.select_none);
      ASSERT_TRUE(platform::is_shown(dialogs::dialog_window_by_id(f.dialog)));
      focus_elsewhere(f);
      recording.clear();
      const std::vector<std::string> boxes = answering_boxes([&] { move(f); });
      if (selected) {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(chart_starts(recording), 1u) << "redraws for one move";
      } else {
        EXPECT_EQ(boxes.size(), 1u) << "boxes for one move";
      }
      put_away();
    }
  }
}

// A thickness typed into an Edit Plot Setting dialog reaches the program only as the focus
// leaves it: Tab to the line type stores it and redraws once with it.
TEST_F(FieldMoves, ATypedThicknessLeftByTabRedrawsOnceWithIt) {
  run_project(model::kUnitsSI);
  open_window();
  ASSERT_TRUE(results::output_window_open());
  struct Style {
    const char* what;
    int command, view, grid, dialog, spin, line_type;
    std::int32_t* thickness;
  };
  model::PlotSettings& s = project().PLOTSETTINGS;
  const Style styles[] = {
      {"a section's", 40094, dp::multiple_sections_plot_dialog, dp::multiple_sections_grid, rb::plot_setting_dialog,
       rb::plot_setting_line_thickness, rb::plot_setting_line_type_menu, &s.SECTIONLINETHICKNESS[1]},
      {"a design curve's", 40046, dp::design_plots_dialog, dp::design_plots_grid, rb::curve_plot_setting_dialog,
       rb::curve_plot_setting_line_thickness, rb::curve_plot_setting_line_type_menu, &s.CURVELINETHICKNESS[1]},
  };
  chart_recording::ChartRecording recording;
  for (const Style& st : styles) {
    SCOPED_TRACE(st.what);
    click_output_menu(st.command);
    views_test::settle();
    press(st.view, st.view == dp::design_plots_dialog ? dp::design_plots_select_all_button
                                                      : dp::multiple_sections_select_all_button);
    open_style(st.view, st.grid, 1);
    ASSERT_TRUE(platform::is_shown(dialogs::dialog_window_by_id(st.dialog)));
    const std::int32_t was = *st.thickness;
    pt::inject(st.dialog, pt::type_into(st.spin, "7"));
    until_field_event(st.spin);
    dialogs::WDialogSelect(st.dialog);
    int typed = was;
    dialogs::WDialogGetInteger(st.spin, typed);
    ASSERT_NE(typed, was);
    EXPECT_EQ(*st.thickness, was) << "stored before the focus left";
    recording.clear();
    const std::vector<std::string> boxes = answering_boxes([&] {
      pt::inject(st.dialog, pt::press_key(st.spin, key_codes::kTabKey));
      until_field_event(st.line_type);
    });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(*st.thickness, typed);
    EXPECT_EQ(chart_starts(recording), 1u) << "redraws for the thickness";
    put_away();
  }
}

}  // namespace
}  // namespace results_window_test
