#pragma once
// The grid editor window as the window layer meets it: its record (WindowKind 4) and the save
// question asked before a split window holding it closes. The grid layer owns both; until it
// arrives these stand in, and the question is answered through a hook.

namespace windows {

// Flag word of a grid editor: closes without asking.
inline constexpr int kGridEditorNoSavePrompt = 268435456;

struct GridEditorRecord {
  int kind = 4;
  int mode = 0;      // 2: modeless
  int modified = 0;  // 1: unsaved changes
  int flags = 0;
};

// The save question: 1 Yes, 2 No, 0 Cancel; without a hook the grid closes unsaved (No).
// Why a hook: the question is the grid layer's, above this one; no layer fills it yet (tests
// do).
using GridSaveQuestion = int (*)(int pane);
GridSaveQuestion& grid_save_question();

// When the grid editor is modified and may ask, asks whether to save: Yes saves and answers
// the save's result (1), No answers 1, Cancel 0. A grid that is not modified answers 1.
void GridEditorSaveChangesPrompt(int pane, int modified, int& answer, GridEditorRecord& record);

}  // namespace windows
