// Stand-in of the grid editor for the window layer (see grid_editor.h).

#include "windows/grid_editor.h"

#include "state.h"

namespace windows {
GridSaveQuestion& grid_save_question() { return detail::layer_state().links_above.grid_save_question; }

void GridEditorSaveChangesPrompt(int pane, int modified, int& answer, GridEditorRecord& record) {
  answer = 1;
  if (modified != 1 || (record.flags & kGridEditorNoSavePrompt) != 0) return;
  const int reply = grid_save_question() != nullptr ? grid_save_question()(pane) : 2;
  if (reply == 0) {
    answer = 0;
    return;
  }
  // Yes saves; the stand-in has nothing to write and only takes the mark off.
  if (reply == 1) record.modified = 0;
}

}  // namespace windows
