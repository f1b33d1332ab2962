#pragma once
// The editor windows: WEditFile makes the current child window an editor over the platform's
// rich-text control. The record is the editor layer's; the window layer reaches it through the
// hooks EditorInstall fills.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "editor/plain_text.h"
#include "platform/window_system.h"

namespace editor {

struct EditorWindowRecord {
  int kind = 1;
  int mode = 2;
  platform::Handle richEdit = platform::Handle::none;
  platform::Handle statusBar = platform::Handle::none;
  // The command line's edit field (none without a command line); the control that gets the
  // focus when the frame does.
  platform::Handle commandEdit = platform::Handle::none;
  platform::Handle focusTarget = platform::Handle::none;
  int windowNumber = -1;
  std::uint32_t flags = 0;
  std::array<int, 35> bufferFileType{};
  // How each buffer's plain file was written (its encoding and line ends), to write it back so.
  std::array<PlainTextForm, 35> bufferForm{};
  int faceIndex = 3;
  int fontSize = 0;
  int charset = 1;
  int currentBuffer = 1;
  int bufferCount = 1;
  int bookmark = -1;
  std::array<int, 35> bufferMarkLength{};
  int textLimit = 104857500;
  int changed = 0;
  int protect = 1;
  // The mapping keeps no cache: lines are found by the document's own lookup.
  int posCacheControl = -1;
  int posCacheText = -1;
  int contextCharPos = -1;
  std::string fileName;
  std::string baseTitle;
  std::string fileFilter;
  // The find dialog's texts as typed: the search runs on them whole.
  std::u16string findText;
  std::u16string replaceText;
  std::string faceName;
  int insertMode = 1;
  int customPaint = 0;
  int allowNew = 0, allowOpen = 0, allowSave = 0, allowSaveAs = 0, allowPrint = 0;
  // The program's menu resource shown after the editor's popups (its keys after the editor's,
  // its help texts in the status bar); 0 none.
  int programMenu = 0;
  // The states WMenuSetState gave items of the merged menu (grey, checked), by command: the
  // menu keeps them through every rebuild.
  std::map<int, std::array<bool, 2>> programStates;
  platform::Handle findDialog = platform::Handle::none;
  int findFlags = 1;  // downward
  int gotoLine = 1;
  int undoLimit = 100;  // recorded; the document keeps its whole history
  bool disabledOthers = false;
  // The frame holds the editor's keys (inside a split window only the active pane does).
  bool keysHeld = true;
};

// What an editor in waiting mode leaves behind when it closes. Positions count a line end as
// two characters (the control's own with EditRawPositions), 0-based; lines are display lines.
struct EditorCloseSnapshot {
  bool written = false;
  int notModified = 0;
  int textLength = 0;
  int lineCount = 0;
  int changed = 0;
  int selectionStart = 0;
  int selectionEnd = 0;
  int currentBuffer = 0;
  int bufferCount = 0;
  int firstVisibleLine = 0;
  int lastVisibleLine = 0;
  int faceIndex = 0;
  int fontSize = 0;
  int charset = 0;
  int bookmark = -1;
  std::u16string findText;
  std::u16string replaceText;
  std::string fileName;
  std::string title;
  int findFlags = 0;
};
// The snapshot of the last waiting editor that closed.
[[nodiscard]] const EditorCloseSnapshot& editor_close_snapshot();

// Optional arguments of WEditFile; absent values take their defaults.
struct WEditFileArgs {
  std::optional<std::string_view> fileName;
  std::optional<int> mode;
  std::optional<int> menuId;
  std::optional<int> flags;
  std::optional<int> fontNumber;
  std::optional<int> fontSize;
  std::optional<std::string_view> fileFilter;
  std::optional<int> fileType;
  std::optional<int> splitWindow;
  std::optional<std::string_view> fontName;
  std::optional<int> charset;
};
void WEditFile(const WEditFileArgs& args = {});

// The record of editor window n; null when n is no editor.
[[nodiscard]] EditorWindowRecord* editor_record(int window);
// The record of the current window when it is an editor.
[[nodiscard]] EditorWindowRecord* current_editor();

void EditorTitleUpdate(platform::Handle frame);
// "Line:l   Col:c" of the selection's end (display lines) in the caret pane.
void EditorCaretStatusUpdate(EditorWindowRecord& record);
// The Caps Lock pane (caps) and the Num Lock pane (num) from the lock keys' state; left as they
// are where the window system tells no such state.
void EditorLockPanesUpdate(EditorWindowRecord& record, bool caps, bool num);
void EditorTextClear(EditorWindowRecord& record);
// 1 to go on (saved, not saved, nothing to ask), 0 to stop.
[[nodiscard]] int EditorSaveChangesPrompt(platform::Handle frame, EditorWindowRecord& record);
// The close check of every buffer: the current one, then each other modified one shown in turn.
// 1 when the window may close; on 0 the buffer that was current is shown again.
[[nodiscard]] int editor_buffers_may_close(int window);

// Files (the current buffer's name): 1 loaded or written, 0 not.
[[nodiscard]] int EditorFileOpen(platform::Handle frame, int quiet);
[[nodiscard]] int EditorFileSave(platform::Handle frame, int saveAs);
[[nodiscard]] int EditorSaveCurrent(int saveAs);

// Buffers of a multi-buffer editor.
void EditorBufferActivate(platform::Handle frame, int buffer);
[[nodiscard]] int EditorBufferClose(platform::Handle frame, EditorWindowRecord& record, int force);
void EditorBufferSwitch(int window, int from, int to);

// Text length as programs count it (a line end two characters).
[[nodiscard]] int EditorTextLength(EditorWindowRecord& record);

// The editor layer's start-up: fills the window layer's editor hooks and empties the buffer
// table.
void EditorInstall();

}  // namespace editor
