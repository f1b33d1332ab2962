#pragma once
// Find and replace in an editor window: the modeless dialogs, Find Next and Replace, and the
// program's settings of the texts and options.

#include <string>
#include <string_view>

#include "editor/window.h"

namespace editor {

// Options as the dialog keeps them.
inline constexpr int kFindDown = 1;
inline constexpr int kFindWholeWord = 2;
inline constexpr int kFindMatchCase = 4;

// Opens the find (or replace) dialog of the editor, closing one that is open.
void editor_find_dialog_open(EditorWindowRecord& record, bool replace);
// 1 found (and selected), 0 not (reported in a box). direction 1: the dialog's, 0 the other.
int EditorFindNext(EditorWindowRecord& record, int direction);
int EditorReplaceNext(EditorWindowRecord& record);
// Replaces every match from the start of the text, the control hidden meanwhile.
void editor_replace_all(EditorWindowRecord& record);
// Program options of the current editor: 2 ignore case, 4 upward, 16 whole word.
void EditorFindOptionsSet(int options, int& status);
// code 1 the find text, any other the replace text (at most 1023 characters).
void EditorFindTextSet(int code, int& status, std::string_view text);
// The find texts as a program sees them: Windows-1252, '?' for a character it lacks.
[[nodiscard]] std::string editor_find_text_narrow(std::u16string_view text);

}  // namespace editor
