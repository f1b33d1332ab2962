// The grid editor's save question and the seams through which the grid layer saves and takes
// its frame messages (see grid_editor.h).

#include "windows/grid_editor.h"

#include <string>

#include "state.h"
#include "windows/message_boxes.h"

namespace windows {

// Clears the flag so that the print settings count as not yet filled after registration.
void GridClassRegister() { grid_print_settings_filled() = false; }

bool& grid_print_settings_filled() { return detail::layer_state().grid_print_filled; }

// This and the accessors after it return references into the links_above state, so the grid layer
// installs its routines by assignment, and users must test for null first.
GridSaveQuestion& grid_save_question() { return detail::layer_state().links_above.grid_save_question; }
GridEditorProcedure& grid_editor_procedure() { return detail::layer_state().links_above.grid_editor_procedure; }
GridEditorDestroyed& grid_editor_destroyed() { return detail::layer_state().links_above.grid_editor_destroyed; }
GridEditorMenuReplace& grid_editor_menu_replace() {
  return detail::layer_state().links_above.grid_editor_menu_replace;
}
GridEditorSizeLimits& grid_editor_size_limits() { return detail::layer_state().links_above.grid_editor_size_limits; }

// The answer is 1 when there is nothing to ask or the user says No, and 0 on Cancel. Only an
// unsavedChanges of exactly 1 raises the question, and the record's no_save_prompt flag silences
// it.
void GridEditorSaveChangesPrompt(int window, int unsavedChanges, int& answer, GridEditorRecord& record) {
  answer = 1;
  if (unsavedChanges != 1 || (record.flags & grid_editor_flag::no_save_prompt) != 0) return;
  const std::string text = record.fileName.empty() ? std::string("Do you want to save changes?")
                                                   : "Do you want to save changes to " + record.fileName + "?";
  WMessageBox(box_buttons::yes_no_cancel, box_icon::exclamation, 1, text, record.windowTitle.substr(0, 100));
  // The message box leaves its button in ModalAnswer, so it is read straight after the box, before
  // the save routine runs.
  switch (ModalAnswer()) {
    case 6:  // Yes
      // The save routine's own result becomes the answer. With none installed, Yes gives 0, the
      // same as Cancel, so unsaved work is not treated as saved.
      answer = grid_save_question() != nullptr ? grid_save_question()(window) : 0;
      return;
    case 7:  // No
      return;
    default:
      answer = 0;
  }
}

}  // namespace windows
