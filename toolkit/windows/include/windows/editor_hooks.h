#pragma once
// What the window layer asks of an editor window (WindowKind 1). The editor's record, buffers
// and controls are the editor layer's, above this one: it fills the table at start-up, and an
// empty entry asks nothing (a pane may close, nothing is taken off, no buffers to free).

#include <string>

#include "platform/window_system.h"

namespace windows {

struct EditorHooks {
  // A split window holding editor pane n is closing: the save question for each modified
  // buffer; false keeps the split open.
  // Why: the buffers and their save questions are the editor layer's, above.
  bool (*pane_may_close)(int window) = nullptr;
  // Window n stops being an editor (WindowContentRemove, or its frame goes): the editor's
  // controls and record go; gives the caption from before it became an editor.
  // Why: the editor's record, buffers and controls are the editor layer's, above.
  std::string (*remove)(int window) = nullptr;
  // The saved buffers of window n go (its close, and the toolkit's shutdown).
  // Why: the editor's record, buffers and controls are the editor layer's, above.
  void (*buffers_free)(int window) = nullptr;
  // WMenuReplace on editor window n: a status, or kEditorMenuAsPlain to load the menu as for a
  // plain window.
  // Why: the editor's menus are the editor layer's, above.
  int (*menu_replace)(int window, int menu) = nullptr;
  // WMenuToolbar put a toolbar on editor window n: the buttons it shares with the editor take
  // the editor's bookmark, undo, clipboard and format states.
  // Why: those states are the editor layer's, above.
  void (*toolbar_made)(int window) = nullptr;
  // WMenuSetState gave an item of editor window n's menu a state: the editor keeps it when it
  // builds its menu again.
  // Why: the merged menu is built by the editor layer, above.
  void (*menu_state_kept)(int window, int command, bool enabled, bool checked) = nullptr;
  // The frame messages of editor window n: true when the editor took the message.
  // Why: the editor's window procedure is the editor layer's, above.
  bool (*procedure)(int window, const platform::Message& message) = nullptr;
};
inline constexpr int kEditorMenuAsPlain = -1;
EditorHooks& editor_hooks();

// Frees window n's saved editor buffers through the hook.
void EditorBuffersFree(int window);

}  // namespace windows
