// The editor's command line: the row built for the flags, its keys (history, Enter, page
// keys, focus moves), Tab in the text, and the operations programs call.

#include "editor/command_line.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "editor/commands.h"
#include "editor/options.h"
#include "internal.h"
#include "platform/dialog_widgets.h"
#include "platform/rich_text.h"
#include "services/statuses.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/resources.h"
#include "windows/window_table.h"

namespace editor {
namespace {

namespace status = services::status;
using platform::Handle;

// Attaches a command line to an editor window, handles its keys and focus, and lets a program
// read, fill and clear it. editor_command_line_build creates the control and keeps its handle in
// the record's commandEdit, which the other functions test to learn whether the window has one.
// EditorCommandLineProcedure finds the record by the control an event came from, while the
// operations for programs work on the current editor and mostly answer with a status. The history
// entries live in the platform control, where Enter puts the newest at index 0.
constexpr int kVkPageUp = 33, kVkPageDown = 34, kVkUp = 38, kVkDown = 40, kVkCapsLock = 20, kVkNumLock = 144;

EditorWindowRecord* record_of_edit(Handle edit) {
  for (auto& [n, record] : detail::records()) {
    // Records without a command line hold none in commandEdit, so without the second test an event
    // with no control would match one of them.
    if (record->commandEdit == edit && edit != Handle::none) return editor_record(n);
  }
  return nullptr;
}

bool history(const EditorWindowRecord& r) { return (r.flags & EditCommandHistory) != 0; }

// The frame is the toolkit's active window again: no dialog is the active one.
void active_again() {
  if (auto clear = windows::window_layer_hooks().active_dialog_clear) clear();
}

// Empty typed text is a prefix of every entry, so history_step then stops at entry 0.
bool starts_with_ignoring_case(std::string_view entry, std::string_view typed) {
  if (entry.size() < typed.size()) return false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(entry[i])) != std::tolower(static_cast<unsigned char>(typed[i])))
      return false;
  }
  return true;
}

// Up or Down over the history: with none current the first entry that begins with the typed
// text (else the first); otherwise the one before or after, never past either end.
void history_step(const EditorWindowRecord& r, int step) {
  const Handle e = r.commandEdit;
  const int count = platform::command_history_count(e);
  if (count == 0) return;
  const int current = platform::command_history_current(e);
  if (current < 0) {
    const std::string typed = platform::command_line_text(e);
    int found = 0;
    for (int k = 0; k < count; ++k) {
      if (starts_with_ignoring_case(platform::command_history_item(e, k), typed)) {
        found = k;
        break;
      }
    }
    platform::command_history_set_current(e, found);
    return;
  }
  // Up gives -1 and Down 1: with five entries Down at entry 4 stays at 4, and Up at entry 0 stays
  // at 0.
  platform::command_history_set_current(e, std::clamp(current + step, 0, count - 1));
}

// Enter: the event first, then the text joins the history when it holds more than blanks and
// differs from the newest entry.
void enter(EditorWindowRecord& r) {
  editor_post(r, windows::kind::editor_command, -1);
  if (!history(r) || editor_record(r.windowNumber) != &r) return;
  const Handle e = r.commandEdit;
  const std::string text = platform::command_line_text(e);
  if (text.find_first_not_of(' ') == std::string::npos) return;
  if (platform::command_history_count(e) > 0 && platform::command_history_item(e, 0) == text) {
    // Entry 0 becomes the current one, so the next Down goes on to entry 1 when there is one.
    platform::command_history_set_current(e, 0);
    return;
  }
  // Drops entries from the far end until one more fits under kCommandHistoryLimit.
  while (platform::command_history_count(e) >= kCommandHistoryLimit)
    platform::command_history_remove(e, platform::command_history_count(e) - 1);
  platform::command_history_insert(e, 0, text);
  platform::command_history_set_current(e, 0);
}

// The record is returned just when status is 0, so callers may test either one.
EditorWindowRecord* command_line_of_current(int& status) {
  EditorWindowRecord* r = current_editor();
  status = r == nullptr ? status::kNotTextEditor : r->commandEdit == Handle::none ? status::kNoEditorCommandLine : 0;
  return status == 0 ? r : nullptr;
}

// The Go button's icon, a numbered icon named by its number (editor::command::go).
constexpr std::string_view kGoIconName = "32137";

}  // namespace

// Returns 0 also when the flags ask for no command line; commandEdit tells whether one exists.
int editor_command_line_build(EditorWindowRecord& r) {
  if ((r.flags & EditCommandLine) == 0) return 0;
  if (r.mode == kEditorWaiting) return status::kEditorCommandLineInside;
  r.commandEdit = platform::create_command_line(r.richEdit, history(r), (r.flags & EditCommandTop) != 0);
  if ((r.flags & EditCommandFont) != 0) platform::command_line_use_text_font(r.commandEdit);
  // The Go button shows the toolkit's icon when the resources hold it, its smallest size.
  if (const auto sizes = windows::resource_set().icon_sizes.find(kGoIconName);
      sizes != windows::resource_set().icon_sizes.end() && !sizes->second.empty()) {
    const windows::ResourceImage& icon = sizes->second.front();
    platform::command_line_set_go_picture(r.commandEdit, icon.width, icon.height, icon.argb);
  }
  r.focusTarget = r.commandEdit;
  return 0;
}

void editor_command_line_remove(EditorWindowRecord& r) {
  if (r.commandEdit == Handle::none) return;
  platform::destroy_command_line(r.commandEdit);
  r.commandEdit = Handle::none;
}

// True means the key was used up here; false leaves it to the control, as for the lock keys and
// for Tab with Ctrl or Alt.
bool EditorCommandLineProcedure(const platform::CommandLineEvent& event) {
  EditorWindowRecord* found = record_of_edit(event.edit);
  if (found == nullptr) return false;
  EditorWindowRecord& r = *found;
  if (event.focus) {
    r.focusTarget = r.commandEdit;
    editor_split_follow(r);
    return false;
  }
  // With the history list open, Up, Down and Escape belong to the list and are passed on.
  const bool dropped = history(r) && platform::command_history_dropped(r.commandEdit);
  switch (event.vk) {
    case kVkPageUp:
    case kVkPageDown:
      platform::rich_text_scroll(r.richEdit, 0, event.vk == kVkPageUp ? -1 : 1);
      return true;
    case kVkUp:
    case kVkDown:
      if (dropped) return false;
      if (history(r)) history_step(r, event.vk == kVkUp ? -1 : 1);
      else platform::rich_text_scroll(r.richEdit, event.vk == kVkUp ? -1 : 1, 0);
      return true;
    case kVkCapsLock:
    case kVkNumLock:
      // Shown, then the field's own.
      EditorLockPanesUpdate(r, event.vk == kVkCapsLock, event.vk == kVkNumLock);
      return false;
    default: break;
  }
  switch (event.character) {
    case 1:
      platform::command_line_select_all(r.commandEdit);
      return true;
    case 9:
      if (event.modifiers.control || event.modifiers.alt) return false;
      active_again();
      platform::rich_text_focus(r.richEdit);
      return true;
    case 13:
      enter(r);
      // With the list open the text is still posted and stored, but the key goes on to the control
      // as well.
      return !dropped;
    case 27:
      if (dropped) return false;
      platform::command_line_set_text(r.commandEdit, "");
      return true;
    default: return false;
  }
}

bool EditorTextTabProcedure(EditorWindowRecord& r, platform::Modifiers modifiers) {
  if (r.commandEdit == Handle::none || modifiers.control || modifiers.alt) return false;
  active_again();
  // In an editable text plain Tab is left to the text and Shift+Tab leads to the command line; in
  // a view-only text Tab alone does.
  if ((r.flags & EditViewOnly) == 0 && !modifiers.shift) return false;
  platform::command_line_focus(r.commandEdit);
  return true;
}

int EditorCommandLineGet(std::string& text) {
  int status = 0;
  const EditorWindowRecord* r = command_line_of_current(status);
  // On failure the caller's text is emptied rather than left as it was.
  text = r != nullptr ? platform::command_line_text(r->commandEdit) : std::string();
  return status;
}

int EditorCommandLinePut(std::string_view text) {
  int status = 0;
  if (const EditorWindowRecord* r = command_line_of_current(status)) {
    // With no current entry, the next Up or Down searches the history for the text put here
    // instead of stepping from an old place.
    platform::command_history_set_current(r->commandEdit, -1);
    platform::command_line_set_text(r->commandEdit, text);
  }
  return status;
}

int EditorCommandLabelSet(std::string_view text) {
  int status = 0;
  if (const EditorWindowRecord* r = command_line_of_current(status)) platform::command_line_set_label(r->commandEdit, text);
  return status;
}

int EditorCommandLineFocus() {
  int status = 0;
  if (const EditorWindowRecord* r = command_line_of_current(status)) {
    // With a disabled frame the focus is not moved, yet the status is 0.
    if (platform::is_enabled(windows::window_slot(r->windowNumber).frame)) platform::command_line_focus(r->commandEdit);
  }
  return status;
}

int EditorCommandHistoryCheck() {
  const EditorWindowRecord* r = current_editor();
  if (r == nullptr) return status::kNotTextEditor;
  return r->commandEdit != Handle::none && history(*r) ? 0 : status::kNoCommandHistory;
}

int EditorCommandHistoryClear() {
  const int status = EditorCommandHistoryCheck();
  if (status != 0) return status;
  const Handle e = current_editor()->commandEdit;
  while (platform::command_history_count(e) > 0) platform::command_history_remove(e, 0);
  return 0;
}

std::string EditorCommandHistoryItem(int index) {
  if (EditorCommandHistoryCheck() != 0) return {};
  return platform::command_history_item(current_editor()->commandEdit, index);
}

void EditorCommandHistoryInsert(int index, std::string_view text) {
  if (EditorCommandHistoryCheck() != 0) return;
  // kCommandHistoryLimit is not applied here; the next Enter that stores a new text trims the
  // list.
  platform::command_history_insert(current_editor()->commandEdit, index, text);
}

}  // namespace editor
