#pragma once
// The editor's view commands: the format toggles, the colour and font choosers, Goto Line and
// the Paste button's state.

#include <string_view>
#include <vector>

#include "editor/window.h"
#include "platform/editor_controls.h"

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

// The current editor draws its text itself from now on, line by line, coloured by
// EditorColourRanges.
void EditorCustomPaintOn();
// The colour ranges of one line of window's text (selection positions 1-based in the line, -1
// when the selection misses it): here none; the count and the first range are set to 0.
void EditorColourRanges(int window, int selStart, int selEnd, int maxRanges, int* starts, int* ends, int* colours,
                        int& count, std::u16string_view line);
// EditorColourRanges for the control's painting.
void editor_colour_ranges(platform::Handle control, int selStart, int selEnd, int limit, std::u16string_view line,
                          std::vector<platform::RichTextColourRange>& ranges);

}  // namespace editor
