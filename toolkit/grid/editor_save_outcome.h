#pragma once
// The end of the editor's saves (CSV or TSV, HTML): the window that was current before comes
// back, and a failed open or write is told in a box.

namespace grid {

// 1 when the save went through (the error number goes back to errorBefore) or failed for a
// reason that has no box, 0 after the "File Error" box of a failed open or write.
int editor_save_outcome(int window, int current, int errorBefore);

}  // namespace grid
