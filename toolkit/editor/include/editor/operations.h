#pragma once
// The operations programs call on the current editor window beside the public text routines:
// information, selection, caret, scrolling, fonts, paragraph format, undo, buffers, text reads
// and streaming the text through memory. Positions are 0-based unless said otherwise; external
// positions count a line end as two characters, control positions as one. A routine with a
// status gives 1028 when the current window is no editor; the others then do nothing.

#include <span>
#include <string>
#include <string_view>

#include "services/fixed_text.h"

namespace editor {

// The value for code of window's editor, or of the close snapshot for window -1: 1 not
// modified, 2 and 19 external text length, 3 changed, 4 selection start (external, 1-based),
// 5 selection end (external, at most the length), 6 current buffer, 7 buffer count, 8 the
// control's version level, 9 first visible line, 10 command-history entries, 11 face index,
// 12 font size, 13 find options (2 ignore case, 4 upward, 16 whole word), 14 line count,
// 16 last visible line, 17 flags (a window only), 18 character set, 20 13, 21 bookmark. Lines
// are display lines. Other codes, and a window that is no editor, leave result (8 and 20
// answer for any window).
void EditorInfoGet(int window, int code, int& result);
// Code 1 the find text, 2 the replace text, 3 the file name, 4 the title, blank-padded into
// text; codes 1 and 2 also give the text's length. Other codes change nothing.
void EditorInfoText(int window, int code, int& length, services::TextRef text);

// The bookmark at a control position (-1 none); the buffer's length is noted to shift it.
void EditorBookmarkSet(int position);
// Closes the current buffer (mode 1 without the save question): 1 closed, 0 not.
[[nodiscard]] int EditorBufferCloseCurrent(int mode);
// Shows buffer n of a multi-buffer editor: 0, or 1067 for no such buffer.
[[nodiscard]] int EditorBufferSet(int buffer);
// The current buffer's file type for the save dialog.
[[nodiscard]] int EditorFileTypeSet(int fileType);
// A new editor font (-1 keeps face index, size or character set; face index 6 takes the
// name): 0.
[[nodiscard]] int EditorFontSet(int faceIndex, int size, int charset, std::string_view faceName = {});
// The paragraphs of external positions first..last (1-based, inclusive): bullet 1 on, 0 off,
// alignment 0 left, 1 centre, 2 right (-1 keeps either); flag 1 gives the focus back after.
// 0, or 1070 for an editor without rich text.
[[nodiscard]] int EditorParagraphFormat(int first, int last, int bullet, int alignment, int flags);

// from -1 drops the selection (the caret stays, no scrolling); else selects from..to, mapped
// from external positions when map is non-zero, and scrolls the caret into view.
void EditorSelectionSet(int from, int to, int map);
// Control positions: the start plus 1, the end at most the external length.
void EditorSelectionGet(int& start, int& end);
// flags 1: the position is external; 2: the focus to the editor, its window activated.
void EditorCaretSet(int position, int flags);
// The 0-based display line, or the line holding a control position, scrolled to the top.
void EditorScrollToLine(int line);
void EditorScrollToPosition(int position);
// 1 shows the control (and the caret pane follows), 0 hides it.
void EditorShow(int flag);
void EditorRepaint(int window);
// clean 0 marks the text modified, else not; changed is stored.
void EditorModifiedSet(int clean, int changed);
// 1 undo limit (recorded: the document keeps its whole history), 2 empties the history,
// 3 undoes, 4 redoes count times (a negative count once).
void EditorUndoControl(int code, int count);

// The whole text, Windows-1252 with one carriage return a line end: 0, or 1023 when its length
// is not below size (then its first size - 1 characters).
[[nodiscard]] int EditorTextGet(int size, std::string& text);
// The count external characters from external position from, in the control's form as above.
[[nodiscard]] std::string EditorTextPartGet(int from, int count);

// The text as it streams out: Rich Text in a rich-text editor, else Windows-1252 with CR LF
// line ends. Size in bytes (1 for no editor); out copies as much as the block holds; in
// replaces the whole text by count bytes of the block.
void EditorStreamSize(int& result);
void EditorStreamOut(std::span<char> block);
void EditorStreamIn(int count, std::string_view block);

}  // namespace editor
