#pragma once
// Tab fields (pages addressed by their dialog id), progress bars and trackbars.

#include <optional>

#include "platform/dialog_widgets.h"

namespace dialogs {

// ---- public routines ----
// Selects the enabled tab whose page is the dialog with id page. Posts nothing.
void WDialogSetTab(int field, int page);
// state 0 disables the tab of that page, any other value enables it.
void WDialogTabState(int field, int page, int state);
// mode 0 (default) sets the position, any other mode moves it by value.
void WDialogPutProgressBar(int field, int value, std::optional<int> mode = std::nullopt);
void WDialogRangeProgressBar(int field, int minimum, int maximum);

// ---- internal operations (statuses returned, not reported) ----
void TabSelect(int field, int page, int& status);
void TabEnableSet(int field, int page, int state, int& status);
void ProgressBarSet(int field, int value, int mode, int& status);
void ProgressBarRangeSet(int field, int minimum, int maximum, int& status);
void TabCurrentPage(int field, int& page, int& status);
void ProgressBarGet(int field, int& position, int& status);
// With the selection-range style: mode 0 sets the selection, mode 2 clears it.
void TrackbarPut(int field, int position, int selectionStart, int selectionEnd, int mode, int& status);
// The selection, or TrackbarNoSelectionValue twice when there is none.
void TrackbarGet(int field, int& position, int& selectionStart, int& selectionEnd, int& status);
void TrackbarRangeSet(int field, int minimum, int maximum, int tickFrequency, int& status);
void TrackbarStepsSet(int field, int line, int page, int& status);

// The shown tab field that carries the page (a dialog embedded in the tab field's dialog) at an
// enabled position; none when no tab can bring it forward.
[[nodiscard]] platform::Handle tab_of_page(platform::Handle page);
// Brings the page forward on that tab field as WDialogSetTab does, the focus left where it is;
// nothing when no tab carries it.
void bring_page_forward(platform::Handle page);

// What the tab field does before the dialog procedure sees a message: a change the user
// asked for while a numeric field is refused is undone (beep, the old tab, the focus back in
// the field); moved or sized, the field places its pages over its display area again. True
// when the message goes no further.
bool TabFieldProcedure(const platform::DialogMessage& message);

// The trackbar field procedure, for trackbars with the selection-range style: Shift going down
// anchors the selection at the position, Shift released over an empty selection clears it,
// Delete clears the selection and Ctrl+A selects the whole range (both posting a field change);
// the focus leaving drops the anchor. Installed into the platform's trackbar hooks.
void TrackbarFieldsInstall();

}  // namespace dialogs
