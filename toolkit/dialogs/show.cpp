// Showing, hiding, placing and unloading dialogs, and the modal state of semi-modeless shows.
//
// Modality: a modal show (mode 1) and a semi-modeless one (mode 3) both show the dialog
// application-modal without blocking; the window system's modal stack keeps every other
// window and dialog from input, and hiding the innermost modal dialog hands input back to the
// one below it alone. ModalDepth, ModalDialog, enableOwner and the return-focus hand-overs are
// kept as the toolkit's own bookkeeping, and DisableOtherWindows / EnableOtherWindows record
// which windows the modal state holds disabled, but no window is ever disabled in the window
// system: a disabled frame would disable the dialogs it owns, the modal one among them. A
// modal show then waits in the event loop for a push button of its own. Each show that raises
// the modal level drops the user's input held back behind the event that shows it.

#include "dialogs/show.h"

#include <algorithm>
#include <vector>

#include "dialogs/dialog_table.h"
#include "dialogs/extension.h"
#include "dialogs/fields.h"
#include "dialogs/procedure.h"
#include "dialogs/setup.h"
#include "platform/dialog_caption.h"
#include "platform/dialog_widgets.h"
#include "platform/frames.h"
#include "platform/message_boxes.h"
#include "services/errors.h"
#include "state.h"
#include "windows/events.h"
#include "windows/input_hold.h"
#include "windows/message_boxes.h"
#include "windows/system_info.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;
using platform::HandleKind;

std::vector<Handle>& held_disabled() { return detail::state().held_disabled; }

void hold(Handle h, bool disabled) {
  auto& held = held_disabled();
  const auto it = std::find(held.begin(), held.end(), h);
  if (disabled && it == held.end()) held.push_back(h);
  if (!disabled && it != held.end()) held.erase(it);
}

bool is_client(Handle h) { return platform::handle_kind(h) == HandleKind::client; }
bool is_frame(Handle h) { return platform::handle_kind(h) == HandleKind::frame; }

// The client size of what holds a child dialog: a window's client area or a dialog.
platform::Point parent_client_size(Handle dialog) {
  const Handle parent = platform::parent_of(dialog);
  if (is_client(parent)) return platform::client_size(parent);
  const platform::Rect r = platform::control_client_rect(parent);
  return platform::Point{r.width, r.height};
}

platform::Point client_size_of(Handle dialog) {
  const platform::Rect r = platform::control_client_rect(dialog);
  return platform::Point{r.width, r.height};
}

// Top-level, or directly in a toolkit window's client area.
bool top_or_in_window(Handle dialog) {
  if (!platform::dialog_is_child(dialog)) return true;
  const Handle parent = platform::parent_of(dialog);
  return parent == Handle::none || windows::WindowNumberOfHandle(parent) >= 0;
}

// Whether h is the dialog or lies inside it.
bool descends_from(Handle h, Handle dialog) {
  for (int depth = 0; depth < 64 && h != Handle::none; ++depth) {
    if (h == dialog) return true;
    h = platform::parent_of(h);
  }
  return false;
}

// Every loaded dialog's window, first slot first.
std::vector<Handle> loaded_dialogs() {
  const DialogTableState& t = dialog_state().table;
  std::vector<Handle> all;
  for (int slot = 1; slot <= t.count; ++slot) all.push_back(t.slots[static_cast<std::size_t>(slot)]);
  return all;
}

std::vector<Handle> tab_fields(Handle dialog) {
  std::vector<Handle> tabs;
  for (const Handle child : platform::dialog_children(dialog)) {
    if (platform::control_class(child) == ControlClass::tab) tabs.push_back(child);
  }
  return tabs;
}

// Whether the dialog with this id is a page of a tab field of another loaded dialog.
bool is_page_of_loaded_dialog(Handle dialog, int id) {
  for (const Handle other : loaded_dialogs()) {
    if (other == dialog) continue;
    for (const Handle tab : tab_fields(other)) {
      for (int i = 0, n = platform::tab_count(tab); i < n; ++i) {
        if (platform::tab_param(tab, i) == id) return true;
      }
    }
  }
  return false;
}

// first_tab_stop, at most 16 embedded pages deep.
Handle tab_stop_within(Handle dialog, int depth) {
  if (depth > 16) return Handle::none;
  for (const Handle child : platform::dialog_children(dialog)) {
    if (!platform::is_shown(child) || !platform::is_enabled(child)) continue;
    if (platform::is_dialog(child)) {
      if (const Handle inner = tab_stop_within(child, depth + 1); inner != Handle::none) return inner;
      continue;
    }
    if ((platform::window_style(child) & platform::style::tab_stop) != 0) return child;
  }
  return Handle::none;
}

void restore_when_minimised(Handle dialog) {
  if (platform::dialog_window_state(dialog) == 0) platform::set_dialog_window_state(dialog, 1);
}

void give_focus_to(Handle h) {
  if (h == Handle::none) return;
  if (is_frame(h)) {
    // The window takes its place above the others again (a dialog over it may have let
    // another window up), and the focus.
    platform::raise_frame(platform::top_level_frame(h));
    platform::activate_frame(h);
    platform::focus_client(h);
  } else if (platform::is_dialog(h)) {
    platform::activate_dialog(h);
    const Handle inside = platform::focused_window();
    if (!descends_from(inside, h)) {
      const Handle back = field_to_come_back_to(h);
      platform::set_focus(back != Handle::none ? back : h);
    }
  }
  windows::WindowFocusActivate(h);
  if (dialog_record(h) != nullptr) dialog_state().ActiveDialog = h;
}

// A dialog window, its field records and its dialog record go.
void destroy_window_and_record(Handle dialog) {
  DialogRecord* r = dialog_record(dialog);
  DialogFieldsRelease(dialog);
  platform::set_user_data(dialog, nullptr);
  platform::destroy_dialog(dialog);
  delete r;
}

void remove_slot(Handle dialog) {
  DialogTableState& t = dialog_state().table;
  const int slot = DialogSlotOfWindow(dialog);
  if (slot < 0) return;
  for (int k = slot; k < t.count; ++k) t.slots[static_cast<std::size_t>(k)] = t.slots[static_cast<std::size_t>(k + 1)];
  t.slots[static_cast<std::size_t>(t.count)] = Handle::none;
  --t.count;
  if (t.currentSlot == slot) {
    // No dialog is current, for the application too: a dialog that goes with another one (a
    // page, an owned dialog, one inside a closing window) may have been the current one.
    t.currentSlot = 0;
    dialog_state().CurrentDialogId = 0;
  } else if (t.currentSlot > slot) {
    --t.currentSlot;
  }
}

bool any_window_visible() {
  for (int n = 0; n <= windows::window_table().highest; ++n) {
    if (windows::WindowExists(n) != 0 && platform::is_visible(windows::window_slot(n).frame)) return true;
  }
  return false;
}

// Window units of the current window to pixels; the default position stays as it is.
void units_to_pixels(int& x, int& y) {
  int px = 0;
  int py = 0;
  windows::UnitsToPixels(x == kCentred ? 0 : x, y == kCentred ? 0 : y, px, py);
  if (x != kCentred) x = px;
  if (y != kCentred) y = py;
}

// DialogHideSlot past its checks: the modal state, the hand-over of references, the hide and
// the focus given back.
void hide_dialog(Handle dialog, DialogRecord& record);

// Applies a field state while the dialog is resized, keeping the state it had recorded.
void hide_keeping_state(Handle field) {
  FieldRecord* f = field_record(field);
  if (f == nullptr) return;
  const int saved = f->savedState;
  FieldStateApply(field, field_state::hidden, 0);
  f->savedState = saved;
}

// The fields that resizing a fixed dialog hides and shows: not sub-dialogs, scroll bars or
// the arrows of spin fields.
bool sized_with_dialog(Handle child) {
  if (platform::is_dialog(child)) return false;
  const ControlClass c = platform::control_class(child);
  return c != ControlClass::scroll_bar && c != ControlClass::up_down && field_record(child) != nullptr;
}

}  // namespace

Handle first_tab_stop(Handle dialog) { return tab_stop_within(dialog, 0); }

Handle field_to_come_back_to(Handle dialog) {
  const DialogRecord* r = dialog_record(dialog);
  const Handle last = r != nullptr ? r->currentField : Handle::none;
  // Shown, and so is every page between it and the dialog.
  bool shown = last != Handle::none && last != dialog && descends_from(last, dialog) && platform::is_enabled(last);
  for (Handle h = last; shown && h != dialog; h = platform::parent_of(h)) shown = platform::is_shown(h);
  return shown ? last : first_tab_stop(dialog);
}

// ---- public routines ----------------------------------------------------------------------

void WDialogShow(std::optional<int> x_arg, std::optional<int> y_arg, std::optional<int> focus_arg,
                 std::optional<int> mode_arg) {
  DialogState& s = dialog_state();
  if (s.CurrentDialogId == 0) {
    services::ErrorReport(status::kNoDialog, "WDialogShow");
    return;
  }
  int x = x_arg.value_or(kCentred);
  int y = y_arg.value_or(kCentred);
  const int focusField = focus_arg.value_or(0);
  const int mode = mode_arg.value_or(show_mode::modeless);

  int number = 0;
  DialogWindowNumber(number);
  const int previous_window = windows::current_window().number;
  const bool switched = number != previous_window && windows::WindowExists(number) != 0;
  if (switched) windows::YYWindowSelect(number, 1);

  const Handle dialog = current_dialog_window();
  const int kind = dialog_kind(dialog);
  if (kind != 1) units_to_pixels(x, y);

  int status = 0;
  int late_status = 0;
  int show_as = mode;
  const bool modal = kind == 1 && mode == show_mode::modal;
  if (modal) {
    int freeze = 0;
    windows::ModalFreeze(1, -1, freeze);
    if (freeze != 0) services::ErrorReport(freeze, "WDialogShow");
    show_as = show_mode::semi_modeless;
  } else if (kind != 1) {
    show_as = show_mode::modeless;
    if (mode != show_mode::modeless) late_status = status::kInvalidDialogMode;
  }
  DialogShowSlot(x, y, show_as, focusField, 0, status);
  const bool shown = status == 0 || status == status::kInvalidDialogMode;
  if (shown) platform::dialog_shown(dialog, modal);

  if (modal && shown) {
    // Everything else that arrives meanwhile is discarded; the window system's modal stack
    // lets only this dialog (and what it owns) take input.
    // Departure: the modal show ends at the first push button that arrives. Here a push button
    // of another dialog, pressed before this one came up, is no answer to it: only one of this
    // dialog (or of a dialog inside it) ends the show.
    int taken = windows::kind::none;
    windows::ToolkitEvent event;
    do {
      windows::EventWait(taken, event);
    } while (taken != windows::kind::push_button || !descends_from(dialog_window_by_id(event.window), dialog));
    s.ModalExit.exitButton = event.value1;
    s.ModalExit.exitValue = event.value2;
    s.ModalExit.exitDialog = event.window;
    int hidden = 0;
    DialogHideSlot(-1, hidden);
    if (status == 0) status = hidden;
  }
  if (switched && windows::WindowExists(previous_window) != 0) windows::YYWindowSelect(previous_window, 1);
  if (modal) {
    int freeze = 0;
    windows::ModalFreeze(0, -1, freeze);
  }
  if (status == 0) status = late_status;
  if (status != 0) services::ErrorReport(status, "WDialogShow");
}

void WDialogHide() {
  if (dialog_state().CurrentDialogId == 0) {
    services::ErrorReport(status::kNoDialog, "WDialogHide");
    return;
  }
  int status = 0;
  DialogHideSlot(-1, status);
  if (status != 0) services::ErrorReport(status, "WDialogHide");
}

void WDialogUnload(std::optional<int> keepPages) {
  DialogState& s = dialog_state();
  if (s.CurrentDialogId == 0) {
    services::ErrorReport(status::kNoDialog, "WDialogUnload");
    return;
  }
  int status = 0;
  DialogHideSlot(-1, status);
  if (status != 0) {
    services::ErrorReport(status, "WDialogUnload");
    return;
  }
  DialogUnloadSlot(keepPages.value_or(0), -1);
  s.CurrentDialogId = 0;
}

void WDialogSizePos(std::optional<int> width, std::optional<int> height, std::optional<int> x_arg,
                    std::optional<int> y_arg, std::optional<int> pixels) {
  if (dialog_state().CurrentDialogId == 0) {
    services::ErrorReport(status::kNoDialog, "WDialogSizePos");
    return;
  }
  int x = x_arg.value_or(kCentred);
  int y = y_arg.value_or(kCentred);
  int kind = 0;
  DialogInfoQuery(10, kind);
  if (kind != 1) units_to_pixels(x, y);
  int status = 0;
  DialogSizePosApply(width.value_or(0), height.value_or(0), x, y, pixels.value_or(0), status);
  if (status != 0) services::ErrorReport(status, "WDialogSizePos");
}

void DialogResize(int width, int height, int pixels) { WDialogSizePos(width, height, kCentred, kCentred, pixels); }

// ---- internal operations ------------------------------------------------------------------

void DialogShowSlot(int x, int y, int mode, int focusField, int internal, int& status) {
  DialogState& s = dialog_state();
  const Handle dialog = current_dialog_window();
  DialogRecord* r = dialog_record(dialog);
  if (r == nullptr) {
    status = status::kNoDialog;
    return;
  }
  const bool child = platform::dialog_is_child(dialog);
  bool parent_hidden = false;
  bool parent_combined = false;
  if (child) {
    // What holds the window that holds the dialog: the frame of a client area, or the window
    // above a dialog that holds it.
    const Handle parent = platform::parent_of(dialog);
    if (is_client(parent)) {
      const Handle frame = platform::frame_of(parent);
      parent_hidden = !platform::is_visible(frame);
      const int n = windows::WindowNumberOfHandle(frame);
      parent_combined = n >= 0 && windows::window_slot(n).kind == windows::window_kind::combined;
    } else if (platform::is_dialog(parent)) {
      const Handle above = platform::parent_of(parent);
      if (is_client(above)) {
        parent_hidden = !platform::is_visible(platform::frame_of(above));
      } else if (platform::is_dialog(above)) {
        parent_hidden = !platform::is_really_visible(above);
      }
    }
  }
  if (r->combinedWindow != Handle::none && internal == 0) {
    status = status::kDialogCombined;
    return;
  }
  status = 0;
  ++r->shows;
  platform::set_dialog_identity(dialog, r->dialogId);

  if (r->visible != 0) {
    // Only brought forward, restored when minimised: position, mode and focus field stay as
    // they are.
    restore_when_minimised(dialog);
    platform::raise_window(dialog);
    if (!child) platform::activate_dialog(dialog);
    platform::repaint(dialog);
    if (child) {
      if (!descends_from(platform::focused_window(), dialog)) {
        const Handle first = first_tab_stop(dialog);
        platform::set_focus(first != Handle::none ? first : dialog);
      }
      platform::activate_dialog(dialog);
      s.ActiveDialog = dialog;
      windows::WindowFocusActivate(dialog);
    }
    return;
  }
  if (child && internal == 0) {
    if (parent_hidden) {
      status = status::kParentHidden;
      return;
    }
    if (parent_combined) {
      status = status::kParentCombined;
      return;
    }
  }
  // A dialog combined with a window is shown with its window and stays out of the modal state:
  // counted as a semi-modeless show it would keep every later modeless show semi-modeless (and
  // reporting an invalid mode) until its window closed.
  if (mode == show_mode::modeless && s.ModalDepth > 0 && internal == 0) {
    mode = show_mode::semi_modeless;
    status = status::kInvalidDialogMode;
  }

  s.ShowRequest.focus = focusField;
  s.ShowRequest.x = x;
  s.ShowRequest.y = y;

  // A dialog loaded for a window belongs to that window: it comes back to it, whichever window
  // or dialog had the focus last (an editor's frame never counts as the last active window).
  const DialogRecord* active = dialog_record(s.ActiveDialog);
  if (platform::is_live(r->ownerWindow)) {
    r->returnFocusWindow = r->ownerWindow;
  } else if (active != nullptr && active->visible != 0) {
    r->returnFocusWindow = active->combinedWindow != Handle::none ? active->combinedWindow : s.ActiveDialog;
  } else {
    r->returnFocusWindow = s.LastActiveWindow;
  }
  r->enableOwner = s.ModalDialog != Handle::none ? s.ModalDialog : r->returnFocusWindow;
  r->showMode = mode;

  if (mode == show_mode::semi_modeless) {
    // Departure: the semi-modeless show keeps whatever input is waiting. A new modal level: the
    // user's messages the window system took before it came up, held back behind the event that
    // shows it, would otherwise reach the windows it now keeps out, so they are dropped. A
    // dialog already up (an Apply showing its own dialog again) returned above and keeps them.
    windows::drop_held_back_user_input();
    ++s.ModalDepth;
    s.ModalDialog = dialog;
    DisableOtherWindows(Handle::none, 0);
    for (int n = 0; n <= windows::window_table().highest; ++n) {
      if (windows::WindowExists(n) != 0) hold(windows::window_slot(n).frame, true);
    }
    if (!child) platform::set_dialog_modal(dialog, true);
  }

  TabPagesEmbed(dialog);
  DialogPlaceDefault(dialog);
  platform::Rect at = platform::window_rect(dialog);
  at.x = s.ShowRequest.x;
  at.y = s.ShowRequest.y;
  platform::set_window_rect(dialog, at);
  r->placed = 1;

  // Shown in its restored state, also when it was minimised before it was hidden.
  restore_when_minimised(dialog);
  if (child) {
    platform::raise_window(dialog);
    platform::set_shown(dialog, true);
    windows::WindowFocusActivate(dialog);
    s.ActiveDialog = dialog;
  } else {
    // Kept above the window it was opened from, not above its owner: on this window system a
    // dialog raises the window it is transient for, and the main window would cover a tool or
    // editor window the dialog came from. A dialog opened from another top-level dialog is kept
    // above the window that one is kept above: the window system's modality follows these
    // links, and a semi-modeless dialog kept above another left the main window without keys
    // once both had gone.
    Handle above = r->returnFocusWindow;
    if (platform::is_dialog(above) && !platform::dialog_is_child(above)) above = platform::dialog_transient_for(above);
    platform::set_dialog_transient_for(dialog, above);
    platform::set_shown(dialog, true);
    platform::activate_dialog(dialog);
  }

  Handle focused = platform::focused_window();
  if (internal != 2) {
    Handle target = Handle::none;
    if (focusField != 0) {
      target = dialog_field(dialog, focusField);
    } else {
      target = first_tab_stop(dialog);
      if (target == Handle::none) target = dialog;
    }
    if (target != Handle::none) {
      platform::set_focus(target);
      focused = platform::focused_window();
      // A window the window system activates only later takes the focus then; the field's
      // notification is given now, in the order the show expects it.
      if (focused != target && target != dialog) {
        FieldFocusReported(target);
        focused = target;
      }
      FieldTextSelectAll(focused);
    }
  }
  platform::repaint(dialog);
  r->previousField = platform::control_id(focused);
  r->visible = 1;
}

void DialogHideSlot(int slot, int& status) {
  const Handle dialog = slot == -1 ? current_dialog_window() : dialog_window(slot);
  DialogRecord* r = dialog_record(dialog);
  if (r == nullptr) {
    status = status::kNoDialog;
    return;
  }
  if (r->combinedWindow != Handle::none && slot == -1) {
    status = status::kDialogCombined;
    return;
  }
  if (platform::dialog_is_child(dialog) && is_page_of_loaded_dialog(dialog, r->dialogId)) {
    status = status::kSubDialog;
    return;
  }
  hide_dialog(dialog, *r);
  status = 0;
}

void dialog_keep_out_of_closing_window(Handle dialog, Handle frame) {
  DialogRecord* r = dialog_record(dialog);
  if (r == nullptr) return;
  if (r->combinedWindow == frame) r->combinedWindow = Handle::none;
  hide_dialog(dialog, *r);
  const Handle main_client = windows::WindowClientHandle(0);
  platform::set_dialog_parent(dialog, main_client, main_client != Handle::none);
}

namespace {

// The available area (less panels and task bars) of the monitor of the table's index, whose
// rectangle is `whole`; the whole rectangle where the window system tells no smaller one.
platform::Rect available_area(int monitor, const platform::Rect& whole) {
  const std::vector<platform::ScreenInfo> screens = platform::screens();
  const int count = windows::MonitorTable().count;
  const int index = monitor >= 0 && monitor < count ? windows::MonitorTable().handles[static_cast<std::size_t>(monitor)] : -1;
  if (index < 0 || index >= static_cast<int>(screens.size())) return whole;
  const platform::ScreenInfo& screen = screens[static_cast<std::size_t>(index)];
  platform::Rect a = screen.available;
  if (a.width < 1 || a.height < 1) return whole;
  // The table gives a single monitor at 0, 0 whatever the window system says.
  a.x += whole.x - screen.geometry.x;
  a.y += whole.y - screen.geometry.y;
  return a;
}

void hide_dialog(Handle dialog, DialogRecord& record) {
  DialogState& s = dialog_state();
  DialogRecord* r = &record;
  const bool was_active = s.ActiveDialog == dialog;
  const bool was_modal = r->visible != 0 && r->showMode == show_mode::semi_modeless;
  if (was_modal) {
    if (s.ModalDepth > 0) --s.ModalDepth;
    EnableOtherWindows(was_active ? r->enableOwner : Handle::none, 1);
  }
  // Whatever pointed at this dialog points at what it pointed at.
  for (const Handle other : loaded_dialogs()) {
    DialogRecord* o = dialog_record(other);
    if (o == nullptr) continue;
    if (o->returnFocusWindow == dialog) o->returnFocusWindow = r->returnFocusWindow;
    if (o->enableOwner == dialog) o->enableOwner = r->enableOwner;
  }
  for (int n = 1; n <= windows::window_table().highest; ++n) {
    windows::WindowSlot& w = windows::window_slot(n);
    if (w.frame != Handle::none && w.returnFocus == dialog) w.returnFocus = r->returnFocusWindow;
  }
  if (was_active) s.ActiveDialog = Handle::none;
  platform::set_shown(dialog, false);
  // The window system takes a new modality only at a show: changed while the dialog is still
  // up, the dialog would be shown once more (and a drawing surface asked to repaint).
  if (was_modal) platform::set_dialog_modal(dialog, false);
  r->visible = 0;
  hold(dialog, false);
  if (s.ModalDialog == dialog) s.ModalDialog = s.ModalDepth > 0 ? r->enableOwner : Handle::none;
  if (was_active) give_focus_to(r->returnFocusWindow);
}

}  // namespace

void dialog_focus_give(Handle h) { give_focus_to(h); }

void DialogUnloadSlot(int keepPages, int slot) {
  const Handle dialog = slot == -1 ? current_dialog_window() : dialog_window(slot);
  if (dialog == Handle::none) return;
  DialogDetachSubDialogs(dialog);
  DialogDestroy(dialog, keepPages, slot);
}

void DialogDetachSubDialogs(Handle dialog) {
  const Handle main_client = windows::WindowClientHandle(0);
  for (const Handle child : platform::dialog_children(dialog)) {
    if (!platform::is_dialog(child)) continue;
    platform::set_shown(child, false);
    platform::set_dialog_parent(child, main_client, main_client != Handle::none);
  }
}

void DialogDestroy(Handle dialog, int keepPages, int /*slot*/) {
  DialogState& s = dialog_state();
  if (dialog_record(dialog) == nullptr || DialogSlotOfWindow(dialog) < 0) return;
  if (keepPages == 0) {
    for (const Handle tab : tab_fields(dialog)) {
      for (int i = 0, n = platform::tab_count(tab); i < n; ++i) {
        const Handle page = dialog_window_by_id(static_cast<int>(platform::tab_param(tab, i)));
        // A page that is this dialog, or one that holds it, is not this dialog's to destroy.
        if (page == Handle::none || page == dialog || descends_from(dialog, page)) continue;
        DialogDestroy(page, 0, 0);
      }
    }
  }
  for (const Handle child : platform::dialog_children(dialog)) {
    FieldRecord* f = field_record(child);
    if (f == nullptr || !f->hasTooltip) continue;
    platform::set_tooltip(child, "", 0, -1);
    f->hasTooltip = false;
    f->tooltipText.clear();
  }
  // Dialogs inside this one or owned through it go first.
  const std::vector<Handle> all = loaded_dialogs();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    const Handle other = *it;
    if (other == dialog || DialogSlotOfWindow(other) < 0) continue;
    bool belongs = descends_from(other, dialog);
    if (!belongs && !platform::dialog_is_child(other)) {
      Handle up = platform::dialog_owner(other);
      for (int depth = 0; depth < 64 && up != Handle::none && !belongs; ++depth) {
        belongs = up == dialog;
        up = platform::is_dialog(up)
                 ? (platform::dialog_is_child(up) ? platform::parent_of(up) : platform::dialog_owner(up))
                 : Handle::none;
      }
    }
    if (!belongs) continue;
    int hidden = 0;
    DialogHideSlot(DialogSlotOfWindow(other), hidden);
    if (hidden == 0) DialogUnloadSlot(0, DialogSlotOfWindow(other));
  }
  if (s.ActiveDialog == dialog) s.ActiveDialog = Handle::none;
  if (s.ModalDialog == dialog) s.ModalDialog = Handle::none;
  hold(dialog, false);
  remove_slot(dialog);
  destroy_window_and_record(dialog);
  if (s.table.count == 0 && !any_window_visible()) s.LastActiveWindow = windows::window_slot(0).frame;
}

void TabPagesEmbed(Handle dialog) {
  for (const Handle tab : tab_fields(dialog)) {
    const int selected = platform::current_tab(tab);
    for (int i = 0, n = platform::tab_count(tab); i < n; ++i) {
      const int id = static_cast<int>(platform::tab_param(tab, i));
      const Handle page = dialog_window_by_id(id);
      if (page == Handle::none || page_would_cycle(dialog, id)) continue;
      if (platform::parent_of(page) != dialog || !platform::dialog_is_child(page)) {
        platform::set_dialog_parent(page, dialog, true);
      }
      // A page does not size itself: its grips go.
      for (const Handle child : platform::dialog_children(page)) {
        if (platform::control_class(child) == ControlClass::scroll_bar &&
            (platform::window_style(child) & platform::style::scroll_size_grip) != 0) {
          platform::destroy_control(child);
        }
      }
      const platform::Rect area = platform::tab_display_area(tab);
      platform::Rect r = platform::window_rect(page);
      r.x = area.x;
      r.y = area.y;
      platform::set_window_rect(page, r);
      platform::stack_after(page, tab);
      if (i == selected && platform::is_shown(tab)) platform::set_shown(page, true);
      platform::set_enabled(page, true);
      platform::set_dialog_identity(page, id);
      TabPagesEmbed(page);
    }
  }
}

void DialogPlaceDefault(Handle dialog) {
  DialogState& s = dialog_state();
  if (platform::dialog_is_child(dialog)) {
    if (s.ShowRequest.x != kCentred && s.ShowRequest.y != kCentred) return;
    const platform::Point size = platform::dialog_window_size(dialog);
    const platform::Point parent = parent_client_size(dialog);
    if (s.ShowRequest.x == kCentred) s.ShowRequest.x = (parent.x - size.x) / 2;
    if (s.ShowRequest.y == kCentred) s.ShowRequest.y = (parent.y - size.y) / 2;
    return;
  }
  // A place given is kept to the monitor it lies on; a centred dialog goes to the monitor of the
  // window it is opened from.
  const bool given = s.ShowRequest.x != kCentred && s.ShowRequest.y != kCentred;
  const int monitor = given ? windows::MonitorIndexOfPoint(s.ShowRequest.x, s.ShowRequest.y)
                            : windows::MonitorOfActiveWindow();
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  windows::MonitorRectItem(1, monitor + 1, left);
  windows::MonitorRectItem(2, monitor + 1, top);
  windows::MonitorRectItem(3, monitor + 1, width);
  windows::MonitorRectItem(4, monitor + 1, height);
  // Departure: a dialog keeps its design size only where its frame fits the monitor's
  // available area; a larger one is made as small as the area and shows its controls in a
  // scroll area with its row of push buttons outside it, so that OK, Apply and the close box
  // stay within the mouse's reach on a small screen.
  // Departure: a dialog is centred on its monitor and then kept, frame and all, within the
  // monitor's available area (a given place too, so a dialog opened from another keeps to the
  // screen), where centring without a limit put the caption of a dialog taller than a laptop
  // screen above it and its OK below. The frame is reckoned with the decorations to expect, not
  // yet known when the dialog is placed, and no narrower than the platform's allowance.
  const platform::Rect area = available_area(monitor, {left, top, width, height});
  const platform::Margins edge = platform::dialog_frame_allowance();
  platform::fit_dialog_within(dialog, area.width - edge.left - edge.right,
                              area.height - edge.top - edge.bottom);
  const platform::Point size = platform::dialog_window_size(dialog);
  if (s.ShowRequest.x == kCentred) s.ShowRequest.x = (width - size.x) / 2 + left;
  if (s.ShowRequest.y == kCentred) s.ShowRequest.y = (height - size.y) / 2 + top;
  const auto within = [](int at, int low, int high) { return std::max(low, std::min(at, high)); };
  s.ShowRequest.x = within(s.ShowRequest.x, area.x + edge.left, area.x + area.width - edge.right - size.x);
  s.ShowRequest.y = within(s.ShowRequest.y, area.y + edge.top, area.y + area.height - edge.bottom - size.y);
}

void DialogWindowNumber(int& number) {
  number = 0;
  Handle h = current_dialog_window();
  for (int depth = 0; depth < 64 && h != Handle::none; ++depth) {
    if (!platform::is_dialog(h)) {
      const int n = windows::WindowNumberOfHandle(h);
      number = n >= 0 ? n : 0;
      return;
    }
    h = platform::dialog_is_child(h) ? platform::parent_of(h) : platform::dialog_owner(h);
  }
}

void DisableOtherWindows(Handle except, int windowsToo) {
  for (const Handle dialog : loaded_dialogs()) {
    if (dialog == except || !platform::is_really_visible(dialog) || !top_or_in_window(dialog)) continue;
    if (except != Handle::none) {
      const DialogRecord* r = dialog_record(dialog);
      if (r != nullptr && r->combinedWindow == except) continue;
    }
    hold(dialog, true);
  }
  if (windowsToo == 0) return;
  for (int n = 0; n <= windows::window_table().highest; ++n) {
    const Handle frame = windows::window_slot(n).frame;
    if (windows::WindowExists(n) != 0 && frame != except && platform::is_visible(frame)) hold(frame, true);
  }
}

void EnableOtherWindows(Handle owner, int windowsToo) {
  const bool only_owner = dialog_state().ModalDepth > 0;
  for (const Handle dialog : loaded_dialogs()) {
    if (!platform::is_really_visible(dialog) || !top_or_in_window(dialog)) continue;
    if (only_owner && dialog != owner) continue;
    hold(dialog, false);
  }
  if (windowsToo == 0) return;
  for (int n = 0; n <= windows::window_table().highest; ++n) {
    const Handle frame = windows::window_slot(n).frame;
    if (windows::WindowExists(n) == 0 || !platform::is_visible(frame)) continue;
    if (only_owner && frame != owner) continue;
    hold(frame, false);
  }
}

bool held_disabled_by_modal_state(Handle h) {
  const auto& held = held_disabled();
  return std::find(held.begin(), held.end(), h) != held.end();
}

void DialogSizePosApply(int width, int height, int x, int y, int pixels, int& status) {
  const Handle dialog = current_dialog_window();
  DialogRecord* r = dialog_record(dialog);
  if (r == nullptr) {
    status = status::kNoDialog;
    return;
  }
  if (r->combinedWindow != Handle::none) {
    status = status::kDialogCombined;
    return;
  }
  status = 0;
  const platform::Point old_size = client_size_of(dialog);
  int new_width = width;
  int new_height = height;
  if (pixels == 0) DialogUnitsToPixels(width, height, new_width, new_height);
  if (width < 1) new_width = old_size.x;
  if (height < 1) new_height = old_size.y;
  const platform::Rect old_client{0, 0, old_size.x, old_size.y};
  const platform::Rect new_client{0, 0, new_width, new_height};
  const bool fixed = DialogIsResizable(dialog) == 0;

  if (fixed) {
    const Handle focused = platform::focused_window();
    bool focus_lost = false;
    for (const Handle child : platform::dialog_children(dialog)) {
      if (!sized_with_dialog(child)) continue;
      if (FieldRectInside(child, old_client) != 1 || FieldRectInside(child, new_client) == 1) continue;
      if (child == focused) focus_lost = true;
      hide_keeping_state(child);
    }
    if (focus_lost) {
      const Handle next = platform::next_tab_stop(focused);
      if (next != Handle::none) platform::set_focus(next);
    }
  }

  platform::set_dialog_client_size(dialog, new_width, new_height);
  const platform::Point window = platform::dialog_window_size(dialog);
  r->minWidth = std::min(r->minWidth, window.x);
  r->minHeight = std::min(r->minHeight, window.y);
  dialog_minimum_size_apply(dialog);
  if (x != kCentred && y != kCentred) {
    platform::Rect at = platform::window_rect(dialog);
    at.x = x;
    at.y = y;
    platform::set_window_rect(dialog, at);
    r->placed = 1;
  }

  if (fixed) {
    for (const Handle child : platform::dialog_children(dialog)) {
      if (!sized_with_dialog(child)) continue;
      if (FieldRectInside(child, new_client) != 1 || FieldRectInside(child, old_client) == 1) continue;
      if (const FieldRecord* f = field_record(child)) FieldStateApply(child, f->savedState, 0);
    }
  }
}

}  // namespace dialogs
