// Fields: lookup, kinds, states, clearing, focus, colours, options, drawing targets and the
// field procedures.

#include "dialogs/fields.h"

#include <memory>
#include <utility>
#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/dialog_events.h"
#include "dialogs/dialog_table.h"
#include "dialogs/extension.h"
#include "dialogs/procedure.h"
#include "dialogs/setup.h"
#include "dialogs/tabs.h"
#include "dialogs/trees.h"
#include "dialogs/grid_field.h"
#include "platform/window_system.h"
#include "services/errors.h"
#include "windows/event_queue.h"
#include "windows/grid_editor.h"
#include "windows/window_ops.h"
#include "windows/window_table.h"
#include "windows/window_units.h"

namespace dialogs {
namespace {

using platform::ControlClass;
using platform::Handle;
namespace style = platform::style;

// The dialog's window rectangle of a field as the edges left, top, right, bottom.
struct Edges {
  int left, top, right, bottom;
};
// The right and bottom edges lie one past the last pixel: x 10 and width 50 give 60.
Edges edges_of(const platform::Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

// The dialogs whose size decides whether a state is applied: the field's own and, outward, the
// dialogs it lies in.
bool resizable_outward(Handle dialog) {
  // One resizable dialog on the way out is enough, because its growth can bring a field that is
  // now outside into view.
  for (Handle d = dialog; platform::is_dialog(d); d = platform::parent_of(d)) {
    if (DialogIsResizable(d) != 0) return true;
    if (!platform::dialog_is_child(d)) break;
  }
  return false;
}

// The page dialog shown by a tab field: the loaded dialog whose id is the selected tab's item.
Handle selected_page(Handle tab) {
  const int at = platform::current_tab(tab);
  if (at < 0) return Handle::none;
  // A tab whose page was not created, as apply_tabs does for a page that would contain itself,
  // carries 0 and so has no page here.
  const std::int64_t page = platform::tab_param(tab, at);
  return page != 0 ? dialog_window_by_id(static_cast<int>(page)) : Handle::none;
}

bool focus_inside(Handle dialog) {
  // True when the focus is on the dialog itself, on one of its fields, or in a dialog nested in it
  // at whatever depth; the last case is found by walking outward from the focused field.
  const Handle f = platform::focused_window();
  return f != Handle::none && (f == dialog || platform::dialog_of(f) == dialog ||
                               [&] {
                                 for (Handle d = platform::dialog_of(f); platform::is_dialog(d);
                                      d = platform::parent_of(d)) {
                                   if (d == dialog) return true;
                                 }
                                 return false;
                               }());
}

// The grid of the current window when it is a grid-editor window; none otherwise.
Handle editor_grid() {
  const windows::WindowSlot& slot = windows::window_slot(windows::current_window().number);
  // The kind is checked before the cast below, since the record pointer has no type of its own.
  if (slot.kind != windows::window_kind::grid_editor || slot.record == nullptr) return Handle::none;
  return static_cast<const windows::GridEditorRecord*>(slot.record)->gridWindow;
}

// The field record of a grid-editor window's grid: the editor makes the grid without a dialog
// of the dialog table, so its record is made here at the first option set on it, and kept
// until the grid goes (records of grids gone are freed the next time one is made).
FieldRecord* editor_grid_record(Handle grid) {
  // A grid that already has a record keeps it, so options set earlier survive.
  if (FieldRecord* r = field_record(grid)) return r;
  static std::vector<std::pair<Handle, std::unique_ptr<FieldRecord>>> kept;
  // Dead grids are dropped before the new one is added, so the list does not grow with every
  // editor window opened and closed.
  std::erase_if(kept, [](const auto& entry) { return !platform::is_live(entry.first); });
  auto record = std::make_unique<FieldRecord>();
  record->window = grid;
  // From here on field_record finds the record through the grid's user data. That pointer owns
  // nothing; the list does, and since it holds unique_ptrs the record stays in place when the list
  // grows.
  platform::set_user_data(grid, record.get());
  kept.emplace_back(grid, std::move(record));
  return kept.back().second.get();
}

}  // namespace

FieldRecord* field_record(Handle field) {
  // The class is checked first, so that the user data of a window that is not a control is never
  // read as a FieldRecord. The result can still be null for a control without a record.
  if (platform::control_class(field) == ControlClass::none) return nullptr;
  return static_cast<FieldRecord*>(platform::user_data(field));
}

Handle dialog_field(Handle dialog, int field) { return platform::dialog_item(dialog, field); }

// Field numbers are looked up in the current dialog, so the same number can mean another control
// once that dialog changes.
Handle field_window(int field) {
  const Handle dialog = current_dialog_window();
  return dialog == Handle::none ? Handle::none : platform::dialog_item(dialog, field);
}

Handle field_of_class(int field, ControlClass cls) {
  const Handle f = field_window(field);
  // A field of another class looks to the caller just like a field that does not exist.
  return platform::control_class(f) == cls ? f : Handle::none;
}

// True means the error has been reported and the caller must return at once.
bool report_no_dialog(std::string_view routine) {
  if (dialog_state().CurrentDialogId != 0) return false;
  services::ErrorReport(status::kNoDialog, routine);
  return true;
}

void report_status(int status, std::string_view routine) {
  if (status != 0) services::ErrorReport(status, routine);
}

int field_kind_of(ControlClass cls, std::uint32_t s) {
  switch (cls) {
    case ControlClass::static_text: {
      // The whole low byte: a label with the no-prefix bit counts as another static.
      const std::uint32_t k = s & 0xffu;
      return k == style::static_left || k == style::static_centre || k == style::static_left_no_wrap
                 ? field_kind::text_label
                 : field_kind::other_static;
    }
    case ControlClass::edit: return field_kind::string_edit;
    case ControlClass::integer_edit:
    case ControlClass::integer_spin: return field_kind::integer;
    case ControlClass::real_edit:
    case ControlClass::real_spin: return field_kind::real;
    case ControlClass::button:
      // The order of the tests matters because the masks overlap: 7 also passes the test for 3, so
      // group boxes must be sorted out before check boxes. A 9 fails both (9 & 3 is 1) and passes
      // as a radio button; 0 and 1 are left as push buttons.
      if ((s & 7u) == 7u) return field_kind::group_box;
      if ((s & 3u) == 3u) return field_kind::check_box;
      if ((s & 9u) == 9u) return field_kind::radio_button;
      return field_kind::push_button;
    case ControlClass::combo_box: return field_kind::combo_menu;
    case ControlClass::list_box: return field_kind::list_menu;
    case ControlClass::progress: return field_kind::progress_bar;
    case ControlClass::double_edit:
    case ControlClass::double_spin: return field_kind::double_field;
    case ControlClass::tab: return field_kind::tab;
    case ControlClass::grid: return field_kind::grid;
    case ControlClass::trackbar: return field_kind::trackbar;
    case ControlClass::tree_view: return field_kind::tree_view;
    case ControlClass::none:
    case ControlClass::scroll_bar:
    case ControlClass::up_down: break;
  }
  return field_kind::none;
}

platform::Rect field_extent(Handle field) {
  platform::Rect r = platform::window_rect(field);
  if (const FieldRecord* rec = field_record(field); rec != nullptr && platform::is_live(rec->spinPartner)) {
    const platform::Rect p = platform::window_rect(rec->spinPartner);
    // Only the width grows, to take in the arrows beside a spin field. A field at 10 with width 50
    // and arrows at 58 with width 16 gives max(50, 58 + 16 - 10) = 64.
    r.width = std::max(r.width, p.x + p.width - r.x);
  }
  return r;
}

// ---- states -------------------------------------------------------------------------------

void WDialogFieldState(int field, int state) {
  if (report_no_dialog("WDialogFieldState")) return;
  const Handle f = field_window(field);
  if (f == Handle::none) {
    report_status(status::kInvalidField, "WDialogFieldState");
    return;
  }
  FieldStateApply(f, state, 1);
}

// Puts a field into a state in a fixed order: remember it, move the focus away, enable or disable,
// then show or hide. Spin arrows and the page of a tab field are taken along.
void FieldStateApply(Handle field, int state, int redraw) {
  FieldRecord* record = field_record(field);
  // Stored before the early return below, so the wanted state is on record even when it is not
  // applied now.
  if (record != nullptr) record->savedState = state;
  const Handle dialog = platform::dialog_of(field);
  // (A dialog that scrolls its controls holds all of its design area, shown or not.)
  const platform::Rect client = platform::dialog_content_rect(dialog);
  // In a dialog of fixed size a field wholly outside the content area is left alone. A field
  // partly inside gives 2 and is handled normally.
  if (!resizable_outward(dialog) && FieldRectInside(field, client) == 0) return;

  const ControlClass cls = platform::control_class(field);
  bool moveFocus = state == field_state::disabled || state == field_state::hidden;
  bool hadFocus = platform::focused_window() == field;
  const Handle page = cls == ControlClass::tab ? selected_page(field) : Handle::none;
  // A tab field counts as having the focus when the focus is in its selected page, since hiding
  // the tab hides that page too.
  if (page != Handle::none && focus_inside(page)) hadFocus = true;
  if (platform::is_edit_class(cls)) {
    // Read-only keeps the field enabled; a spin field's arrows work only when it is enabled.
  } else if (cls != ControlClass::grid && state == field_state::read_only) {
    // Controls without a read-only mode of their own are disabled for it further down, so they
    // must give up the focus as well.
    moveFocus = true;
  }
  // The focus leaves before the field is disabled or hidden, so that the window system does
  // not hand it to a neighbour on its own.
  const bool focus_to_dialog = moveFocus && hadFocus;
  if (focus_to_dialog) {
    if (DialogRecord* d = dialog_record(dialog)) {
      // Cleared so that the dialog does not go on naming a field that can no longer take input.
      d->currentField = Handle::none;
      if (platform::is_live(d->combinedWindow)) platform::focus_client(d->combinedWindow);
      else platform::set_focus_self(dialog);
    } else {
      platform::set_focus_self(dialog);
    }
  }

  const Handle partner = record != nullptr ? record->spinPartner : Handle::none;
  if (platform::is_edit_class(cls)) {
    platform::set_enabled(field, state == field_state::enabled || state == field_state::read_only);
    platform::set_read_only(field, state == field_state::read_only);
    // The arrows would change the value, so read-only disables them although the edit itself stays
    // enabled.
    if (platform::is_live(partner)) platform::set_enabled(partner, state == field_state::enabled);
  } else if (cls == ControlClass::grid) {
    platform::set_enabled(field, state == field_state::enabled || state == field_state::read_only);
    // The bit is cleared first and set again only for read-only, so leaving that state needs no
    // extra step. GridStyleChanged then tells the grid, after the style is in place.
    std::uint32_t s = platform::window_style(field) & ~style::grid_read_only;
    if (state == field_state::read_only) s |= style::grid_read_only;
    platform::set_window_style(field, s);
    GridStyleChanged(field);
  } else {
    // Other controls have no read-only mode, so that state disables them like the disabled one.
    platform::set_enabled(field, state == field_state::enabled);
  }

  const bool shown = state != field_state::hidden;
  platform::set_shown(field, shown);
  if (platform::is_live(partner)) platform::set_shown(partner, shown);
  // A page waits under the main window until its dialog is shown and takes it in; shown
  // before that, it would appear in the main window's client area.
  if (page != Handle::none && (!shown || platform::parent_of(page) == dialog)) platform::set_shown(page, shown);
  // The repaint is left out only for a drawing target when the caller passes redraw 0; other
  // fields are repainted whatever redraw says.
  if (record == nullptr || redraw != 0 || record->drawingTarget == 0) platform::repaint(field);
}

// Reads the state from the control itself and not from savedState, which may hold a state that was
// not applied. On an invalid field state is left untouched, so callers give it a value first.
void FieldStateQuery(Handle field, int& state, int& status) {
  if (platform::control_class(field) == ControlClass::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  const ControlClass cls = platform::control_class(field);
  // Hidden is tested first because FieldStateApply also disables a field it hides; the other order
  // would report it as disabled.
  if (!platform::is_shown(field)) state = field_state::hidden;
  else if (!platform::is_enabled(field)) state = field_state::disabled;
  else if ((platform::is_edit_class(cls) || cls == ControlClass::grid) &&
           (platform::window_style(field) & style::edit_read_only) != 0)
    state = field_state::read_only;
  else state = field_state::enabled;
}

void FieldKindQuery(Handle field, int& kind) {
  kind = field_kind_of(platform::control_class(field), platform::window_style(field));
}

void FieldStyleQuery(Handle field, int& s) { s = static_cast<int>(platform::window_style(field)); }

void TrackbarRangeQuery(Handle field, int& minimum, int& maximum, int& status) {
  if (platform::control_class(field) != ControlClass::trackbar) {
    // Both limits are zeroed on failure, so DialogFieldQuery can return them without looking at
    // the status.
    minimum = maximum = 0;
    status = status::kInvalidField;
    return;
  }
  platform::range(field, minimum, maximum);
  status = 0;
}

void DialogFieldRect(Handle field, int& left, int& top, int& width, int& height, int mode, int& status) {
  if (platform::control_class(field) == ControlClass::none) {
    status = status::kInvalidField;
    return;
  }
  // Mode 1 gives the inside of the control, other modes its window rectangle. The arrows of a spin
  // field are not included, unlike in field_extent.
  const platform::Rect r = mode == 1 ? platform::control_client_rect(field) : platform::window_rect(field);
  left = r.x;
  top = r.y;
  width = r.width;
  height = r.height;
  status = 0;
}

// Returns 1 for wholly inside, 0 for wholly outside and 2 for partly inside, with spin arrows
// counted as part of the field.
int FieldRectInside(Handle field, const platform::Rect& rectangle) {
  const Edges f = edges_of(field_extent(field));
  const Edges r = edges_of(rectangle);
  if (f.left >= r.left && f.top >= r.top && f.right <= r.right && f.bottom <= r.bottom) return 1;
  // Strict comparisons, so a field that just touches the edge is not outside: against a rectangle
  // from 0 to 100, a field starting at 100 gives 2 and one starting at 101 gives 0.
  if (f.right < r.left || f.left > r.right || f.bottom < r.top || f.top > r.bottom) return 0;
  return 2;
}

int DialogFieldQuery(int field, int code) {
  const Handle f = field_window(field);
  const ControlClass cls = platform::control_class(f);
  // The status is not passed on; a query that fails comes back as 0.
  int status = 0;
  switch (code) {
    case 1:
    case 2:
    case 3:
    case 4: {
      // Starts as zeros because DialogFieldRect writes nothing for an invalid field. The code
      // picks the entry: code 3 returns r[2], the width.
      int r[4] = {0, 0, 0, 0};
      DialogFieldRect(f, r[0], r[1], r[2], r[3], 1, status);
      return r[code - 1];
    }
    case 5: {
      int kind = 0;
      FieldKindQuery(f, kind);
      return kind;
    }
    case 6: {
      int state = 0;
      FieldStateQuery(f, state, status);
      return status == 0 ? state : 0;
    }
    case 7:
    case 8: {
      int minimum = 0;
      int maximum = 0;
      TrackbarRangeQuery(f, minimum, maximum, status);
      return code == 7 ? minimum : maximum;
    }
    case 9:
      return cls == ControlClass::combo_box || cls == ControlClass::list_box ? platform::item_count(f) : 0;
    case 10: {
      const std::uint32_t s = platform::window_style(f);
      if (cls == ControlClass::combo_box) return static_cast<int>(s & style::combo_kind_mask);
      if (cls == ControlClass::list_box) {
        // Extended selection is tested before multiple, so a list box with both bits counts as 6
        // and not 5.
        if ((s & style::list_extended) != 0) return 6;
        if ((s & style::list_multiple) != 0) return 5;
        return 4;
      }
      return 0;
    }
    case 11: return static_cast<int>(platform::window_style(f));
    default: return 0;
  }
}

// ---- clearing -----------------------------------------------------------------------------

void WDialogClearField(int field) {
  if (report_no_dialog("WDialogClearField")) return;
  int status = 0;
  DialogFieldClear(field, status);
  report_status(status, "WDialogClearField");
}

void DialogFieldClear(int field, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  const ControlClass cls = platform::control_class(f);
  const std::uint32_t s = platform::window_style(f);
  // The low four bits hold the button type; they are compared as a whole below, not bit by bit.
  const std::uint32_t kind = s & 15u;
  // Here clearing means an empty text: edits, labels, and buttons of the types whose content is
  // their caption.
  if (platform::is_edit_class(cls) || cls == ControlClass::static_text ||
      (cls == ControlClass::button && (kind == 0 || kind == 1 || kind == 7))) {
    platform::set_text(f, "");
    // The modified mark is reset after the text is set, so that the clearing is not taken for
    // typing by the user.
    if (platform::is_edit_class(cls)) platform::set_modified(f, false);
    // A cleared field holds no put: a number typed into it is the user's.
    if (FieldRecord* r = field_record(f)) r->hasPut = false;
  } else if (cls == ControlClass::combo_box || cls == ControlClass::list_box) {
    platform::clear_items(f);
  } else if (cls == ControlClass::button && kind == style::auto_check_box) {
    platform::set_check(f, 0);
  } else if (cls == ControlClass::button && kind == style::auto_radio_button) {
    // Clearing one radio button clears its whole group. The group's controls may include other
    // kinds, which are skipped.
    for (const Handle b : radio_group_controls(f)) {
      if (!is_radio_button(b)) continue;
      platform::set_check(b, 0);
      platform::repaint(b);
    }
    return;  // the group's records stay as they are
  } else if (cls == ControlClass::progress) {
    int minimum = 0;
    int maximum = 0;
    platform::range(f, minimum, maximum);
    // An empty bar stands at its minimum, which need not be 0.
    platform::set_position(f, minimum);
  } else if (cls == ControlClass::grid) {
    GridClearCells(f, 0);
  } else if (cls == ControlClass::trackbar && (s & style::trackbar_selection_range) != 0) {
    // Only the selection is cleared and the thumb stays. A trackbar without a selection range ends
    // in the last branch with kInvalidField.
    platform::set_trackbar_selection(f, 0, -1);
  } else if (cls == ControlClass::tree_view) {
    platform::tree_clear(f);
  } else {
    status = status::kInvalidField;
  }
  // The stored value goes along with what is shown, so a later read of the record does not bring
  // back the old number.
  if (FieldRecord* r = field_record(f)) {
    r->value = 0.0;
    r->hasValue = 0;
  }
  platform::repaint(f);
}

// ---- focus --------------------------------------------------------------------------------

void WDialogSetField(int field, std::optional<int> position) {
  if (report_no_dialog("WDialogSetField")) return;
  int status = 0;
  // Positions count from 1 for the caller and from 0 for the caret: 1 becomes 0. An omitted
  // position, or 0, becomes -1, which selects the whole text.
  FieldFocusSet(field, position.value_or(0) - 1, status);
  report_status(status, "WDialogSetField");
}

void FieldFocusSet(int field, int caret, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  const Handle dialog = current_dialog_window();
  // In a dialog that is not visible nothing happens, neither focus nor current field, and the
  // status stays 0, so the caller is told of no error.
  if (!platform::is_really_visible(dialog)) return;
  platform::set_focus(f);
  const ControlClass cls = platform::control_class(f);
  if (platform::is_edit_class(cls) || cls == ControlClass::combo_box) {
    if (caret == -1) FieldTextSelectAll(f);
    else platform::select_text(f, caret, caret);
  }
  // The record is brought up to date here, so the dialog names the new field as its event field
  // and current field.
  if (DialogRecord* r = dialog_record(dialog)) r->eventField = field;
  DialogCurrentFieldSet(dialog, f);
  const Handle parent = platform::parent_of(dialog);
  // Concerns dialogs lying directly in a window's client area. A page inside another dialog has
  // that dialog as its parent and is neither raised nor made active here.
  if (platform::dialog_is_child(dialog) && platform::handle_kind(parent) == platform::HandleKind::client) {
    platform::raise_window(dialog);
    platform::set_shown(dialog, true);
    dialog_state().ActiveDialog = dialog;
    windows::WindowFocusActivate(dialog);
  }
}

// ---- colours and options ------------------------------------------------------------------

void WDialogColour(int field, std::optional<int> textColour, std::optional<int> backgroundColour) {
  if (report_no_dialog("WDialogColour")) return;
  // Colours the caller omits are passed on as -2, which FieldColoursSet takes as leave unchanged.
  const Handle f = field_window(field);
  if (f == Handle::none) {
    report_status(status::kInvalidField, "WDialogColour");
    return;
  }
  (void)FieldColoursSet(f, textColour.value_or(-2), backgroundColour.value_or(-2));
  platform::repaint(f);
}

void WDialogFieldOptions(int field, int code, int value) {
  if (report_no_dialog("WDialogFieldOptions")) return;
  int status = 0;
  DialogFieldOptionsSet(field, code, value, status);
  report_status(status, "WDialogFieldOptions");
}

void DialogFieldOptionsSet(int field, int code, int value, int& status) {
  // Field 0 is the grid of the current window when it is a grid-editor window.
  const Handle editor = field == 0 ? editor_grid() : Handle::none;
  const Handle f = editor != Handle::none ? editor : field_window(field);
  // An editor grid may get its record made here, while other fields must already have one or the
  // option is refused.
  FieldRecord* r = editor != Handle::none ? editor_grid_record(editor) : field_record(f);
  if (f == Handle::none || r == nullptr) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  const ControlClass cls = platform::control_class(f);
  const bool edit = platform::is_edit_class(cls);
  const bool grid = cls == ControlClass::grid;
  const bool combo = cls == ControlClass::combo_box;
  const bool set = value != 0;
  // Changes the one bit in the control's style and leaves the others as they are; flag_bit does
  // the same for the flags in the record.
  const auto style_bit = [&](std::uint32_t bit) {
    std::uint32_t s = platform::window_style(f) & ~bit;
    if (set) s |= bit;
    platform::set_window_style(f, s);
  };
  const auto flag_bit = [&](int bit) { r->fieldFlags = set ? (r->fieldFlags | bit) : (r->fieldFlags & ~bit); };
  // In this switch, break means the option does not fit the class of the field and leads to
  // kInvalidField, while return means done. A new option has to keep to this.
  switch (code) {
    case 1:
      if (!grid) break;
      // The style must be written before GridStyleChanged is called, since that call takes only
      // the grid and no style.
      style_bit(style::grid_keeps_keys);
      GridStyleChanged(f);
      return;
    case 2:
      if (!grid) break;
      style_bit(style::grid_keeps_tab);
      GridStyleChanged(f);
      return;
    case 3:
      if (!(edit || grid || combo)) break;
      r->reportEveryChange = set ? 1 : 0;
      return;
    case 4:
      if (!(platform::is_numeric_class(cls) || grid)) break;
      r->allowBlank = set ? 1 : 0;
      return;
    case 5:
      if (!(grid || cls == ControlClass::tab || cls == ControlClass::tree_view || cls == ControlClass::list_box ||
            (combo && (platform::window_style(f) & 15u) == style::combo_simple)))
        break;
      flag_bit(field_flag::right_click_selects);
      return;
    case 7:
      if (!(edit || combo)) break;
      // This option uses the value as a number and not as on or off. It goes into the record and
      // the control, as apply_length does, so the two agree.
      r->textLimit = value;
      platform::set_text_limit(f, value);
      return;
    case 8:
      if (cls != ControlClass::tree_view) break;
      flag_bit(field_flag::single_expand);
      return;
    default:
      return;  // no such option: nothing
  }
  status = status::kInvalidField;
}

// ---- drawing targets ----------------------------------------------------------------------

void DialogFieldDrawableSelect(int& field, platform::Canvas& canvas, int& width, int& height) {
  const Handle dialog = current_dialog_window();
  // Field 0 stands for the dialog itself.
  const Handle target = field == 0 ? dialog : field_window(field);
  if (target == Handle::none) {
    // Failure is told through field, which becomes -1; width and height then keep what the caller
    // had in them.
    field = -1;
    return;
  }
  canvas = platform::window_canvas(target);
  if (canvas == platform::Canvas::none) {
    field = -1;
    return;
  }
  const platform::Rect client = platform::control_client_rect(target);
  width = client.width;
  height = client.height;
  // The mark has lasting effect: FieldProcedure posts size, paint and mouse events only for fields
  // with drawingTarget set, and FieldStateApply can skip their repaint.
  if (field == 0) {
    if (DialogRecord* r = dialog_record(dialog)) r->drawingSurface = 1;
  } else if (FieldRecord* r = field_record(target)) {
    r->drawingTarget = 1;
  }
}

void DialogBeep(int type) {
  // Invalid input sounds the kind chosen by DialogDefaultsSet; the others the plain beep.
  if (type == 2) platform::beep(dialog_state().InvalidInputBeepSound);
  else if (type == 1 || type == 3) platform::beep(0);
}

void FieldMove(int field, int width, int height, int x, int y, int pixels, int& status) {
  const Handle f = field_window(field);
  if (f == Handle::none) {
    status = status::kInvalidField;
    return;
  }
  status = 0;
  // A component with this value stays as it is, so a caller can move a field without resizing it,
  // or the reverse.
  constexpr int keep = -999999;
  const auto to_pixels = [&](int units, bool horizontal) {
    // The keep value is tested before converting; converted from dialog units it would no longer
    // be recognised below.
    if (units == keep || pixels != 0) return units;
    int px = 0;
    int py = 0;
    // One axis is converted at a time with 0 for the other, because horizontal and vertical dialog
    // units differ in size.
    DialogUnitsToPixels(horizontal ? units : 0, horizontal ? 0 : units, px, py);
    return horizontal ? px : py;
  };
  platform::Rect r = platform::window_rect(f);
  const int nx = to_pixels(x, true);
  const int ny = to_pixels(y, false);
  const int nw = to_pixels(width, true);
  const int nh = to_pixels(height, false);
  if (nx != keep) r.x = nx;
  if (ny != keep) r.y = ny;
  if (nw != keep) r.width = nw;
  if (nh != keep) r.height = nh;
  platform::set_window_rect(f, r);
  if (const FieldRecord* rec = field_record(f); rec != nullptr && platform::is_live(rec->spinPartner)) {
    const platform::Rect p = platform::window_rect(rec->spinPartner);
    // The arrows follow to the field's new right edge, keep their width and take its height: a
    // field at 10 with width 50 puts them at 60.
    platform::set_window_rect(rec->spinPartner, platform::Rect{r.x + r.width, r.y, p.width, r.height});
  }
}

// ---- field procedures ---------------------------------------------------------------------

bool FieldProcedure(const platform::DialogMessage& m) {
  using K = platform::DialogMessageKind;
  // The result tells whether the message was dealt with; false leaves it to the caller. Both the
  // field's and the dialog's record are needed, as the events below write to the dialog's.
  if (m.control == Handle::none) return false;
  const ControlClass cls = platform::control_class(m.control);
  FieldRecord* r = field_record(m.control);
  DialogRecord* d = dialog_record(m.dialog);
  if (r == nullptr || d == nullptr) return false;
  // The handler for the class goes first. When it returns false the message goes on, so such a
  // field can still act as a drawing target.
  if (cls == ControlClass::button && ButtonFieldProcedure(m)) return true;

  if (cls == ControlClass::tab && TabFieldProcedure(m)) return true;
  if (cls == ControlClass::tree_view && TreeviewFieldProcedure(m)) return true;

  // String edits: Enter presses the dialog's default button (the platform passes Enter on
  // only for edits that do not keep it).
  if (m.kind == K::enter && cls == ControlClass::edit) {
    // Handled before the drawing target test, so that Enter works in ordinary edits.
    DefaultButtonPush(m.control);
    return true;
  }
  // What follows reports events of fields the program draws in, as marked by
  // DialogFieldDrawableSelect.
  if (r->drawingTarget == 0) return false;

  windows::EventMessage e = dialog_event_message(m);
  switch (m.kind) {
    case K::control_size:
      // A size event sets both numbers to the field; the others set pictureField and leave
      // pictureValue alone.
      d->pictureField = d->pictureValue = m.id;
      e.visible = platform::is_really_visible(m.control);
      dialog_event_post(108, 0, *d, e);
      return true;
    case K::paint:
      d->pictureField = m.id;
      dialog_event_post(107, 0, *d, e);
      return true;
    default: break;
  }
  // Size and paint are reported for drawing targets of whatever class, mouse events only for
  // static controls.
  if (cls != ControlClass::static_text) return false;
  int code = 0;
  switch (m.kind) {
    case K::mouse_move:
      code = 106;
      // Reset so that a move does not carry the button of an earlier click.
      d->mouseButton = 0;
      break;
    case K::mouse_down:
      code = 104;
      // Buttons 2 and 3 keep their number and anything else counts as 1.
      d->mouseButton = m.button == 3 ? 3 : (m.button == 2 ? 2 : 1);
      break;
    case K::mouse_up:
      code = 105;
      d->mouseButton = m.button == 3 ? 3 : (m.button == 2 ? 2 : 1);
      break;
    case K::mouse_double_click: {
      int enabled = 0;
      windows::EventIsEnabled(windows::kind::double_click, enabled);
      // With double-click events switched off, the second press is posted as an ordinary one with
      // code 104, so no click is lost.
      code = enabled != 0 ? 116 : 104;
      d->mouseButton = m.button == 3 ? 3 : (m.button == 2 ? 2 : 1);
      break;
    }
    case K::wheel:
      code = 104;
      // The wheel is reported as a press of button 4 for a positive turn and 5 otherwise.
      d->mouseButton = m.value > 0 ? 4 : 5;
      break;
    default: return false;
  }
  // Set before posting, because the dialog record is handed over with the event and must already
  // name the field.
  d->pictureField = m.id;
  dialog_event_post(code, d->mouseButton, *d, e);
  return true;
}

}  // namespace dialogs
