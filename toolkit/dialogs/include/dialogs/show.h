#pragma once
// Showing, hiding, placing and unloading dialogs; the modal state of semi-modeless shows.

#include <optional>

#include "platform/window_system.h"

namespace dialogs {

// DialogShowMode.
namespace show_mode {
inline constexpr int modal = 1;
inline constexpr int modeless = 2;
inline constexpr int semi_modeless = 3;
}  // namespace show_mode

inline constexpr int kCentred = -999999;

// ---- public routines ----
void WDialogShow(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
                 std::optional<int> focusField = std::nullopt,
                 std::optional<int> mode = std::nullopt);
void WDialogHide();
void WDialogUnload(std::optional<int> keepPages = std::nullopt);
void WDialogSizePos(std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
                    std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
                    std::optional<int> pixels = std::nullopt);
void DialogResize(int width, int height, int pixels);

// ---- internal operations ----
void DialogShowSlot(int x, int y, int mode, int focusField, int internal, int& status);
void DialogHideSlot(int slot, int& status);
// A dialog that stays loaded although its window closes (a tab page of another loaded dialog,
// which cannot be hidden or unloaded by itself): hidden as DialogHideSlot hides, no longer
// combined with that window, and moved into the main window's client area so that it does not
// go with the window.
void dialog_keep_out_of_closing_window(platform::Handle dialog, platform::Handle frame);
// The focus goes to a frame's client or into a dialog, which becomes the active dialog; the
// captions are drawn to match.
void dialog_focus_give(platform::Handle h);
void DialogUnloadSlot(int keepPages, int slot);
void DialogDetachSubDialogs(platform::Handle dialog);
void DialogDestroy(platform::Handle dialog, int keepPages, int slot);
// Embeds the loaded pages of every tab field (skipping a page that is the dialog itself or
// encloses it).
void TabPagesEmbed(platform::Handle dialog);
void DialogPlaceDefault(platform::Handle dialog);
void DialogWindowNumber(int& number);
void DisableOtherWindows(platform::Handle except, int windowsToo);
void EnableOtherWindows(platform::Handle owner, int windowsToo);
void DialogSizePosApply(int width, int height, int x, int y, int pixels, int& status);

// The first control in template order that takes the focus by Tab, looking into embedded
// pages as the window system's dialog navigation does; none when there is no such control.
[[nodiscard]] platform::Handle first_tab_stop(platform::Handle dialog);
// Where the keyboard comes back to a dialog (a dialog it opened has closed, its pane got the
// focus again): the field it left there, while that field is shown and enabled in the dialog,
// else the dialog's first tab stop.
[[nodiscard]] platform::Handle field_to_come_back_to(platform::Handle dialog);

// Whether the modal state holds a dialog or frame disabled (DisableOtherWindows and
// EnableOtherWindows keep this record; the window system's modality does the blocking).
[[nodiscard]] bool held_disabled_by_modal_state(platform::Handle h);

}  // namespace dialogs
