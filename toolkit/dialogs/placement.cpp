// The caption and icon of the current dialog, and the show of the toolkit's own dialogs at the
// default placement offset.

#include "dialogs/placement.h"

#include "dialogs/dialog_table.h"
#include "dialogs/setup.h"
#include "dialogs/show.h"
#include "platform/dialog_tabs_trees.h"
#include "platform/dialog_widgets.h"
#include "services/errors.h"
#include "services/fixed_text.h"
#include "services/resource_parse.h"
#include "windows/common_dialogs.h"
#include "windows/resources.h"
#include "windows/startup.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;

bool has_caption(Handle dialog) {
  // The whole mask is compared: if kCaption spans several bits, a window that has just some of
  // them does not count as captioned.
  return (platform::window_style(dialog) & services::style::kCaption) == services::style::kCaption;
}

// A tab page shows no caption: its title becomes the label of every tab that shows it.
void label_tabs_of(int page, std::string_view title, Handle self) {
  // Walks the slots from 1 to count, passing over empty ones and the page itself, and looks for
  // tab controls among the direct children of each dialog.
  const DialogTableState& t = dialog_state().table;
  for (int slot = 1; slot <= t.count; ++slot) {
    const Handle other = dialog_window(slot);
    if (other == Handle::none || other == self) continue;
    for (const Handle child : platform::dialog_children(other)) {
      if (platform::control_class(child) != ControlClass::tab) continue;
      bool any = false;
      for (int i = 0, n = platform::tab_count(child); i < n; ++i) {
        // The value kept with a tab is the dialog id of its page, so one page may match several
        // tabs; the control is repainted once after all of them.
        if (static_cast<int>(platform::tab_param(child, i)) != page) continue;
        platform::set_tab_label(child, i, title);
        any = true;
      }
      if (any) platform::repaint(child);
    }
  }
}

}  // namespace

// Title and icon are handled apart. The title is set first, so it stays changed even when the icon
// is then not found and status reports that.
void DialogTitleSet(int icon, int setTitle, int& status, std::string_view title) {
  const Handle dialog = current_dialog_window();
  const DialogRecord* r = dialog_record(dialog);
  if (r == nullptr) {
    status = status::kNoDialog;
    return;
  }
  const bool caption = has_caption(dialog);
  if (setTitle == 1) {
    if (caption) {
      platform::set_dialog_title(dialog, title);
    } else if (platform::dialog_is_child(dialog)) {
      label_tabs_of(r->dialogId, title, dialog);
    }
  }
  status = 0;
  // An icon of -1 leaves the present one alone. A dialog without a caption ignores the icon and
  // still ends with status 0.
  if (!caption || icon == -1) return;
  const windows::ResourceImage* image =
      icon == 0 ? windows::IconResourceFind(windows::kProgramIcon) : windows::IconResourceFind(icon);
  if (image == nullptr) {
    status = status::kInvalidResourceImage;
    return;
  }
  platform::set_dialog_icon(dialog, image_picture(*image));
}

void WDialogTitle(std::optional<std::string_view> title, std::optional<int> icon) {
  if (report_no_dialog("WDialogTitle")) return;
  int status = 0;
  // A title that is given but empty is still set; only a missing title leaves the caption as it
  // was.
  if (title) DialogTitleSet(icon.value_or(-1), 1, status, services::trimmed(*title));
  else DialogTitleSet(icon.value_or(-1), 0, status, {});
  report_status(status, "WDialogTitle");
}

// Turns the default pixel offset into the coordinates the show needs: screen pixels when the
// dialog's kind is 1, window units otherwise.
void StandardDialogPosition(int owner, int& x, int& y) {
  int px = 0;
  int py = 0;
  windows::dialog_placement_default(px, py);
  int kind = 0;
  DialogInfoQuery(10, kind);
  if (kind == 1) {
    const platform::Point at = windows::ClientPointToScreen(owner, 0, px, py);
    x = at.x;
    y = at.y;
    return;
  }
  // Embedded: the offset in window units of the window that holds the dialog.
  int number = 0;
  DialogWindowNumber(number);
  const int before = windows::current_window().number;
  // The conversion takes no window argument, so the holding window is made current around it. No
  // switch happens when it is current already or does not exist.
  const bool switched = number != before && windows::WindowExists(number) != 0;
  if (switched) windows::YYWindowSelect(number, 1);
  windows::PixelsToWindowUnits(px, py, x, y);
  // The earlier selection is put back only if it was changed and that window still exists, so
  // callers keep their current window.
  if (switched && windows::WindowExists(before) != 0) windows::YYWindowSelect(before, 1);
}

void DialogShowAtOffset(std::optional<int> focus, std::optional<int> mode, std::optional<int> owner) {
  int x = 0;
  int y = 0;
  // The position must be worked out first, since WDialogShow receives it as plain numbers. A
  // missing owner is passed as -1, a missing focus as 0.
  StandardDialogPosition(owner.value_or(-1), x, y);
  WDialogShow(x, y, focus.value_or(0), mode.value_or(show_mode::modeless));
}

}  // namespace dialogs
