#pragma once
// The rules a numeric edit or spin field follows on its text and record values, shared by the
// dialogs' numeric fields and the grid's in-cell editor of number columns.

#include <string>
#include <string_view>

namespace services {

enum class NumberKind { integer, real, double_value };

// A typed character of a numeric field: true when it goes in (ch may be replaced: "e" by "E",
// "d" by "D" in a double field); false when the field refuses it. The control characters of
// the editing keys (select all, copy, backspace, Tab, Enter, paste, cut, undo, Escape) go in.
[[nodiscard]] bool numeric_character_accepted(NumberKind kind, char& ch);

// What one step of a spin field's arrows works on: its record's value, range (none when the
// maximum is below the minimum) and steps.
struct SpinValues {
  double value = 0.0;
  double minimum = 1000.0;
  double maximum = -1000.0;
  double smallStep = 1.0;
  double largeStep = 5.0;
  int stepBase = 0;
};

// Whether a text typed in a field or cell of the kind is the same number as the text the
// program's last put left there, so that it reads back the number put: integers by the integer
// grammar, other numbers by the decimal number the texts write (same_decimal_number).
[[nodiscard]] bool same_number_as_put(NumberKind kind, std::string_view typed, std::string_view put);

// One step of a spin field's arrows: delta +1/-1 the small step, +5/-5 the large one. A typed
// text (modified) is read first (blank: 0). The value is stepped, held to the range and, in an
// integer field, snapped to a multiple of the step from stepBase unless the range held it;
// text becomes the value as the field shows it (integers plainly, other numbers in format).
// False for any other delta: the value is then only read and text is left alone.
[[nodiscard]] bool spin_value_step(SpinValues& v, std::string& text, bool modified, NumberKind kind,
                                   std::string_view format, int delta);

}  // namespace services
