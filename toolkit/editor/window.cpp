// The editor window: WEditFile's conversion of a child window, the title, the frame messages,
// the removal, and the hooks the window layer calls.

#include "editor/window.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "dialogs/show.h"
#include "editor/buffers.h"
#include "editor/command_line.h"
#include "editor/commands.h"
#include "editor/files.h"
#include "editor/options.h"
#include "editor/print.h"
#include "editor/view.h"
#include "hardcopy/settings.h"
#include "internal.h"
#include "platform/child_windows.h"
#include "platform/clipboard.h"
#include "platform/dialog_widgets.h"
#include "platform/editor_controls.h"
#include "platform/find_dialog.h"
#include "platform/frames.h"
#include "platform/menus.h"
#include "platform/rich_text.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/os_directory.h"
#include "services/statuses.h"
#include "windows/child_windows.h"
#include "windows/editor_hooks.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/resources.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace editor {
namespace detail {

std::map<int, std::unique_ptr<EditorWindowRecord>>& records() {
  static std::map<int, std::unique_ptr<EditorWindowRecord>> editors;
  return editors;
}

platform::Handle box_owner(const EditorWindowRecord& r) {
  if (platform::is_live(r.findDialog)) return r.findDialog;
  return windows::window_slot(r.windowNumber).frame;
}

void file_box(const EditorWindowRecord& r, std::string_view caption, std::string_view text) {
  windows::WMessageBoxFor(box_owner(r), 0, windows::box_icon::exclamation, 1, text, caption);
}

CurrentFor::CurrentFor(int window) : previous_(windows::current_window().number) {
  if (window != previous_) windows::WindowSetCurrent(window);
}
CurrentFor::~CurrentFor() {
  if (windows::current_window().number != previous_ && windows::WindowExists(previous_) != 0) {
    windows::WindowSetCurrent(previous_);
  }
}

void font_create(EditorWindowRecord& r, const EditorFontChoice& choice) {
  r.faceIndex = choice.faceIndex;
  r.fontSize = choice.size;
  r.charset = choice.charset;
  const int points = r.fontSize == 0 ? 12 : r.fontSize;
  // Faces 7 and 8: the desktop's menu and status-bar fonts, at the size asked for.
  if (choice.faceIndex == 7 || choice.faceIndex == 8) {
    const int which = choice.faceIndex == 7 ? 1 : 2;
    int desktop_points = 0;
    platform::desktop_font(which, r.faceName, desktop_points);
    r.faceName = r.faceName.substr(0, 31);
    platform::rich_text_set_desktop_font(r.richEdit, which, points);
    return;
  }
  if (choice.faceIndex >= 0 && choice.faceIndex < 6) {
    r.faceName = std::string(EditorFaceTable[choice.faceIndex].name);
  } else if (choice.faceIndex == kNamedFace) {
    r.faceName = choice.faceName.substr(0, 31);
  } else {
    r.faceName.clear();
  }
  platform::rich_text_set_font(r.richEdit, r.faceName.empty() ? std::string_view("MS Sans Serif") : r.faceName,
                               points);
}

}  // namespace detail

namespace {

namespace status = services::status;
using platform::Handle;

// The indicator panes' texts, centred.
constexpr std::string_view kCapsText = "\tCAPS";
constexpr std::string_view kNumText = "\tNUM";
constexpr std::string_view kInsertText = "\tINS";
constexpr std::string_view kOverwriteText = "\tOVR";

int current_number() { return windows::current_window().number; }

std::string full_name(std::string_view name) {
  if (name.empty()) return {};
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(std::filesystem::path(name), error);
  if (error) return std::string(name);
  return path.lexically_normal().string();
}

std::string digits(int value) {
  std::array<char, 16> text{};
  return std::string(text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr);
}

}  // namespace

void EditorCaretStatusUpdate(EditorWindowRecord& r) {
  if ((r.flags & EditNoStatus) != 0 || r.statusBar == Handle::none) return;
  int start = 0;
  int end = 0;
  platform::rich_text_selection(r.richEdit, start, end);
  const int line = platform::rich_text_display_line_of(r.richEdit, end);
  const int first = platform::rich_text_line_start(r.richEdit, platform::rich_text_line_of(r.richEdit, end));
  // The column within the display line: from the text line's start, less the wrapped lines'.
  int column = end - first;
  const int wrapped = line - platform::rich_text_display_line_of(r.richEdit, first);
  if (wrapped > 0) {
    int lo = first;
    while (lo < end && platform::rich_text_display_line_of(r.richEdit, lo) < line) ++lo;
    column = end - lo;
  }
  windows::WindowOutStatusBar(1, "Line:" + digits(line + 1) + "   Col:" + digits(column + 1), r.windowNumber);
}

void EditorLockPanesUpdate(EditorWindowRecord& r, bool caps, bool num) {
  if ((r.flags & EditNoStatus) != 0 || r.statusBar == Handle::none) return;
  const platform::LockKeys keys = platform::lock_keys();
  if (!keys.known) return;
  if (caps) windows::WindowOutStatusBar(2, keys.caps ? kCapsText : "", r.windowNumber);
  if (num) windows::WindowOutStatusBar(3, keys.num ? kNumText : "", r.windowNumber);
}

namespace {

void rich_text_message(const platform::RichTextMessage& m) {
  for (auto& [n, record] : detail::records()) {
    EditorWindowRecord& r = *record;
    if (r.richEdit != m.control) continue;
    if (m.kind == platform::RichTextMessage::Kind::changed) {
      r.posCacheControl = r.posCacheText = -1;
      editor_bookmark_shift(r);
      if (r.protect != 0 && !m.by_program) {
        r.changed = 1;
        if (r.mode != kEditorWaiting) editor_post(r, windows::kind::editor_text_changed, -1);
      }
      if (!m.by_program) {
        EditorToolbarUndoState(r);
        EditorToolbarFormatState(r);
      }
    } else if (m.kind == platform::RichTextMessage::Kind::modified) {
      if ((r.flags & EditModifiedMark) != 0) EditorTitleUpdate(windows::window_slot(n).frame);
    } else if (m.kind == platform::RichTextMessage::Kind::overwrite) {
      r.insertMode = m.position;
      if ((r.flags & EditNoStatus) == 0 && r.statusBar != Handle::none)
        windows::WindowOutStatusBar(4, r.insertMode != 0 ? kInsertText : kOverwriteText, r.windowNumber);
    } else if (m.kind == platform::RichTextMessage::Kind::focus) {
      r.focusTarget = r.richEdit;
      editor_split_follow(r);
    } else if (m.kind == platform::RichTextMessage::Kind::context_menu) {
      editor_context_menu(r, platform::Point{m.x, m.y}, m.position);
    } else if (!m.by_program) {
      // The program's own moves refresh the pane where they end (a format's selection and
      // restore would count every line each time).
      EditorCaretStatusUpdate(r);
      EditorToolbarClipboardState(r, 4);
      EditorToolbarFormatState(r);
    }
    return;
  }
}

// The Paste items follow what any program puts on the clipboard.
void clipboard_changed() {
  for (auto& [n, record] : detail::records()) EditorToolbarPasteState(*record);
}

// Keys going down in the text. The control reports keys only to an editor with a status bar;
// Tab moves to a command line whatever the bar.
bool key_filter(Handle control, int vk, platform::Modifiers m) {
  for (auto& [n, record] : detail::records()) {
    EditorWindowRecord& r = *record;
    if (r.richEdit != control) continue;
    if (vk == 9) return EditorTextTabProcedure(r, m);
    constexpr int kInsert = 45, kDelete = 46, kComma = 188, kPeriod = 190;
    const bool only_control = m.control && !m.shift && !m.alt;
    const bool only_shift = m.shift && !m.control && !m.alt;
    const bool paste = (vk == kInsert && only_shift) || (vk == 'V' && only_control);
    // Copy and Cut are the menu's commands, whatever the bars: the control's own would turn a
    // no-break space into a blank and leave a rich editor's formats behind.
    const bool copy = (vk == 'C' || vk == kInsert) && only_control;
    const bool cut = (vk == 'X' && only_control) || (vk == kDelete && only_shift);
    if (copy || cut) {
      editor_command(r, cut ? command::cut : command::copy);
      return true;
    }
    // A rich editor's paste key carries the formats, whatever its bars.
    if (paste && (r.flags & EditRichText) != 0) {
      EditorPaste(r);
      return true;
    }
    if (r.statusBar == Handle::none) return false;
    // Caps Lock and Num Lock show their state and pass; plain Insert is the control's own
    // switch (reported as an overwrite message).
    constexpr int kCapsLock = 20, kNumLock = 144;
    if (vk == kCapsLock || vk == kNumLock) {
      EditorLockPanesUpdate(r, vk == kCapsLock && (r.flags & EditViewOnly) == 0, vk == kNumLock);
      return false;
    }
    if (paste) {
      EditorPaste(r);
      return true;
    }
    return (vk == kComma || vk == kPeriod) && m.control && m.shift && (r.flags & EditRichText) == 0;
  }
  return false;
}

// A lock key coming up shows the lock's state again: the X server turns a lock off only then.
// The panes follow where the key going down showed them.
void lock_key_up(Handle control, int vk) {
  constexpr int kCapsLock = 20, kNumLock = 144;
  for (auto& [n, record] : detail::records()) {
    EditorWindowRecord& r = *record;
    if (r.commandEdit == control && control != Handle::none) {
      EditorLockPanesUpdate(r, vk == kCapsLock, vk == kNumLock);
    } else if (r.richEdit == control) {
      EditorLockPanesUpdate(r, vk == kCapsLock && (r.flags & EditViewOnly) == 0, vk == kNumLock);
    } else {
      continue;
    }
    return;
  }
}

// The title pane of a caption-less frame, as WindowOutStatusBar counts panes.
constexpr int kPaneTitle = 5;

void panes_create(EditorWindowRecord& r) {
  if (r.statusBar == Handle::none || (r.flags & EditNoStatus) != 0) return;
  // A frame without a caption shows its title in a fifth pane to the end of the bar.
  // The lock and insert panes are at least as wide as their texts need in the bar's font,
  // beyond the fixed 30 and 40 pixels: a fixed CAPS pane shows "..." in most desktop fonts.
  const auto fit = [&r](std::string_view text, int width) {
    return std::max(width, windows::status_bar_pane_width(r.windowNumber, text));
  };
  const std::array<int, 5> widths{140, fit(kCapsText, 30), fit(kNumText, 40),
                                  std::max(fit(kInsertText, 40), fit(kOverwriteText, 40)), -1};
  const std::array<int, 5> styles{1, 1, 1, 1, 1};
  const int panes = platform::frame_has_caption(windows::window_slot(r.windowNumber).frame) ? 4 : 5;
  windows::WindowStatusBarPanes(panes, widths, styles, 1);
  windows::WindowOutStatusBar(1, "Line:1   Col:1", r.windowNumber);
  windows::WindowOutStatusBar(2, "", r.windowNumber);
  windows::WindowOutStatusBar(3, "", r.windowNumber);
  windows::WindowOutStatusBar(4, (r.flags & EditViewOnly) != 0 ? "" : kInsertText, r.windowNumber);
  EditorLockPanesUpdate(r, (r.flags & EditViewOnly) == 0, true);
}

// The focus goes to the command line when there is one and the user has not gone to the text.
void focus_target(const EditorWindowRecord& r) {
  if (r.focusTarget == r.commandEdit && r.commandEdit != Handle::none) platform::command_line_focus(r.commandEdit);
  else platform::rich_text_focus(r.richEdit);
}

// A file into an existing editor: a buffer of its own in a multi-buffer editor that holds
// more than one blank buffer, else the one buffer takes it.
void open_in_existing(EditorWindowRecord& r, const std::string& name, int fileType, int& pending) {
  const int n = r.windowNumber;
  const Handle frame = windows::window_slot(n).frame;
  const bool blank = r.bufferCount == 1 && r.fileName.empty() && !platform::rich_text_modified(r.richEdit) &&
                     platform::rich_text_length(r.richEdit) == 0;
  if ((r.flags & EditMultiBuffer) != 0 && !blank) {
    EditorBufferPutName(n, r.currentBuffer, r.fileName);
    if (const int found = editor_buffer_find(n, r.bufferCount, name); found > 0) {
      EditorBufferActivate(frame, found);
    } else if (r.bufferCount >= kEditorMaxBuffers) {
      pending = status::kNoEditorBuffers;
      return;
    } else {
      EditorBufferSwitch(n, r.currentBuffer, 0);
      r.fileName = name;
      ++r.bufferCount;
      r.currentBuffer = r.bufferCount;
      r.bufferForm[static_cast<std::size_t>(r.currentBuffer - 1)] = PlainTextForm{};
      if (name.empty() || EditorFileOpen(frame, 1) == 0) {
        detail::program_change(r, [&] { EditorTextClear(r); });
        platform::rich_text_set_modified(r.richEdit, false);
        r.changed = 0;
      }
      EditorBufferPutName(n, r.currentBuffer, r.fileName);
    }
  } else {
    r.fileName = name;
    if (!name.empty() && EditorFileOpen(frame, 1) == 0) r.fileName.clear();
    if ((r.flags & EditMultiBuffer) != 0) EditorBufferPutName(n, 1, r.fileName);
  }
  r.bufferFileType[static_cast<std::size_t>(r.currentBuffer - 1)] = fileType;
  EditorTitleUpdate(frame);
  if (platform::is_enabled(frame)) platform::rich_text_focus(r.richEdit);
}

int window_create(int& mode, std::uint32_t flags, const EditorFontChoice& font, int fileType, int split, int menu,
                  const std::string& fileName, std::string_view filter, int& pending) {
  const int n = current_number();
  if (n < 1 || windows::WindowExists(n) == 0) return status::kNotChildWindow;
  windows::WindowSlot& slot = windows::window_slot(n);
  if (slot.kind == windows::window_kind::editor) {
    if (EditorWindowRecord* r = editor_record(n)) {
      open_in_existing(*r, fileName, fileType, pending);
      editor_view_items_update(*r);
    }
    return 0;
  }
  if (slot.kind != windows::window_kind::plain || slot.record != nullptr) return status::kAlreadyConverted;
  for (int k = 1; k < windows::kWindowCount; ++k) {
    if (k != n && windows::WindowExists(k) != 0 && windows::window_parent(k) == n) return status::kInsideWindowsExist;
  }
  // A window inside another runs modeless; one that asked for another mode is told of the mode
  // alone, not of its refused menu as well.
  bool mode_refused = false;
  if (windows::window_inside_parent(n) && mode != kEditorModeless) {
    if (mode == kEditorWaiting) {
      int freeze = 0;
      windows::ModalFreeze(0, -1, freeze);
    }
    pending = status::kInvalidEditorMode;
    mode = kEditorModeless;
    mode_refused = true;
  }

  auto record = std::make_unique<EditorWindowRecord>();
  EditorWindowRecord& r = *record;
  r.windowNumber = n;
  r.flags = flags;
  r.bufferMarkLength.fill(-1);
  const bool view_only = (flags & EditViewOnly) != 0;
  r.allowNew = (flags & (EditNoNewOpen | EditViewOnly)) == 0;
  r.allowOpen = (flags & EditNoNewOpen) == 0;
  r.allowSave = (flags & (EditNoSave | EditViewOnly)) == 0;
  r.allowSaveAs = (flags & (EditNoSaveAs | EditNoSave)) == 0;
  r.allowPrint = (flags & EditNoPrint) == 0;
  r.fileFilter = std::string(filter.substr(0, 1000));
  // The program's menu: none for a frame inside another, a waiting editor or a missing
  // resource, each told by its status; the editor's menus stand alone then.
  if (menu != 0) {
    if (editor_window_embedded(n)) {
      if (!mode_refused) pending = status::kEditorMenuInside;
    } else if (mode == kEditorWaiting) {
      pending = status::kUserMenuNotSupported;
    } else if (windows::MenuResourceFind(menu) == nullptr) {
      pending = status::kMenuOrToolbarMissing;
    } else {
      r.programMenu = menu;
    }
  }
  r.bufferFileType[0] = fileType;
  r.statusBar = slot.statusBar;
  r.richEdit = platform::create_rich_text(slot.client, view_only, (flags & EditWordWrap) != 0);
  if (r.richEdit == Handle::none) return status::kEditorInitFailed;
  platform::rich_text_set_single_format(r.richEdit, (flags & EditRichText) == 0);
  platform::rich_text_set_limit(r.richEdit, r.textLimit);
  slot.kind = windows::window_kind::editor;
  slot.record = &r;
  detail::records()[n] = std::move(record);
  platform::set_clipboard_listener(&clipboard_changed);
  panes_create(r);
  detail::font_create(r, font);
  r.focusTarget = r.richEdit;
  r.mode = mode;
  if (const int refused = editor_command_line_build(r); refused != 0) pending = refused;
  r.baseTitle = platform::title(slot.frame).substr(0, 1023);
  r.fileName = fileName;
  if ((flags & EditMultiBuffer) != 0) EditorBufferPutName(n, 1, fileName);
  if (!fileName.empty()) (void)EditorFileOpen(slot.frame, 1);
  focus_target(r);
  platform::rich_text_set_modified(r.richEdit, false);
  r.changed = 0;
  r.mode = mode;
  editor_bars_build(r, split);
  platform::set_enabled(slot.frame, true);
  EditorTitleUpdate(slot.frame);
  windows::WindowToFront(n);
  if (mode != kEditorModeless) {
    dialogs::DisableOtherWindows(slot.frame, 1);
    r.disabledOthers = true;
  }
  return 0;
}

// Window n stops being an editor: its control and record go.
std::string remove(int window) {
  const auto it = detail::records().find(window);
  if (it == detail::records().end()) return platform::title(windows::window_slot(window).frame);
  EditorWindowRecord& r = *it->second;
  if (r.disabledOthers) dialogs::EnableOtherWindows(windows::window_slot(window).frame, 1);
  if (r.findDialog != Handle::none) platform::close_find_dialog(r.findDialog);
  editor_bars_remove(r);
  editor_command_line_remove(r);
  platform::destroy_rich_text(r.richEdit);
  std::string title = r.baseTitle;
  windows::window_slot(window).record = nullptr;
  detail::records().erase(it);
  return title;
}

EditorCloseSnapshot& snapshot() {
  static EditorCloseSnapshot kept;
  return kept;
}

void snapshot_write(EditorWindowRecord& r) {
  EditorCloseSnapshot& s = snapshot();
  const Handle c = r.richEdit;
  s = EditorCloseSnapshot{};
  s.written = true;
  s.notModified = platform::rich_text_modified(c) ? 0 : 1;
  s.textLength = EditorTextLength(r);
  s.lineCount = platform::rich_text_display_line_count(c);
  s.changed = r.changed;
  int start = 0, end = 0;
  platform::rich_text_selection(c, start, end);
  // Each line end before a position counts once more.
  const bool raw = detail::raw_positions(r);
  s.selectionStart = raw ? start : start + platform::rich_text_line_of(c, start);
  s.selectionEnd = raw ? end : end + platform::rich_text_line_of(c, end);
  s.currentBuffer = r.currentBuffer;
  s.bufferCount = r.bufferCount;
  s.firstVisibleLine = platform::rich_text_display_line_of(c, platform::rich_text_first_visible_position(c));
  s.lastVisibleLine = platform::rich_text_display_line_of(c, platform::rich_text_last_visible_position(c));
  s.faceIndex = r.faceIndex;
  s.fontSize = r.fontSize;
  s.charset = r.charset;
  s.bookmark = r.bookmark;
  s.findText = r.findText;
  s.replaceText = r.replaceText;
  s.fileName = r.fileName;
  s.title = platform::title(windows::window_slot(r.windowNumber).frame).substr(0, 1023);
  s.findFlags = r.findFlags;
}

bool pane_may_close(int window) { return editor_buffers_may_close(window) != 0; }

// The editor builds no menu bar of its own yet: the program's menu goes on as for a plain
// window.
// A program's menu replaces no fixed editor menu; a pop-up-only editor shows it with the
// editor's keys and the program's.
int menu_replace(int window, int menu) {
  EditorWindowRecord* r = editor_record(window);
  if (r == nullptr) return windows::kEditorMenuAsPlain;
  if ((r->flags & EditPopupOnly) == 0) return status::kInvalidWindow;
  if (menu != 0 && windows::MenuResourceFind(menu) == nullptr) return status::kMenuOrToolbarMissing;
  r->programMenu = menu;
  r->programStates.clear();
  editor_bars_refresh(*r);
  return 0;
}

void menu_state_kept(int window, int command, bool enabled, bool checked) {
  if (EditorWindowRecord* r = editor_record(window)) editor_menu_state_kept(*r, command, enabled, checked);
}

// The menu help of an editor item in the status bar; other ids go to the window's own.
bool menu_help(const EditorWindowRecord& r, int id) {
  if (r.statusBar == Handle::none) return true;
  const bool own = id == 0 || (id >= 32100 && id <= 32108) || (id >= 32120 && id <= 32127) ||
                   (id >= 32140 && id <= 32144) || (id >= 32147 && id <= 32151) || (id >= 32160 && id <= 32170) ||
                   id == command::view_menu;
  if (own) {
    platform::set_status_bar_simple(r.statusBar, true, EditorMenuHelpText(id));
  } else if (id > command::view_menu && id <= command::view_menu + kEditorMaxBuffers) {
    platform::set_status_bar_simple(r.statusBar, true, "Switch to this edit buffer");
  } else if (const windows::MenuResource* program =
                 r.programMenu != 0 ? windows::MenuResourceFind(r.programMenu) : nullptr) {
    std::string_view text;
    for (const windows::MenuHelpText& h : program->help) {
      if (h.command != id) continue;
      text = h.text;
      break;
    }
    platform::set_status_bar_simple(r.statusBar, true, text);
  } else {
    return false;
  }
  return true;
}

bool procedure(int window, const platform::Message& m) {
  EditorWindowRecord* r = editor_record(window);
  if (r == nullptr) return false;
  switch (m.kind) {
    case platform::MessageKind::close:
      // Cancelled: the window stays. Otherwise the frame posts the close request.
      if (editor_buffers_may_close(window) == 0) return true;
      if (r->mode == kEditorWaiting) snapshot_write(*r);
      return false;
    case platform::MessageKind::focus_in:
      if (auto clear = windows::window_layer_hooks().active_dialog_clear) clear();
      focus_target(*r);
      return true;
    case platform::MessageKind::command:
      editor_command(*r, m.command, -1);
      return true;
    case platform::MessageKind::menu_loop_enter:
      editor_menu_states(*r);
      if (r->statusBar != Handle::none) platform::set_status_bar_simple(r->statusBar, true, "");
      return true;
    case platform::MessageKind::menu_loop_exit:
      if (r->statusBar != Handle::none) platform::set_status_bar_simple(r->statusBar, false, "");
      return true;
    case platform::MessageKind::menu_select:
      return menu_help(*r, m.command);
    default:
      return false;
  }
}

void buffers_free(int window) { EditorBuffersFree(window); }

void toolbar_made(int window) {
  EditorWindowRecord* r = editor_record(window);
  if (r == nullptr) return;
  EditorToolbarBookmarkState(*r);
  EditorToolbarUndoState(*r);
  EditorToolbarClipboardState(*r, 4);
  EditorToolbarFormatState(*r);
}

}  // namespace

EditorWindowRecord* editor_record(int window) {
  const auto it = detail::records().find(window);
  if (it == detail::records().end() || windows::WindowExists(window) == 0) return nullptr;
  if (windows::window_slot(window).kind != windows::window_kind::editor) return nullptr;
  return it->second.get();
}

const EditorCloseSnapshot& editor_close_snapshot() { return snapshot(); }

EditorWindowRecord* current_editor() { return editor_record(current_number()); }

void EditorTitleUpdate(Handle frame) {
  for (auto& [n, record] : detail::records()) {
    if (windows::window_slot(n).frame != frame) continue;
    const EditorWindowRecord& r = *record;
    const bool modified = platform::rich_text_modified(r.richEdit);
    if (platform::frame_has_caption(frame)) {
      platform::set_title(frame, editor_caption_text(r.baseTitle, r.fileName, r.flags, modified));
    } else if (r.statusBar != Handle::none && (r.flags & EditNoStatus) == 0) {
      windows::WindowOutStatusBar(kPaneTitle, editor_pane_title(r.fileName, r.flags, modified), n);
    }
    return;
  }
}

void EditorTextClear(EditorWindowRecord& r) {
  platform::rich_text_set_plain(r.richEdit, u"");
  platform::rich_text_paragraph(r.richEdit, 0, 0, 0, 0);
}

int EditorTextLength(EditorWindowRecord& r) {
  const detail::ControlLines lines(r.richEdit);
  return detail::raw_positions(r) ? lines.length() : external_length(lines);
}

void WEditFile(const WEditFileArgs& a) {
  EditorFontChoice font;
  const std::optional<std::string_view> face =
      a.fontName ? std::optional<std::string_view>(services::trimmed(*a.fontName)) : std::nullopt;
  EditorFontOptions(a.fontNumber ? &*a.fontNumber : nullptr, a.fontSize ? &*a.fontSize : nullptr,
                    face ? &*face : nullptr, a.charset ? &*a.charset : nullptr, font);
  int pending = font.status;
  int mode = a.mode.value_or(kEditorModeless);
  auto flags = static_cast<std::uint32_t>(a.flags.value_or(0));
  if ((flags & (EditCommandHistory | EditCommandTop)) != 0) flags |= EditCommandLine;
  const std::string name(a.fileName ? services::trimmed(*a.fileName) : std::string_view());
  // A folder's name passes as existing: the load then shows an empty editor under it, with its
  // "Open Error" box unless quiet.
  if (!name.empty() && (flags & EditMustExist) != 0 && !services::IOsNameExists(name) &&
      !services::OsIsDirectory(name)) {
    services::ErrorReport(status::kOpenFailed, "WEditFile");
    return;
  }
  const int n = current_number();
  if (n >= 1 && windows::WindowExists(n) != 0 && windows::window_slot(n).kind != windows::window_kind::editor) {
    editor_buffers_reset(n, (flags & EditMultiBuffer) != 0);
  }
  if (mode == kEditorWaiting) {
    int freeze = 0;
    windows::ModalFreeze(1, n, freeze);
  }
  const int fileType = a.fileType.value_or(-1) == -1 ? 1 : *a.fileType;
  const std::string filter(a.fileFilter ? services::trimmed(*a.fileFilter) : std::string_view());
  const int made =
      window_create(mode, flags, font, fileType, a.splitWindow.value_or(-1), a.menuId.value_or(0), full_name(name),
                    filter, pending);
  if (made != 0) pending = made;
  const bool failed = made != 0;
  if (mode == kEditorWaiting) {
    if (!failed) windows::ChildWindowWaitClose();
    int freeze = 0;
    windows::ModalFreeze(0, -1, freeze);
    windows::WindowSetCurrent(0);
  } else if (windows::WindowExists(n) != 0) {
    windows::WindowSetCurrent(n);
  }
  if (pending != 0) services::ErrorReport(pending, "WEditFile");
}

void EditorInstall() {
  windows::EditorHooks& hooks = windows::editor_hooks();
  hooks.pane_may_close = &pane_may_close;
  hooks.remove = &remove;
  hooks.buffers_free = &buffers_free;
  hooks.menu_replace = &menu_replace;
  hooks.menu_state_kept = &menu_state_kept;
  hooks.toolbar_made = &toolbar_made;
  hardcopy::editor_device_name_hook() = &EditorPrintDeviceName;
  hooks.procedure = &procedure;
  platform::set_rich_text_sink(&rich_text_message);
  platform::set_rich_text_key_filter(&key_filter);
  platform::set_lock_key_up_sink(&lock_key_up);
  platform::set_command_line_sink(&EditorCommandLineProcedure);
  platform::set_rich_text_colour_ranges(&editor_colour_ranges);
  editor_buffer_table_create();
}

}  // namespace editor
