// Grid fields as the dialog layer sees them: through the hooks the grid control fills.

#include "dialogs/grid_field.h"

#include "dialogs/fields.h"
#include "dialogs/grid_line.h"
#include "platform/dialog_widgets.h"

namespace dialogs {

GridFieldHooks& grid_field_hooks() {
  static GridFieldHooks hooks;
  return hooks;
}

std::size_t GridLineConsumed(platform::Handle grid, std::string_view rest) {
  const std::uint32_t style = grid != platform::Handle::none ? platform::window_style(grid) : 0u;
  return grid_line_read(rest, style).consumed;
}

void GridDefineFromExtension(platform::Handle grid, std::string_view text) {
  const GridFieldHooks& h = grid_field_hooks();
  if (h.define == nullptr || h.define(grid, text)) return;
  // The field goes with its record: the dialog releases only the records of fields it has.
  delete field_record(grid);
  platform::set_user_data(grid, nullptr);
  platform::destroy_control(grid);
}

void GridClearCells(platform::Handle grid, int resetMenus) {
  if (grid_field_hooks().clear != nullptr) grid_field_hooks().clear(grid, resetMenus);
}

void GridStyleChanged(platform::Handle grid) {
  if (grid_field_hooks().style_changed != nullptr) grid_field_hooks().style_changed(grid);
}

int GridEditorRefused(platform::Handle grid) {
  return grid_field_hooks().editor_validate != nullptr ? grid_field_hooks().editor_validate(grid) : 0;
}

void GridReadBack(platform::Handle grid, std::string& out) {
  if (grid_field_hooks().read_back != nullptr) grid_field_hooks().read_back(grid, out);
}

}  // namespace dialogs
