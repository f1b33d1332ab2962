// Text and number fields: the window text of any field with a field record, the numeric value
// beside it, its range and its display format.

#include "dialogs/text_fields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "platform/dialog_field_extras.h"
#include "services/errors.h"
#include "services/number_casts.h"
#include "services/number_text.h"
#include "windows/startup.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;

// Texts the readers look at and a format argument: the fixed widths of the field routines.
constexpr std::size_t kReadLimit = 254;
constexpr std::size_t kFormatLimit = 50;
constexpr std::size_t kNumberWidth = 100;
constexpr std::size_t kIntegerWidth = 12;

bool is_real_or_double(ControlClass c) {
  return c == ControlClass::real_edit || c == ControlClass::real_spin || c == ControlClass::double_edit ||
         c == ControlClass::double_spin;
}

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A number in a format into a fixed area, as the text up to its terminating zero.
template <class Writer>
std::string formatted(std::size_t width, Writer write) {
  std::array<char, kNumberWidth> area{};
  const services::TextRef text(area.data(), width);
  write(text);
  return std::string(services::up_to_zero(text.view()));
}

// A real or double field format given to a put: blank or absent takes the field's own.
std::string put_format(int field, std::string_view format) {
  if (!blank(format)) return std::string(format.substr(0, kFormatLimit));
  std::array<char, kFormatLimit> area{};
  FieldFormatGet(field, services::TextRef(area.data(), area.size()));
  return std::string(services::trimmed(std::string_view(area.data(), area.size())));
}


}  // namespace

// ---- internal operations ----

void field_put(Handle f, double value, int& status, std::string_view text, std::string_view format) {
  FieldRecord* r = field_record(f);
  if (f == Handle::none || r == nullptr) {
    status = status::kInvalidField;
    return;
  }
  // A put is the program's change: it reports nothing even to a field that reports every
  // change.
  const int report_every = r->reportEveryChange;
  r->reportEveryChange = 0;
  platform::set_text(f, text);
  // An edit cuts a text beyond its limit: the value and hasValue follow what it shows.
  const bool edit = platform::is_edit_class(platform::control_class(f));
  const std::string held = edit ? platform::text(f) : std::string(text);
  // A zero put with a text takes the text's number (a string put carries its value in the
  // text). A put of -0 is a number put, not a string: departure: it keeps its sign, so that a
  // stored -0 reads back as -0 and a dialog ended untouched changes no byte.
  if (value == 0.0 && !std::signbit(value)) {
    double parsed = 0.0;
    int ok = 0;
    services::CStringToDoubleChecked(parsed, ok, held);
    if (ok != 0) value = parsed;
  }
  r->value = value;
  r->putText = held;
  r->putValue = value;
  r->hasPut = true;
  r->hasValue = blank(held) ? 0 : 1;
  r->displayFormat = std::string(format);
  if (edit) platform::set_modified(f, false);
  platform::repaint(f);
  r->reportEveryChange = report_every;
  status = 0;
}

std::string_view field_display_format(Handle field) {
  const FieldRecord* r = field_record(field);
  if (r == nullptr || r->displayFormat.empty()) return kDefaultDisplayFormat;
  return r->displayFormat;
}

void NumericFieldPut(int field, double value, int& status, std::string_view text, std::string_view format) {
  field_put(field_window(field), value, status, text, format);
}

void NumericFieldRangeCheck(int field, double value, int& status) {
  const FieldRecord* r = field_record(field_window(field));
  if (r == nullptr) {
    status = status::kInvalidField;
    return;
  }
  status = r->maximum >= r->minimum && (value < r->minimum || value > r->maximum) ? status::kValueOutOfRange : 0;
}

// Departure: the documented put refuses a number outside the field's range and leaves the
// field's text, value and format as they were, so that a field went on showing an earlier text
// (another project's among them) in place of a stored value it cannot hold, and its read-back
// gave that text's number. Here the value is put all the same, as put_double_any_value puts it,
// and the range's status is still reported: the field shows the value put and reads it back
// while not typed in. The range still refuses what the user types (the numeric fields' focus
// check).
void DialogPutNumberFormatted(int field, std::string_view text, double value, std::string_view format,
                              std::string_view routine) {
  if (report_no_dialog(routine)) return;
  int status = 0;
  NumericFieldRangeCheck(field, value, status);
  int put = 0;
  if (status == 0 || status == status::kValueOutOfRange)
    NumericFieldPut(field, value, put, text, services::trimmed(format));
  report_status(status != 0 ? status : put, routine);
}

void FieldNumberGet(int field, double& value, int& status) {
  const Handle f = field_window(field);
  const FieldRecord* r = field_record(f);
  if (f == Handle::none || r == nullptr) {
    status = status::kInvalidField;
    return;
  }
  const std::string text = platform::text(f).substr(0, kReadLimit);
  if (blank(text)) {
    status = status::kValueUndefined;
    return;
  }
  status = 0;
  value = field_number(f, *r);
}

double field_number(Handle f, const FieldRecord& r) {
  const std::string text = platform::text(f);
  if (platform::is_numeric_class(platform::control_class(f))) {
    // An unedited numeric field gives the number it holds, not the rounding it shows.
    if (!platform::modified(f)) return r.value;
    // Departure: a text that writes the same number as the program's last put left there gives
    // the number put, not the parse of its rounding: 0.6100 typed back over a stored
    // 0.6099999999999999 shown so keeps its bits, and so do 0.350 over 0.35 and 2.050000E+08
    // over 2.05000E+08, whose digit sums are an ulp off. This widens the departure that reads
    // a put with more digits than shown (16.3456 shown 16.346) as the number put: 16.3460 reads
    // it too. The dialog's read-back takes its numbers here, so the same rule makes a dialog
    // ended with the shown number retyped in another spelling an untouched end.
    if (typed_as_put(f, r)) return r.putValue;
  }
  double value = 0.0;
  services::CStringToDoubleQuiet(value, std::string_view(text).substr(0, kReadLimit));
  return value;
}

bool typed_as_put(Handle f, const FieldRecord& r) {
  return r.hasPut && services::same_number_as_put(number_kind(platform::control_class(f)), platform::text(f), r.putText);
}

services::NumberKind number_kind(ControlClass c) {
  if (c == ControlClass::integer_edit || c == ControlClass::integer_spin) return services::NumberKind::integer;
  if (c == ControlClass::real_edit || c == ControlClass::real_spin) return services::NumberKind::real;
  return services::NumberKind::double_value;
}

void FieldFormatGet(int field, services::TextRef format) {
  const Handle f = field_window(field);
  const std::string_view shown =
      is_real_or_double(platform::control_class(f)) ? field_display_format(f) : kDefaultDisplayFormat;
  format.assign(shown.substr(0, kFormatLimit));
}

void FieldRangeSet(int field, double minimum, double maximum, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  if (FieldRecord* r = field_record(f)) {
    r->minimum = minimum;
    r->maximum = maximum;
  }
}

void FieldTextGet(int field, services::TextRef text, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    text.fill_blank();
    status = status::kInvalidField;
    return;
  }
  const std::string t = platform::text(f);
  text.assign(std::string_view(t).substr(0, text.size()));
  status = 0;
}

void FieldTextLength(int field, int& length, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  length = static_cast<int>(platform::text(f).size());
  status = 0;
}

void FieldSelectionGet(int field, int& start, int& end, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none || !platform::is_edit_class(platform::control_class(f))) {
    status = status::kInvalidField;
    return;
  }
  int from = 0;
  int to = 0;
  platform::text_selection(f, from, to);
  start = from + 1;
  end = to + 1;
  status = 0;
}

void FieldSelectionSet(int field, int start, int end, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none || !platform::is_edit_class(platform::control_class(f))) {
    status = status::kInvalidField;
    return;
  }
  // Counted from 0 and never below it (a negative end would mean "to the end" to the window).
  const int from = std::max(0, std::min(start, end) - 1);
  const int to = std::max(0, std::max(start, end) - 1);
  platform::select_text(f, from, to);
  status = 0;
}

void FieldTabStopsSet(int field, std::span<const int> stops, int count, int& status) {
  const Handle f = field_window(field);
  const ControlClass c = platform::control_class(f);
  const bool multi_line =
      c == ControlClass::edit && (platform::window_style(f) & platform::style::edit_multi_line) != 0;
  FieldRecord* r = field_record(f);
  if (r == nullptr || (!multi_line && c != ControlClass::list_box)) {
    status = status::kInvalidField;
    return;
  }
  const std::size_t n = std::min(stops.size(), static_cast<std::size_t>(std::max(0, count)));
  r->tabStops.assign(stops.begin(), stops.begin() + static_cast<std::ptrdiff_t>(n));
  r->tabStopCount = static_cast<int>(n);
  // Template units across are a quarter of the dialog's horizontal base unit.
  const DialogRecord* d = dialog_record(platform::dialog_of(f));
  const int base = d != nullptr ? d->baseX : 6;
  const auto pixels = [base](int units) { return units * base / 4; };
  constexpr int kDefaultStopUnits = 32;
  std::vector<int> at;
  int every = 0;
  if (n == 0) {
    every = pixels(kDefaultStopUnits);
  } else if (n == 1) {
    every = pixels(r->tabStops.front());
  } else {
    for (const int units : r->tabStops) at.push_back(pixels(units));
    std::sort(at.begin(), at.end());
  }
  platform::set_tab_stops(f, at, every);
  status = 0;
}

// ---- public routines ----

void WDialogPutString(int field, std::string_view text) {
  if (report_no_dialog("WDialogPutString")) return;
  int status = 0;
  NumericFieldPut(field, 0.0, status, services::trimmed(text), {});
  report_status(status, "WDialogPutString");
}

void WDialogGetString(int field, services::TextRef text) {
  if (report_no_dialog("WDialogGetString")) return;
  int status = 0;
  FieldTextGet(field, text, status);
  report_status(status, "WDialogGetString");
}

void WDialogGetStringLength(int field, int& length) {
  if (report_no_dialog("WDialogGetStringLength")) return;
  int status = 0;
  FieldTextLength(field, length, status);
  report_status(status, "WDialogGetStringLength");
}

void WDialogPutInteger(int field, int value) {
  const std::string text =
      formatted(kIntegerWidth, [&](services::TextRef t) { services::yyint2st(value, t); });
  DialogPutNumberFormatted(field, text, static_cast<double>(value), {}, "WDialogPutInteger");
}

void put_integer_any_value(int field, int value) {
  if (report_no_dialog("WDialogPutInteger")) return;
  const std::string text =
      formatted(kIntegerWidth, [&](services::TextRef t) { services::yyint2st(value, t); });
  int status = 0;
  NumericFieldPut(field, static_cast<double>(value), status, text, {});
  report_status(status, "WDialogPutInteger");
}

void WDialogPutReal(int field, float value, std::string_view format) {
  const std::string f = put_format(field, format);
  const std::string text = formatted(kNumberWidth, [&](services::TextRef t) { services::yyrea2st(value, t, f); });
  DialogPutNumberFormatted(field, text, static_cast<double>(value), f, "WDialogPutReal");
}

void WDialogPutDouble(int field, double value, std::string_view format) {
  const std::string f = put_format(field, format);
  const std::string text = formatted(kNumberWidth, [&](services::TextRef t) { services::yydbl2st(value, t, f); });
  DialogPutNumberFormatted(field, text, value, f, "WDialogPutDouble");
}

void put_double_any_value(int field, double value, std::string_view format) {
  if (report_no_dialog("WDialogPutDouble")) return;
  const std::string f = put_format(field, format);
  const std::string text = formatted(kNumberWidth, [&](services::TextRef t) { services::yydbl2st(value, t, f); });
  int status = 0;
  NumericFieldPut(field, value, status, text, services::trimmed(f));
  report_status(status, "WDialogPutDouble");
}

namespace {

// The shared steps of the three readers; true when the value may be used.
bool number_get(int field, double& value, std::string_view routine, bool& blank_field) {
  blank_field = false;
  if (report_no_dialog(routine)) return false;
  int status = 0;
  FieldNumberGet(field, value, status);
  if (status == status::kValueUndefined) blank_field = true;
  report_status(status, routine);
  return status == 0;
}

}  // namespace

// A number read back into the variable that holds the value the field was filled from keeps that
// value's bits when it reads back equal to it: a field showing 0 for a stored -0 gives back the
// stored -0, so that a dialog ended without an edit stores what it held.
void WDialogGetDouble(int field, double& value) {
  double v = 0.0;
  bool empty = false;
  if (number_get(field, v, "WDialogGetDouble", empty)) {
    if (v != value) value = v;
  } else if (empty) {
    value = windows::empty_field_values().dbl;
  }
}

void WDialogGetReal(int field, float& value) {
  double v = 0.0;
  bool empty = false;
  if (number_get(field, v, "WDialogGetReal", empty)) value = services::saturated_float(v);
  else if (empty) value = windows::empty_field_values().real;
}

void WDialogGetInteger(int field, int& value) {
  double v = 0.0;
  bool empty = false;
  if (number_get(field, v, "WDialogGetInteger", empty)) value = services::saturated_int(v);
  else if (empty) value = windows::empty_field_values().integer;
}

namespace {

template <class T>
void range_set(int field, std::optional<T> minimum, std::optional<T> maximum, double open,
               std::string_view routine) {
  double lo = 1000.0;
  double hi = -1000.0;
  if (minimum || maximum) {
    lo = minimum ? static_cast<double>(*minimum) : -open;
    hi = maximum ? static_cast<double>(*maximum) : open;
  }
  if (report_no_dialog(routine)) return;
  int status = 0;
  FieldRangeSet(field, lo, hi, status);
  report_status(status, routine);
}

}  // namespace

void WDialogRangeInteger(int field, std::optional<int> minimum, std::optional<int> maximum) {
  range_set(field, minimum, maximum, 2147483647.0, "WDialogRangeInteger");
}

void WDialogRangeReal(int field, std::optional<float> minimum, std::optional<float> maximum) {
  range_set(field, minimum, maximum, 3.4028234663852886e38, "WDialogRangeReal");
}

void WDialogRangeDouble(int field, std::optional<double> minimum, std::optional<double> maximum) {
  range_set(field, minimum, maximum, 1.7976931348623157e308, "WDialogRangeDouble");
}

void DialogPutUnitsLabel(int field, int unitsCode) {
  std::array<char, 40> area{};
  const services::TextRef text(area.data(), area.size());
  WDialogGetString(field, text);
  std::string_view label = text.view();
  if (const std::size_t open = label.find('('); open != std::string_view::npos) label = label.substr(0, open);
  label = services::trimmed(label);
  std::string_view word = "cm";
  switch (unitsCode) {
    case 0: word = "points"; break;
    case 1: word = "inches"; break;
    case 3: word = "mm"; break;
    default: break;
  }
  std::string out(label);
  out += " (";
  out += word;
  out += ')';
  WDialogPutString(field, out);
}

}  // namespace dialogs
