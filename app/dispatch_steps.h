#pragma once
// The small steps the button and field-change rows are made of: selecting and hiding dialogs,
// calling the routines of the other parts through the entry table, and the refresh of the
// input tree and the ground profile after an input change.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace app::steps {

void select(int dialog);
// Selects the dialog and hides it (it stays loaded). A dialog that is not loaded is left
// alone: the toolkit would refuse the selection and hide or show the current dialog instead.
void hide(int dialog);
// Selects the dialog and shows it semi-modeless where its resource places it.
void show(int dialog);
// The selected item of a list or combo of the selected dialog (0 when none).
[[nodiscard]] int menu_item(int field);
// A named routine of another part (nothing until that part fills its row).
std::int32_t call(std::string_view routine, std::initializer_list<std::int32_t> arguments = {});
void rebuild_tree();
// The ground profile redrawn, no layer highlighted.
void redraw_profile();
// The same after the input panel's older run, which leaves the profile empty.
void redraw_profile_run_variant();
// The project compared with its file, the result of which goes to the results toolbar.
void compare_with_file();
[[nodiscard]] std::int32_t unit_system();

}  // namespace app::steps
