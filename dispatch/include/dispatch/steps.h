#pragma once
// The small steps the button and field-change rows are made of: selecting, hiding and showing
// dialogs and reading a list's choice.

namespace dispatch::steps {

void select(int dialog);
// Selects the dialog and hides it (it stays loaded). A dialog that is not loaded is left
// alone: the toolkit would refuse the selection and hide or show the current dialog instead.
void hide(int dialog);
// Selects the dialog and shows it semi-modeless where its resource places it.
void show(int dialog);
// The selected item of a list or combo of the selected dialog (0 when none).
[[nodiscard]] int menu_item(int field);

}  // namespace dispatch::steps
