// The public text routines of the current editor window.

#include "editor/text_routines.h"

#include <string>

#include "editor/commands.h"
#include "editor/options.h"
#include "editor/plain_text.h"
#include "editor/window.h"
#include "internal.h"
#include "platform/editor_controls.h"
#include "platform/rich_text.h"
#include "services/errors.h"
#include "services/statuses.h"
#include "windows/events.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace editor {
namespace {

namespace status = services::status;

// Lets a program read, replace, format and navigate the text of the editor that is the current
// window. Each routine looks that editor up again; most report an error when there is none, while
// the backup switch and the text read-out stay silent. Positions arrive counted from 1, become
// zero-based offsets through the helpers of positions.cpp, and then the control's own offsets
// through control_position. Insertions run inside program_change and end in inserted_by_program,
// so the changed mark and its event follow the edit.
EditorWindowRecord* editor_or_report(std::string_view routine) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) services::ErrorReport(status::kNotTextEditor, routine);
  return r;
}

// A program's insertion changes the text as the user's typing does: `changed` is set and the
// text-changed event goes out (none while the opener waits). Loads and clears are no
// insertions: they leave `changed` at 0.
void inserted_by_program(EditorWindowRecord& r) {
  r.changed = 1;
  if (r.mode != kEditorWaiting) editor_post(r, windows::kind::editor_text_changed, -1);
}

}  // namespace

// The range given to room_for is the whole present text, because all of it is replaced; text
// beyond the room is cut without an error.
void WEditPutText(std::string_view text) {
  EditorWindowRecord* r = editor_or_report("WEditPutText");
  if (r == nullptr) return;
  // What fits under the limit goes in.
  const std::u16string whole = text_from_program(text);
  const int room = detail::room_for(*r, 0, platform::rich_text_length(r->richEdit));
  detail::program_change(*r, [&] { platform::rich_text_set_plain(r->richEdit, detail::fitted(whole, room)); });
  inserted_by_program(*r);
}

// Returns 0 without an editor, and also for an unknown code or a line out of range. For the text
// "ab", line end, "cd", code 2 with value 2 gives 5, as the line end counts twice, or 4 with raw
// positions.
int WEditPos(int code, int value) {
  EditorWindowRecord* r = editor_or_report("WEditPos");
  if (r == nullptr) return 0;
  return position_convert(detail::ControlLines(r->richEdit), code, value, detail::raw_positions(*r));
}

// Arguments left out keep their format, as do -1 for the styles and size and -2 for the colours.
void WEditFormatText(int ifrom, const WEditFormatArgs& a) {
  EditorWindowRecord* r = editor_or_report("WEditFormatText");
  if (r == nullptr) return;
  EditorFontChoice font;
  font.faceIndex = -1;
  font.size = -1;
  font.charset = r->charset;
  const std::optional<std::string_view> name =
      a.fontname ? std::optional<std::string_view>(services::trimmed(*a.fontname)) : std::nullopt;
  EditorFontOptions(a.ifont ? &*a.ifont : nullptr, a.isize ? &*a.isize : nullptr,
                    name && !name->empty() ? &*name : nullptr, nullptr, font);
  if ((r->flags & EditRichText) == 0) {
    services::ErrorReport(status::kNotRtfEditor, "WEditFormatText");
    return;
  }
  platform::RichTextFormat f;
  // Bold and italic are turned on by 1 alone and off by other values except -1; underline is on
  // from 1 upwards.
  if (a.ibold && *a.ibold != -1) f.set_bold = true, f.bold = *a.ibold == 1;
  if (a.iitalic && *a.iitalic != -1) f.set_italic = true, f.italic = *a.iitalic == 1;
  if (a.iunderline && *a.iunderline != -1) f.set_underline = true, f.underline = *a.iunderline >= 1;
  // Size 0 means 12 points, as it does in font_create.
  if (font.size != -1) f.set_size = true, f.points = font.size == 0 ? 12 : font.size;
  if (a.icolour && *a.icolour != -2) f.set_colour = true, f.colour = *a.icolour == -1 ? -1 : (*a.icolour & 0xFFFFFF);
  if (a.ibackcolour && *a.ibackcolour != -2) {
    f.set_back = true;
    f.back = *a.ibackcolour == -1 ? -1 : (*a.ibackcolour & 0xFFFFFF);
  }
  // A font error only leaves the face unset. The other formats are still applied, and the error is
  // reported at the end.
  if (font.status == 0 && font.faceIndex >= 0 && font.faceIndex < 6) {
    f.set_face = true;
    f.face = std::string(EditorFaceTable[font.faceIndex].name);
  } else if (font.status == 0 && font.faceIndex == kNamedFace) {
    f.set_face = true;
    f.face = font.faceName.substr(0, 31);
  }
  // Without ito one character is formatted: ifrom 4 gives the span 3 to 4.
  const detail::ControlLines lines(r->richEdit);
  // Positions ifrom to ito inclusive.
  const ExternalSpan span = replace_span(lines, ifrom, true, a.ito.value_or(ifrom), detail::raw_positions(*r));
  const bool focus = (a.iflags.value_or(0) & 1) != 0 && platform::rich_text_has_focus(r->richEdit);
  int start = 0;
  int end = 0;
  // The user's selection is read before the formatting and put back after it.
  platform::rich_text_selection(r->richEdit, start, end);
  platform::rich_text_format(r->richEdit, detail::control_position(*r, lines, span.from),
                             detail::control_position(*r, lines, span.to), f);
  platform::rich_text_select(r->richEdit, start, end);
  if (focus) platform::rich_text_focus(r->richEdit);
  if (font.status != 0) services::ErrorReport(font.status, "WEditFormatText");
}

// Without ito the span is empty and the text is inserted before ifrom. With ifrom 3 and ito 5 the
// span is 2 to 5, so three characters are replaced; 5 and 3 give the same span.
void WEditPutTextPart(std::string_view text, int ifrom, std::optional<int> ito) {
  EditorWindowRecord* r = editor_or_report("WEditPutTextPart");
  if (r == nullptr) return;
  const detail::ControlLines lines(r->richEdit);
  const ExternalSpan span = replace_span(lines, ifrom, ito.has_value(), ito.value_or(0), detail::raw_positions(*r));
  const int from = detail::control_position(*r, lines, span.from);
  const int to = detail::control_position(*r, lines, span.to);
  const std::u16string part = text_from_program(text);
  const int room = detail::room_for(*r, from, to);
  // The range is selected first: the bookmark follows the change by where the text changed,
  // not by the user's caret; the caret then stands after the inserted text.
  platform::rich_text_select(r->richEdit, from, to);
  detail::program_change(*r, [&] { platform::rich_text_replace(r->richEdit, from, to, detail::fitted(part, room)); });
  inserted_by_program(*r);
  platform::rich_text_show_caret(r->richEdit);
}

// Flag 1 makes ipos relative to the caret, 2 makes it a line number, 4 moves the focus and 32
// scrolls the caret's line to the top.
void WEditSetPos(int ipos, std::optional<int> iflags) {
  EditorWindowRecord* r = editor_or_report("WEditSetPos");
  if (r == nullptr) return;
  const int flags = iflags.value_or(0);
  const detail::ControlLines lines(r->richEdit);
  const bool raw = detail::raw_positions(*r);
  int start = 0;
  int end = 0;
  platform::rich_text_selection(r->richEdit, start, end);
  // The start of the selection serves as the caret for relative moves, counted from 1 as
  // caret_target expects.
  const int caret = (raw ? start : external_from_control(lines, start)) + 1;
  const int target = caret_target(lines, ipos, flags, caret, raw);
  // caret_target keeps the target between 1 and the length plus 1, so subtracting 1 gives a valid
  // zero-based offset, the end of the text included.
  const int control = detail::control_position(*r, lines, target - 1);
  platform::rich_text_select(r->richEdit, control, control);
  platform::rich_text_show_caret(r->richEdit);
  if ((flags & 32) != 0) platform::rich_text_show_at_top(r->richEdit, control);
  // rich_text_message skips the pane for moves made by the program, so it is refreshed here.
  EditorCaretStatusUpdate(*r);
  if ((flags & 4) != 0) {
    platform::rich_text_focus(r->richEdit);
    windows::WindowFocusActivate(windows::window_slot(r->windowNumber).frame);
  }
}

void EditorBackupOption(int flag) {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  r->flags = flag != 0 ? (r->flags | EditBackup) : (r->flags & ~EditBackup);
}

// An empty result can mean an empty text or no current editor.
std::string editor_program_text() {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return {};
  return program_from_text(platform::rich_text_get(r->richEdit, 0, platform::rich_text_length(r->richEdit)));
}

}  // namespace editor
