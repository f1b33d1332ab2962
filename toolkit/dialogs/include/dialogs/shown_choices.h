#pragma once
// A choice control filled from a stored value (a menu, a radio group, a tick box) remembers the
// line it showed for it; at a change and at the read-back the control counts only when it shows
// another line. A file may hold a value no line stands for (a code of neither kind, a number
// beyond the list, a flag of 2): the control shows it as some line, and a look at the control or
// an edit elsewhere must leave the file's value for the user to mend, rather than turn it into
// the line it was shown as.
// Departure: where the described reading back stores each control's position at every end, a
// control that shows the line its fill showed stores nothing here; a line the user leaves chosen
// stores itself, as described.
// The grid's menu and tick cells follow the same rule (grid/choice_cells.h).

#include <optional>
#include <span>
#include <string_view>

namespace dialogs {

// The position shown by a radio group: the first button ticked counted from 1, 0 for none.
[[nodiscard]] int RadioGroupPosition(std::span<const int> buttons);

// Menu `field` of the current dialog filled with `items`, showing `line` (clamped to the list).
void PutChoiceMenu(int field, std::span<const std::string_view> items, int line);
// Radio group `buttons` of the current dialog showing `position`; a position no button stands
// for unticks them all (each is cleared, so that no earlier showing's tick stays).
void PutChoiceRadios(std::span<const int> buttons, int position);
// Tick box `box` of the current dialog showing `ticked` (0 or 1).
void PutChoiceTick(int box, int ticked);
// A control of the current dialog put by other means: the line it shows now is remembered.
void ChoiceShown(int field);
void ChoiceShown(std::span<const int> buttons);

// The line a menu or tick box of the current dialog shows, when it is another than the one its
// fill showed; none when it shows that line. The line returned is what the control stores.
[[nodiscard]] std::optional<int> MovedChoice(int field);
// The same for a radio group (the position, 0 when none is ticked: a group ticked by nobody
// stores nothing).
[[nodiscard]] std::optional<int> MovedRadios(std::span<const int> buttons);

// `stored` takes `value_of(line)` when the control shows another line than its fill showed;
// whether it did.
template <class T, class ValueOf>
bool StoreMovedChoice(int field, T& stored, ValueOf value_of) {
  const std::optional<int> line = MovedChoice(field);
  if (line) stored = static_cast<T>(value_of(*line));
  return line.has_value();
}
// The same where the line is the value stored.
template <class T>
bool StoreMovedChoice(int field, T& stored) {
  return StoreMovedChoice(field, stored, [](int line) { return line; });
}
template <class T, class ValueOf>
bool StoreMovedRadios(std::span<const int> buttons, T& stored, ValueOf value_of) {
  const std::optional<int> position = MovedRadios(buttons);
  if (position && *position != 0) stored = static_cast<T>(value_of(*position));
  return position && *position != 0;
}

}  // namespace dialogs
