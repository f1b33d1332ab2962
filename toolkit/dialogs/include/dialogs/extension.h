#pragma once
// Applying a dialog's extension block: ranges, menus, checks, tab pages, grids, colours,
// trackbars, lengths, resizing anchors, formats, tree views, fonts and field flags; the size
// grip of resizable dialogs and the small tree-view helpers.

#include "dialogs/extension_parse.h"
#include "dialogs/fields.h"
#include "platform/dialog_widgets.h"

namespace dialogs {

// Applies the block stored under resourceId (low 16 bits) to a dialog; slot is the dialog's
// slot in the table, or -1 when it is not a loaded dialog. Nothing happens without a block.
void DialogExtensionParse(platform::Handle dialog, int resourceId, int slot);
// The same with a block already read.
void extension_apply(platform::Handle dialog, const ParsedExtension& parsed, int slot);

// -2 leaves a colour as it is, -1 is the default colour. Null (nothing stored) when the
// window has no field record.
FieldRecord* FieldColoursSet(platform::Handle field, int text, int background);
void TreeviewFillFromMenu(platform::Handle tree, int menuId, int selectedId);
[[nodiscard]] platform::TreeItem TreeviewItemFind(platform::Handle tree, std::int64_t identifier);
void SizeGripCreate(platform::Handle dialog);
// The anchors of every field from the stretch field (the [Dialog] line's second part).
void DialogAnchorsCompute(platform::Handle dialog);

// Whether page (a dialog id) is the dialog itself or one of the dialogs it lies in, or one of
// the dialogs whose creation is loading it as a page: embedding such a page would make the
// parent chain a cycle, so it is skipped (its tab stays, without a page).
[[nodiscard]] bool page_would_cycle(platform::Handle dialog, int page);

}  // namespace dialogs
