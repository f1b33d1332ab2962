#include "tools/short_pile_tool.h"

#include <array>
#include <string_view>

#include "dialogs/dialog_table.h"
#include "dialogs/lists.h"
#include "dialogs/placement.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "dispatch/event_dispatch.h"
#include "dispatch/picture_sequences.h"
#include "dispatch/steps.h"
#include "resources/names/application.h"
#include "resources/names/tools.h"
#include "tool_window.h"
#include "tools/short_pile_figures.h"
#include "tools_calc/short_pile.h"
#include "windows/child_windows.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace tools {
namespace {

using detail::ToolWindow;
using tools_calc::ShortPileInput;

constexpr std::string_view kTitle = "Short Pile Lateral Capacity Tool";
constexpr std::string_view kPrintJob = "Short pile lateral capacity";
constexpr int kSemiModeless = 3;

// Fields of dialog 280.

constexpr int kToolInputStep = 47;


ToolWindow& tool_window() {
  static ToolWindow w;
  return w;
}

// The method and the design standard the input dialog's labels and values were last set for.
dispatch::steps::ShownEntry& shown_method() {
  static dispatch::steps::ShownEntry entry;
  return entry;
}
dispatch::steps::ShownEntry& shown_standard() {
  static dispatch::steps::ShownEntry entry;
  return entry;
}

struct MethodLabels {
  std::string_view label, unit;
  double maximum, value;
};

MethodLabels method_labels(int method) {
  switch (method) {
    case tools_calc::kBromsCohesionless:
      return {"Effective Friction Angle, Phi", "Deg", 45.0, 30.0};
    case tools_calc::kBromsCohesive:
      return {"Undrained Shear Strength, Su", "kPa", 500.0, 30.0};
    default:
      return {"Ultimate Lateral Bearing Capacity, qu", "kPa", 500000.0, 1000.0};
  }
}

struct StandardLabels {
  std::string_view force_group, standard_group, factor_label;
  double factor;
};

// False for a code outside the table (the labels stay).
bool standard_labels(int standard, StandardLabels& out) {
  switch (standard) {
    case tools_calc::kWorkingLoad:
      out = {"Applied Forces at the Pile Head (working)", "Working Load Approach", "Factor of Safety", 3.0};
      return true;
    case tools_calc::kLimitStateAashto:
      out = {"Applied Forces at the Pile Head (ULS)", "Limit State Design - AASHTO",
             "Geotechnical Resistance Factor", 0.4};
      return true;
    case tools_calc::kLimitStateAs2159:
      out = {"Applied Forces at the Pile Head (ULS)", "Limit State Design - AUS 2159",
             "Geotechnical Strength Reduction Factor", 0.4};
      return true;
    default:
      return false;
  }
}

bool input_dialog_current() {
  dialogs::WDialogSelect(kShortPileInputDialog);
  const dialogs::DialogRecord* current = dialogs::current_dialog_record();
  return current != nullptr && current->dialogId == kShortPileInputDialog;
}

// A number field read back only inside its range: an emptied field reads 0, which would leave
// the calculations dividing by zero.
void read_within(int field, double& stored, double minimum, double maximum) {
  double value = stored;
  dialogs::WDialogGetDouble(field, value);
  if (value >= minimum && value <= maximum) stored = value;
}

// The strength field's range is its method's: 0.001 to the method's largest value.
void strength_range(const MethodLabels& m) { dialogs::WDialogRangeDouble(res::tools::short_pile_strength, 0.001, m.maximum); }

// The strength read back inside the range the field has now, which follows the method chosen.
void read_strength(double& stored) {
  double value = stored;
  dialogs::WDialogGetDouble(res::tools::short_pile_strength, value);
  int status = 0;
  dialogs::NumericFieldRangeCheck(res::tools::short_pile_strength, value, status);
  if (status == 0 && value > 0) stored = value;
}

// The method and standard lists preset their labels, range and value at every change, as
// documented, and stand outside the rule of a choice moved back (input/choice_memory.h): the
// tool's inputs are its own, kept out of the project, its file and its results, so a look at
// another entry asks no question, unlocks nothing and leaves nothing to save; the value the
// new entry puts is the one the user reads and types over before Run.
void method_changed() {
  if (!input_dialog_current()) return;
  const int method = dispatch::steps::menu_item(res::tools::short_pile_method_list);
  if (!shown_method().changes_to(method)) return;
  DRAWSHORTPILE();
  if (!input_dialog_current()) return;
  const MethodLabels m = method_labels(method);
  dialogs::WDialogPutString(res::tools::short_pile_strength_label, m.label);
  dialogs::WDialogPutString(res::tools::short_pile_strength_unit, m.unit);
  strength_range(m);
  dialogs::WDialogPutDouble(res::tools::short_pile_strength, m.value, "(F9.2)");
}

void standard_changed() {
  if (!input_dialog_current()) return;
  const int standard = dispatch::steps::menu_item(res::tools::short_pile_standard_list);
  if (!shown_standard().changes_to(standard)) return;
  StandardLabels s;
  if (standard_labels(standard, s)) {
    dialogs::WDialogPutString(res::tools::short_pile_force_group, s.force_group);
    dialogs::WDialogPutString(res::tools::short_pile_factor_group, s.standard_group);
    dialogs::WDialogPutString(res::tools::short_pile_factor_label, s.factor_label);
    dialogs::WDialogPutDouble(res::tools::short_pile_factor, s.factor, "(F9.2)");
  }
  DRAWSHORTPILE();
}

// Departure: the close box and Escape are refused, as OK is, while a number field is emptied
// or out of its range (the dispatch's rule for a dialog that reads itself back), where the
// documented tool reads an emptied field as 0 on those closes: a 0 there would leave the
// calculations dividing by zero, and the field's earlier value kept in its place would store
// a number other than the one shown without a word.
void close_input_dialog() {
  dispatch::steps::hide(kShortPileInputDialog);
  SAVESHORTPILEINPUTS();
  DRAWSHORTPILE();
}

void exit_tool() {
  const int window = short_pile_window();
  tool_window() = {};
  if (window > 0) windows::WindowCloseChild(window);
}

// Departure: the documented pop-up menu of the figure offers a Copy that does nothing, and no
// right click opens that menu. Here a right click on the figure opens it, and its Copy puts the
// figure, as the window shows it, on the clipboard as the CPT plots' Copy does.
void copy_figure() {
  if (short_pile_window() > 0) dispatch::copy_picture_on_screen(kShortPileDialog, kShortPilePicture);
}

void print_tool() {
  dispatch::PrintRow row;
  row.job_title = kPrintJob;
  row.draw = RUNSHORTPILEHARDCOPY;
  (void)dispatch::run_print_sequence(row);
}

void run(bool printer) {
  // Copies, so that the calculation and the figure work on values the run owns.
  const ShortPileInput in = short_pile_input();
  const double d = in.diameter, gamma = in.unit_weight, strength = in.strength;
  const double h = in.horizontal_force, bm = in.bending_moment, k = in.factor;
  switch (in.method) {
    case tools_calc::kBromsCohesionless: {
      const auto r = tools_calc::CALCULATESHORTPILEBROMSSAND(d, gamma, strength, h, bm, k);
      (printer ? DRAWSHORTPILESANDHARDCOPY : DRAWSHORTPILESAND)(in, d, gamma, strength, h, bm, r.length,
                                                               r.zero_shear, r.toe_resistance);
      return;
    }
    case tools_calc::kBromsCohesive: {
      const auto r = tools_calc::CALCULATESHORTPILEBROMSCLAY(d, strength, h, bm, k);
      (printer ? DRAWSHORTPILECLAYHARDCOPY : DRAWSHORTPILECLAY)(in, d, strength, h, bm, r.length, r.top_zone,
                                                               r.zero_shear, r.below_zero_shear, r.resistance);
      return;
    }
    case tools_calc::kGeoguideRock: {
      const auto r = tools_calc::CALCULATESHORTPILEHONGKONGROCK(d, strength, h, bm, k);
      DRAWSHORTPILEROCK(in, d, strength, h, bm, r.length, r.turn_depth, r.resistance);
      return;
    }
    default:
      return;
  }
}

}  // namespace

ShortPileInput& short_pile_input() {
  static ShortPileInput input;
  return input;
}

int short_pile_window() { return tool_window().open_number(); }

void LOADSHORTPILEDIALOG() {
  if (detail::open_tool_window(tool_window(), kShortPileMenu, kShortPileDialog, kTitle)) DRAWSHORTPILE();
}

void LOADSHORTPILEINPUTS() {
  dialogs::WDialogLoad(kShortPileInputDialog);
  if (!input_dialog_current()) return;
  dialogs::WDialogTitle(std::nullopt, kShortPileIcon);
  const ShortPileInput& in = short_pile_input();
  const std::array<std::string_view, 2> methods = {"Broms Method for Cohesionless Soils",
                                                   "Broms Method for Cohesive Soils"};
  dialogs::WDialogPutMenu(res::tools::short_pile_method_list, methods, static_cast<int>(methods.size()), in.method);
  const std::array<std::string_view, 3> standards = {"Working Load Approach", "Limit State Design - AASHTO",
                                                     "Limit State Design - AUS 2159"};
  dialogs::WDialogPutMenu(res::tools::short_pile_standard_list, standards, static_cast<int>(standards.size()), in.design_standard);
  shown_method().shown(dispatch::steps::menu_item(res::tools::short_pile_method_list));
  shown_standard().shown(dispatch::steps::menu_item(res::tools::short_pile_standard_list));
  const MethodLabels m = method_labels(in.method);
  dialogs::WDialogPutString(res::tools::short_pile_strength_label, m.label);
  dialogs::WDialogPutString(res::tools::short_pile_strength_unit, m.unit);
  // From the first showing, not only after a change of method: the template's range would
  // take friction angles no soil has.
  strength_range(m);
  StandardLabels s;
  if (standard_labels(in.design_standard, s)) {
    dialogs::WDialogPutString(res::tools::short_pile_force_group, s.force_group);
    dialogs::WDialogPutString(res::tools::short_pile_factor_group, s.standard_group);
    dialogs::WDialogPutString(res::tools::short_pile_factor_label, s.factor_label);
  }
  dialogs::WDialogPutDouble(res::tools::short_pile_diameter, in.diameter, "(F9.2)");
  dialogs::WDialogPutDouble(res::tools::short_pile_unit_weight, in.unit_weight, "(F9.2)");
  dialogs::WDialogPutDouble(res::tools::short_pile_strength, in.strength, "(F9.2)");
  dialogs::WDialogPutDouble(res::tools::short_pile_force, in.horizontal_force, "(F9.2)");
  dialogs::WDialogPutDouble(res::tools::short_pile_moment, in.bending_moment, "(F9.2)");
  dialogs::WDialogPutDouble(res::tools::short_pile_factor, in.factor, "(F9.2)");
  dialogs::WDialogShow(std::nullopt, std::nullopt, std::nullopt, kSemiModeless);
}

void SAVESHORTPILEINPUTS() {
  if (!input_dialog_current()) return;
  ShortPileInput& in = short_pile_input();
  in.method = dispatch::steps::menu_item(res::tools::short_pile_method_list);
  constexpr double kLargest = 1.79e308;
  read_within(res::tools::short_pile_diameter, in.diameter, 0.1, 5.0);
  read_within(res::tools::short_pile_unit_weight, in.unit_weight, 0.1, 100.0);
  read_strength(in.strength);
  read_within(res::tools::short_pile_force, in.horizontal_force, 0.0, kLargest);
  read_within(res::tools::short_pile_moment, in.bending_moment, 0.0, kLargest);
  read_within(res::tools::short_pile_factor, in.factor, 0.01, kLargest);
  in.design_standard = dispatch::steps::menu_item(res::tools::short_pile_standard_list);
}

void DRAWSHORTPILE() { tools::DRAWSHORTPILE(short_pile_input()); }

void RUNSHORTPILE() { run(false); }
void RUNSHORTPILEHARDCOPY() { run(true); }

void register_rows(dispatch::ProgramState& state) {
  auto command = [](int id, void (*action)()) {
    dispatch::register_command(id, [action](const windows::ToolkitEvent&) { action(); });
  };
  dispatch::register_command(res::application::short_pile_lateral_capacity, [&state](const windows::ToolkitEvent&) {
    state.input_step = kToolInputStep;
    LOADSHORTPILEDIALOG();
  });
  command(res::tools::short_pile_inputs, LOADSHORTPILEINPUTS);
  command(res::tools::short_pile_run, RUNSHORTPILE);
  command(res::tools::short_pile_exit, exit_tool);
  command(res::tools::short_pile_print, print_tool);
  command(res::application::short_pile_figure_copy, copy_figure);
  dispatch::register_button(res::tools::short_pile_ok_button, [](const windows::ToolkitEvent&) { close_input_dialog(); });
  dispatch::register_button(res::tools::short_pile_apply_button, [](const windows::ToolkitEvent&) {
    dispatch::steps::select(kShortPileInputDialog);
    SAVESHORTPILEINPUTS();
    LOADSHORTPILEINPUTS();
  });
  dispatch::register_close_row(kShortPileInputDialog, close_input_dialog);
  dispatch::register_field_row(res::tools::short_pile_method_list, [](const windows::ToolkitEvent&) { method_changed(); });
  dispatch::register_field_row(res::tools::short_pile_standard_list, [](const windows::ToolkitEvent&) { standard_changed(); });
}

bool picture_event(const windows::ToolkitEvent& event, bool) {
  if (event.value4 != kShortPilePicture) return false;
  RUNSHORTPILE();
  return true;
}

}  // namespace tools
