#pragma once
// The dialog table: up to 100 loaded dialogs addressed by dialog id, one of them current;
// the per-dialog record kept with each dialog window; loading, selection, the dialog defaults
// and the dialog-unit conversion.

#include <array>
#include <optional>
#include <vector>

#include "platform/window_system.h"
#include "services/statuses.h"

namespace dialogs {

inline constexpr int kMaxDialogs = 100;

// The dialog layer reports statuses from the toolkit's one table.
namespace status = services::status;

// The arrows of a spin field, cut off the right edge of its rectangle (field keeps the rest).
[[nodiscard]] platform::Rect spin_arrow_rect(platform::Rect& field);

// DialogRecord: one per loaded dialog, kept in the dialog window's user-data slot.
// The states of a dialog's system menu (dialogs/system_menu.h); present when the dialog has
// one.
struct DialogSystemMenu {
  bool present = false;
  bool restore = false, move = true, size = false, minimise = false, maximise = false, close = true;
};

struct DialogRecord {
  int dialogId = 0;
  int visible = 0;
  int eventField = 0;
  int previousField = 0;
  int pageShown = 0;
  int pageLeft = 0;
  int showMode = 0;
  platform::Handle returnFocusWindow = platform::Handle::none;
  platform::Handle enableOwner = platform::Handle::none;
  int lastChangeDetail = 262145;
  int pictureField = 0;
  int pictureValue = 0;
  int defaultPush = 0;
  int drawingSurface = 0;
  int mouseButton = 0;
  int useMainAccelerators = 0;
  platform::Handle combinedWindow = platform::Handle::none;
  platform::Handle currentField = platform::Handle::none;
  platform::Handle stretchField = platform::Handle::none;
  int minWidth = 0;
  int minHeight = 0;
  int anchorMode = 0;
  // Our own: the dialog's window and the base of its dialog units in pixels (4 x 8 units).
  platform::Handle window = platform::Handle::none;
  int baseX = 6;
  int baseY = 13;
  DialogSystemMenu systemMenu;
  // Our own: 1 once the dialog's window has been put somewhere on the screen (shown or moved);
  // until then it lies at the screen's corner, on no window's monitor.
  int placed = 0;
  // Our own: the window its loader named it for (dialog_load_for); none for the other loads.
  platform::Handle ownerWindow = platform::Handle::none;
  // Our own: how many times it was shown, on the screen already or not; a caller that fills a
  // dialog and shows it again can so be told from one that only reads it.
  int shows = 0;
};

// DialogTable and the process-wide dialog state beside it.
struct DialogTableState {
  std::array<platform::Handle, kMaxDialogs + 1> slots{};  // 1..count in load order
  int count = 0;
  int currentSlot = 0;  // 0 none
};

struct DialogState {
  DialogTableState table;
  platform::Handle ActiveDialog = platform::Handle::none;
  platform::Handle LastActiveWindow = platform::Handle::none;
  platform::Handle ModalDialog = platform::Handle::none;
  int ModalDepth = 0;
  int CreatingDialog = 0;
  struct {
    int focus = 0;
    int x = 0;
    int y = 0;
  } ShowRequest;
  int AllowBlankNumeric = 0;
  int InvalidInputBeepSound = 48;
  int TreeviewDuplicateCheck = 1;
  int TrackbarNoSelectionValue = 0;
  // Where a trackbar's position stood when Shift went down (0: none); its Shift selection
  // runs from here.
  int TrackbarSelectionAnchor = 0;
  // Application-facing side.
  int CurrentDialogId = 0;
  int DialogLoadedBefore = 0;
  // Our own: the dialogs whose loading is applying their extension blocks, innermost last.
  std::vector<int> loading;
  struct {
    int exitButton = 0;
    int exitValue = 0;
    int exitDialog = 0;
  } ModalExit;
};

DialogState& dialog_state();
// Start-up and the tests' clean slate: empty table, no current dialog, defaults (and the
// numeric fields' validation state).
void dialog_state_reset();
// Every global of the dialog layer back to its start (the end of MainWindowShutdown, after
// dialogs_destroy_all): the table and defaults, the field states, the combined windows'
// records, the memory icons and the modal state. The hooks the install filled stay.
void reset_dialogs_state();

// The record of a dialog window (null for anything else).
[[nodiscard]] DialogRecord* dialog_record(platform::Handle dialog);
// The window and record of a slot (1..count), of the current slot; none/null when empty.
[[nodiscard]] platform::Handle dialog_window(int slot);
[[nodiscard]] DialogRecord* slot_record(int slot);
[[nodiscard]] platform::Handle current_dialog_window();
[[nodiscard]] DialogRecord* current_dialog_record();
// The loaded dialog with this id (none when not loaded).
[[nodiscard]] platform::Handle dialog_window_by_id(int dialogId);
// How many times the loaded dialog with this id was shown (0 when not loaded).
[[nodiscard]] int dialog_shows(int dialogId);

// ---- public routines ----
void WDialogLoad(int resourceId, std::optional<int> dialogId = std::nullopt,
                 std::optional<int> windowNumber = std::nullopt);
void WDialogSelect(int dialogId);
// Our own: WDialogLoad for a window the caller names (a frame or its client), the dialog made
// in that window. While it is shown it is kept above that window, holds it and gives it the
// focus back when it goes, whichever window had the focus before; a dead or absent owner
// loads it as WDialogLoad with window 0 does.
void dialog_load_for(int resourceId, platform::Handle owner);

// ---- internal operations ----
// 1 when the dialog was loaded already (only selected), 0 when created or on failure.
int DialogCreate(int resourceId, int dialogId, int windowNumber, int combine, int& status);
void DialogSelectById(int dialogId, int& status);
[[nodiscard]] int DialogSlotFind(int dialogId);  // 1..count, or -1
[[nodiscard]] int DialogSlotOfWindow(platform::Handle dialog);  // 1..count, or -1
[[nodiscard]] int DialogIsResizable(platform::Handle dialog);
void DialogCurrentFieldSet(platform::Handle dialog, platform::Handle field);
[[nodiscard]] platform::Handle DialogOwnerWindow();
// Codes 10-19 for the current dialog (10 DialogKind, 11 free slots, 12/13 client size,
// 14 resizable, 16/17 client origin on the screen, 18 monitor from 1, 19 duplicate check).
void DialogInfoQuery(int code, int& value);
void DialogDefaultsSet(int option, int value);
void TreeviewDuplicateCheckSet(int flag);
void TrackbarNoSelectionValueSet(int value);
// With the current dialog's base (the fixed base when no dialog is current).
void DialogUnitsToPixels(int width, int height, int& pixelWidth, int& pixelHeight);
void DialogPixelsToUnits(int pixelWidth, int pixelHeight, int& width, int& height);
// The beep entry point by reference.
void WDialogBeep(int& type);

// The dialog-unit base of the screen: 6 x 13 pixels for 4 x 8 units at 96 dots per inch,
// scaled by the screen's logical resolution.
void dialog_base_units(int& baseX, int& baseY);
// A rectangle in dialog units to pixels with a base.
[[nodiscard]] platform::Rect dialog_units_rect(int x, int y, int width, int height, int baseX,
                                               int baseY);
// The dialog font's pixel height (8 points at the screen's vertical resolution).
[[nodiscard]] int dialog_font_pixel_height();

// Destroys every loaded dialog at once (with its field records) and empties the table: the
// end of the program and the tests' clean slate. Nothing is hidden first and no event posted.
void dialogs_destroy_all();

// DialogKind of a dialog window: 1 top-level, 2 inside a window's client area, 3 inside a
// dialog, 4 combined with a window; 0 for none.
[[nodiscard]] int dialog_kind(platform::Handle dialog);

}  // namespace dialogs
