// The editor buffer table as start-up and shutdown leave it.

#include "windows/editor_buffers.h"

#include "state.h"

namespace windows {
EditorBufferTableState& EditorBufferTable() { return detail::layer_state().editor_buffers; }

void editor_buffer_table_create() {
  for (auto& entry : EditorBufferTable()) entry = EditorBufferEntry{};
  // Slot 0 alone starts with record storage, zero-filled; the other entries start at their
  // defaults.
  EditorBufferTable()[0].records.assign(kEditorSlot0Buffers * kEditorBufferRecordSize, 0);
}

void EditorBuffersFree(int window) {
  // Slot 0 lies outside the accepted range, so its records are not released here.
  if (window < 1 || window > 50) return;
  EditorBufferEntry& entry = EditorBufferTable()[static_cast<std::size_t>(window)];
  // Entries counting fewer than two are left untouched.
  if (entry.count < 2) return;
  entry = EditorBufferEntry{};
}

void GridClassRegister() {}

}  // namespace windows
