// Stand-in of the editor windows for the window layer (see editor_windows.h).

#include "windows/editor_windows.h"

#include "state.h"
#include "windows/window_table.h"

namespace windows {
namespace {

// Buffers are numbered from 1, so buffer 1 is element 0. A number outside the list gives null,
// which callers must test.
EditorBufferState* current_buffer(EditorWindowRecord& record) {
  if (record.buffer < 1 || record.buffer > static_cast<int>(record.buffers.size())) return nullptr;
  return &record.buffers[static_cast<std::size_t>(record.buffer - 1)];
}

}  // namespace

EditorSaveQuestion& editor_save_question() { return detail::layer_state().links_above.editor_save_question; }

// Returns 0 only when the question is answered 0; an unmodified or missing buffer gives 1 without
// asking.
int EditorSaveChangesPrompt(platform::Handle /*frame*/, EditorWindowRecord& record) {
  EditorBufferState* buffer = current_buffer(record);
  if (buffer == nullptr || !buffer->modified) return 1;
  // With no question installed the answer is 2, which goes on and leaves the buffer marked as
  // modified.
  const int answer = editor_save_question() != nullptr ? editor_save_question()(record.window, record.buffer) : 2;
  if (answer == 0) return 0;
  // Yes saves; the stand-in has nothing to write and only takes the mark off.
  if (answer == 1) buffer->modified = false;
  return 1;
}

void EditorBufferSwitch(int /*window*/, EditorWindowRecord& record, int buffer) {
  // An unknown number keeps the current buffer.
  if (buffer < 1 || buffer > static_cast<int>(record.buffers.size())) return;
  record.buffer = buffer;
}

void EditorBufferFlag(int window, int buffer, int& flag) {
  flag = 0;
  const WindowSlot& slot = window_slot(window);
  // The slot's record is an untyped pointer, so the window kind must be checked before the cast.
  // Other kinds, and buffer numbers out of range, leave the flag at 0.
  if (slot.kind != window_kind::editor || slot.record == nullptr) return;
  const auto& record = *static_cast<const EditorWindowRecord*>(slot.record);
  if (buffer < 1 || buffer > static_cast<int>(record.buffers.size())) return;
  flag = record.buffers[static_cast<std::size_t>(buffer - 1)].flag;
}

void EditorTitleUpdate(platform::Handle /*frame*/, EditorWindowRecord& record) { ++record.title_updates; }

EditorWindowDestroyHook& editor_window_destroy() { return detail::layer_state().links_above.editor_window_destroy; }

// Does nothing until a destroy hook is installed.
void EditorWindowDestroy(int window, EditorWindowRecord& record) {
  if (editor_window_destroy() != nullptr) editor_window_destroy()(window, record);
}

}  // namespace windows
