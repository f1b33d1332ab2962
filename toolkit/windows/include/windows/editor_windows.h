#pragma once
// The editor windows as the window layer meets them: the editor window's record (WindowKind 1)
// and the operations that closing a split window asks of an editor pane. The editor layer
// owns all of it; until it arrives these stand in, keeping only what the window layer reads,
// and its save question is answered through a hook.

#include <string>
#include <vector>

#include "platform/window_system.h"

namespace windows {

// Flag word of an editor: several buffers.
inline constexpr int kEditorMultiBuffer = 0x4000;

struct EditorBufferState {
  int flag = 0;           // the buffer's flag word
  bool modified = false;  // unsaved changes
};

struct EditorWindowRecord {
  int kind = 1;
  int mode = 0;    // 2: modeless
  int window = -1;  // the editor's window number
  int flags = 0;
  int buffer = 1;   // current buffer, from 1
  std::vector<EditorBufferState> buffers{EditorBufferState{}};
  int title_updates = 0;  // times the title was rewritten
  bool menuFixed = false;  // the editor's own menu, which menu replacement leaves alone
  std::string title;       // the window's title before the conversion
};

// The save question of a modified buffer: 1 Yes, 2 No, 0 Cancel. The editor layer asks with a
// message box; until then this hook answers, and without one a buffer is closed unsaved (No).
// Why a hook: the question is the editor layer's, above this one; no layer fills it yet (tests
// do).
using EditorSaveQuestion = int (*)(int window, int buffer);
EditorSaveQuestion& editor_save_question();

// When the current buffer is modified asks the save question; Yes saves. 0 for Cancel, not 0
// otherwise.
[[nodiscard]] int EditorSaveChangesPrompt(platform::Handle frame, EditorWindowRecord& record);
// Makes another buffer current (its name and text with it).
void EditorBufferSwitch(int window, EditorWindowRecord& record, int buffer);
// The flag word of a buffer of the editor in window n; 0 when there is no such buffer.
void EditorBufferFlag(int window, int buffer, int& flag);
// Rewrites the editor's title from its file name and modified mark.
void EditorTitleUpdate(platform::Handle frame, EditorWindowRecord& record);

// Takes the editor's controls, font and buffer files off window n when it becomes a plain
// window again; the editor layer fills the hook (and lifts its modal hold for mode 3).
// Why a hook: the editor's controls are the editor layer's, above this one.
using EditorWindowDestroyHook = void (*)(int window, EditorWindowRecord& record);
EditorWindowDestroyHook& editor_window_destroy();
void EditorWindowDestroy(int window, EditorWindowRecord& record);

}  // namespace windows
