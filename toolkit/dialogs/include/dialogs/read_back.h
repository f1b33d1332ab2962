#pragma once
// What a dialog gives back: every field, page and grid of it read as its SAVE routine reads
// them, in one value that two moments of the dialog can be compared by. Hidden fields count:
// a SAVE routine reads them too.

#include <string>

namespace dialogs {

// The read-back of dialog `dialogId` (empty when it is not loaded). Equal read-backs mean that
// every number field gives the same number (bit for bit, or blank in both), every text the same
// text, and every check box, radio button, list, combo box, trackbar and grid cell the same
// state.
[[nodiscard]] std::string DialogReadBack(int dialogId);

}  // namespace dialogs
