#pragma once
// The editor windows' buffer table as start-up and shutdown touch it. The editor layer keeps
// its buffers here and gives EditorBuffersFree its full body.

#include <array>
#include <vector>

namespace windows {

inline constexpr int kEditorBufferRecordSize = 200;
inline constexpr int kEditorSlot0Buffers = 35;

struct EditorBufferEntry {
  int count = 0;                      // buffers recorded
  std::vector<unsigned char> records;  // count records of 200 bytes (room for more)
  bool flag = false;                   // the window's buffer flag
};
using EditorBufferTableState = std::array<EditorBufferEntry, 51>;
EditorBufferTableState& EditorBufferTable();

// Start-up: all counts 0; slot 0 gets room for 35 records.
void editor_buffer_table_create();
// Frees the window's buffers and clears its flag; nothing when fewer than two are recorded.
void EditorBuffersFree(int window);

// Grid window classes and messages: nothing to register with this window system; kept so
// the main window's creation reads as it does and the grid layer has its entry.
void GridClassRegister();

}  // namespace windows
