#pragma once
// The common dialogs: choosing files and choosing a colour. The window system's own dialogs
// (never desktop-native ones), modal to the whole application, so that they look the same
// everywhere and tests can answer them.
//
// File names cross this interface as the file system's bytes (what open() takes), not as
// Latin-1 texts; titles and filter descriptions are Latin-1 texts.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_boxes.h"
#include "platform/window_system.h"

namespace platform {

// What every common dialog takes: its owner, its caption and where it opens.
struct DialogFrame {
  Handle owner = Handle::none;  // any handle of the owning window; none: no owner
  std::string title;            // Latin-1
  bool placed = false;          // false: centred on the owner (or the screen)
  Point position;               // screen position of the dialog's top-left corner
};

enum class DialogOutcome { chosen, cancelled, failed };

// ---- files --------------------------------------------------------------------------------

struct FileFilter {
  std::string description;  // Latin-1, shown as it is
  // Patterns separated by ';' or blanks ("*.fdr", "*.txt;*.csv"); "*.*" and "*" match every
  // file. Letters match either case.
  std::string patterns;
};

struct FileDialogOptions {
  DialogFrame frame;
  std::vector<FileFilter> filters;  // empty: one filter for all files
  int filter_index = 1;             // 1-based; outside the list: the first
  std::string folder;               // the folder to open in; empty or missing: the current one
  std::string name;                 // preselected in the name field
  bool save = false;                // a save dialog (else an open dialog)
  bool multiple = false;            // open: several files may be chosen
  bool overwrite_prompt = false;    // save: ask before replacing an existing file
  bool create_prompt = false;       // open: offer to create a file that does not exist
  bool path_must_exist = true;      // the folder of a typed name must exist
  bool file_must_exist = false;     // open: only existing files
  // A name typed without an extension gets the extension of the chosen filter's first
  // pattern (none for a pattern without one, or with wildcards in it).
  bool default_extension = false;
};

struct FileDialogResult {
  DialogOutcome outcome = DialogOutcome::failed;
  std::string folder;              // chosen: the folder of the (first) file chosen
  std::vector<std::string> paths;  // chosen: absolute paths, in the order given
  int filter_index = 1;            // chosen: the filter in use at the end, 1-based
};

// Runs the dialog in a nested loop. failed: no dialog could be shown (the application has
// not started).
FileDialogResult select_file(const FileDialogOptions& options);

// ---- colours ------------------------------------------------------------------------------

inline constexpr int kCustomColourCount = 16;

struct ColourDialogOptions {
  DialogFrame frame;
  int colour = 0;  // preselected
  std::array<int, kCustomColourCount> custom{};
};

struct ColourDialogResult {
  DialogOutcome outcome = DialogOutcome::failed;
  int colour = 0;  // chosen: the colour
  std::array<int, kCustomColourCount> custom{};  // chosen: the custom colours as left
};

ColourDialogResult select_colour(const ColourDialogOptions& options);

// ---- folders ------------------------------------------------------------------------------

// Shows a message box over the dialog that asks and returns its answer (message_box's).
using AskOverDialog = std::function<int(const MessageBoxOptions&)>;

struct FolderDialogOptions {
  DialogFrame frame;
  std::string folder;  // shown and selected first; empty or missing: the current one
  // Called when OK is pressed, with the absolute folder in the name field (or the one shown
  // when the field is empty); true takes it and closes the dialog, false keeps it open. None:
  // only existing folders are taken.
  // Why: which folder is acceptable is the caller's rule, asked while the dialog stays open.
  std::function<bool(const std::string& folder, const AskOverDialog& ask)> check;
};

struct FolderDialogResult {
  DialogOutcome outcome = DialogOutcome::failed;
  std::string folder;  // chosen: absolute, without a trailing "/" (except the root)
};

// Folders only, with a field to type one into.
FolderDialogResult select_folder(const FolderDialogOptions& options);

// ---- fonts --------------------------------------------------------------------------------

struct FontChoice {
  std::string face;  // Latin-1
  int points = 10;   // size in whole points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int tenths = 0;  // when above 0, the size in tenths of a point (it wins over points)
  int colour = -1;  // red + 256 green + 65536 blue; -1 the window text colour
};

struct FontDialogOptions {
  DialogFrame frame;
  FontChoice font;  // preselected
  bool with_colour = false;      // a colour list beside the effects
  bool underline_fixed = false;  // the Underline box disabled (it keeps the preselected state)
};

struct FontDialogResult {
  DialogOutcome outcome = DialogOutcome::failed;
  FontChoice font;  // chosen
};

FontDialogResult select_font(const FontDialogOptions& options);

}  // namespace platform
