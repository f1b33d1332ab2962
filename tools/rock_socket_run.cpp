/*
 * Runs the rock socket tool from its menu commands, dialogs and picture events. The dialogs edit
 * one shared input record. Saving a dialog redraws the input figure through LOADSOCKETLAT, while
 * RUNROCKSOCKET sends the same record to the calculation of the chosen method, stores the outcome
 * in a shared result record and draws the result figure. Printing and picture events go through
 * RUNROCKSOCKET too, so they calculate afresh rather than repeat a stored drawing.
 * register_rock_socket_rows must have run before the commands, buttons and close rows reach these
 * functions.
 */
#include <array>
#include <string_view>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "dispatch/steps.h"
#include "resources/names/application.h"
#include "resources/names/tools.h"
#include "tool_window.h"
#include "tools/rock_socket_figures.h"
#include "tools/rock_socket_tool.h"
#include "tools_calc/short_pile.h"
#include "windows/child_windows.h"
#include "windows/window_ops.h"

namespace tools {
namespace {

constexpr std::string_view kRockTitle = "Rock Socket Lateral Capacity Check Tool";
constexpr std::string_view kRockPrintJob = "Rock socket lateral capacity";
// The method dialog's buttons, one group from the first, in method order.
constexpr std::array<int, 4> kMethodButtons = {res::tools::rock_socket_method_1_radio, res::tools::rock_socket_method_2_radio,
                                               res::tools::rock_socket_method_3_radio, res::tools::rock_socket_method_4_radio};

// Selects the dialog and then checks that the current record really carries its id; no record, or
// another dialog's, counts as false. On true the dialog stays selected, which the field calls
// after it depend on.
bool method_dialog_current() {
  dialogs::WDialogSelect(res::tools::rock_socket_method_dialog);
  const dialogs::DialogRecord* current = dialogs::current_dialog_record();
  return current != nullptr && current->dialogId == res::tools::rock_socket_method_dialog;
}

// Departure: as the short-pile tool's, the close box and Escape are refused while a number
// field is emptied or out of its range, where the documented tool reads an emptied field as 0
// on those closes: a 0 would leave the calculations dividing by zero.
void close_rock_inputs_dialog() {
  dispatch::steps::hide(kRockSocketInputDialog);
  SAVEROCKSOCKETLATINPUTS();
}

// The dialog is hidden first and read afterwards: the save selects it again and leaves the record
// untouched if it is no longer current.
void close_method_dialog() {
  dispatch::steps::hide(res::tools::rock_socket_method_dialog);
  SAVEROCKSOCKETLATMETHOD();
}

detail::ToolWindow& rock_tool_window() {
  static detail::ToolWindow w;
  return w;
}

void exit_rock_tool() {
  // The number has to be taken before the reset below, which replaces the state that
  // rock_socket_window() answers from.
  const int window = rock_socket_window();
  rock_tool_window() = {};
  // A number of 0 or less means that no window is open, so there is nothing to close. The input
  // and result records are not reset here and keep their values for the next opening.
  if (window > 0) windows::WindowCloseChild(window);
}

void print_rock_tool() {
  // The screen figures drawn into the open job: the tool has no printer copies.
  dispatch::PrintRow row;
  row.job_title = kRockPrintJob;
  // The job's drawing is a full run, so the print follows the input record as it stands at that
  // moment. A method outside 1 to 4 draws nothing.
  row.draw = RUNROCKSOCKET;
  (void)dispatch::run_print_sequence(row);
}

}  // namespace

int rock_socket_window() { return rock_tool_window().open_number(); }

void LOADROCKSOCKETLAT() {
  (void)detail::open_tool_window(rock_tool_window(), kRockSocketMenu, kRockSocketDialog, kRockTitle);
}

// One record for the life of the program, handed out by reference: the dialogs write straight into
// it, and the next drawing or run sees the change.
RockSocketInput& rock_socket_input() {
  static RockSocketInput in;
  return in;
}

RockSocketResult& rock_socket_result() {
  static RockSocketResult result;
  return result;
}

void LOADROCKSOCKETLATMETHOD() {
  dialogs::WDialogLoad(res::tools::rock_socket_method_dialog);
  if (!method_dialog_current()) return;
  const int method = rock_socket_input().method;
  // The checked method has the focus, as a dialog's first field would: the arrow keys move
  // the choice from there, and Tab leaves the group from it.
  int checked = 0;
  // Methods count from 1 and the buttons from 0, so method 3 checks kMethodButtons[2]. Any other
  // method checks no button and passes 0 as the focus field.
  if (method >= 1 && method <= 4) {
    checked = kMethodButtons[static_cast<std::size_t>(method - 1)];
    dialogs::WDialogPutRadioButton(checked);
  }
  dialogs::WDialogShow(std::nullopt, std::nullopt, checked, 3);
}

void SAVEROCKSOCKETLATMETHOD() {
  if (!method_dialog_current()) return;
  // Starts as the stored method, so the record keeps its method if the read leaves index alone.
  int index = rock_socket_input().method;
  dialogs::WDialogGetRadioButton(kMethodButtons[0], index);
  rock_socket_input().method = index;
  LOADSOCKETLAT();
}

// Draws the inputs without calculating. Methods 1 and 2 share one figure; 3 and 4 have their own
// and take planar values derived from the record at each call. An unknown method leaves the
// picture as it is.
void LOADSOCKETLAT() {
  const RockSocketInput& in = rock_socket_input();
  switch (in.method) {
    case 1:
    case 2:
      DRAWROCKSOCKET(in);
      break;
    case 3:
      DRAWSHORTPILE3(in, planar_values(in));
      break;
    case 4:
      DRAWSHORTPILE4(in, planar_values(in));
      break;
    default:
      break;
  }
}

void RUNROCKSOCKET() {
  const RockSocketInput& in = rock_socket_input();
  RockSocketResult& out = rock_socket_result();
  switch (in.method) {
    case 1: {
      // The lateral bearing methods tell a factor of safety from a reduction factor by value.
      const tools_calc::RockResult r = tools_calc::CALCULATESHORTPILEHONGKONGROCK(
          in.diameter, in.rock_capacity, in.horizontal_force, in.bending_moment, in.factor);
      out.length = r.length;
      out.turn_depth = r.turn_depth;
      // This calculation's form is fixed here; without the line the shared record would keep the
      // form of an earlier run by another method.
      out.form = tools_calc::SocketForm::with_shear;
      DRAWROCKSOCKETRESULTS(in, out);
      break;
    }
    case 2: {
      const tools_calc::SocketLength r = tools_calc::CALCULATESHORTPILEHONGKONGROCK2(
          in.diameter, in.rock_capacity, in.horizontal_force, in.bending_moment, in.factor);
      out.length = r.length;
      out.turn_depth = r.turn_depth;
      out.form = r.form;
      DRAWROCKSOCKETRESULTS(in, out);
      break;
    }
    case 3:
    case 4: {
      // Worked out once and used twice, in the wedge calculation and in the figure's values, so
      // that both rest on the same number.
      const double m = tools_calc::resistance_multiplier(in.factor);
      tools_calc::WedgeInputs w;
      w.soil_unit_weight = in.soil_unit_weight;
      w.soil_friction_angle = in.soil_friction_angle;
      w.soil_thickness = in.soil_thickness;
      w.rock_unit_weight = in.rock_unit_weight;
      w.rock_friction_angle = in.rock_friction_angle;
      w.rock_surface_angle = in.rock_surface_angle;
      w.multiplier = m;
      // Method 3 asks for the dip angle of the record to be used; method 4 goes through the same
      // calculation under the other flag.
      const std::int32_t flag = in.method == 3 ? tools_calc::kSpecifiedDip : 2;
      // Replaces the whole result record, where cases 1 and 2 set three members.
      out = tools_calc::CALCULATESHORTPILEHONGKONGROCK3(in.diameter, in.horizontal_force, in.bending_moment,
                                                         in.dip_angle, w, flag, in.rock_capacity)
                .result;
      PlanarValues v = planar_values(in);
      // The last planar value gives way to the multiplier used in the calculation above, so the
      // result figure gets that one.
      v.back() = m;
      if (in.method == 3) {
        DRAWSHORTPILE3RESULTS(in, out, v);
      } else {
        DRAWSHORTPILE4RESULTS(in, out, v);
      }
      break;
    }
    default:
      break;
  }
}

void register_rock_socket_rows(dispatch::ProgramState&) {
  // The inner lambda copies the function pointer, so the registered handler stays valid after this
  // function returns.
  auto command = [](int id, void (*action)()) {
    dispatch::register_command(id, [action](const windows::ToolkitEvent&) { action(); });
  };
  dispatch::register_command(res::application::rock_socket_lateral_capacity, [](const windows::ToolkitEvent&) {
    // One window per tool: while it is open the command brings it forward and draws nothing.
    const bool open = rock_socket_window() > 0;
    // This call may open the window, so the state had to be read before it; afterwards a new
    // window would look like one already open.
    LOADROCKSOCKETLAT();
    if (!open) LOADSOCKETLAT();
  });
  command(res::tools::rock_socket_run, RUNROCKSOCKET);
  command(res::tools::rock_socket_methods, LOADROCKSOCKETLATMETHOD);
  command(res::tools::rock_socket_inputs, LOADROCKSOCKETLATINPUTS);
  dispatch::register_button(res::tools::rock_socket_ok_button, [](const windows::ToolkitEvent&) { close_rock_inputs_dialog(); });
  // Saving and then loading shows what the record accepted: a soil unit weight of 250 lies outside
  // its range of 0.1 to 100, so the record keeps its old value and the reload puts that back in
  // the field.
  dispatch::register_button(res::tools::rock_socket_apply_button, [](const windows::ToolkitEvent&) {
    SAVEROCKSOCKETLATINPUTS();
    LOADROCKSOCKETLATINPUTS();
  });
  // Closing the dialog runs the same function as its OK button, so it saves the fields as well.
  dispatch::register_close_row(kRockSocketInputDialog, close_rock_inputs_dialog);
  dispatch::register_field_row(res::tools::rock_socket_standard_list, [](const windows::ToolkitEvent&) { rock_socket_standard_changed(); });
  dispatch::register_button(res::tools::rock_socket_method_ok, [](const windows::ToolkitEvent&) { close_method_dialog(); });
  dispatch::register_close_row(res::tools::rock_socket_method_dialog, close_method_dialog);
  command(res::tools::rock_socket_exit, exit_rock_tool);
  command(res::tools::rock_socket_print, print_rock_tool);
}

// False for another picture's event, with nothing drawn. For this tool's picture the results are
// calculated again from the current record.
bool rock_socket_picture_event(const windows::ToolkitEvent& event) {
  if (event.value4 != kRockSocketPicture) return false;
  RUNROCKSOCKET();
  return true;
}

}  // namespace tools
