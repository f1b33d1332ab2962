#pragma once
// The editor's view commands: the format toggles, the colour and font choosers, Goto Line and
// the Paste button's state.

#include "editor/window.h"

namespace editor {

// effect 1 bold, 2 italic, 4 underline: off when the whole selection has it, else on.
void EditorCharEffectToggle(EditorWindowRecord& record, int effect);
void EditorBulletToggle(EditorWindowRecord& record);
// alignment 0 left, 1 centre, 2 right.
void EditorAlignmentSet(EditorWindowRecord& record, int alignment);
// which 0 the text colour, 1 the background colour.
void EditorColourChoose(EditorWindowRecord& record, int which);
void EditorFontChoose(EditorWindowRecord& record);
void EditorGotoLine(int window);
// Paste enabled exactly when the clipboard holds text (nothing in a view-only editor).
void EditorToolbarPasteState(EditorWindowRecord& record);

}  // namespace editor
