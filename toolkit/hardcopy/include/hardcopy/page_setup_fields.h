#pragma once
// What the page set-up dialogs share: the printer's paper lists, the margin fields, the scale
// state and the page preview with its two drawing helpers. They act on the current dialog's
// fields: Size 1407, Source 1408, the margins 1001 (left), 1003 (top), 1002 (right) and 1004
// (bottom), Scale 1801 with its percentage 1005, Portrait 1201 and Landscape 1202, and the
// preview 1701. Lengths are display units; margins and minimum margins are in the order left,
// top, right, bottom, the minimum margins those of the portrait sheet.

#include <string>
#include <vector>

#include "hardcopy/page_setup.h"
#include "windows/startup.h"

namespace hardcopy {

// The lists as shown: the papers sorted by name with their paper numbers and their positions
// in the printer's own list; the bins sorted by name with their bin numbers.
struct PaperLists {
  std::vector<std::string> paper_names;
  std::vector<int> paper_numbers;
  std::vector<int> paper_positions;
  std::vector<std::string> bin_names;
  std::vector<int> bin_numbers;
};
// Fills Size and Source from the printer of the current page-setup record, its current paper
// and source selected; Source is cleared for a printer without bins.
PaperLists PageSetupPaperLists();

// Reads the four margin fields (an unreadable field reads as 0).
void MarginFieldsGet(double margins[4]);
// Writes them in the format of unit_code (HardcopyUnits: 0 points, 1 inches, 2 centimetres,
// 3 millimetres) and gives them that unit's spin steps.
void MarginFieldsPut(const double margins[4], int unit_code);
// Margins turned with the sheet: to landscape (to 1) each takes the one before it (left the
// old bottom), back to portrait the one after it.
void MarginsTurn(double margins[4], int to);
// The printable area centred: left and right both their mean, top and bottom too.
void MarginsCentre(double margins[4]);

// The scale state of the sheet (width and height as listed, before the orientation, which the
// radio buttons give): Scale off enables the margins, clears the percentage and leaves mode
// -1; on, the percentage field shows the printable area's size against the largest that fits
// inside the minimum margins about its centre, and is cleared where that is undefined.
void PageScaleState(double width, double height, const double minimums[4], PageScale& scale);
// The margins of the percentage field's value about the scale state's centre, each at least
// its minimum, into the margin fields in the format of unit_code (HardcopyUnits: 0 points,
// 1 inches, 2 centimetres, 3 millimetres); the value becomes the state's percent. Nothing while
// not scaling, below 1 %, or at the percent the state holds: the shown percentage is rounded,
// and margins made from it again would move though nobody changed it.
void MarginsFromScale(double width, double height, const double minimums[4], int unit_code,
                      PageScale& scale);

// The preview: the sheet in the orientation, squared in the field, with the margin fields'
// printable area dotted inside it, drawn into memory bitmap bitmap and then shown in field
// 1701 (bitmap -1: drawn into the field itself). The drawing state is put back afterwards.
void PagePreviewDraw(int bitmap, int orientation, double width, double height);
// A page set-up dialog's run: the preview's memory bitmap, the size of field 1701 (-1 when none
// could be made), and while its own event loop runs field-change events on and empty numeric
// fields reading 0. Opened after the dialog is shown; closing puts the events and empty values
// back, hides and unloads the dialog, destroys the bitmap, selects the previous dialog again
// (when it is still there) and blanks the hardcopy title.
struct SetupDialogRun {
  int bitmap = -1;
  int changes_enabled = 0;
  windows::EmptyFieldValues kept_empty{};
};
int PreviewBitmapCreate();
void SetupDialogOpen(SetupDialogRun& run);
void SetupDialogClose(const SetupDialogRun& run, int dialog, int previous);

// The screen's plot mode (0 copy), sent to the screen driver.
void ScreenPlotModeSet(int mode = 0);
// The outline of the current graphics area, on the screen and on the hardcopy while it is on.
void AreaOutlineDraw();

}  // namespace hardcopy
