#pragma once
// Test facility for the modal boxes and common dialogs: a test queues responders before the
// call that opens one; when it opens, the next responder of its kind sees what it shows and
// says how to answer it, and the answer is given through the dialog's own buttons and fields
// (a real click on the real button). Each responder answers one opening.
//
// A message box or dialog that opens in a test program (ensure_test_application) with no
// responder left is a fault of the test: it is reported through the watchdog (its handler,
// or the message on standard error and abort when none is set, counted in
// watchdog_fire_count) and closed as cancelled, so a test never hangs in it. Outside test
// programs all of this is inert.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/common_dialogs.h"
#include "platform/message_boxes.h"
#include "platform/window_system.h"

namespace platform::testing {

// ---- message boxes ------------------------------------------------------------------------

struct MessageBoxSeen {
  std::string text;          // as shown: Latin-1, lines broken by LF
  std::string title;
  std::vector<int> buttons;  // answers of the buttons shown (box_answer), in order
  int icon = 0;              // 0 none, 1 stop, 2 question mark, 3 exclamation mark, 4 information
  int default_button = 0;    // answer of the default button
  int focus_button = 0;      // answer of the button with the keyboard focus (0: none)
  bool application_modal = false;
  Handle owner = Handle::none;  // the frame, or the dialog window, the box belongs to
};

// A responder's answer: a button's answer (it is clicked), or one of these keys.
inline constexpr int kPressEnter = -1;
inline constexpr int kPressEscape = -2;

// The responder runs while the box is open (it may pump, resize windows, ...) and returns
// the answer. An answer the box has no button for fails like a missing responder.
// Why: a test answers the modal dialog in place of a user.
using MessageBoxResponder = std::function<int(const MessageBoxSeen&)>;
void respond_to_message_box(MessageBoxResponder responder);
void answer_message_box(int answer);
// Every box shown so far, the first first.
const std::vector<MessageBoxSeen>& message_boxes_seen();

// ---- file dialogs -------------------------------------------------------------------------

struct FileDialogSeen {
  std::string title;
  std::vector<FileFilter> filters;  // as the dialog offers them
  int filter_index = 0;             // 1-based filter chosen when the responder runs
  std::string folder;               // absolute folder shown
  std::string name;                 // text of the name field
  FileDialogOptions options;        // what the caller asked for
  Handle owner = Handle::none;
  Handle transient_for = Handle::none;  // the window the window system keeps it above
  Point position;                   // top-left corner of the dialog on the screen
  // Entries of the folder the dialog lists under the chosen filter (folders included),
  // sorted by name, once the folder has been read.
  std::vector<std::string> listed;
};

struct FileDialogAnswer {
  bool cancel = false;    // click Cancel; nothing else is done
  int filter_index = 0;   // choose this filter first (1-based); 0 keeps it
  // Typed into the name field before Open or Save is clicked: a name, a path, or several
  // names each in double quotes. Empty: the field is left as it is.
  std::string typed;
  bool escape = false;  // press Escape where the keyboard is; nothing else is done
};

// A dialog that stays open after an answer (a refused name, a confirmation answered No)
// takes the next responder.
// Why: a test answers the modal dialog in place of a user.
using FileDialogResponder = std::function<FileDialogAnswer(const FileDialogSeen&)>;
void respond_to_file_dialog(FileDialogResponder responder);
void answer_file_dialog(std::string typed);
void cancel_file_dialog();
const std::vector<FileDialogSeen>& file_dialogs_seen();

// ---- colour dialog ------------------------------------------------------------------------

struct ColourDialogSeen {
  std::string title;
  int colour = 0;                               // preselected
  std::array<int, kCustomColourCount> custom{};  // custom colours shown
  Handle owner = Handle::none;
  Point position;
};

struct ColourDialogAnswer {
  bool cancel = false;          // click Cancel (after adding to the custom colours, if asked)
  int colour = 0;               // set as the current colour before OK
  bool add_to_custom = false;   // press the button that adds the colour to the custom colours
};

// Why: a test answers the modal dialog in place of a user.
using ColourDialogResponder = std::function<ColourDialogAnswer(const ColourDialogSeen&)>;
void respond_to_colour_dialog(ColourDialogResponder responder);
void answer_colour_dialog(int colour);
void cancel_colour_dialog();
const std::vector<ColourDialogSeen>& colour_dialogs_seen();

// ---- folder browser -----------------------------------------------------------------------

struct FolderDialogSeen {
  std::string title;
  std::string folder;  // absolute folder shown
  std::string typed;   // text of the folder field
  Handle owner = Handle::none;
  Point position;
};

struct FolderDialogAnswer {
  bool cancel = false;  // click Cancel
  // Typed into the folder field before OK is clicked (a path, or a name inside the folder
  // shown). Empty: the field is left as it is.
  std::string typed;
};

// A browser that stays open after OK (a folder refused) takes the next responder; the
// message boxes it asks with take message-box responders.
// Why: a test answers the modal dialog in place of a user.
using FolderDialogResponder = std::function<FolderDialogAnswer(const FolderDialogSeen&)>;
void respond_to_folder_dialog(FolderDialogResponder responder);
void answer_folder_dialog(std::string typed);
void cancel_folder_dialog();
const std::vector<FolderDialogSeen>& folder_dialogs_seen();

// ---- font dialog --------------------------------------------------------------------------

struct FontDialogSeen {
  std::string title;
  FontChoice font;  // preselected
  Handle owner = Handle::none;
  Point position;
};

struct FontDialogAnswer {
  bool cancel = false;  // click Cancel
  FontChoice font;      // set as the current font before OK
};

// Why: a test answers the modal dialog in place of a user.
using FontDialogResponder = std::function<FontDialogAnswer(const FontDialogSeen&)>;
void respond_to_font_dialog(FontDialogResponder responder);
void cancel_font_dialog();
const std::vector<FontDialogSeen>& font_dialogs_seen();

// ---- all of them --------------------------------------------------------------------------

// Responders queued and not used yet (all kinds).
int dialog_responders_left();
// Drops the responders left and forgets what was seen.
void reset_dialog_responders();

}  // namespace platform::testing
