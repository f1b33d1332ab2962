/*
 * Writes the project's input listing to a file and opens it in an editor child window, passing the
 * writer's outcome back to the caller.
 */
#include "input/input_listing_viewer.h"

#include "editor/window.h"
#include "windows/child_windows.h"

namespace input {

model::ListingOutcome OPENINPUTTEXTFILE(const model::ProjectModel& project, const std::string& folder) {
  model::ListingOutcome outcome = model::write_input_listing(project, folder);
  // A failed write returns before any window is opened, so the writer's own reason reaches the
  // caller.
  if (!outcome.ok) return outcome;
  int window = 0;
  windows::WindowOpenChildArgs args;
  args.width = kListingWidth;
  args.height = kListingHeight;
  args.title = kListingTitle;
  windows::WindowOpenChild(window, args);
  if (window < 1) {
    outcome.ok = false;
    outcome.reason = "The window for the input listing could not be opened.";
    return outcome;
  }
  editor::WEditFileArgs edit;
  edit.fileName = outcome.path;
  edit.mode = 2;
  edit.menuId = 0;
  edit.flags = 0xC00065;
  edit.fontNumber = 4;
  edit.fontSize = 8;
  editor::WEditFile(edit);
  return outcome;
}

}  // namespace input
