// Numeric edit and spin fields: the typed-character filter, validation when the focus leaves
// and at a push-button press, the rewrite in the display format, and the spin steps.
//
// The window system cannot refuse a focus change: a refused field takes the focus back by a
// queued call, under ValidationBusy so that the focus moves it causes are not validated.

#include "dialogs/numeric.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/grid_field.h"
#include "dialogs/tabs.h"
#include "dialogs/text_fields.h"
#include "platform/dialog_numeric.h"
#include "services/errors.h"
#include "services/number_casts.h"
#include "services/number_text.h"
#include "services/numeric_fields.h"
#include "services/os_services.h"
#include "state.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;

constexpr std::size_t kTextLimit = 255;
constexpr std::size_t kSnapshotLimit = 254;
constexpr int kLargeStepAfterMs = 2000;

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

bool range_in_force(const FieldRecord& r) { return r.maximum >= r.minimum; }

bool is_push_button(Handle h) {
  if (platform::control_class(h) != ControlClass::button) return false;
  const std::uint32_t kind = platform::window_style(h) & platform::style::button_kind_mask;
  return kind == platform::style::push_button || kind == platform::style::default_push_button;
}

// The id of the dialog's button with the default-push style; 0 when it has none.
int default_id(Handle dialog) {
  for (const Handle child : platform::dialog_children(dialog)) {
    if (platform::control_class(child) != ControlClass::button) continue;
    if ((platform::window_style(child) & platform::style::button_kind_mask) ==
        platform::style::default_push_button)
      return platform::control_id(child);
  }
  return 0;
}

// Leaving for the main window or its client area (or for nothing) is never refused.
bool outside_dialogs(Handle w) {
  if (w == Handle::none) return true;
  const platform::HandleKind k = platform::handle_kind(w);
  return k == platform::HandleKind::frame || k == platform::HandleKind::client;
}

std::string text_of(Handle field, std::size_t limit) {
  std::string t = platform::text(field);
  if (t.size() > limit) t.resize(limit);
  return t;
}

// Whether the text the user left in the field is refused: a number outside its range, a text
// that is not a number (when strict), or a blank where the field held a value. A text the program
// put is never refused, even outside the range: the user did not type it.
bool text_refused(Handle field, const FieldRecord& r, bool strict) {
  if (!platform::modified(field) || typed_as_put(field, r)) return false;
  const std::string t = text_of(field, kTextLimit);
  if (blank(t)) return r.allowBlank == 0 && r.hasValue == 1 && range_in_force(r);
  double number = 0.0;
  int parsed = 0;
  services::CStringToDoubleChecked(number, parsed, t);
  if (parsed == 0) return strict;
  return range_in_force(r) && (number < r.minimum || number > r.maximum);
}

// The field takes the focus back with its text selected and stays modified, so that the next
// attempt to leave is validated again.
void take_focus_back(Handle field) {
  NumericValidationState& s = numeric_state();
  s.ValidationBusy = 1;
  if (platform::focused_window() != field) platform::set_focus(field);
  platform::select_text(field, 0, -1);
  platform::set_modified(field, true);
  s.ValidationBusy = 0;
}

void restore_snapshot(Handle field) {
  NumericValidationState& s = numeric_state();
  if (FieldRecord* r = field_record(field)) {
    platform::set_text(field, s.FocusSnapshot.text);
    r->value = s.FocusSnapshot.value;
    r->hasValue = blank(s.FocusSnapshot.text) ? 0 : 1;
    platform::set_modified(field, false);
  }
  s.SnapshotRequest = 1;
  s.DeferredField = Handle::none;
}

NumericPressRule& press_rule() {
  static NumericPressRule rule;
  return rule;
}

NumericPressRule& cell_press_rule() {
  static NumericPressRule rule;
  return rule;
}

// The first grid of the dialog, or of a page shown in it, whose open cell editor refuses its
// text (the editor then has the focus back with its text selected).
Handle refused_grid_cell(Handle dialog, int depth = 0) {
  if (depth > 8) return Handle::none;
  for (const Handle child : platform::dialog_children(dialog)) {
    if (!platform::is_really_visible(child)) continue;
    if (platform::is_dialog(child)) {
      if (const Handle g = refused_grid_cell(child, depth + 1); g != Handle::none) return g;
    } else if (platform::control_class(child) == ControlClass::grid && GridEditorRefused(child) != 0) {
      return child;
    }
  }
  return Handle::none;
}

// A field the user can put right: shown, enabled and not read-only.
bool open_to_the_user(Handle field) {
  return platform::is_shown(field) && platform::is_enabled(field) &&
         (platform::window_style(field) & platform::style::edit_read_only) == 0;
}

// The first number field of the dialog, or of a page in it, whose text the user changed and a
// press would refuse were the field focused. A page not shown counts while its tab can bring it
// forward; a field the user cannot put right does not.
Handle refused_changed_field(Handle dialog, int depth = 0) {
  if (depth > 8) return Handle::none;
  for (const Handle child : platform::dialog_children(dialog)) {
    if (platform::is_dialog(child)) {
      if (!platform::is_shown(child) && tab_of_page(child) == Handle::none) continue;
      if (const Handle f = refused_changed_field(child, depth + 1); f != Handle::none) return f;
    } else if (platform::is_numeric_class(platform::control_class(child)) && platform::modified(child) &&
               open_to_the_user(child)) {
      const FieldRecord* r = field_record(child);
      if (r != nullptr && text_refused(child, *r, true)) return child;
    }
  }
  return Handle::none;
}

// The pages between the dialog and the field brought forward, the outermost first.
void bring_forward(Handle field, Handle dialog) {
  std::vector<Handle> pages;
  for (Handle d = platform::dialog_of(field); d != dialog && d != Handle::none && pages.size() < 8;
       d = platform::parent_of(d))
    pages.push_back(d);
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
    if (!platform::is_shown(*page)) bring_page_forward(*page);
  }
}

// What the field showed before an edit made without its focus, for a press that drops the edit:
// the program's put while the field holds the number put, else the number as leaving the field
// writes it.
std::string text_before_edit(Handle field, const FieldRecord& r) {
  if (r.hasValue == 0) return {};
  if (r.hasPut && std::bit_cast<std::uint64_t>(r.value) == std::bit_cast<std::uint64_t>(r.putValue))
    return r.putText.substr(0, kSnapshotLimit);
  std::array<char, 256> area{};
  const services::TextRef text(area.data(), area.size());
  const ControlClass c = platform::control_class(field);
  if (number_kind(c) == services::NumberKind::integer) {
    services::yyint2st(services::saturated_int(r.value), text);
  } else if (number_kind(c) == services::NumberKind::real) {
    services::yyrea2st(services::saturated_float(r.value), text, field_display_format(field));
  } else {
    services::yydbl2st(r.value, text, field_display_format(field));
  }
  return std::string(services::up_to_zero(text.view()));
}

bool hook_character(Handle field, char& ch) { return NumericCharacterFilter(field, ch) != 0; }
void hook_tab(Handle field) {
  if (FieldRecord* r = field_record(field)) r->tabPressed = 1;
}

}  // namespace

NumericValidationState& numeric_state() { return detail::state().numeric; }

void numeric_state_reset() { numeric_state() = NumericValidationState{}; }

void NumericFieldsInstall() {
  platform::NumericFieldHooks& h = platform::numeric_field_hooks();
  h.character = hook_character;
  h.tab_key = hook_tab;
  h.focus_in = NumericFieldFocusGained;
  h.focus_out = NumericFieldFocusLost;
}

int NumericCharacterFilter(Handle field, char& ch) {
  const ControlClass c = platform::control_class(field);
  if (!platform::is_numeric_class(c)) return 1;
  if (services::numeric_character_accepted(number_kind(c), ch)) return 1;
  DialogBeep(1);
  return 0;
}

void NumericFieldFocusGained(Handle field) {
  FieldRecord* r = field_record(field);
  if (r == nullptr) return;
  r->tabPressed = 0;
  // The focus coming back with the field's window (a box shown over it, another window used)
  // never left the field: an edit not yet taken in is still to be checked and taken when the
  // field is left. Clearing the mark would have the number read back as the one from before.
  if (platform::modified(field)) return;
  NumericValidationState& s = numeric_state();
  if (s.SnapshotRequest != 0) {
    s.SnapshotRequest = 0;
    s.FocusSnapshot.text = text_of(field, kSnapshotLimit);
    s.FocusSnapshot.value = r->value;
  }
  platform::set_modified(field, false);
}

void NumericFieldFocusLost(Handle field, Handle w) {
  if (NumericFieldValidate(field, w, 0) != 0) return;
  // A field whose refusal waits for the push button keeps its text for the button to decide.
  if (numeric_state().DeferredField == field) return;
  NumericFieldNormalise(field);
}

void NumericFieldNormalise(Handle field) {
  FieldRecord* r = field_record(field);
  const ControlClass c = platform::control_class(field);
  if (r == nullptr || !platform::is_numeric_class(c)) return;
  const bool integer = c == ControlClass::integer_edit || c == ControlClass::integer_spin;
  if (!integer && !platform::modified(field)) return;
  // Departure: a text that writes the number the program's last put left there (typed back as
  // shown, or in another spelling) is the number put, not the parse of its rounding, and shows
  // the put's text again, as the field unedited shows it (field_number).
  if (platform::modified(field) && typed_as_put(field, *r)) {
    r->value = r->putValue;
    r->hasValue = 1;
    if (platform::text(field) != r->putText) platform::set_text(field, r->putText);
    platform::set_modified(field, false);
    return;
  }
  const std::string t = text_of(field, kSnapshotLimit);
  if (blank(t)) {
    r->value = 0.0;
  } else {
    r->hasValue = 1;
    std::array<char, 256> area{};
    const services::TextRef text(area.data(), area.size());
    text.assign(t);
    if (integer) {
      services::IntegerTextNormalise(r->value, text);
    } else if (c == ControlClass::real_edit || c == ControlClass::real_spin) {
      services::RealTextNormalise(r->value, text, field_display_format(field));
    } else {
      services::DoubleTextNormalise(r->value, text, field_display_format(field));
    }
    platform::set_text(field, services::up_to_zero(text.view()));
  }
  platform::set_modified(field, false);
}

int NumericFieldValidate(Handle field, Handle w, int strict) {
  NumericValidationState& s = numeric_state();
  FieldRecord* r = field_record(field);
  // A field that is going out of sight (its dialog hiding) cannot take the focus back.
  if (s.ValidationBusy != 0 || s.ValidationSuspended != 0 || r == nullptr ||
      !platform::is_numeric_class(platform::control_class(field)) || outside_dialogs(w) ||
      !platform::is_really_visible(field))
    return 0;
  s.refusedForButton = Handle::none;
  s.TabDeferredField = Handle::none;
  if (w != field) {
    s.DeferredField = Handle::none;
    if (r->tabPressed == 0 && is_push_button(w) && platform::control_id(w) != 1) {
      s.DeferredField = field;
    } else if (platform::control_class(w) == ControlClass::tab) {
      s.TabDeferredField = field;
    }
  }
  if (text_refused(field, *r, w != field || strict != 0)) {
    if (s.DeferredField != Handle::none) return 0;  // the push button decides
    NumericFieldRefocus(w, field, r->tabPressed);
    if (w != field && is_push_button(w)) {
      s.refusedForButton = w;
      s.refusedField = field;
    }
    return 1;
  }
  if (w != field) {
    s.DeferredField = Handle::none;
    s.TabDeferredField = Handle::none;
    s.SnapshotRequest = 1;
  }
  return 0;
}

void NumericFieldRefocus(Handle taker, Handle field, int buttonLook) {
  if (taker != field) DialogBeep(2);
  if (taker == field || platform::focused_window() == field) {
    take_focus_back(field);
  } else {
    // The focus is moving to the taker right now; it comes back once that move is over.
    NumericValidationState& s = numeric_state();
    s.refocusPending = field;
    platform::call_later([field] {
      NumericValidationState& st = numeric_state();
      if (st.refocusPending == field) st.refocusPending = Handle::none;
      if (platform::is_live(field)) take_focus_back(field);
    });
  }
  if (!is_push_button(taker)) return;
  const Handle dialog = platform::dialog_of(taker);
  const int def = default_id(dialog);
  if (platform::control_id(taker) == def) return;
  platform::set_default_look(taker, buttonLook != 0);
  if (def != 0) {
    const Handle d = dialog_field(dialog, def);
    if (d != Handle::none) platform::set_default_look(d, buttonLook == 0);
  }
}

void NumericPressRuleSet(NumericPressRule rule) { press_rule() = std::move(rule); }
void NumericCellPressRuleSet(NumericPressRule rule) { cell_press_rule() = std::move(rule); }

// Departure: the documented press check validates the focused field only; a press that reads the
// dialog back also checks every number field the user changed, over the dialog and its pages,
// because a drop or an input method can change a field without focusing it, and its row would
// otherwise store an out-of-range value, 0, or drop it silently. The first such field it would
// refuse were it focused is refused as a typed one is.
bool NumericPressValidate(int id, Handle focused, Handle dialog, Handle button) {
  NumericValidationState& s = numeric_state();
  if (s.ValidationSuspended != 0) return true;
  const bool refusable = id == 1 || (press_rule() && press_rule()(dialog, button, id));
  // The press is checked as strictly as the focus leaving for the button: a text that is not
  // a number is refused here too (Enter, or a click while the field kept the focus).
  Handle refused = Handle::none;
  bool beep = true;
  if (platform::is_numeric_class(platform::control_class(focused))) {
    if (NumericFieldValidate(focused, focused, 1) != 0) refused = focused;
  } else if (focused != Handle::none && focused == s.refusedForButton) {
    // Taking the focus for this press refused the field already, with its beep.
    refused = s.refusedField;
    beep = false;
  }
  s.refusedForButton = Handle::none;
  const Handle field = refused != Handle::none ? refused : s.DeferredField;
  if (field == Handle::none || !platform::is_live(field)) {
    if (!refusable || dialog == Handle::none) return true;
    // A grid's cell editor is checked only when its cell is left; a refusable press leaves it
    // as well.
    const bool drops_cell = cell_press_rule() && cell_press_rule()(dialog, button, id);
    if (!drops_cell && refused_grid_cell(dialog) != Handle::none) {
      DialogBeep(2);
      return false;
    }
    const Handle changed = refused_changed_field(dialog);
    if (changed == Handle::none) return true;
    DialogBeep(2);
    bring_forward(changed, dialog);
    take_focus_back(changed);
    // The field never took its snapshot: a press that drops the edit gives back what it showed
    // before.
    if (const FieldRecord* r = field_record(changed)) s.FocusSnapshot = {text_before_edit(changed, *r), r->value};
    s.SnapshotRequest = 0;
    return false;
  }
  if (refusable) {
    if (beep) DialogBeep(2);
    if (s.refocusPending != field) take_focus_back(field);
    // The field has the focus again: the next press checks it afresh.
    s.DeferredField = Handle::none;
    return false;
  }
  restore_snapshot(field);
  return true;
}

bool NumericTabChangeAllowed(Handle tab) {
  NumericValidationState& s = numeric_state();
  if (s.ValidationSuspended != 0) return true;
  // A refusal on its way back has beeped already.
  if (s.refocusPending != Handle::none) return false;
  // The focused field is checked afresh, so that a field corrected since its last refusal
  // lets the change through.
  const Handle focused = platform::focused_window();
  if (platform::is_numeric_class(platform::control_class(focused)))
    return NumericFieldValidate(focused, tab, 0) == 0;
  const Handle blocked = s.TabDeferredField != Handle::none ? s.TabDeferredField : s.DeferredField;
  if (blocked == Handle::none || !platform::is_live(blocked)) return true;
  DialogBeep(2);
  take_focus_back(blocked);
  return false;
}

int spin_step_delta(int direction, bool first) {
  NumericValidationState& s = numeric_state();
  const int now = services::OsTickCount();
  if (first) {
    s.spinPressStart = now;
    return direction;
  }
  // The tick count wraps at 31 bits.
  const int held = services::tick_31(std::int64_t{now} - s.spinPressStart);
  return held >= kLargeStepAfterMs ? direction * 5 : direction;
}

void SpinFieldStep(Handle field, int delta) {
  FieldRecord* r = field_record(field);
  const ControlClass c = platform::control_class(field);
  if (r == nullptr || !platform::is_spin_class(c)) return;
  // Departure: a text typed back as the program's put left it steps from the number put, not from
  // the parse of its rounding.
  const bool as_put = platform::modified(field) && typed_as_put(field, *r);
  const bool typed = platform::modified(field) && !as_put;
  services::SpinValues v{as_put ? r->putValue : r->value, r->minimum, r->maximum, r->smallStep, r->largeStep,
                         r->stepBase};
  std::string text = typed ? platform::text(field) : std::string();
  const bool stepped =
      services::spin_value_step(v, text, typed, number_kind(c), field_display_format(field), delta);
  r->value = v.value;
  if (!stepped) return;
  platform::set_text(field, text);
  platform::set_modified(field, false);
  r->hasValue = 1;
}

void SpinStepsSet(int field, ControlClass spinClass, double smallStep, double largeStep, int stepBase,
                  int& status) {
  const Handle f = field_window(field);
  FieldRecord* r = field_record(f);
  if (f == Handle::none || r == nullptr || platform::control_class(f) != spinClass) {
    status = status::kInvalidField;
    return;
  }
  r->smallStep = smallStep;
  r->largeStep = largeStep;
  r->stepBase = stepBase;
  status = 0;
}

namespace {

void spin_steps(int field, ControlClass c, double small, double large, int base, std::string_view routine) {
  if (report_no_dialog(routine)) return;
  int status = 0;
  SpinStepsSet(field, c, small, large, base, status);
  report_status(status, routine);
}

}  // namespace

void WDialogSpinnerStep(int field, float smallStep, std::optional<float> largeStep) {
  spin_steps(field, ControlClass::real_spin, smallStep, largeStep.value_or(smallStep), 0, "WDialogSpinnerStep");
}

void WDialogSpinnerStepDouble(int field, double smallStep, double largeStep) {
  spin_steps(field, ControlClass::double_spin, smallStep, largeStep, 0, "WDialogSpinnerStepDouble");
}

void WDialogSpinnerStepInteger(int field, int smallStep, int largeStep, int stepBase) {
  spin_steps(field, ControlClass::integer_spin, smallStep, largeStep != 0 ? largeStep : smallStep, stepBase,
             "WDialogSpinnerStepInteger");
}

}  // namespace dialogs
