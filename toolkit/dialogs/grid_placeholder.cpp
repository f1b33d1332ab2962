// The grid control's part in dialogs until the grid exists.

#include "grid_placeholder.h"

#include "dialogs/extension_parse.h"

namespace dialogs {

std::size_t GridDefineFromExtension(platform::Handle grid, std::string_view text) {
  (void)grid;
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    (void)extension_integer(text, pos);
  }
  return pos;
}

void GridClearCells(platform::Handle grid, int resetMenus) {
  (void)grid;
  (void)resetMenus;
}

}  // namespace dialogs
