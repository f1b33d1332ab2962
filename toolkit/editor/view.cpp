// The editor's view commands: format toggles, colours, fonts and Goto Line.

#include "editor/view.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "dialogs/dialog_table.h"
#include "dialogs/show.h"
#include "dialogs/text_fields.h"
#include "editor/commands.h"
#include "editor/text_routines.h"
#include "internal.h"
#include "platform/clipboard.h"
#include "platform/common_dialogs.h"
#include "platform/dialog_widgets.h"
#include "platform/menus.h"
#include "platform/rich_text.h"
#include "platform/window_system.h"
#include "services/errors.h"
#include "windows/common_dialogs.h"
#include "windows/menus.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace editor {
namespace {

// Applies character and paragraph formats, colours and fonts to an editor window, supplies its
// colour ranges, and moves its caret to a chosen line. Character formats widen an empty selection
// to the word at the caret through format_range, while bullets and alignment take the selection as
// it stands. A dialog's choice is applied only after it was confirmed. The last chosen colours are
// shared by the editor windows, but the last line gone to is kept in each window's record.
constexpr int kGotoLineDialog = 32120;

// The colours last chosen, shared by every editor window.
int g_text_colour = 0;
int g_back_colour = 0xFFFFFF;
// The custom colours of the editor's colour dialogs, shared by every editor window and kept
// apart from the toolkit's.
std::array<int, platform::kCustomColourCount> g_custom_colours{
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// The selection, or the word at the caret when it is empty.
void format_range(const EditorWindowRecord& r, int& from, int& to) {
  platform::rich_text_selection(r.richEdit, from, to);
  // A real selection is used unchanged. In "a word" with the caret at 4, the scans below give 2 to
  // 6; between two blanks the range stays empty.
  if (from != to) return;
  // Only the text from the line's start to the caret is read, so the backward scan can't leave the
  // line.
  const std::u16string line = platform::rich_text_get(
      r.richEdit, platform::rich_text_line_start(r.richEdit, platform::rich_text_line_of(r.richEdit, from)), from);
  const auto word = [](char16_t ch) { return ch != u' ' && ch != u'\t' && ch != u'\n'; };
  int start = from;
  for (auto it = line.rbegin(); it != line.rend() && word(*it); ++it) --start;
  // The length bounds the forward scan, which takes the first character of each one-character
  // read; at the end of the text there would be none to take.
  const int length = platform::rich_text_length(r.richEdit);
  int end = from;
  while (end < length && word(platform::rich_text_get(r.richEdit, end, end + 1)[0])) ++end;
  from = start;
  to = end;
}

// to_chars writes no terminating zero, so the string is built from the start and the returned end.
// Sixteen characters hold any 32-bit int with its sign.
std::string count_text(int value) {
  std::array<char, 16> text{};
  return std::string(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
}

}  // namespace

// Effect 1 is bold, 2 italic and 4 underline. A partly formatted selection counts as off, so the
// first toggle sets the effect throughout and the next one removes it.
void EditorCharEffectToggle(EditorWindowRecord& r, int effect) {
  int from = 0, to = 0;
  platform::rich_text_selection(r.richEdit, from, to);
  // The state is read before format_range widens the range, so with an empty selection the effects
  // at the caret decide, not those of the whole word.
  const platform::RichTextEffects e = platform::rich_text_effects(r.richEdit, from, to);
  const bool all = effect == 1 ? e.bold && !e.bold_mixed : effect == 2 ? e.italic && !e.italic_mixed
                                                                        : e.underline && !e.underline_mixed;
  format_range(r, from, to);
  platform::RichTextFormat change;
  if (effect == 1) change.set_bold = true, change.bold = !all;
  if (effect == 2) change.set_italic = true, change.italic = !all;
  if (effect == 4) change.set_underline = true, change.underline = !all;
  platform::rich_text_format(r.richEdit, from, to, change);
  EditorToolbarFormatState(r);
}

// Bullets are removed only when every line touched has one; a single line without one makes the
// command add them to all.
void EditorBulletToggle(EditorWindowRecord& r) {
  int from = 0, to = 0;
  platform::rich_text_selection(r.richEdit, from, to);
  bool all = true;
  // Stepping back from the end leaves out a line the selection merely reaches: for 0 to 5 with the
  // second line starting at 5, position 4 is looked up. For an empty selection the maximum keeps
  // the position at the caret.
  const int last = platform::rich_text_line_of(r.richEdit, std::max(from, to - 1));
  for (int line = platform::rich_text_line_of(r.richEdit, from); line <= last && all; ++line)
    all = platform::rich_text_bullet_at(r.richEdit, platform::rich_text_line_start(r.richEdit, line));
  // The -1 fills the place of the alignment, which this command does not set; EditorAlignmentSet
  // does the reverse for the bullet.
  platform::rich_text_paragraph(r.richEdit, from, to, -1, all ? 0 : 1);
  EditorToolbarFormatState(r);
}

void EditorAlignmentSet(EditorWindowRecord& r, int alignment) {
  int from = 0, to = 0;
  platform::rich_text_selection(r.richEdit, from, to);
  platform::rich_text_paragraph(r.richEdit, from, to, alignment, -1);
  EditorToolbarFormatState(r);
}

void EditorColourChoose(EditorWindowRecord& r, int which) {
  // A reference, so that the confirmed colour lands in the shared variable; the dialog works on a
  // copy, and cancelling leaves the remembered colour alone.
  int& remembered = which == 0 ? g_text_colour : g_back_colour;
  int colour = remembered;
  // Makes the editor the current window during the dialog. The destructor restores the previous
  // one on every return, the cancelled one included.
  detail::CurrentFor current(r.windowNumber);
  windows::select_colour_with(colour, which == 0 ? "Text colour" : "Back colour", g_custom_colours);
  if (windows::ModalAnswer() != 1) return;
  remembered = colour & 0xFFFFFF;
  int from = 0, to = 0;
  format_range(r, from, to);
  platform::RichTextFormat change;
  if (which == 0) change.set_colour = true, change.colour = remembered;
  else change.set_back = true, change.back = remembered;
  platform::rich_text_format(r.richEdit, from, to, change);
}

void EditorFontChoose(EditorWindowRecord& r) {
  int from = 0, to = 0;
  platform::rich_text_selection(r.richEdit, from, to);
  // With a selection the format is read one position into it, with a bare caret at the caret
  // itself.
  const platform::RichTextFormat at = platform::rich_text_format_at(r.richEdit, from == to ? from : from + 1);
  const platform::RichTextEffects effects = platform::rich_text_effects(r.richEdit, from, to);
  // Mixed effects count as off here and for bold and italic below, so the dialog shows a style
  // only when the whole selection has it.
  const bool all_underlined = effects.underline && !effects.underline_mixed;
  platform::FontDialogOptions options;
  options.frame.owner = windows::window_slot(r.windowNumber).frame;
  options.font.face = at.face;
  // Whole points, as the format's size shows in the dialog.
  options.font.points = at.half_points > 0 ? at.half_points / 2 : std::max(1, at.points);
  options.font.bold = effects.bold && !effects.bold_mixed;
  options.font.italic = effects.italic && !effects.italic_mixed;
  options.font.underline = all_underlined;
  options.font.colour = at.colour;
  options.with_colour = true;
  // The underline can only be taken away where the editor keeps underlining off.
  const bool no_underline = (r.flags & EditNoUnderline) != 0;
  // Where underlining is kept off, the choice stays open only for text that is already fully
  // underlined, so that it can be removed.
  options.underline_fixed = no_underline && !all_underlined;
  const platform::FontDialogResult chosen = platform::select_font(options);
  if (chosen.outcome != platform::DialogOutcome::chosen) return;
  format_range(r, from, to);
  platform::RichTextFormat change;
  // Face, size and the three styles are all set, so a mixed selection becomes uniform once the
  // dialog is confirmed.
  change.set_face = change.set_size = change.set_bold = change.set_italic = change.set_underline = true;
  change.face = chosen.font.face;
  // Whole points are passed first; when the dialog also gives tenths, half points are added below:
  // 105 tenths give (210 + 5) / 10 = 21 half points, which is 10.5 points.
  change.points = chosen.font.points;
  // Tenths of a point to half points (the control's step).
  if (chosen.font.tenths > 0) change.half_points = std::max(1, (chosen.font.tenths * 2 + 5) / 10);
  change.bold = chosen.font.bold;
  change.italic = chosen.font.italic;
  // Applies the rule of underline_fixed again to the result, so a new underline is dropped even if
  // the dialog returns one.
  change.underline = chosen.font.underline && !(no_underline && !all_underlined);
  // A negative colour leaves the text's colours as they are.
  if (chosen.font.colour >= 0) change.set_colour = true, change.colour = chosen.font.colour;
  platform::rich_text_format(r.richEdit, from, to, change);
  EditorToolbarFormatState(r);
}

void EditorCustomPaintOn() {
  EditorWindowRecord* r = current_editor();
  if (r == nullptr) return;
  r->customPaint = 1;
  platform::rich_text_custom_paint_on(r->richEdit);
}

// Reports no ranges: the count is 0, and the first entry is cleared only when the caller has room
// for one. editor_colour_ranges then returns an empty list.
void EditorColourRanges(int, int, int, int maxRanges, int* starts, int* ends, int* colours, int& count,
                        std::u16string_view) {
  count = 0;
  if (maxRanges < 1) return;
  starts[0] = ends[0] = colours[0] = 0;
}

void editor_colour_ranges(platform::Handle control, int selStart, int selEnd, int limit, std::u16string_view line,
                          std::vector<platform::RichTextColourRange>& ranges) {
  // Stays -1 when no editor record owns the control.
  int window = -1;
  for (const auto& [n, record] : detail::records())
    if (record->richEdit == control) window = n;
  constexpr int kMaxRanges = 200;
  std::array<int, kMaxRanges> starts{}, ends{}, colours{};
  int count = 0;
  // The limit passed on never exceeds the 200 entries of the local arrays, however many the
  // control asks for.
  EditorColourRanges(window, selStart, selEnd, std::min(limit, kMaxRanges), starts.data(), ends.data(),
                     colours.data(), count, line);
  // The count comes back from the call, so it is bounded again before it indexes the arrays: with
  // a limit of 500, a count of 250 becomes 200.
  count = std::clamp(count, 0, std::min(limit, kMaxRanges));
  ranges.clear();
  for (int k = 0; k < count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    ranges.push_back({starts[i], ends[i], colours[i]});
  }
}

namespace {

// Shows the current dialog modal, centred on the editor's frame, with the line field focused.
void goto_line_show_centred(platform::Handle frame) {
  // Half the spare space goes on each side: a client area 800 wide at x 100 and a dialog 300 wide
  // give 100 + 250 = 350. A dialog larger than the frame starts outside it.
  const platform::Rect editor = platform::client_screen_rect(frame);
  const platform::Point size = platform::dialog_window_size(dialogs::current_dialog_window());
  dialogs::WDialogShow(editor.x + (editor.width - size.x) / 2, editor.y + (editor.height - size.y) / 2, 1002,
                       dialogs::show_mode::modal);
}

}  // namespace

void EditorGotoLine(int window) {
  EditorWindowRecord* r = editor_record(window);
  if (r == nullptr) return;
  // Remembered so that the program's own current dialog can be selected again at the end.
  const int previousDialog = dialogs::dialog_state().CurrentDialogId;
  detail::CurrentFor current(window);
  // A dialog the program had loaded stays loaded after the command.
  const platform::Handle loaded = dialogs::dialog_window_by_id(kGotoLineDialog);
  const bool loaded_before = loaded != platform::Handle::none;
  const dialogs::DialogRecord* loaded_record = dialogs::dialog_record(loaded);
  // Loading the dialog for this frame can change the owner of one already loaded, so the old owner
  // is kept for the end.
  const platform::Handle owner_before = loaded_record != nullptr ? loaded_record->ownerWindow : platform::Handle::none;
  // The earlier error is set aside and the number cleared, so that a nonzero number after the load
  // belongs to the load. It is put back once the load has succeeded.
  const int before = services::ErrorQuery(1);
  services::ErrorNumberSet(0);
  // The editor owns the dialog: its hide gives the editor back the focus, not the window the
  // toolkit last saw active (an editor's frame never is), and the window system keeps the
  // dialog above the editor.
  const platform::Handle frame = windows::window_slot(window).frame;
  dialogs::dialog_load_for(kGotoLineDialog, frame);
  // The query clears what it reads: a failed load's error is put back as the last one.
  if (const int failed = services::ErrorQuery(1); failed != 0) {
    services::ErrorNumberSet(failed);
    return;
  }
  if (dialogs::dialog_state().CurrentDialogId != kGotoLineDialog) return;
  services::ErrorNumberSet(before);
  // Text lines: the line numbers the program counts.
  const int lines = platform::rich_text_line_count(r->richEdit);
  dialogs::WDialogRangeInteger(1002, 1, lines);
  dialogs::WDialogPutString(1003, "(1-" + count_text(lines) + ")");
  dialogs::WDialogPutInteger(1002, std::clamp(r->gotoLine, 1, std::max(1, lines)));
  goto_line_show_centred(frame);
  // Only exit button 1 moves the caret and updates the remembered line; any other exit goes
  // straight to the tidying up.
  if (dialogs::dialog_state().ModalExit.exitButton == 1) {
    int line = r->gotoLine;
    dialogs::WDialogGetInteger(1002, line);
    line = std::clamp(line, 1, std::max(1, lines));
    r->gotoLine = line;
    // The caret goes to the end of the text first, so the view then reaches the wanted line from
    // below instead of stopping as soon as it appears at the bottom.
    platform::rich_text_select(r->richEdit, platform::rich_text_length(r->richEdit),
                               platform::rich_text_length(r->richEdit));
    platform::rich_text_show_caret(r->richEdit);
    // The dialog counts lines from 1, the control from 0.
    const int start = platform::rich_text_line_start(r->richEdit, line - 1);
    platform::rich_text_select(r->richEdit, start, start);
    platform::rich_text_show_caret(r->richEdit);
  }
  // Only a dialog loaded by this command is unloaded. One loaded before is looked up again, as it
  // may have gone while the dialog was shown, and gets its old owner back.
  if (!loaded_before) {
    dialogs::WDialogUnload();
  } else if (dialogs::DialogRecord* kept = dialogs::dialog_record(loaded)) {
    kept->ownerWindow = owner_before;
  }
  if (previousDialog != 0 && previousDialog != kGotoLineDialog) dialogs::WDialogSelect(previousDialog);
}

// Paste follows whether the clipboard holds text. A view-only editor is left untouched, since
// clipboard_changed calls this for every editor record.
void EditorToolbarPasteState(EditorWindowRecord& r) {
  if ((r.flags & EditViewOnly) != 0) return;
  windows::menu_command_state(r.windowNumber, command::paste, platform::clipboard_contents().text, false);
}

}  // namespace editor
