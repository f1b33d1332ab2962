/*
 * Writes the listing beside the debug log, then loads that file into an editor in a new child
 * window. A failed write or window ends the sequence, and the returned outcome tells the caller.
 */
#include "input_listing_command.h"

#include <filesystem>

#include "editor/window.h"
#include "main_program.h"
#include "windows/child_windows.h"

namespace app {

model::ListingOutcome OPENINPUTTEXTFILE(const model::ProjectModel& project) {
  const std::string log = debug_log_name();
  const std::string folder = log.empty() ? std::string() : std::filesystem::path(log).parent_path().string();
  model::ListingOutcome outcome = model::write_input_listing(project, folder);
  if (!outcome.ok) return outcome;
  int window = 0;
  windows::WindowOpenChildArgs args;
  args.width = kListingWidth;
  args.height = kListingHeight;
  args.title = kListingTitle;
  windows::WindowOpenChild(window, args);
  // The handle starts at 0, so anything below 1 means no window; the listing has already been
  // written by then.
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

}  // namespace app
