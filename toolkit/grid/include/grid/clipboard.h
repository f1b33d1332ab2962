#pragma once
// Copy, cut, paste and delete of the selected block, and the clipboard text's shape. Copy
// writes fields separated by TAB and lines ending in CR LF; paste takes lines ending in CR LF
// or LF alone.

#include <string>
#include <string_view>

#include "grid/record.h"

namespace grid {

// 0 no text, 1 a single value (no TAB, no line end), 2 a table.
[[nodiscard]] int ClipboardTextKind();
void ClipboardTextShape(int& lines, int& fields);
// The same on a given text.
[[nodiscard]] int clipboard_text_kind(std::string_view text);
void clipboard_text_shape(std::string_view text, int& lines, int& fields);

// The selected block as clipboard text.
[[nodiscard]] std::string GridSelectionText(const GridRecord& g);
// 1 on success.
int GridCopySelection(GridRecord& g);
void GridCutSelection(GridRecord& g);
void GridDeleteSelection(GridRecord& g, bool checkEditable);
[[nodiscard]] int GridPasteAllowed(const GridRecord& g);
void GridPasteClipboard(GridRecord& g);
// The paste walk over a text (the clipboard's).
void GridPasteText(GridRecord& g, std::string_view text);

}  // namespace grid
