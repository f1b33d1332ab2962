// The editor buffer table as start-up and shutdown leave it.

#include "windows/editor_buffers.h"

namespace windows {
namespace {
EditorBufferTableState g_editor_buffers{};
}  // namespace

EditorBufferTableState& EditorBufferTable() { return g_editor_buffers; }

void editor_buffer_table_create() {
  for (auto& entry : g_editor_buffers) entry = EditorBufferEntry{};
  g_editor_buffers[0].records.assign(kEditorSlot0Buffers * kEditorBufferRecordSize, 0);
}

void EditorBuffersFree(int window) {
  if (window < 1 || window > 50) return;
  EditorBufferEntry& entry = g_editor_buffers[static_cast<std::size_t>(window)];
  if (entry.count < 2) return;
  entry = EditorBufferEntry{};
}

void GridClassRegister() {}

}  // namespace windows
