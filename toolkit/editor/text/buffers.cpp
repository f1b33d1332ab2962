// The editor windows' buffer table.

#include "editor/buffers.h"

namespace editor {
namespace {

// Keeps one table of window entries, built on first use, and reaches its buffers by window number
// and 1-based buffer number. Naming, removing and finding go through slot, which answers a number
// out of range with null, so a bad number changes nothing and finds nothing. An entry has no
// buffers until editor_buffers_reset sizes it.
EditorBufferTableState& table() {
  static EditorBufferTableState state;
  return state;
}

// The pointer leads into the entry's vector, so it must not be kept across a reset, a free or a
// removal.
EditorBuffer* slot(int window, int buffer) {
  if (window < 0 || window >= kEditorWindowEntries) return nullptr;
  auto& buffers = table()[static_cast<std::size_t>(window)].buffers;
  if (buffer < 1 || buffer > static_cast<int>(buffers.size())) return nullptr;
  return &buffers[static_cast<std::size_t>(buffer - 1)];
}

}  // namespace

EditorBufferTableState& EditorBufferTable() { return table(); }

void editor_buffer_table_create() {
  for (auto& entry : table()) entry = EditorWindowBuffers{};
}

void editor_buffers_reset(int window, bool multi) {
  // Entry 0 is refused here and in EditorBuffersFree, although slot accepts it.
  if (window < 1 || window >= kEditorWindowEntries) return;
  EditorWindowBuffers& entry = table()[static_cast<std::size_t>(window)];
  // Assigning a fresh entry destroys the old buffers together with the hidden texts they own.
  entry = EditorWindowBuffers{};
  entry.slotCount = multi ? kEditorMaxBuffers : 1;
  entry.buffers.resize(static_cast<std::size_t>(entry.slotCount));
}

void EditorBuffersFree(int window) {
  if (window < 1 || window >= kEditorWindowEntries) return;
  EditorWindowBuffers& entry = table()[static_cast<std::size_t>(window)];
  if (entry.slotCount < 2) return;
  entry.buffers.clear();
  entry.slotCount = 0;
}

std::string EditorBufferGetName(int window, int buffer) {
  const EditorBuffer* b = slot(window, buffer);
  return b != nullptr && b->hasName ? b->name : std::string();
}

void EditorBufferPutName(int window, int buffer, std::string_view name) {
  EditorBuffer* b = slot(window, buffer);
  if (b == nullptr) return;
  b->name.assign(name);
  // Set for an empty name too; editor_buffer_find treats that like no name.
  b->hasName = true;
}

void EditorBufferRemove(int window, int buffer) {
  if (slot(window, buffer) == nullptr) return;
  auto& buffers = table()[static_cast<std::size_t>(window)].buffers;
  buffers.erase(buffers.begin() + (buffer - 1));
  // Keeps the vector at its size, in step with slotCount: of 35 buffers with 3 removed, the old 4
  // is now 3 and 35 is new.
  buffers.emplace_back();
}

int editor_buffer_find(int window, int count, std::string_view name) {
  for (int n = 1; n <= count; ++n) {
    const EditorBuffer* b = slot(window, n);
    // A count beyond the entry's buffers ends the search here.
    if (b == nullptr) break;
    if ((b->hasName ? std::string_view(b->name) : std::string_view()) == name) return n;
  }
  return 0;
}

std::string editor_view_item_text(int buffer, std::string_view name) {
  std::string text = "&";
  // Letters start at buffer 10: 10 + 55 is 65, 'A', and 35 gives 90, 'Z'.
  text += buffer <= 9 ? static_cast<char>('0' + buffer) : static_cast<char>(buffer + 55);
  text += ' ';
  text += name.empty() ? std::string_view("Untitled") : name;
  return text;
}

}  // namespace editor
