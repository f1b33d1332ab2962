#pragma once
// Trees beyond the fields' own routines: one tree's items copied into another, and a tree
// written out as a definition file, one line per item.

#include <string_view>

#include "platform/dialog_widgets.h"

namespace dialogs {

// The option bit of a definition file: each line ends with the item's check digit.
inline constexpr int kTreeLineCheckDigit = 1;

// Copies every item of `from` (label, identifier, expanded and check state, the structure
// beneath) as the last children of `under` in `to` (none: at its root). The item selected in
// `from` becomes the selected item of `to`. Nothing is posted: this is no user's change.
void TreeviewCopy(platform::Handle from, platform::Handle to, platform::TreeItem under);

// Names the definition file TreeviewSave writes next: opens it through IFileOpen (created or
// emptied; a failure is reported by the open and leaves no file named), with the character
// between the values (9, a tab, gives plain lines; any other quotes the label) and the option
// bits. An all-blank name only closes a file named before.
void TreeviewSaveFileSet(std::string_view name, int separator, int options, int& status);

// Writes one item as a line: level (1 at the root), identifier, state digit (1 has children
// and is expanded, plus 2 the selected item), label (at most 255 characters), then the check
// digit when the options ask for it; CR LF at the end. Status 2 when the write fails.
void TreeviewItemLineWrite(platform::Handle tree, platform::TreeItem item, int level, int handle, int separator,
                           int options, int& status);

// Writes every item of tree field `field` of the current dialog, depth first, into the file
// TreeviewSaveFileSet named, and closes it. 1006 when the field is no tree view; 2 when no
// file is named or a line cannot be written (the lines before it stay).
void TreeviewSave(int field, int& status);

}  // namespace dialogs
