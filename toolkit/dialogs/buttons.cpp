// Button fields: check boxes, radio groups and the button field procedure.

#include "dialogs/buttons.h"

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "dialogs/numeric.h"
#include "platform/dialog_buttons.h"
#include "services/errors.h"
#include "state.h"
#include "windows/startup.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;
namespace style = platform::style;

std::uint32_t button_kind(Handle field) { return platform::window_style(field) & style::button_kind_mask; }

bool is_check_or_radio(Handle field) {
  if (platform::control_class(field) != ControlClass::button) return false;
  const std::uint32_t kind = button_kind(field);
  return kind == style::auto_check_box || kind == style::auto_radio_button;
}

bool has_group_style(Handle h) { return (platform::window_style(h) & style::group) != 0; }

// Positions (in control order) of the first and last controls of the group of the control at
// position at.
void group_positions(const std::vector<Handle>& children, std::size_t at, std::size_t& first, std::size_t& last) {
  const ControlClass c = platform::control_class(children[at]);
  first = at;
  while (!has_group_style(children[first]) && first > 0 && platform::control_class(children[first - 1]) == c) --first;
  last = first;
  while (last + 1 < children.size() && platform::control_class(children[last + 1]) == c &&
         !has_group_style(children[last + 1]))
    ++last;
}

// The radio button field of the current dialog; 1006 reported when it is not one.
Handle radio_field(int field, std::string_view routine) {
  const Handle f = field_window(field);
  if (!is_radio_button(f)) {
    services::ErrorReport(status::kInvalidField, routine);
    return Handle::none;
  }
  return f;
}

}  // namespace

bool is_radio_button(Handle field) {
  return platform::control_class(field) == ControlClass::button && button_kind(field) == style::auto_radio_button;
}

std::vector<Handle> radio_group_controls(Handle button) {
  const std::vector<Handle> children = platform::dialog_children(platform::dialog_of(button));
  std::size_t at = 0;
  while (at < children.size() && children[at] != button) ++at;
  if (at == children.size()) return {button};
  std::size_t first = 0;
  std::size_t last = 0;
  group_positions(children, at, first, last);
  return {children.begin() + static_cast<std::ptrdiff_t>(first), children.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

void RadioGroupBounds(Handle dialog, int button, int& first, int& last) {
  const Handle b = dialog_field(dialog, button);
  if (b == Handle::none) {
    first = last = 0;
    return;
  }
  const std::vector<Handle> group = radio_group_controls(b);
  first = platform::control_id(group.front());
  last = platform::control_id(group.back());
}

// ---- internal operations ------------------------------------------------------------------

void CheckFieldSet(Handle field, int state) {
  platform::set_check(field, state);
  platform::repaint(field);
}

int CheckFieldGet(Handle field) { return platform::check(field); }

void RadioGroupCheck(Handle field) {
  // Only the radio buttons of the run change: a check box that follows a group without the
  // group style of its own keeps its state.
  for (const Handle b : radio_group_controls(field)) {
    if (!is_radio_button(b)) continue;
    const int want = b == field ? 1 : 0;
    if (platform::check(b) != want) CheckFieldSet(b, want);
  }
}

void RadioGroupGet(Handle field, int& index, int& id, int& status) {
  int position = 1;
  for (const Handle b : radio_group_controls(field)) {
    if (is_radio_button(b) && platform::check(b) == 1) {
      index = position;
      id = platform::control_id(b);
      status = 0;
      return;
    }
    ++position;
  }
  status = status::kValueUndefined;
}

// ---- public routines ----------------------------------------------------------------------

void WDialogPutCheckBox(int field, int state) {
  constexpr std::string_view routine = "WDialogPutCheckBox";
  if (report_no_dialog(routine)) return;
  const Handle f = field_window(field);
  if (!is_check_or_radio(f)) {
    services::ErrorReport(status::kInvalidField, routine);
    return;
  }
  CheckFieldSet(f, state);
}

void WDialogGetCheckBox(int field, int& state) {
  constexpr std::string_view routine = "WDialogGetCheckBox";
  if (report_no_dialog(routine)) return;
  const Handle f = field_window(field);
  if (!is_check_or_radio(f)) {
    services::ErrorReport(status::kInvalidField, routine);
    return;
  }
  state = CheckFieldGet(f);
}

void WDialogPutRadioButton(int field) {
  constexpr std::string_view routine = "WDialogPutRadioButton";
  if (report_no_dialog(routine)) return;
  if (const Handle f = radio_field(field, routine); f != Handle::none) RadioGroupCheck(f);
}

void WDialogGetRadioButton(int field, int* index, int* id) {
  constexpr std::string_view routine = "WDialogGetRadioButton";
  if (report_no_dialog(routine)) return;
  const Handle f = radio_field(field, routine);
  if (f == Handle::none) return;
  int i = 0;
  int checked = 0;
  int status = 0;
  RadioGroupGet(f, i, checked, status);
  if (status != 0) {
    i = checked = windows::empty_field_values().integer;
    services::ErrorReport(status, routine);
  }
  if (index != nullptr) *index = i;
  if (id != nullptr) *id = checked;
}

void WDialogGetRadioButton(int field, int& index) { WDialogGetRadioButton(field, &index, nullptr); }

void WDialogGetRadioButton(int field, int& index, int& id) { WDialogGetRadioButton(field, &index, &id); }

// ---- the button field procedure -----------------------------------------------------------

bool ButtonFieldProcedure(const platform::DialogMessage& m) {
  // The widget toolkit keeps no radio groups of its own: the user's click checked this
  // button, and the rest of its group is unchecked here.
  if (m.kind == platform::DialogMessageKind::clicked && is_radio_button(m.control) && platform::check(m.control) == 1)
    RadioGroupCheck(m.control);
  return false;
}

ButtonFieldState& button_field_state() { return detail::state().buttons; }

void ButtonFocusLost(Handle button, Handle to) {
  const Handle deferred = numeric_state().DeferredField;
  // The focus going to the waiting field is the hand-back itself (it may come after a pump).
  if (button_field_state().RefocusArmed != 0 && platform::is_live(deferred) && to != deferred)
    NumericFieldRefocus(button, deferred, 1);
}

void ButtonReleasedOutside(Handle button) {
  const Handle deferred = numeric_state().DeferredField;
  if (!platform::is_live(deferred)) return;
  // The refocus takes the focus from the button: that loss is this hand-back, not another.
  button_field_state().RefocusArmed = 0;
  NumericFieldRefocus(button, deferred, 0);
  button_field_state().RefocusArmed = 1;
}

void ButtonFieldsInstall() {
  platform::PushButtonHooks& hooks = platform::push_button_hooks();
  hooks.focus_out = ButtonFocusLost;
  hooks.released_outside = ButtonReleasedOutside;
}

}  // namespace dialogs
