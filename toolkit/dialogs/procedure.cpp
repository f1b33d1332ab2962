// The dialog procedure: what the fields of a dialog report becomes toolkit events, with the
// field history of the dialog's record; tab pages switch; embedded dialogs take activation;
// a dialog that is a drawing surface reports the mouse and its repaints.

#include "dialogs/procedure.h"

#include <algorithm>
#include <cstdint>

#include "dialogs/dialog_events.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/numeric.h"
#include "dialogs/setup.h"
#include "dialogs/system_menu.h"
#include "dialogs/tabs.h"
#include "windows/event_queue.h"
#include "windows/events.h"
#include "windows/message_boxes.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::DialogMessage;
using platform::DialogMessageKind;
using platform::Handle;

// Internal message codes of the translator.
constexpr int kPushCode = 3;
constexpr int kFieldChangedCode = 10;
constexpr int kTabChangedCode = 11;
constexpr int kMouseDownCode = 104;
constexpr int kMouseUpCode = 105;
constexpr int kMouseMoveCode = 106;
constexpr int kRepaintCode = 107;
constexpr int kDoubleClickCode = 116;
constexpr int kContextMenuByMouse = 200;
constexpr int kContextMenuByKey = 300;

// Button ids the keyboard presses.
constexpr int kCancelButton = 2;
constexpr int kHelpButton = 9;

int time_of(const DialogMessage& m) { return services::tick_31(m.time_ms); }

// "The field's window" as the long value of a field change: the handle's low bits, which tell
// the fields of the run apart as the window handles did.
int window_value(Handle h) { return static_cast<int>(static_cast<std::uint64_t>(h) & 0x7fffffff); }

bool creating() { return dialog_state().CreatingDialog != 0; }

void post(int code, int extra, DialogRecord& r, const windows::EventMessage& e) {
  dialog_event_post(code, extra, r, e);
}

windows::EventMessage message_base(const DialogMessage& m) { return dialog_event_message(m); }

void history(DialogRecord& r, int field) {
  r.previousField = r.eventField;
  r.eventField = field;
}

// A field-changed event: value3 extra, value4 word, y long.
void post_field_change(DialogRecord& r, const DialogMessage& m, int extra, int word, int long_value) {
  windows::EventMessage e = message_base(m);
  e.word = word;
  e.long_value = long_value;
  post(kFieldChangedCode, extra, r, e);
}

bool is_push_button(Handle h) {
  if (platform::control_class(h) != ControlClass::button) return false;
  const std::uint32_t kind = platform::window_style(h) & platform::style::button_kind_mask;
  return kind == platform::style::push_button || kind == platform::style::default_push_button;
}

// The dialog that encloses all others around h: a page's or sub-dialog's outermost dialog.
Handle outermost_dialog(Handle dialog) {
  for (int depth = 0; depth < 64; ++depth) {
    const Handle parent = platform::parent_of(dialog);
    if (!platform::dialog_is_child(dialog) || !platform::is_dialog(parent)) break;
    dialog = parent;
  }
  return dialog;
}

// Embedded in a window's client area (not in another dialog, not top-level).
bool embedded_in_window(Handle dialog) {
  return platform::dialog_is_child(dialog) &&
         platform::handle_kind(platform::parent_of(dialog)) == platform::HandleKind::client;
}

// Whether h lies in (or is) the dialog.
bool lies_in(Handle h, Handle dialog) {
  for (int depth = 0; depth < 64 && h != Handle::none; ++depth) {
    if (h == dialog) return true;
    h = platform::parent_of(h);
  }
  return false;
}

// The default push button's id of a dialog: the button with the default-push style, else 1.
int default_button_id(Handle dialog) {
  for (const Handle child : platform::dialog_children(dialog)) {
    if (platform::control_class(child) != ControlClass::button) continue;
    if ((platform::window_style(child) & platform::style::button_kind_mask) == platform::style::default_push_button)
      return platform::control_id(child);
  }
  return 1;
}

// A command from a push button (or the keyboard's Cancel, which has no button window): the
// push-button event with the dialog's defaultPush as value4. A numeric field that refuses its
// text stops the press of button 1 (Enter included) and of the buttons the press rule takes;
// other buttons get back the field's text from before the edit and are posted.
void push_button_command(DialogRecord& r, int id, const DialogMessage& m) {
  // The keyboard's Cancel names the focused field, not a button of its own.
  const Handle button = is_push_button(m.control) && platform::control_id(m.control) == id ? m.control : Handle::none;
  if (!NumericPressValidate(id, platform::focused_window(), outermost_dialog(m.dialog), button)) {
    r.defaultPush = 0;
    return;
  }
  if (platform::control_id(platform::focused_window()) != id) r.previousField = r.eventField;
  windows::EventMessage e = message_base(m);
  e.word = id;
  post(kPushCode, r.defaultPush, r, e);
  r.defaultPush = 0;
}

// Notifications of edits, lists, combo boxes and buttons other than push buttons: content
// (extra 1) and focus (extra 0) changes.
void field_notification(Handle dialog, DialogRecord& r, const DialogMessage& m, int extra) {
  if (creating()) return;
  const Handle field = m.control;
  history(r, m.id);
  if (extra == 1 || m.id != r.previousField) post_field_change(r, m, extra, -1, window_value(field));
  DialogCurrentFieldSet(dialog, field);
}

bool reports_every_change(Handle field) {
  const FieldRecord* f = field_record(field);
  return f != nullptr && f->reportEveryChange != 0;
}

int flags_of(Handle field) {
  const FieldRecord* f = field_record(field);
  return f != nullptr ? f->fieldFlags : 0;
}

// Which controls tell the dialog that they got the focus: edits (plain and numeric), lists,
// combo boxes, trackbars, and every button (the button and trackbar field procedures report it
// whether or not the template asks for notifications).
bool reports_focus(Handle field) {
  const ControlClass c = platform::control_class(field);
  return platform::is_edit_class(c) || c == ControlClass::list_box || c == ControlClass::combo_box ||
         c == ControlClass::button || c == ControlClass::trackbar;
}

// ---- tabs ---------------------------------------------------------------------------------

// The page of a tab position: a loaded dialog embedded in the tab's dialog. A page that is the
// dialog itself or encloses it was never embedded and is left alone.
Handle page_at(Handle dialog, Handle tab, int position) {
  if (position < 0 || position >= platform::tab_count(tab)) return Handle::none;
  const Handle page = dialog_window_by_id(static_cast<int>(platform::tab_param(tab, position)));
  if (page == Handle::none || platform::parent_of(page) != dialog) return Handle::none;
  return page;
}

// Hides the page left and shows the page chosen; report: the user chose it (the record keeps
// the pages and the tab-changed event is posted).
void tab_switch(Handle dialog, DialogRecord& r, Handle tab, int from, int to, bool report, const DialogMessage& m) {
  report = report && !creating();
  const bool tab_has_focus = platform::focused_window() == tab;
  if (const Handle left = page_at(dialog, tab, from); left != Handle::none) platform::set_shown(left, false);
  // The page left is the tab's page id whether or not that page is loaded: a tab without a
  // page is left as any other.
  if (report) {
    r.pageLeft = from >= 0 && from < platform::tab_count(tab) ? static_cast<int>(platform::tab_param(tab, from)) : 0;
  }
  const Handle shown = page_at(dialog, tab, to);
  if (shown != Handle::none) {
    platform::stack_after(shown, tab);
    platform::set_shown(shown, true);
  }
  platform::repaint(tab);
  if (shown != Handle::none) {
    if (!tab_has_focus) FirstTabStopFocus(tab, shown, 1);
    platform::repaint(shown);
  }
  if (!report) return;
  r.pageShown = to >= 0 && to < platform::tab_count(tab) ? static_cast<int>(platform::tab_param(tab, to)) : 0;
  post(kTabChangedCode, 0, r, message_base(m));
}

// ---- tree views ---------------------------------------------------------------------------

void tree_changed(Handle dialog, DialogRecord& r, const DialogMessage& m, int extra) {
  if (creating()) return;
  r.eventField = m.id;
  r.previousField = m.id;
  // The program's own selection is reported as the user's, but the keyboard stays where it was:
  // the current field (where it comes back to) follows the focus.
  if (platform::focused_window() == m.control) DialogCurrentFieldSet(dialog, m.control);
  post_field_change(r, m, extra, static_cast<int>(m.param), window_value(m.control));
}

// A check box of a tree item toggled: posted as it stands, kept aside during a wait when an
// event is posted already, dropped outside one.
void tree_check(const DialogRecord& r, const DialogMessage& m) {
  if (creating()) return;
  int enabled = 0;
  windows::EventIsEnabled(windows::kind::field_changed, enabled);
  if (enabled == 0) return;
  const int identifier = static_cast<int>(platform::tree_param(m.control, m.item));
  windows::FieldChangePost(m.id, m.id, 5, identifier, -1, -1, r.dialogId, time_of(m));
}

int centre(int start, int extent) { return (start + start + extent) / 2; }

platform::Point screen_centre(Handle h, const platform::Rect& r) {
  return platform::window_to_screen(h, platform::Point{centre(r.x, r.width), centre(r.y, r.height)});
}

platform::Point client_centre_on_screen(Handle h) {
  const platform::Rect r = platform::control_client_rect(h);
  return platform::window_to_screen(h, platform::Point{r.width / 2, r.height / 2});
}

void post_context(DialogRecord& r, const DialogMessage& m, int code, int extra, platform::Point at) {
  windows::EventMessage e = message_base(m);
  e.x = at.x;
  e.y = at.y;
  e.control_id = m.id;
  post(code, extra, r, e);
}

void tree_right_click(DialogRecord& r, const DialogMessage& m) {
  const Handle tree = m.control;
  platform::TreeItem item = m.item;
  const bool from_drop_target = item != platform::TreeItem::none;
  if (item == platform::TreeItem::none) item = platform::tree_selected(tree);
  int identifier = 0;
  if (item != platform::TreeItem::none) {
    const platform::Rect label = platform::tree_item_rect(tree, item);
    const platform::Point at = platform::screen_to_window(tree, platform::Point{m.screen_x, m.screen_y});
    if (at.x >= label.x && at.x < label.x + label.width && at.y >= label.y && at.y < label.y + label.height) {
      identifier = static_cast<int>(platform::tree_param(tree, item));
      if (from_drop_target && (flags_of(tree) & field_flag::right_click_selects) != 0) {
        platform::tree_select(tree, item);
        platform::set_focus(tree);
      }
    }
  }
  post_context(r, m, kContextMenuByMouse + field_kind::tree_view, identifier, platform::Point{m.screen_x, m.screen_y});
}

void tree_double_click(const DialogMessage& m) {
  const Handle tree = m.control;
  const int flags = flags_of(tree);
  const bool a = (flags & field_flag::no_double_click_default) == 0;
  const bool b = (flags & field_flag::single_expand) != 0 && (flags & field_flag::any_item_default) != 0;
  if (!a && !b) return;  // handled as a right click by the caller
  const platform::TreeItem selected = platform::tree_selected(tree);
  if (selected == platform::TreeItem::none) return;
  const bool leaf = platform::tree_children(tree, selected).empty();
  if ((a && leaf) || b) DefaultButtonPush(tree);
}

// ---- context menus ------------------------------------------------------------------------

void list_context(DialogRecord& r, const DialogMessage& m) {
  const Handle list = m.control;
  const std::uint32_t style = platform::window_style(list);
  const bool multiple = (style & platform::style::list_multiple) != 0;
  const bool extended = (style & platform::style::list_extended) != 0;
  if (!m.keyboard) {
    const platform::Point at = platform::screen_to_window(list, platform::Point{m.screen_x, m.screen_y});
    const int index = platform::item_at(list, at);
    if (index >= 0 && (flags_of(list) & field_flag::right_click_selects) != 0) {
      if (multiple) {
        platform::set_item_selected(list, index, !platform::item_selected(list, index));
      } else if (extended) {
        if (!platform::item_selected(list, index)) {
          for (int i = 0, n = platform::item_count(list); i < n; ++i) platform::set_item_selected(list, i, i == index);
          platform::set_current_item(list, index);
        }
      } else {
        platform::set_current_item(list, index);
      }
      platform::set_focus(list);
    }
    post_context(r, m, kContextMenuByMouse + field_kind::list_menu, index >= 0 ? index + 1 : 0,
                 platform::Point{m.screen_x, m.screen_y});
    return;
  }
  const int selected = platform::current_item(list);
  if (!multiple && !extended && selected >= 0) {
    post_context(r, m, kContextMenuByKey + field_kind::list_menu, selected,
                 screen_centre(list, platform::item_rect(list, selected)));
  } else {
    post_context(r, m, kContextMenuByKey + field_kind::list_menu, 0, client_centre_on_screen(list));
  }
}

void combo_context(DialogRecord& r, const DialogMessage& m) {
  const Handle combo = m.control;
  const std::uint32_t kind = platform::window_style(combo) & platform::style::combo_kind_mask;
  if (!m.keyboard) {
    int extra = 0;
    if (kind == platform::style::combo_simple) {
      const int index =
          platform::item_at(combo, platform::screen_to_window(combo, platform::Point{m.screen_x, m.screen_y}));
      extra = index >= 0 ? index + 1 : 0;
      if (index >= 0 && (flags_of(combo) & field_flag::right_click_selects) != 0) {
        platform::set_current_item(combo, index);
        platform::set_focus(combo);
      }
    } else if (kind == platform::style::combo_drop_down_list) {
      extra = platform::current_item(combo);
    }
    post_context(r, m, kContextMenuByMouse + field_kind::combo_menu, extra, platform::Point{m.screen_x, m.screen_y});
    return;
  }
  if (kind != platform::style::combo_drop_down_list) return;
  post_context(r, m, kContextMenuByKey + field_kind::combo_menu, platform::current_item(combo),
               client_centre_on_screen(combo));
}

void tab_context(Handle dialog, DialogRecord& r, const DialogMessage& m) {
  const Handle tab = m.control;
  if (!m.keyboard) {
    const int position =
        platform::tab_at(tab, platform::screen_to_window(tab, platform::Point{m.screen_x, m.screen_y}));
    if (position < 0) return;
    post_context(r, m, kContextMenuByMouse + field_kind::tab, static_cast<int>(platform::tab_param(tab, position)),
                 platform::Point{m.screen_x, m.screen_y});
    if ((flags_of(tab) & field_flag::right_click_selects) != 0) {
      const int before = platform::current_tab(tab);
      if (before != position) {
        // The program's selection, as a put: no tab-changed event.
        platform::set_current_tab(tab, position);
        tab_switch(dialog, r, tab, before, position, false, m);
      }
    }
    return;
  }
  const int position = platform::current_tab(tab);
  if (position < 0) return;
  post_context(r, m, kContextMenuByKey + field_kind::tab, static_cast<int>(platform::tab_param(tab, position)),
               screen_centre(tab, platform::tab_rect(tab, position)));
}

void tree_context_by_key(DialogRecord& r, const DialogMessage& m) {
  const Handle tree = m.control;
  const platform::TreeItem selected = platform::tree_selected(tree);
  if (selected != platform::TreeItem::none) {
    post_context(r, m, kContextMenuByKey + field_kind::tree_view,
                 static_cast<int>(platform::tree_param(tree, selected)),
                 screen_centre(tree, platform::tree_item_rect(tree, selected)));
  } else {
    post_context(r, m, kContextMenuByKey + field_kind::tree_view, 0, client_centre_on_screen(tree));
  }
}

void context_menu(Handle dialog, DialogRecord& r, const DialogMessage& m) {
  const Handle field = m.control;
  if (field == Handle::none) return;
  int kind = 0;
  FieldKindQuery(field, kind);
  switch (kind) {
    case field_kind::push_button: {
      const platform::Point at = m.keyboard ? client_centre_on_screen(field) : platform::Point{m.screen_x, m.screen_y};
      post_context(r, m, (m.keyboard ? kContextMenuByKey : kContextMenuByMouse) + field_kind::push_button, -1, at);
      return;
    }
    case field_kind::list_menu:
      list_context(r, m);
      return;
    case field_kind::combo_menu:
      combo_context(r, m);
      return;
    case field_kind::tab:
      tab_context(dialog, r, m);
      return;
    case field_kind::tree_view:
      if (m.keyboard) tree_context_by_key(r, m);
      return;
    default:
      return;
  }
}

// ---- the dialog as a drawing surface ------------------------------------------------------

void surface_mouse(DialogRecord& r, const DialogMessage& m) {
  if (r.drawingSurface == 0) return;
  int code = kMouseMoveCode;
  switch (m.kind) {
    case DialogMessageKind::mouse_down:
      code = kMouseDownCode;
      break;
    case DialogMessageKind::mouse_up:
      code = kMouseUpCode;
      break;
    case DialogMessageKind::mouse_double_click: {
      int enabled = 0;
      windows::EventIsEnabled(windows::kind::double_click, enabled);
      code = enabled != 0 ? kDoubleClickCode : kMouseDownCode;
      break;
    }
    default:
      break;
  }
  r.mouseButton = code == kMouseMoveCode ? 0 : m.button;
  r.pictureField = 0;
  r.pictureValue = 0;
  windows::EventMessage e = message_base(m);
  e.x = m.x;
  e.y = m.y;
  post(code, m.button, r, e);
}

void surface_paint(DialogRecord& r, const DialogMessage& m) {
  if (r.drawingSurface == 0 || windows::modal_freeze_in_force()) return;
  r.pictureField = 0;
  r.pictureValue = 0;
  post(kRepaintCode, 0, r, message_base(m));
}

// ---- activation ---------------------------------------------------------------------------

void mouse_activate(Handle dialog, const DialogRecord& r) {
  if (embedded_in_window(dialog) && r.combinedWindow == Handle::none) {
    platform::raise_window(dialog);
    platform::set_shown(dialog, true);
    platform::activate_dialog(dialog);
    if (!lies_in(platform::focused_window(), dialog)) platform::set_focus(dialog);
    dialog_state().ActiveDialog = dialog;
  }
  if (r.combinedWindow == Handle::none) {
    windows::WindowFocusActivate(dialog);
  } else if (platform::active_frame() != platform::frame_of(r.combinedWindow)) {
    windows::WindowFocusActivate(r.combinedWindow);
  }
}

// The size type a size message carries: 0 restored, 1 minimised, 2 maximised.
int size_type(int state) {
  if (state == 0) return 1;
  if (state == 2) return 2;
  return 0;
}

}  // namespace

void DialogProcedure(const DialogMessage& m) {
  if (m.control != Handle::none && FieldProcedure(m)) return;
  const Handle dialog = m.dialog;
  DialogRecord* record = dialog_record(dialog);
  if (record == nullptr) return;
  DialogRecord& r = *record;
  DialogState& s = dialog_state();

  switch (m.kind) {
    case DialogMessageKind::clicked:
      if (m.control == Handle::none) return;
      if (is_push_button(m.control)) {
        push_button_command(r, m.id, m);
      } else {
        field_notification(dialog, r, m, 1);
      }
      return;
    case DialogMessageKind::cancel: {
      // The keyboard's Cancel goes to the dialog that holds the keyboard handling, with or
      // without a Cancel button.
      const Handle outer = outermost_dialog(dialog);
      if (DialogRecord* o = dialog_record(outer)) push_button_command(*o, kCancelButton, m);
      return;
    }
    case DialogMessageKind::enter:
      if (m.control != Handle::none && is_push_button(m.control)) {
        if (platform::is_enabled(m.control)) push_button_command(r, m.id, m);
        return;
      }
      DefaultButtonPush(m.control != Handle::none ? m.control : dialog);
      return;
    case DialogMessageKind::help: {
      if (platform::control_id(platform::focused_window()) != kHelpButton) r.previousField = r.eventField;
      windows::EventMessage e = message_base(m);
      e.word = kHelpButton;
      post(kPushCode, 0, r, e);
      return;
    }
    case DialogMessageKind::double_clicked:
      if ((flags_of(m.control) & field_flag::no_double_click_default) == 0) DefaultButtonPush(m.control);
      return;
    case DialogMessageKind::selection_changed:
      field_notification(dialog, r, m, 1);
      return;
    case DialogMessageKind::text_edited:
      if (reports_every_change(m.control)) field_notification(dialog, r, m, 1);
      return;
    case DialogMessageKind::focus_in:
      if (m.control == Handle::none) {
        // An embedded dialog hands the focus on to the field that had it last.
        if (embedded_in_window(dialog) && platform::dialog_of(r.currentField) == dialog &&
            platform::is_enabled(r.currentField) && platform::is_shown(r.currentField)) {
          platform::set_focus(r.currentField);
        }
        return;
      }
      if (reports_focus(m.control)) field_notification(dialog, r, m, 0);
      return;
    case DialogMessageKind::tab_changed:
      tab_switch(dialog, r, m.control, m.previous, m.value, true, m);
      return;
    case DialogMessageKind::tree_selection:
      tree_changed(dialog, r, m, 1);
      return;
    case DialogMessageKind::tree_expanded:
      tree_changed(dialog, r, m, 4);
      return;
    case DialogMessageKind::tree_collapsed:
      tree_changed(dialog, r, m, 3);
      return;
    case DialogMessageKind::tree_check:
      tree_check(r, m);
      return;
    case DialogMessageKind::tree_double_click: {
      const int flags = flags_of(m.control);
      const bool a = (flags & field_flag::no_double_click_default) == 0;
      const bool b = (flags & field_flag::single_expand) != 0 && (flags & field_flag::any_item_default) != 0;
      if (!a && !b) {
        DialogMessage as_right = m;
        as_right.item = platform::TreeItem::none;
        tree_right_click(r, as_right);
        return;
      }
      tree_double_click(m);
      return;
    }
    case DialogMessageKind::tree_right_click:
      tree_right_click(r, m);
      return;
    case DialogMessageKind::scrolled: {
      if (m.ended || m.control == Handle::none) return;
      const Handle bar = m.control;
      if (platform::control_class(bar) != ControlClass::trackbar) return;
      if ((platform::window_style(bar) & platform::style::trackbar_selection_range) != 0 && m.modifiers.shift) {
        const int anchor = s.TrackbarSelectionAnchor;
        const int at = platform::position(bar);
        platform::set_trackbar_selection(bar, std::min(at, anchor), std::max(at, anchor));
      }
      if (creating()) return;
      history(r, m.id);
      DialogCurrentFieldSet(dialog, bar);
      post_field_change(r, m, 1, -1, window_value(bar));
      return;
    }
    case DialogMessageKind::up_down: {
      // The step itself belongs to the numeric spin field; the dialog reports the change.
      const Handle arrows = m.control;
      const Handle buddy = platform::buddy(arrows);
      if (buddy == Handle::none || creating()) return;
      // The arrows gave the focus to their field; when that refused another field, the
      // focus is on its way back there and the step is not taken.
      const Handle pending = numeric_state().refocusPending;
      if (pending != Handle::none && pending != buddy) return;
      SpinFieldStep(buddy, spin_step_delta(m.value, m.previous == 0));
      const int id = platform::control_id(buddy);
      r.eventField = id;
      r.previousField = id;
      DialogCurrentFieldSet(dialog, buddy);
      if (!reports_every_change(arrows)) post_field_change(r, m, 1, -1, -1);
      return;
    }
    case DialogMessageKind::context_menu:
      context_menu(dialog, r, m);
      return;
    case DialogMessageKind::mouse_down:
    case DialogMessageKind::mouse_up:
    case DialogMessageKind::mouse_double_click:
    case DialogMessageKind::mouse_move:
      if (m.control == Handle::none) surface_mouse(r, m);
      return;
    case DialogMessageKind::wheel:
      // Drawing targets under the pointer get the wheel themselves; the dialog does nothing.
      return;
    case DialogMessageKind::size:
      if (m.control != Handle::none) return;
      DialogSystemMenuSized(dialog, r, size_type(m.state));
      DialogSizeChanged(dialog, size_type(m.state), m.width, m.height);
      return;
    case DialogMessageKind::control_size:
      return;
    case DialogMessageKind::paint:
      if (m.control == Handle::none) surface_paint(r, m);
      return;
    case DialogMessageKind::activate:
      s.ActiveDialog = dialog;
      return;
    case DialogMessageKind::deactivate:
      if (s.ActiveDialog == dialog) s.ActiveDialog = Handle::none;
      s.LastActiveWindow = dialog;
      return;
    case DialogMessageKind::mouse_activate:
      mouse_activate(dialog, r);
      return;
    case DialogMessageKind::system_menu_box:
    case DialogMessageKind::frame_right_click:
      DialogSystemMenuPop(dialog, r, platform::Point{m.screen_x, m.screen_y});
      return;
  }
}

void DialogGridNotify(Handle dialog, Handle grid, int value, int long_value) {
  DialogRecord* r = dialog_record(dialog);
  if (r == nullptr || creating()) return;
  history(*r, platform::control_id(grid));
  windows::EventMessage e;
  e.time = services::tick_31(platform::now_ms());
  e.word = -1;
  e.long_value = long_value;
  post(kFieldChangedCode, value != 0 ? 1 : 0, *r, e);
  DialogCurrentFieldSet(dialog, grid);
}

void FieldFocusReported(Handle field) {
  const Handle dialog = platform::dialog_of(field);
  DialogRecord* r = dialog_record(dialog);
  if (r == nullptr || field == dialog || !reports_focus(field)) return;
  DialogMessage m;
  m.kind = DialogMessageKind::focus_in;
  m.dialog = dialog;
  m.control = field;
  m.id = platform::control_id(field);
  m.time_ms = platform::now_ms();
  field_notification(dialog, *r, m, 0);
}

void DefaultButtonPush(Handle field) {
  const Handle inner = platform::is_dialog(field) ? field : platform::dialog_of(field);
  if (inner == Handle::none) return;
  const int id = default_button_id(inner);
  const Handle outer = outermost_dialog(inner);
  DialogRecord* r = dialog_record(outer);
  if (r == nullptr) return;
  const Handle button = dialog_field(outer, id);
  if (button != Handle::none && !platform::is_enabled(button)) return;
  r->defaultPush = 1;
  DialogMessage m;
  m.dialog = outer;
  m.control = button;
  m.id = id;
  m.time_ms = platform::now_ms();
  push_button_command(*r, id, m);
}

void FieldTextSelectAll(Handle field) {
  const ControlClass c = platform::control_class(field);
  if (c == ControlClass::edit && (platform::window_style(field) & platform::style::edit_multi_line) != 0) {
    platform::select_text(field, 0, 0);
  } else if (platform::is_edit_class(c) || c == ControlClass::combo_box) {
    platform::select_text(field, 0, -1);
  }
}

void FirstTabStopFocus(Handle /*tab*/, Handle page, int setFocus) {
  for (const Handle child : platform::dialog_children(page)) {
    if ((platform::window_style(child) & platform::style::tab_stop) == 0) continue;
    if (!platform::is_shown(child) || !platform::is_enabled(child)) continue;
    if (setFocus != 0) platform::set_focus(child);
    FieldTextSelectAll(child);
    return;
  }
}

}  // namespace dialogs
