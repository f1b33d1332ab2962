// The dialog layer's part in the window layer: dialogs combined with windows and panes, the
// dialogs that go when their window closes, and the hooks through which the window layer, the
// modal state and the drawing layer reach the dialogs.

#include "dialogs/combined.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "dialogs/buttons.h"
#include "dialogs/dialog_table.h"
#include "dialogs/extension_parse.h"
#include "dialogs/fields.h"
#include "dialogs/numeric.h"
#include "dialogs/pictures.h"
#include "dialogs/procedure.h"
#include "dialogs/show.h"
#include "dialogs/snapshots.h"
#include "dialogs/tabs.h"
#include "graphics/targets.h"
#include "platform/dialog_widgets.h"
#include "platform/frames.h"
#include "services/errors.h"
#include "services/resource_parse.h"
#include "state.h"
#include "windows/child_windows.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/split_windows.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace dialogs {
namespace {

using platform::Handle;

using detail::CombinedDialogRecord;

std::array<CombinedDialogRecord, windows::kWindowCount>& combined_records() { return detail::state().combined; }

CombinedDialogRecord* combined_record(int n) {
  if (n < 0 || n >= windows::kWindowCount) return nullptr;
  if (windows::window_slot(n).kind != windows::window_kind::combined) return nullptr;
  return &combined_records()[static_cast<std::size_t>(n)];
}

// What a template must be to be combined with a window: a child dialog that behaves as a
// control, without caption or system menu. Its size in pixels and whether it can be resized
// (its extension block names a stretch field among its controls).
int template_check(int dialog, int& width, int& height, bool& resizable) {
  if (dialog_state().table.count >= kMaxDialogs) return status::kTooManyDialogs;
  const services::DialogTemplate* t = services::find_dialog_template(dialog);
  if (t == nullptr) return status::kDialogMissing;
  namespace st = services::style;
  if (!t->child() || (t->style & st::kControlParent) == 0 || (t->style & st::kCaption) == st::kCaption ||
      (t->style & st::kSysMenu) != 0) {
    return status::kWrongDialogStyle;
  }
  int base_x = 6;
  int base_y = 13;
  dialog_base_units(base_x, base_y);
  const platform::Rect r = dialog_units_rect(0, 0, t->width, t->height, base_x, base_y);
  width = r.width;
  height = r.height;
  resizable = false;
  if (const services::ExtensionBlock* block = services::find_extension_block(dialog)) {
    const ParsedExtension parsed = extension_parse(block->text);
    for (const ExtensionLine& line : parsed.lines) {
      if (line.section != section::dialog || !line.continues || line.numbers.size() < 2) continue;
      const int stretch = line.numbers[1];
      if (stretch != 0 && t->find_control(stretch) != nullptr) resizable = true;
    }
  }
  return 0;
}

int combined_probe(int dialog, int& width, int& height, bool& resizable) {
  if (DialogSlotFind(dialog) >= 1) return status::kDialogAlreadyLoaded;
  return template_check(dialog, width, height, resizable);
}

void combined_attach(int window, int dialog) {
  const int mode = windows::split_of_pane(window) >= 0 ? 2 : 1;
  int status = 0;
  DialogCombineWithWindow(dialog, dialog, window, windows::window_slot(window).flags, 1, mode, 0, status);
}

// The dialog fills the client area of its window.
void combined_layout(int window) {
  const CombinedDialogRecord* c = combined_record(window);
  if (c == nullptr || !platform::is_dialog(c->dialog)) return;
  const platform::Point client = platform::client_size(windows::window_slot(window).client);
  platform::set_window_rect(c->dialog, platform::Rect{0, 0, client.x, client.y});
}

bool focus_inside(Handle dialog) {
  Handle h = platform::focused_window();
  for (int depth = 0; depth < 64 && h != Handle::none; ++depth) {
    if (h == dialog) return true;
    h = platform::parent_of(h);
  }
  return false;
}

// The client area of a combined window got the focus: its dialog takes it, without the
// field-changed event the move would post.
void combined_focus(int window) {
  const CombinedDialogRecord* c = combined_record(window);
  if (c == nullptr || !platform::is_dialog(c->dialog)) return;
  int enabled = 0;
  windows::EventIsEnabled(windows::kind::field_changed, enabled);
  windows::EventEnable(windows::kind::field_changed, 0);
  platform::raise_window(c->dialog);
  if (!focus_inside(c->dialog)) {
    const Handle target = field_to_come_back_to(c->dialog);
    platform::set_focus(target != Handle::none ? target : c->dialog);
  }
  dialog_state().ActiveDialog = c->dialog;
  windows::EventEnable(windows::kind::field_changed, enabled);
}

// Whether a dialog lies inside the frame (in its client area, or in a dialog there) or belongs
// to it through its owners.
bool belongs_to_frame(Handle dialog, Handle frame) {
  Handle h = dialog;
  for (int depth = 0; depth < 64 && h != Handle::none; ++depth) {
    if (h == frame) return true;
    switch (platform::handle_kind(h)) {
      case platform::HandleKind::dialog:
        h = platform::dialog_is_child(h) ? platform::parent_of(h) : platform::dialog_owner(h);
        break;
      case platform::HandleKind::client:
      case platform::HandleKind::status_bar:
        h = platform::frame_of(h);
        break;
      case platform::HandleKind::frame:
        h = platform::frame_parent(h);
        break;
      default:
        return false;
    }
  }
  return false;
}

// Hidden and, when that succeeds, unloaded; no current dialog when it was the current one.
void unload_by_handle(Handle dialog) {
  DialogState& s = dialog_state();
  const int slot = DialogSlotOfWindow(dialog);
  if (slot < 1) return;
  const bool current = s.table.currentSlot == slot;
  int status = 0;
  DialogHideSlot(slot, status);
  if (status != 0) return;
  DialogUnloadSlot(0, DialogSlotOfWindow(dialog));
  if (current) s.CurrentDialogId = 0;
}

// Window n's combined dialog is hidden and unloaded (no current dialog when it was the
// current one) and its record goes: the window is a plain one.
void combined_remove(int n) {
  CombinedDialogRecord* c = combined_record(n);
  if (c == nullptr) return;
  windows::WindowSlot& slot = windows::window_slot(n);
  DialogState& s = dialog_state();
  const Handle dialog = c->dialog;
  if (DialogRecord* r = dialog_record(dialog)) {
    if (r->dialogId == s.CurrentDialogId) s.CurrentDialogId = 0;
    if (r->returnFocusWindow == slot.frame) r->returnFocusWindow = Handle::none;
    unload_by_handle(dialog);
  }
  *c = CombinedDialogRecord{};
  slot.kind = windows::window_kind::plain;
  slot.record = nullptr;
  slot.combinedDialog = 0;
}

// Window n is about to be destroyed: its combined dialog and every dialog inside it or owned
// through it are hidden and unloaded; references to its frame go to its return-focus window.
void window_destroyed(int n) {
  windows::WindowSlot& slot = windows::window_slot(n);
  const Handle frame = slot.frame;
  DialogState& s = dialog_state();
  combined_remove(n);
  for (int k = s.table.count; k >= 1; --k) {
    if (k > s.table.count) continue;
    const Handle dialog = dialog_window(k);
    if (!belongs_to_frame(dialog, frame)) continue;
    if (DialogRecord* r = dialog_record(dialog)) {
      if (r->returnFocusWindow == frame) r->returnFocusWindow = Handle::none;
    }
    unload_by_handle(dialog);
  }
  // What could not be hidden (a page of a tab of another loaded dialog) stays loaded, so it
  // must not go with the window either.
  for (int k = s.table.count; k >= 1; --k) {
    const Handle dialog = dialog_window(k);
    if (belongs_to_frame(dialog, frame)) dialog_keep_out_of_closing_window(dialog, frame);
  }
  for (int k = 1; k <= s.table.count; ++k) {
    DialogRecord* r = slot_record(k);
    if (r == nullptr) continue;
    if (r->returnFocusWindow == frame) r->returnFocusWindow = slot.returnFocus;
    if (r->enableOwner == frame) r->enableOwner = slot.returnFocus;
  }
  if (s.LastActiveWindow == frame) s.LastActiveWindow = windows::window_slot(0).frame;
  if (s.ModalDialog == frame) s.ModalDialog = Handle::none;
}

void dialogs_shutdown() {
  dialogs_destroy_all();
  reset_dialogs_state();
}

int current_dialog() { return dialog_state().CurrentDialogId; }

// Selection without a report: the completion of an event's record and the window routines.
void dialog_select(int dialog) {
  DialogState& s = dialog_state();
  if (dialog == 0) {
    s.table.currentSlot = 0;
    s.CurrentDialogId = 0;
    return;
  }
  int status = 0;
  DialogSelectById(dialog, status);
  if (status == 0) s.CurrentDialogId = dialog;
}

bool dialog_field_size(int field, int& width, int& height) {
  const Handle dialog = current_dialog_window();
  if (dialog == Handle::none) return false;
  const Handle target = field == 0 ? dialog : field_window(field);
  if (target == Handle::none) return false;
  const platform::Rect r = platform::control_client_rect(target);
  width = r.width;
  height = r.height;
  return true;
}

// A top-level dialog never placed lies at the screen's corner, whatever window it belongs to:
// the window it is opened from stands for it (the show notes it before placing), else its owner.
Handle current_dialog_placement() {
  const Handle dialog = current_dialog_window();
  const DialogRecord* r = dialog_record(dialog);
  if (r == nullptr || r->placed != 0 || platform::dialog_is_child(dialog)) return dialog;
  if (platform::is_live(r->returnFocusWindow)) return r->returnFocusWindow;
  return platform::dialog_owner(dialog);
}

void dialog_captions(Handle active) {
  const DialogTableState& t = dialog_state().table;
  for (int slot = 1; slot <= t.count; ++slot) {
    const Handle dialog = t.slots[static_cast<std::size_t>(slot)];
    if (platform::dialog_is_child(dialog)) platform::set_dialog_caption_active(dialog, dialog == active);
  }
}

bool dialog_rect(int mode, int& a, int& b) {
  const Handle dialog = current_dialog_window();
  if (dialog == Handle::none) return false;
  const platform::Rect r = platform::window_rect(dialog);
  if (mode == 2) {
    a = r.x;
    b = r.y;
  } else {
    a = r.width;
    b = r.height;
  }
  return true;
}

void active_dialog_clear() {
  DialogState& s = dialog_state();
  s.ActiveDialog = Handle::none;
  if (windows::window_table().lastFocused != Handle::none) s.LastActiveWindow = windows::window_table().lastFocused;
}

// ---- the modal state's hooks ----

Handle dialog_owner_hook() {
  const DialogState& s = dialog_state();
  const DialogRecord* r = dialog_record(s.ActiveDialog);
  if (r == nullptr || r->visible == 0) return Handle::none;
  return r->combinedWindow != Handle::none ? r->combinedWindow : s.ActiveDialog;
}

// Items 6-9: the current dialog's rectangle, in window units of its window when it is not
// top-level.
int dialog_rect_item(int item) {
  const Handle dialog = current_dialog_window();
  if (dialog == Handle::none) return 0;
  const platform::Rect r = platform::window_rect(dialog);
  int a = item <= 7 ? r.x : r.width;
  int b = item <= 7 ? r.y : r.height;
  if (dialog_kind(dialog) != 1) {
    int number = 0;
    DialogWindowNumber(number);
    const int before = windows::current_window().number;
    const bool switched = number != before && windows::WindowExists(number) != 0;
    if (switched) windows::YYWindowSelect(number, 1);
    int ua = 0;
    int ub = 0;
    windows::PixelsToWindowUnits(a, b, ua, ub);
    a = ua;
    b = ub;
    if (switched && windows::WindowExists(before) != 0) windows::YYWindowSelect(before, 1);
  }
  return (item == 6 || item == 8) ? a : b;
}

int dialog_info(int item) {
  const DialogState& s = dialog_state();
  switch (item) {
    case 1:
      return s.ModalExit.exitButton;
    case 2:
      return s.ModalExit.exitValue;
    case 3:
      return s.CurrentDialogId;
    case 5:
      return s.ModalExit.exitDialog;
    case 6:
    case 7:
    case 8:
    case 9:
      return s.CurrentDialogId != 0 ? dialog_rect_item(item) : 0;
    case 12:
    case 13:
    case 16:
    case 17:
    case 18:
      if (s.CurrentDialogId == 0) return 0;
      [[fallthrough]];
    case 10:
    case 11:
    case 14:
    case 19: {
      int value = 0;
      DialogInfoQuery(item, value);
      return value;
    }
    default:
      return 0;
  }
}

bool combined_min_frame(int window, int& width, int& height) {
  const CombinedDialogRecord* c = combined_record(window);
  if (c == nullptr || DialogIsResizable(c->dialog) == 0) return false;
  width = c->minFrameWidth;
  height = c->minFrameHeight;
  return true;
}

void combined_min_frame_lower(int window, int width, int height) {
  if (CombinedDialogRecord* c = combined_record(window)) {
    c->minFrameWidth = std::min(c->minFrameWidth, width);
    c->minFrameHeight = std::min(c->minFrameHeight, height);
  }
}

void dialog_cursors_clear() {
  const DialogTableState& t = dialog_state().table;
  for (int slot = 1; slot <= t.count; ++slot) {
    const Handle dialog = t.slots[static_cast<std::size_t>(slot)];
    for (const Handle field : platform::dialog_children(dialog)) {
      if (FieldRecord* f = field_record(field)) f->fieldCursor = 0;
    }
    platform::clear_control_cursors(dialog);
  }
}

void paint_dialogs() {
  const DialogTableState& t = dialog_state().table;
  for (int slot = 1; slot <= t.count; ++slot) {
    const Handle dialog = t.slots[static_cast<std::size_t>(slot)];
    if (platform::is_really_visible(dialog)) platform::repaint(dialog);
  }
}

bool dialog_origin(int id, platform::Point& origin) {
  const Handle dialog = id == -1 ? dialog_state().ActiveDialog : dialog_window_by_id(id);
  if (!platform::is_dialog(dialog)) return false;
  origin = platform::window_to_screen(dialog, platform::Point{0, 0});
  return true;
}

// WindowDialog's checks and the combination; the status for the reporter.
int window_dialog(int dialog, int identifier, int focusField) {
  const int n = windows::current_window().number;
  if (windows::WindowExists(n) == 0) return status::kInvalidWindow;
  const windows::WindowSlot& slot = windows::window_slot(n);
  if (slot.kind != windows::window_kind::plain) return status::kAlreadyConverted;
  int width = 0;
  int height = 0;
  bool resizable = false;
  if (const int check = template_check(dialog, width, height, resizable); check != 0) return check;
  if (!resizable) return status::kDialogNotResizable;
  const bool hidden =
      !platform::is_visible(slot.frame) || platform::frame_state(slot.frame) == windows::kStateMinimised;
  const int mode = windows::split_of_pane(n) >= 0 ? 2 : 1;
  int status = 0;
  DialogCombineWithWindow(dialog, identifier, n, slot.flags | (hidden ? windows::window_flag::hidden : 0), 0, mode,
                          focusField, status);
  if (status == 0) dialog_state().CurrentDialogId = identifier;
  return status;
}

}  // namespace

void DialogsInstall() {
  ButtonFieldsInstall();
  windows::WindowLayerHooks& hooks = windows::window_layer_hooks();
  hooks.combined_probe = combined_probe;
  hooks.combined_attach = combined_attach;
  hooks.combined_layout = combined_layout;
  hooks.combined_focus = combined_focus;
  hooks.combined_min_frame = combined_min_frame;
  hooks.combined_min_frame_lower = combined_min_frame_lower;
  hooks.current_dialog_window = current_dialog_window;
  hooks.current_dialog_placement = current_dialog_placement;
  hooks.dialog_cursors_clear = dialog_cursors_clear;
  hooks.combined_remove = combined_remove;
  hooks.window_destroyed = window_destroyed;
  hooks.dialogs_shutdown = dialogs_shutdown;
  hooks.current_dialog = current_dialog;
  hooks.dialog_select = dialog_select;
  hooks.dialog_field_size = dialog_field_size;
  hooks.dialog_captions = dialog_captions;
  hooks.dialog_rect = dialog_rect;
  hooks.active_dialog_clear = active_dialog_clear;
  hooks.dialog_focus = dialog_focus_give;

  windows::ModalHooks& modal = windows::modal_hooks();
  modal.dialog_owner = dialog_owner_hook;
  modal.dialog_info = dialog_info;
  modal.paint_dialogs = paint_dialogs;
  modal.freeze_dialogs = dialogs_freeze;
  modal.thaw_dialogs = dialogs_thaw;
  modal.dialog_origin = dialog_origin;

  graphics::TargetSeams& seams = graphics::target_seams();
  seams.CurrentDialogId = current_dialog;
  seams.DialogFieldDrawableSelect = DialogFieldDrawableSelect;
  platform::set_dialog_sink(DialogProcedure);
  NumericFieldsInstall();
  TrackbarFieldsInstall();
}

void WindowDialog(int dialog, int identifier, int focusField) {
  const int status = window_dialog(dialog, identifier != 0 ? identifier : dialog, focusField);
  if (status != 0) services::ErrorReport(status, "WindowDialog");
}

void DialogCombineWithWindow(int dialog, int identifier, int window, int flags, int opening, int mode, int focusField,
                             int& status) {
  status = 0;
  if (windows::WindowExists(window) == 0) {
    status = status::kInvalidWindow;
    return;
  }
  // A dialog loaded elsewhere cannot become this window's content.
  if (DialogSlotFind(identifier) >= 1) {
    status = status::kDialogAlreadyLoaded;
    return;
  }
  DialogCreate(dialog, identifier, window, 1, status);
  if (status != 0) return;
  const Handle d = dialog_window_by_id(identifier);
  DialogRecord* r = dialog_record(d);
  if (r == nullptr) {
    status = status::kDialogCreationFailed;
    return;
  }
  windows::WindowSlot& slot = windows::window_slot(window);
  r->combinedWindow = slot.frame;
  CombinedDialogRecord& c = combined_records()[static_cast<std::size_t>(window)];
  c = CombinedDialogRecord{};
  c.dialog = d;
  c.window = window;
  c.dialogId = identifier;
  slot.kind = windows::window_kind::combined;
  slot.record = &c;
  slot.combinedDialog = identifier;

  const bool resizable = DialogIsResizable(d) != 0;
  const platform::Point client = platform::client_size(slot.client);
  const platform::Point size = platform::dialog_window_size(d);
  const platform::Rect frame = platform::frame_geometry(slot.frame);
  const bool maximised = (flags & windows::window_flag::maximised) != 0;
  if (opening == 0) {
    c.minFrameWidth = frame.width + size.x - client.x;
    c.minFrameHeight = frame.height + size.y - client.y;
  } else if (maximised) {
    const platform::Rect normal = platform::normal_placement(slot.frame);
    c.minFrameWidth = normal.width;
    c.minFrameHeight = normal.height;
  } else if (mode == 1) {
    c.minFrameWidth = frame.width;
    c.minFrameHeight = frame.height;
  }

  // A hidden window shows its dialog when it is shown itself: the dialog is shown now, inside
  // the hidden window, without taking the focus.
  const bool hidden = (flags & windows::window_flag::hidden) != 0;
  int shown = 0;
  DialogShowSlot(0, 0, show_mode::modeless, focusField, hidden ? 2 : 1, shown);
  // A plain window smaller than the dialog grows to show all of it.
  if (opening == 0 && mode == 1 && (client.x < size.x || client.y < size.y)) {
    const int width = std::max(client.x, size.x);
    const int height = std::max(client.y, size.y);
    if (platform::frame_kind(slot.frame) == platform::FrameKind::inside) {
      platform::Rect grown = frame;
      grown.width += width - client.x;
      grown.height += height - client.y;
      platform::set_frame_geometry(slot.frame, grown);
    } else {
      platform::set_client_size(slot.frame, width, height);
    }
  }
  if (resizable && (opening == 0 || maximised || mode == 2)) combined_layout(window);
  windows::frame_limits_apply(window);
}

}  // namespace dialogs
