#pragma once
// The saved buffers of the editor windows: one entry a window number (0-50), each with up to
// 35 buffers. The shown buffer lives in the control; a hidden one keeps its own document (the
// window side's HiddenText) with the state to restore.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

inline constexpr int kEditorMaxBuffers = 35;
inline constexpr int kEditorWindowEntries = 51;

// A hidden buffer's text, owned by its slot; the window side derives the document it keeps.
struct HiddenText {
  virtual ~HiddenText() = default;
};

struct EditorBuffer {
  int textBytes = 0;
  int textLength = 0;
  int selStart = 0;
  int selEnd = 0;
  int notModified = 0;
  int changed = 0;
  int firstVisibleLine = 0;
  int firstVisiblePosition = 0;  // the control's, where the view comes back to
  int lastVisibleLine = 0;
  int lineCount = 0;
  int gotoLine = 1;
  int bookmark = -1;
  bool hasName = false;
  bool hasText = false;
  std::string name;
  std::unique_ptr<HiddenText> text;
};

struct EditorWindowBuffers {
  int slotCount = 0;  // 35 multi-buffer, 1 single, 0 none
  int gotoLine = 1;
  std::vector<EditorBuffer> buffers;  // kEditorMaxBuffers while a multi-buffer editor
};

using EditorBufferTableState = std::array<EditorWindowBuffers, kEditorWindowEntries>;
EditorBufferTableState& EditorBufferTable();

// Every entry empty (start-up).
void editor_buffer_table_create();
// The entry of a window that becomes an editor: 35 empty buffers or a single one; go-to line 1.
void editor_buffers_reset(int window, bool multi);
// Frees the saved buffers of a multi-buffer editor's entry (nothing below two slots).
void EditorBuffersFree(int window);

// The buffer's stored name; empty when none. Buffers outside the entry have none.
[[nodiscard]] std::string EditorBufferGetName(int window, int buffer);
void EditorBufferPutName(int window, int buffer, std::string_view name);
// Removes buffer n: the buffers after it move down one slot, the last slot is emptied.
void EditorBufferRemove(int window, int buffer);
// The first of buffers 1..count whose stored name equals the name exactly (names are
// case-sensitive); an empty name finds an untitled buffer. 0 when none does.
[[nodiscard]] int editor_buffer_find(int window, int count, std::string_view name);

// A View menu item: "&", the buffer's key (1-9, then A-Z), a blank, the name or "Untitled".
[[nodiscard]] std::string editor_view_item_text(int buffer, std::string_view name);

}  // namespace editor
