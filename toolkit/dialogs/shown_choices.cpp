// The line each choice control's fill showed, by dialog and field.

#include "dialogs/shown_choices.h"

#include <algorithm>
#include <map>
#include <utility>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/lists.h"
#include "platform/dialog_widgets.h"

namespace dialogs {
namespace {

// A radio group is remembered by its first button.
std::map<std::pair<int, int>, int>& shown_lines() {
  // As a function-local static, the map is built on the first call, so callers need not care about
  // start-up order.
  static std::map<std::pair<int, int>, int> lines;
  return lines;
}

// Field numbers are paired with the current dialog's id, so a choice must be recorded and compared
// with the same dialog current. With no current dialog the id part is 0.
std::pair<int, int> key(int field) {
  const DialogRecord* dialog = current_dialog_record();
  return {dialog == nullptr ? 0 : dialog->dialogId, field};
}

// What a menu or tick box shows: the menu's line, or the tick (a field of neither kind reads 0).
int line_of(int field) {
  int line = 0;
  if (platform::control_class(field_window(field)) == platform::ControlClass::button) {
    WDialogGetCheckBox(field, line);
  } else {
    WDialogGetMenu(field, line);
  }
  return line;
}

// Gives the line when it differs from the recorded one or nothing was recorded. With 2 recorded, 3
// returns 3 and 2 returns nullopt. The record stays untouched, so a move is reported until the
// next ChoiceShown.
std::optional<int> moved(int field, int line) {
  const auto at = shown_lines().find(key(field));
  if (at != shown_lines().end() && at->second == line) return std::nullopt;
  return line;
}

}  // namespace

// Positions count from 1; 0 means that no button is ticked or the span is empty.
int RadioGroupPosition(std::span<const int> buttons) {
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    int ticked = 0;
    WDialogGetCheckBox(buttons[k], ticked);
    if (ticked == 1) return static_cast<int>(k + 1);
  }
  return 0;
}

void PutChoiceMenu(int field, std::span<const std::string_view> items, int line) {
  const int count = static_cast<int>(items.size());
  WDialogPutMenu(field, items, count, count == 0 ? 0 : std::clamp(line, 1, count));
  // Records what the control reads back, not the line requested.
  ChoiceShown(field);
}

void PutChoiceRadios(std::span<const int> buttons, int position) {
  if (position >= 1 && position <= static_cast<int>(buttons.size())) {
    WDialogPutRadioButton(buttons[static_cast<std::size_t>(position - 1)]);
  } else {
    // A position outside the group, such as 0, leaves no button ticked.
    for (const int button : buttons) WDialogPutCheckBox(button, 0);
  }
  ChoiceShown(buttons);
}

void PutChoiceTick(int box, int ticked) {
  WDialogPutCheckBox(box, ticked == 1 ? 1 : 0);
  ChoiceShown(box);
}

void ChoiceShown(int field) { shown_lines()[key(field)] = line_of(field); }

void ChoiceShown(std::span<const int> buttons) {
  // An empty group has no first button to serve as its key.
  if (!buttons.empty()) shown_lines()[key(buttons.front())] = RadioGroupPosition(buttons);
}

std::optional<int> MovedChoice(int field) { return moved(field, line_of(field)); }

std::optional<int> MovedRadios(std::span<const int> buttons) {
  if (buttons.empty()) return std::nullopt;
  return moved(buttons.front(), RadioGroupPosition(buttons));
}

}  // namespace dialogs
