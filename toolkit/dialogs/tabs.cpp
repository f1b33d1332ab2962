// Tab fields, progress bars and trackbars of the current dialog.

#include "dialogs/tabs.h"

#include <algorithm>
#include <cstdint>

#include "dialogs/dialog_events.h"
#include "dialogs/dialog_table.h"
#include "dialogs/fields.h"
#include "dialogs/numeric.h"
#include "dialogs/procedure.h"
#include "platform/dialog_field_extras.h"
#include "platform/dialog_tabs_trees.h"
#include "services/errors.h"
#include "services/os_services.h"
#include "windows/events.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;

// The page id a tab carries (tabs are addressed by it).
int page_of(Handle tab, int position) { return static_cast<int>(platform::tab_param(tab, position)); }

// The page dialog of a tab position when it is embedded in the tab field's dialog; a page that
// was never embedded (not loaded, or one that would enclose its own holder) is left alone.
Handle embedded_page(Handle tab, int position) {
  if (position < 0 || position >= platform::tab_count(tab)) return Handle::none;
  const Handle page = dialog_window_by_id(page_of(tab, position));
  if (page == Handle::none || platform::parent_of(page) != platform::dialog_of(tab)) return Handle::none;
  return page;
}

// Makes the tab at the position current and shows its page in place of the one left, as the
// program's choice of a tab does (nothing posted); the page shown, none when there is none.
Handle show_tab_page(Handle tab, int position) {
  const int before = platform::current_tab(tab);
  platform::set_current_tab(tab, position);
  // A hidden tab field keeps its page as it is; the page follows once the field is shown.
  if (!platform::is_shown(tab)) return Handle::none;
  if (const Handle left = embedded_page(tab, before); left != Handle::none) platform::set_shown(left, false);
  const Handle shown = embedded_page(tab, position);
  if (shown != Handle::none) {
    platform::stack_after(shown, tab);
    platform::set_shown(shown, true);
  }
  platform::repaint(tab);
  return shown;
}

// The enabled position of a shown tab field that carries the page; -1 when there is none.
int page_position(Handle tab, Handle page) {
  if (platform::control_class(tab) != ControlClass::tab || !platform::is_shown(tab)) return -1;
  for (int i = 0, n = platform::tab_count(tab); i < n; ++i) {
    if (platform::tab_enabled(tab, i) && embedded_page(tab, i) == page) return i;
  }
  return -1;
}

}  // namespace

// ---- tabs ---------------------------------------------------------------------------------

Handle tab_of_page(Handle page) {
  for (const Handle child : platform::dialog_children(platform::parent_of(page))) {
    if (page_position(child, page) >= 0) return child;
  }
  return Handle::none;
}

void bring_page_forward(Handle page) {
  const Handle tab = tab_of_page(page);
  if (tab == Handle::none) return;
  const int position = page_position(tab, page);
  if (platform::current_tab(tab) != position) (void)show_tab_page(tab, position);
}

void TabSelect(int field, int page, int& status) {
  const Handle tab = field_window(field);
  if (tab == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  int position = -1;
  for (int i = 0, n = platform::tab_count(tab); i < n; ++i) {
    if (page_of(tab, i) == page && platform::tab_enabled(tab, i)) {
      position = i;
      break;
    }
  }
  if (position < 0) {
    status = status::kInvalidTab;
    return;
  }
  status = 0;
  if (platform::current_tab(tab) == position) return;
  if (const Handle shown = show_tab_page(tab, position); shown != Handle::none) {
    const DialogRecord* r = current_dialog_record();
    FirstTabStopFocus(tab, shown, r != nullptr ? r->visible : 0);
  }
}

void TabEnableSet(int field, int page, int state, int& status) {
  const Handle tab = field_window(field);
  if (tab == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  for (int i = 0, n = platform::tab_count(tab); i < n; ++i) {
    if (page_of(tab, i) != page) continue;
    status = 0;
    const bool enabled = state != 0;
    if (platform::tab_enabled(tab, i) != enabled) {
      platform::set_tab_enabled(tab, i, enabled);
      platform::repaint(tab);
    }
    return;
  }
  status = status::kInvalidTab;
}

void TabCurrentPage(int field, int& page, int& status) {
  const Handle tab = field_of_class(field, ControlClass::tab);
  if (tab == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  const int at = platform::current_tab(tab);
  page = at >= 0 ? page_of(tab, at) : 0;
}

void WDialogSetTab(int field, int page) {
  if (report_no_dialog("WDialogSetTab")) return;
  int status = 0;
  TabSelect(field, page, status);
  report_status(status, "WDialogSetTab");
}

void WDialogTabState(int field, int page, int state) {
  if (report_no_dialog("WDialogTabState")) return;
  int status = 0;
  TabEnableSet(field, page, state, status);
  report_status(status, "WDialogTabState");
}

bool TabFieldProcedure(const platform::DialogMessage& m) {
  // Moved or sized: every page the field holds takes its display area again.
  if (m.kind == platform::DialogMessageKind::control_size) {
    const platform::Rect area = platform::tab_display_area(m.control);
    for (int i = 0, n = platform::tab_count(m.control); i < n; ++i) {
      if (const Handle page = embedded_page(m.control, i); page != Handle::none) platform::set_window_rect(page, area);
    }
    return true;
  }
  if (m.kind != platform::DialogMessageKind::tab_changed) return false;
  // The numeric fields' check: the focused field afresh (unless the focus left it for the
  // tab, which checked it then), or one that a push button or the tab refused before; a
  // refusal beeps and takes the focus back to the field.
  if (NumericTabChangeAllowed(m.control)) return false;
  // The change is undone quietly: the old tab again, its page never left.
  platform::set_current_tab(m.control, m.previous);
  return true;
}

// ---- progress bars ------------------------------------------------------------------------

void ProgressBarSet(int field, int value, int mode, int& status) {
  const Handle bar = field_of_class(field, ControlClass::progress);
  if (bar == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  // The bar keeps the position within its range (wide arithmetic: no overflow on the way).
  const std::int64_t wanted = mode == 0 ? value : static_cast<std::int64_t>(platform::position(bar)) + value;
  int minimum = 0;
  int maximum = 0;
  platform::range(bar, minimum, maximum);
  platform::set_position(bar, static_cast<int>(std::clamp<std::int64_t>(wanted, minimum, maximum)));
}

void ProgressBarRangeSet(int field, int minimum, int maximum, int& status) {
  const Handle bar = field_of_class(field, ControlClass::progress);
  if (bar == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  const int at = platform::position(bar);
  platform::set_range(bar, minimum, maximum);
  platform::set_position(bar, std::clamp(at, minimum, maximum));
}

void ProgressBarGet(int field, int& position, int& status) {
  const Handle bar = field_of_class(field, ControlClass::progress);
  if (bar == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  position = platform::position(bar);
}

void WDialogPutProgressBar(int field, int value, std::optional<int> mode) {
  if (report_no_dialog("WDialogPutProgressBar")) return;
  int status = 0;
  ProgressBarSet(field, value, mode.value_or(0), status);
  report_status(status, "WDialogPutProgressBar");
}

void WDialogRangeProgressBar(int field, int minimum, int maximum) {
  if (report_no_dialog("WDialogRangeProgressBar")) return;
  // The range is 16 bits wide: a minimum read without its sign beyond 65535 (so any negative
  // one) is refused like an empty or reversed range.
  if (static_cast<std::uint32_t>(minimum) > 65535u || maximum < 0 || maximum > 65535 || minimum >= maximum) {
    services::ErrorReport(status::kInvalidProgressRange, "WDialogRangeProgressBar");
    return;
  }
  int status = 0;
  ProgressBarRangeSet(field, minimum, maximum, status);
  report_status(status, "WDialogRangeProgressBar");
}

// ---- trackbars ----------------------------------------------------------------------------

namespace {
bool selection_style(Handle bar) {
  return (platform::window_style(bar) & platform::style::trackbar_selection_range) != 0;
}
}  // namespace

namespace {

constexpr int kShiftKey = 16;
constexpr int kDeleteKey = 46;
constexpr int kAKey = 'A';

// A selection changed by a key: the field history and a field-changed event as for a move.
void selection_changed_by_key(Handle bar) {
  const Handle dialog = platform::dialog_of(bar);
  DialogRecord* r = dialog_record(dialog);
  if (r == nullptr) return;
  r->previousField = r->eventField;
  r->eventField = platform::control_id(bar);
  DialogCurrentFieldSet(dialog, bar);
  windows::EventMessage e;
  e.time = services::tick_31(platform::now_ms());
  e.word = -1;
  e.long_value = -1;
  dialog_event_post(10, 1, *r, e);
}

bool trackbar_key_down(Handle bar, int vk, platform::Modifiers modifiers, bool auto_repeat) {
  if (!selection_style(bar) || auto_repeat) return false;
  int& anchor = dialog_state().TrackbarSelectionAnchor;
  if (vk == kShiftKey) {
    anchor = platform::position(bar);
    return false;
  }
  if (vk == kDeleteKey) {
    platform::set_trackbar_selection(bar, 0, -1);
    anchor = 0;
  } else if (vk == kAKey && modifiers.control) {
    int minimum = 0;
    int maximum = 0;
    platform::range(bar, minimum, maximum);
    platform::set_trackbar_selection(bar, minimum, maximum);
  } else {
    return false;
  }
  selection_changed_by_key(bar);
  return true;
}

void trackbar_key_up(Handle bar, int vk) {
  if (vk != kShiftKey || !selection_style(bar)) return;
  int start = 0;
  int end = -1;
  platform::trackbar_selection(bar, start, end);
  if (start != end) return;
  platform::set_trackbar_selection(bar, 0, -1);
  dialog_state().TrackbarSelectionAnchor = 0;
}

void trackbar_focus_out(Handle /*bar*/) { dialog_state().TrackbarSelectionAnchor = 0; }

}  // namespace

void TrackbarFieldsInstall() {
  platform::TrackbarHooks& hooks = platform::trackbar_hooks();
  hooks.key_down = trackbar_key_down;
  hooks.key_up = trackbar_key_up;
  hooks.focus_out = trackbar_focus_out;
}

void TrackbarPut(int field, int position, int selectionStart, int selectionEnd, int mode, int& status) {
  const Handle bar = field_of_class(field, ControlClass::trackbar);
  if (bar == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  platform::set_position(bar, position);
  if (!selection_style(bar)) return;
  if (mode == 0) platform::set_trackbar_selection(bar, selectionStart, selectionEnd);
  else if (mode == 2) platform::set_trackbar_selection(bar, 0, -1);
}

void TrackbarGet(int field, int& position, int& selectionStart, int& selectionEnd, int& status) {
  const Handle bar = field_of_class(field, ControlClass::trackbar);
  if (bar == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  position = platform::position(bar);
  int start = 0;
  int end = -1;
  platform::trackbar_selection(bar, start, end);
  if (selection_style(bar) && start < end) {
    selectionStart = start;
    selectionEnd = end;
  } else {
    selectionStart = selectionEnd = dialog_state().TrackbarNoSelectionValue;
  }
}

void TrackbarRangeSet(int field, int minimum, int maximum, int tickFrequency, int& status) {
  const Handle bar = field_of_class(field, ControlClass::trackbar);
  if (bar == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  platform::set_range(bar, minimum, maximum);
  if (tickFrequency > 0) {
    int tick = 0;
    int line = 0;
    int page = 0;
    platform::trackbar_steps(bar, tick, line, page);
    platform::set_trackbar_steps(bar, tickFrequency, line, page);
  }
}

void TrackbarStepsSet(int field, int line, int page, int& status) {
  const Handle bar = field_of_class(field, ControlClass::trackbar);
  if (bar == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  int tick = 0;
  int old_line = 0;
  int old_page = 0;
  platform::trackbar_steps(bar, tick, old_line, old_page);
  platform::set_trackbar_steps(bar, tick, line, page >= 1 ? page : line);
}

}  // namespace dialogs
