// The system menu of dialogs.

#include "dialogs/system_menu.h"

#include <vector>

#include "dialogs/procedure.h"
#include "platform/dialog_caption.h"
#include "platform/menus.h"
#include "services/resource_parse.h"
#include "windows/menus.h"
#include "windows/window_table.h"

namespace dialogs {
namespace {

using platform::Handle;

bool has_style(Handle dialog, std::uint32_t bits) { return (platform::window_style(dialog) & bits) != 0; }

// The status bar of the toolkit window that holds the dialog (through any dialogs around it).
Handle holding_status_bar(Handle dialog) {
  for (Handle h = platform::parent_of(dialog); h != Handle::none; h = platform::parent_of(h)) {
    const int n = windows::WindowNumberOfHandle(h);
    if (n >= 0) return windows::WindowStatusBar(n);
  }
  return Handle::none;
}

}  // namespace

void DialogSystemMenuSetUp(Handle dialog, DialogRecord& record) {
  DialogSystemMenu& menu = record.systemMenu;
  menu = DialogSystemMenu{};
  menu.present = has_style(dialog, services::style::kSysMenu);
  menu.restore = false;
  menu.minimise = has_style(dialog, services::style::kMinimizeBox);
  menu.maximise = has_style(dialog, services::style::kMaximizeBox);
  menu.size = has_style(dialog, services::style::kThickFrame);
  // The window manager draws a top-level dialog's menu: a greyed entry loses its button there.
  if (menu.present && !platform::dialog_is_child(dialog)) platform::set_dialog_frame_boxes(dialog, menu.minimise, menu.maximise);
}

void DialogSystemMenuSized(Handle dialog, DialogRecord& record, int sizeType) {
  DialogSystemMenu& menu = record.systemMenu;
  if (!menu.present) return;
  switch (sizeType) {
    case 1:
      menu.minimise = false;
      menu.restore = true;
      break;
    case 2:
      menu.maximise = false;
      menu.restore = true;
      break;
    default:
      menu.minimise = has_style(dialog, services::style::kMinimizeBox);
      menu.maximise = has_style(dialog, services::style::kMaximizeBox);
      menu.restore = false;
      break;
  }
}

const char* system_command_help(int command) {
  switch (command) {
    case system_command::restore: return "Restore the window to normal size";
    case system_command::move: return "Change the window position";
    case system_command::size: return "Change the window size";
    case system_command::minimise: return "Reduce the window to an icon";
    case system_command::maximise: return "Enlarge the window to full size";
    case system_command::close: return "Close the window";
    default: return "";
  }
}

void DialogSystemMenuSelect(Handle dialog, int command, bool ended) {
  const Handle bar = holding_status_bar(dialog);
  if (bar == Handle::none) return;
  platform::set_status_bar_simple(bar, !ended, ended ? "" : system_command_help(command));
}

void DialogSystemMenuPop(Handle dialog, DialogRecord& record, platform::Point screen) {
  const DialogSystemMenu& menu = record.systemMenu;
  if (!menu.present || !platform::dialog_is_child(dialog)) return;
  const auto entry = [](const char* text, int command, bool enabled) {
    platform::MenuEntry e;
    e.text = text;
    e.command = command;
    e.enabled = enabled;
    return e;
  };
  platform::MenuEntry separator;
  separator.separator = true;
  const std::vector<platform::MenuEntry> items = {
      entry("&Restore", system_command::restore, menu.restore),
      entry("&Move", system_command::move, menu.move),
      entry("&Size", system_command::size, menu.size),
      entry("Mi&nimise", system_command::minimise, menu.minimise),
      entry("Ma&ximise", system_command::maximise, menu.maximise),
      separator,
      entry("&Close", system_command::close, menu.close),
  };
  const int default_command = menu.restore ? system_command::restore : system_command::close;
  DialogSystemMenuSelect(dialog, 0);
  const int chosen = platform::popup_system_menu(dialog, items, default_command, screen,
                                                 [dialog](int command) { DialogSystemMenuSelect(dialog, command); });
  DialogSystemMenuSelect(dialog, 0, true);
  if (chosen == 0) return;
  // The menu may have outlived the dialog.
  DialogRecord* still = dialog_record(dialog);
  if (still != nullptr) DialogSystemCommand(dialog, *still, chosen);
}

void DialogSystemCommand(Handle dialog, DialogRecord& record, int command) {
  const DialogSystemMenu& menu = record.systemMenu;
  if (!menu.present || !platform::dialog_is_child(dialog)) return;
  switch (command) {
    case system_command::minimise:
      if (menu.minimise) platform::set_child_dialog_state(dialog, 0);
      return;
    case system_command::maximise:
      if (menu.maximise) platform::set_child_dialog_state(dialog, 2);
      return;
    case system_command::restore:
      if (menu.restore) platform::set_child_dialog_state(dialog, 1);
      return;
    case system_command::move:
      if (menu.move) platform::track_child_dialog(dialog, false);
      return;
    case system_command::size:
      if (menu.size) platform::track_child_dialog(dialog, true);
      return;
    case system_command::close: {
      if (!menu.close) return;
      platform::DialogMessage m;
      m.kind = platform::DialogMessageKind::cancel;
      m.dialog = dialog;
      m.time_ms = platform::now_ms();
      DialogProcedure(m);
      return;
    }
    default:
      return;
  }
}

}  // namespace dialogs
