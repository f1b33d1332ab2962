// Find and replace: the control's own search from the selection, never wrapping; the end
// reached is told in a box named after the operation.

#include "editor/find.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor/commands.h"
#include "internal.h"
#include "platform/editor_controls.h"
#include "platform/find_dialog.h"
#include "platform/rich_text.h"
#include "services/statuses.h"
#include "services/windows1252.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace editor {
namespace {

constexpr std::size_t kFindTextLength = 1023;
// Lines shown below a match found beyond the view.
constexpr int kFoundMargin = 6;

std::u16string wide(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) out.push_back(services::windows1252_char(static_cast<unsigned char>(ch)));
  return out;
}

// The control's own comparison: Replace takes what Find finds.
bool equal_text(std::u16string_view a, std::u16string_view b, bool match_case) {
  return platform::rich_text_same_text(a, b, match_case);
}

// The bookmark as one change message for each replacement would have moved it: each moves it
// by its growth when it lies at or after the replaced match's end.
void shift_bookmark(EditorWindowRecord& r, int bookmark, int marked, int length, const std::vector<int>& replaced,
                    std::size_t found, std::size_t inserted) {
  const int grows = static_cast<int>(inserted) - static_cast<int>(found);
  for (const int at : replaced) {
    if (bookmark >= 0 && marked >= 0 && at + static_cast<int>(found) <= bookmark) bookmark = std::max(0, bookmark + grows);
    length += grows;
    marked = length;
  }
  r.bookmark = bookmark;
  r.bufferMarkLength[static_cast<std::size_t>(r.currentBuffer - 1)] = marked;
}

// What the running search is for: its box caption.
enum class Mode { find, replace, replace_all };
Mode g_mode = Mode::find;

// The running Replace All: the user's selection before it, and whether it replaced anything.
struct ReplaceAllRun {
  int start = 0;
  int end = 0;
  bool replaced = false;
};
ReplaceAllRun g_run;

void not_found(EditorWindowRecord& r, int direction, bool down) {
  const char* caption = "Find Next";
  if (g_mode == Mode::replace_all) {
    caption = "Replace All";
    // departure: a Replace All that replaced nothing gives the user's selection back, as its
    // undo would have; the search's start at the text's start would otherwise lose the user's
    // place with nothing to undo.
    if (!g_run.replaced) platform::rich_text_select(r.richEdit, g_run.start, g_run.end);
    platform::rich_text_set_visible(r.richEdit, true);
    // A rich or wrapped text is replaced with its layout off, and the caret placed then is not
    // scrolled to: without this the view stays where the search's start put it, at the top,
    // while the status bar names the caret's line.
    platform::rich_text_show_caret(r.richEdit);
    editor_selection_follow(r);
  } else if (g_mode == Mode::replace) {
    caption = "Replace";
    // The last match replaced moved the caret, and no match found follows to show it.
    editor_selection_follow(r);
  } else if (direction == 0) {
    caption = "Find Previous";
  }
  windows::WMessageBoxFor(detail::box_owner(r), 0, windows::box_icon::information, 1,
                          down ? "End of text reached" : "Start of text reached", caption);
}

void dialog_report(int window, const platform::FindDialogReport& report) {
  EditorWindowRecord* r = editor_record(window);
  if (r == nullptr) return;
  if (report.action == platform::FindAction::closed) {
    r->findDialog = platform::Handle::none;
    return;
  }
  r->findText = report.state.find.substr(0, kFindTextLength);
  r->replaceText = report.state.replacement.substr(0, kFindTextLength);
  r->findFlags = (report.state.down ? kFindDown : 0) | (report.state.whole_word ? kFindWholeWord : 0) |
                 (report.state.match_case ? kFindMatchCase : 0);
  const bool program = (r->flags & EditProgramCommands) != 0;
  switch (report.action) {
    case platform::FindAction::find_next:
      (void)EditorFindNext(*r, 1);
      if (program) editor_post(*r, 2, command::find);
      break;
    case platform::FindAction::replace:
      g_mode = Mode::replace;
      (void)EditorReplaceNext(*r);
      g_mode = Mode::find;
      if (program) editor_post(*r, 2, command::replace);
      break;
    case platform::FindAction::replace_all:
      editor_replace_all(*r);
      if (program) editor_post(*r, 2, command::replace);
      break;
    default:
      break;
  }
  if (editor_record(window) == r) editor_menu_states(*r);
}

}  // namespace

void editor_find_dialog_open(EditorWindowRecord& r, bool replace) {
  if (r.findDialog != platform::Handle::none) platform::close_find_dialog(r.findDialog);
  r.findDialog = platform::Handle::none;
  platform::FindDialogState state;
  state.find = r.findText;
  state.replacement = r.replaceText;
  state.down = (r.findFlags & kFindDown) != 0;
  state.whole_word = (r.findFlags & kFindWholeWord) != 0;
  state.match_case = (r.findFlags & kFindMatchCase) != 0;
  const int window = r.windowNumber;
  r.findDialog = platform::open_find_dialog(windows::window_slot(window).frame, replace, state,
                                            [window](const platform::FindDialogReport& report) { dialog_report(window, report); });
}

int EditorFindNext(EditorWindowRecord& r, int direction) {
  bool down = (r.findFlags & kFindDown) != 0;
  if (direction == 0) down = !down;
  int start = 0, end = 0;
  platform::rich_text_selection(r.richEdit, start, end);
  const int from = down ? (start != end ? start + 1 : start) : (start != end ? end - 1 : end);
  const std::u16string& text = r.findText;
  const int found = platform::rich_text_find(r.richEdit, text, from, down, (r.findFlags & kFindWholeWord) != 0,
                                             (r.findFlags & kFindMatchCase) != 0);
  if (found < 0) {
    not_found(r, direction, down);
    return 0;
  }
  const int first = platform::rich_text_first_visible_line(r.richEdit);
  platform::rich_text_select(r.richEdit, found, found + static_cast<int>(text.size()));
  platform::rich_text_show_caret(r.richEdit);
  // A match the view had to move to is not left at its bottom edge.
  if (platform::rich_text_first_visible_line(r.richEdit) != first) {
    platform::rich_text_scroll(r.richEdit, kFoundMargin, 0);
    platform::rich_text_show_caret(r.richEdit);
  }
  // Replace All follows once, at its end.
  if (g_mode != Mode::replace_all) editor_selection_follow(r);
  return 1;
}

int EditorReplaceNext(EditorWindowRecord& r) {
  int start = 0, end = 0;
  platform::rich_text_selection(r.richEdit, start, end);
  const std::u16string& find = r.findText;
  // A selection of any length is compared; one of another length cannot be equal.
  if (end - start == static_cast<int>(find.size()) &&
      equal_text(platform::rich_text_get(r.richEdit, start, end), find, (r.findFlags & kFindMatchCase) != 0)) {
    platform::rich_text_replace(r.richEdit, start, end, r.replaceText);
    g_run.replaced = true;
  }
  return EditorFindNext(r, 1);
}

void editor_replace_all(EditorWindowRecord& r) {
  if (r.findText.empty()) return;
  g_run = {};
  platform::rich_text_selection(r.richEdit, g_run.start, g_run.end);
  // The search itself starts at the start of the text, whatever the selection.
  platform::rich_text_select(r.richEdit, 0, 0);
  platform::rich_text_set_visible(r.richEdit, false);
  g_mode = Mode::replace_all;
  if ((r.findFlags & kFindDown) != 0) {
    // Downward, the loop below is made in one pass and one edit: one find and one replacement
    // after another would lay the text out for each. It ends where the loop would, so the loop
    // only finds the end.
    const std::u16string& find = r.findText;
    const std::u16string& replacement = r.replaceText;
    const bool match_case = (r.findFlags & kFindMatchCase) != 0;
    const int bookmark = r.bookmark;
    const int marked = r.bufferMarkLength[static_cast<std::size_t>(r.currentBuffer - 1)];
    const int before = platform::rich_text_length(r.richEdit);
    // Its undo gives back the user's selection from before the search.
    const std::vector<int> replaced = platform::rich_text_replace_all(
        r.richEdit, find, replacement, 0, {g_run.start, g_run.end}, (r.findFlags & kFindWholeWord) != 0, match_case,
        [&](std::u16string_view text) { return equal_text(text, find, match_case); });
    g_run.replaced = !replaced.empty();
    if (g_run.replaced) shift_bookmark(r, bookmark, marked, before, replaced, find.size(), replacement.size());
  }
  while (EditorReplaceNext(r) != 0) {
  }
  g_mode = Mode::find;
  platform::rich_text_set_visible(r.richEdit, true);
}

void EditorFindOptionsSet(int options, int& status) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) {
    status = services::status::kNotTextEditor;
    return;
  }
  r->findFlags = ((options & 4) == 0 ? kFindDown : 0) | ((options & 2) == 0 ? kFindMatchCase : 0) |
                 ((options & 16) != 0 ? kFindWholeWord : 0);
  status = 0;
}

void EditorFindTextSet(int code, int& status, std::string_view text) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) {
    status = services::status::kNotTextEditor;
    return;
  }
  (code == 1 ? r->findText : r->replaceText) = wide(text.substr(0, kFindTextLength));
  status = 0;
}

std::string editor_find_text_narrow(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char16_t ch : text) {
    const int byte = services::windows1252_byte(ch);
    out.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return out;
}

}  // namespace editor
