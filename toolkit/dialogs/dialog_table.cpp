// The dialog table: loading a dialog from its template (every control created in template
// order with its widget), selection, the owner of new dialogs, the information queries, the
// dialog defaults and the dialog-unit conversion.

#include "dialogs/dialog_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "dialogs/extension.h"
#include "dialogs/fields.h"
#include "dialogs/numeric.h"
#include "dialogs/procedure.h"
#include "dialogs/setup.h"
#include "platform/dialog_widgets.h"
#include "services/errors.h"
#include "services/number_text.h"
#include "services/os_services.h"
#include "services/resource_parse.h"
#include "services/text_helpers.h"
#include "state.h"
#include "windows/system_info.h"
#include "windows/window_table.h"

namespace dialogs {
namespace {

using platform::Handle;

// a * b / c rounded half away from zero, as the window system's multiply-divide does.
int mul_div(int a, int b, int c) {
  // A zero divisor yields -1 instead of a division fault.
  if (c == 0) return -1;
  const long long n = static_cast<long long>(a) * b;
  // Doubling both sides adds the half before the integer division: 5 * 6 / 4 gives (60 + 4) / 8 =
  // 8 for 7.5. The magnitudes are rounded first and the sign is put back below, so -7.5 becomes
  // -8.
  const long long q = (std::llabs(n) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
  return static_cast<int>(((n < 0) != (c < 0)) ? -q : q);
}

// A control class added to the template parser needs a case here as well; a value without one
// falls through to none, and build_dialog passes that on as the class to create.
platform::ControlClass platform_class(services::ControlClass c) {
  using S = services::ControlClass;
  using P = platform::ControlClass;
  switch (c) {
    case S::Static: return P::static_text;
    case S::Edit: return P::edit;
    case S::Button: return P::button;
    case S::ComboBox: return P::combo_box;
    case S::ListBox: return P::list_box;
    case S::IntegerEdit: return P::integer_edit;
    case S::IntegerSpin: return P::integer_spin;
    case S::RealEdit: return P::real_edit;
    case S::RealSpin: return P::real_spin;
    case S::DoubleEdit: return P::double_edit;
    case S::DoubleSpin: return P::double_spin;
    case S::Tab: return P::tab;
    case S::Progress: return P::progress;
    case S::Trackbar: return P::trackbar;
    case S::TreeView: return P::tree_view;
    case S::Grid: return P::grid;
    case S::ScrollBar: return P::scroll_bar;
  }
  return P::none;
}

// The record a numeric field makes when its window is created. The value is read from the
// template's text as written, with "."; the text shown may have the locale's decimal character.
FieldRecord* numeric_record(platform::ControlClass cls, std::string_view text) {
  auto* r = new FieldRecord();
  r->smallStep = 1.0;
  r->largeStep = 5.0;
  // The default is copied at creation, so a later DialogDefaultsSet does not reach numeric fields
  // that already exist.
  r->allowBlank = dialog_state().AllowBlankNumeric;
  const std::string_view t = text.substr(0, 254);
  services::CStringToDoubleQuiet(r->value, t);
  // An empty template text marks the field as having no value, which keeps it apart from a field
  // whose text is 0.
  r->hasValue = t.empty() ? 0 : 1;
  if (cls == platform::ControlClass::integer_edit || cls == platform::ControlClass::integer_spin)
    r->textLimit = 11;
  return r;
}

// Creates the dialog window and its controls from the template; none when the window system
// refuses (no parent for a child template).
Handle build_dialog(const services::DialogTemplate& tmpl, Handle parent, DialogRecord* record) {
  int bx = 6;
  int by = 13;
  dialog_base_units(bx, by);
  // The record keeps the units the dialog was built with, and current_base_units prefers them, so
  // later conversions match this layout even if the screen's resolution changes.
  record->baseX = bx;
  record->baseY = by;

  const std::uint32_t s = tmpl.style;
  platform::DialogOptions options;
  options.child = tmpl.child();
  options.parent = parent;
  options.title = tmpl.title;
  // The caption style is tested for all of its bits, since a plain non-zero test would also accept
  // a style that has just part of them.
  options.caption = (s & services::style::kCaption) == services::style::kCaption;
  options.system_menu = (s & services::style::kSysMenu) != 0;
  options.minimise_box = (s & services::style::kMinimizeBox) != 0;
  options.maximise_box = (s & services::style::kMaximizeBox) != 0;
  options.thick_frame = (s & services::style::kThickFrame) != 0;
  const platform::Rect size = dialog_units_rect(0, 0, tmpl.width, tmpl.height, bx, by);
  options.width = size.width;
  options.height = size.height;
  options.font_pixel_height = dialog_font_pixel_height();
  if (options.child && parent == Handle::none) return Handle::none;
  const Handle dialog = platform::create_dialog(options);
  if (dialog == Handle::none) return Handle::none;
  // The visible bit is held back so that the dialog stays hidden while it is filled; DialogCreate
  // shows it at the end if the template asks for that.
  platform::set_window_style(dialog, s & ~platform::style::visible);

  for (const services::DialogControl& c : tmpl.controls) {
    const platform::ControlClass cls = platform_class(c.control_class);
    platform::ControlOptions o;
    o.control_class = cls;
    o.id = c.id;
    o.style = c.style;
    o.transparent = c.transparent;
    o.rect = dialog_units_rect(c.x, c.y, c.width, c.height, bx, by);
    o.text = c.text;
    // Numeric fields show the template's number with the decimal character in force.
    std::string numeric_text;
    if (platform::is_numeric_class(cls)) {
      numeric_text = std::string(c.text.substr(0, 254));
      // Only the displayed copy is changed. With a comma as separator, "1.5" is shown as "1,5",
      // while numeric_record still parses the untouched template text.
      std::replace(numeric_text.begin(), numeric_text.end(), '.', services::locale_decimal_separator());
      o.text = numeric_text;
    }
    platform::Rect arrows{};
    // This call also narrows o.rect, so it must come before create_control; otherwise the field
    // would be created at full width, underneath its own arrows.
    if (platform::is_spin_class(cls)) arrows = spin_arrow_rect(o.rect);
    const Handle field = platform::create_control(dialog, o);
    // A control that cannot be created is skipped, and the rest of the template is still built.
    if (field == Handle::none) continue;
    FieldRecord* record_of_field = nullptr;
    if (platform::is_numeric_class(cls)) {
      record_of_field = numeric_record(cls, c.text);
      // The field's user data holds the record from here on, and that is how later code finds it
      // from the window handle.
      platform::set_user_data(field, record_of_field);
      if (record_of_field->textLimit > 0) platform::set_text_limit(field, record_of_field->textLimit);
    }
    if (platform::is_spin_class(cls)) {
      // The up-down partner: control id -1, visible with the field; its arrows work only while
      // the field is enabled and editable, so a field made disabled or read-only starts with
      // them disabled.
      platform::ControlOptions u;
      u.control_class = platform::ControlClass::up_down;
      u.id = -1;
      const bool arrows_off = (c.style & (platform::style::edit_read_only | platform::style::disabled)) != 0;
      u.style = (c.style & platform::style::visible) | (arrows_off ? platform::style::disabled : 0u);
      u.rect = arrows;
      const Handle partner = platform::create_control(dialog, u);
      platform::set_buddy(partner, field);
      record_of_field->spinPartner = partner;
    }
    // The picture a picture control shows is found at set-up by its image number.
    if (record_of_field == nullptr) {
      // Fields that are not numeric get a plain record here, so each template control that was
      // created ends up with one.
      record_of_field = new FieldRecord();
      platform::set_user_data(field, record_of_field);
    }
    record_of_field->window = field;
    // Without an image number of its own, a control uses its id: image 0 with id 1001 gives 1001.
    record_of_field->imageId = c.image != 0 ? c.image : c.id;
  }
  return dialog;
}

// The tooltip a picture button gets from its caption.
void picture_button_tooltip(Handle field, FieldRecord& r) {
  // Only push buttons that show a bitmap or icon and have a caption get a tooltip; in other cases
  // the record is left unchanged.
  if (platform::control_class(field) != platform::ControlClass::button) return;
  const std::uint32_t s = platform::window_style(field);
  const std::uint32_t kind = s & platform::style::button_kind_mask;
  // The button kind is a number stored in the masked bits, not a set of flags, so it is compared
  // as a whole.
  if (kind != platform::style::push_button && kind != platform::style::default_push_button) return;
  if ((s & (platform::style::button_bitmap | platform::style::button_icon)) == 0) return;
  const std::string caption = platform::text(field);
  if (caption.empty()) return;
  r.tooltipText = services::StripMnemonics(caption.c_str());
  r.hasTooltip = true;
  platform::set_tooltip(field, r.tooltipText, caption.find('\r') != std::string::npos ? 500 : 0, -1);
}

}  // namespace

// The arrows of a spin field sit at its right edge, inside the template's rectangle.
platform::Rect spin_arrow_rect(platform::Rect& field) {
  // The arrow width follows the field height, held between 12 and 17. The field itself keeps 4
  // pixels where it has them: a field 40 wide and 14 high becomes 26 plus 14 for the arrows, while
  // one 10 wide becomes 4 plus 6.
  const int w = std::max(12, std::min(17, field.height));
  const int arrows = std::min(w, std::max(0, field.width - 4));
  field.width -= arrows;
  return platform::Rect{field.x + field.width, field.y, arrows, field.height};
}

DialogState& dialog_state() { return detail::state().dialogs; }

// The assignment drops the slot table without destroying windows or deleting records, so loaded
// dialogs have to go through dialogs_destroy_all first.
void dialog_state_reset() {
  dialog_state() = DialogState{};
  numeric_state_reset();
}

DialogRecord* dialog_record(Handle dialog) {
  // Controls keep a FieldRecord in the same user data, so this test must come before the cast.
  // Null is also the answer for a dialog whose user data has been cleared.
  if (!platform::is_dialog(dialog)) return nullptr;
  return static_cast<DialogRecord*>(platform::user_data(dialog));
}

Handle dialog_window(int slot) {
  const DialogTableState& t = dialog_state().table;
  // Slots count from 1. Numbers outside 1 to count give none, which lets callers pass a current
  // slot that refers to no dialog.
  if (slot < 1 || slot > t.count) return Handle::none;
  return t.slots[static_cast<std::size_t>(slot)];
}

DialogRecord* slot_record(int slot) { return dialog_record(dialog_window(slot)); }

Handle current_dialog_window() { return dialog_window(dialog_state().table.currentSlot); }

DialogRecord* current_dialog_record() { return dialog_record(current_dialog_window()); }

Handle dialog_window_by_id(int dialogId) {
  // A missing id comes back as -1, hence the test for a positive slot.
  const int slot = DialogSlotFind(dialogId);
  return slot > 0 ? dialog_window(slot) : Handle::none;
}

int dialog_shows(int dialogId) {
  const DialogRecord* r = dialog_record(dialog_window_by_id(dialogId));
  return r != nullptr ? r->shows : 0;
}

// ---- loading and selection ----------------------------------------------------------------

void WDialogLoad(int resourceId, std::optional<int> dialogId, std::optional<int> windowNumber) {
  // The dialog id defaults to the resource id; giving different ids lets one template be loaded as
  // several dialogs.
  const int id = dialogId.value_or(resourceId);
  int status = 0;
  const int loaded = DialogCreate(resourceId, id, windowNumber.value_or(0), 0, status);
  if (status != 0) {
    services::ErrorReport(status, "WDialogLoad");
    return;
  }
  DialogState& s = dialog_state();
  s.CurrentDialogId = id;
  // DialogCreate returns 1 only when the id was already in the table, so loading the same id twice
  // leaves -1 here after the second call and 0 after the first. A failed load changes neither
  // field.
  s.DialogLoadedBefore = loaded == 1 ? -1 : 0;
}

void dialog_load_for(int resourceId, Handle owner) {
  const bool live = platform::is_live(owner);
  const int window = live ? windows::WindowNumberOfHandle(owner) : -1;
  // A missing owner, or one with a negative window number, is treated as window 0.
  WDialogLoad(resourceId, std::nullopt, std::max(window, 0));
  // The owner is stored after the load, because the record does not exist earlier. For a dialog
  // that was already loaded this replaces the previous owner; after a failed load of a new id
  // there is no record and nothing is stored.
  if (DialogRecord* r = dialog_record(dialog_window_by_id(resourceId))) r->ownerWindow = live ? owner : Handle::none;
}

void WDialogSelect(int dialogId) {
  int status = 0;
  DialogSelectById(dialogId, status);
  // On failure both the current slot and CurrentDialogId keep their earlier values.
  if (status != 0) {
    services::ErrorReport(status, "WDialogSelect");
    return;
  }
  dialog_state().CurrentDialogId = dialogId;
}

// Finds or builds the dialog with this id and makes it current. The result is 1 for a dialog
// already in the table and 0 otherwise, so a new dialog and a failure both return 0 and only
// status tells them apart.
int DialogCreate(int resourceId, int dialogId, int windowNumber, int combine, int& status) {
  DialogState& s = dialog_state();
  DialogTableState& t = s.table;
  // An existing dialog is just selected again; the resource id, window number and combine flag
  // have no effect on it.
  if (const int slot = DialogSlotFind(dialogId); slot > 0) {
    t.currentSlot = slot;
    status = 0;
    return 1;
  }
  if (t.count + 1 > kMaxDialogs) {
    status = status::kTooManyDialogs;
    return 0;
  }
  // Only the low 16 bits of the resource id pick the template, so 65636 finds template 100.
  const services::DialogTemplate* tmpl = services::find_dialog_template(resourceId & 0xffff);
  if (tmpl == nullptr) {
    status = status::kDialogMissing;
    return 0;
  }
  // The sink is installed before any window is created, so that DialogProcedure is already in
  // place when the building starts.
  platform::set_dialog_sink(&DialogProcedure);

  // The slot is claimed before the build, so other dialogs created meanwhile cannot take the same
  // number. A failed build gives it back below.
  ++t.count;
  const int slot = t.count;
  auto* record = new DialogRecord();
  record->dialogId = dialogId;
  record->lastChangeDetail = 262145;
  if (combine != 0 && windowNumber >= 0 && windows::WindowExists(windowNumber) != 0)
    record->combinedWindow = windows::window_slot(windowNumber).frame;
  s.ShowRequest = {};
  s.CreatingDialog = 1;

  // Window number -1 asks for the owner that DialogOwnerWindow chooses; other numbers use that
  // window's client area.
  const Handle parent = windowNumber == -1 ? DialogOwnerWindow() : windows::WindowClientHandle(windowNumber);
  // Remembered so that a successful load leaves the active dialog as it was, whatever building and
  // parsing do to it.
  const Handle active = s.ActiveDialog;
  const Handle dialog = build_dialog(*tmpl, parent, record);
  if (dialog != Handle::none) {
    t.slots[static_cast<std::size_t>(slot)] = dialog;
    record->window = dialog;
    (void)DialogFieldsInit(dialog, record);
  }
  s.CreatingDialog = 0;
  if (dialog == Handle::none) {
    // No window was made, so the record has no other holder and is deleted here. The current slot
    // has not been moved yet and still names the earlier dialog.
    --t.count;
    delete record;
    status = status::kDialogCreationFailed;
    return 0;
  }

  t.currentSlot = slot;
  // The id stays on this stack while its extension is parsed. The push and pop must remain paired,
  // and the dialog is made current before the parse begins.
  s.loading.push_back(dialogId);
  DialogExtensionParse(dialog, resourceId, slot);
  s.loading.pop_back();

  // This pass runs after the extension parse, so the saved states and the captions used for
  // tooltips are those the parse left behind.
  for (const Handle field : platform::dialog_children(dialog)) {
    FieldRecord* r = field_record(field);
    if (r == nullptr) continue;
    int state = 0;
    int query_status = 0;
    FieldStateQuery(field, state, query_status);
    r->savedState = state;
    picture_button_tooltip(field, *r);
  }
  // Showing comes last, once fields, extension and tooltips are in place.
  if ((tmpl->style & platform::style::visible) != 0) platform::set_shown(dialog, true);
  s.ActiveDialog = active;
  status = 0;
  return 0;
}

// Moves only the current slot; WDialogSelect updates CurrentDialogId once this has succeeded.
void DialogSelectById(int dialogId, int& status) {
  const int slot = DialogSlotFind(dialogId);
  if (slot < 0) {
    status = status::kDialogSelectFailed;
    return;
  }
  dialog_state().table.currentSlot = slot;
  status = 0;
}

int DialogSlotFind(int dialogId) {
  const DialogTableState& t = dialog_state().table;
  for (int slot = 1; slot <= t.count; ++slot) {
    const DialogRecord* r = dialog_record(t.slots[static_cast<std::size_t>(slot)]);
    // Slots without a record are passed over, and the lowest matching slot wins.
    if (r != nullptr && r->dialogId == dialogId) return slot;
  }
  return -1;
}

int DialogSlotOfWindow(Handle dialog) {
  const DialogTableState& t = dialog_state().table;
  for (int slot = 1; slot <= t.count; ++slot) {
    // Handles are compared directly, so a dialog is found even when it has no record.
    if (t.slots[static_cast<std::size_t>(slot)] == dialog) return slot;
  }
  return -1;
}

int DialogIsResizable(Handle dialog) {
  const DialogRecord* r = dialog_record(dialog);
  return r != nullptr && r->stretchField != Handle::none ? 1 : 0;
}

void DialogCurrentFieldSet(Handle dialog, Handle field) {
  // Each enclosing dialog learns the field too: for a page lying directly in an outer dialog, both
  // records name the same field. A dialog without a record does not stop the climb.
  for (Handle d = dialog; platform::is_dialog(d); d = platform::parent_of(d)) {
    if (DialogRecord* r = dialog_record(d)) r->currentField = field;
    // Up through the dialogs a dialog lies in, not into a window's client area.
    if (!platform::dialog_is_child(d)) break;
  }
}

Handle DialogOwnerWindow() {
  const DialogState& s = dialog_state();
  // The order of choice is the active dialog if visible, or the window it is combined with, then
  // the last active window if still live, and finally the frame of window 0.
  if (s.ActiveDialog != Handle::none && platform::is_really_visible(s.ActiveDialog)) {
    const DialogRecord* r = dialog_record(s.ActiveDialog);
    if (r != nullptr && r->combinedWindow != Handle::none) return r->combinedWindow;
    return s.ActiveDialog;
  }
  if (platform::is_live(s.LastActiveWindow)) return s.LastActiveWindow;
  return windows::window_slot(0).frame;
}

int dialog_kind(Handle dialog) {
  if (!platform::is_dialog(dialog)) return 0;
  // This test precedes the combined one, so a dialog that is not a child reports 1 even if it has
  // a combined window. Among child dialogs, 4 means combined, 3 lying in another dialog and 2
  // lying elsewhere.
  if (!platform::dialog_is_child(dialog)) return 1;
  const DialogRecord* r = dialog_record(dialog);
  if (r != nullptr && r->combinedWindow != Handle::none) return 4;
  return platform::is_dialog(platform::parent_of(dialog)) ? 3 : 2;
}

void DialogInfoQuery(int code, int& value) {
  const DialogState& s = dialog_state();
  const Handle dialog = current_dialog_window();
  // Every path writes value; codes without a case, 15 among them, give 0.
  switch (code) {
    case 10: value = dialog_kind(dialog); return;
    // The number of dialogs that can still be loaded.
    case 11: value = kMaxDialogs - s.table.count; return;
    case 12: value = platform::window_rect(dialog).width; return;
    case 13: value = platform::window_rect(dialog).height; return;
    case 14: value = DialogIsResizable(dialog); return;
    case 16: value = platform::window_to_screen(dialog, {0, 0}).x; return;
    case 17: value = platform::window_to_screen(dialog, {0, 0}).y; return;
    case 18: {
      // The monitor is the one under the dialog's centre, so a dialog spanning two monitors is
      // counted on one. The result is the index plus one.
      const platform::Rect r = platform::window_rect(dialog);
      const platform::Point c = platform::window_to_screen(dialog, {r.width / 2, r.height / 2});
      value = windows::MonitorIndexOfPoint(c.x, c.y) + 1;
      return;
    }
    case 19: value = s.TreeviewDuplicateCheck; return;
    default: value = 0; return;
  }
}

// ---- defaults -----------------------------------------------------------------------------

void DialogDefaultsSet(int option, int value) {
  DialogState& s = dialog_state();
  if (option == 1) {
    // Values other than 1 to 3 keep the present sound, and options other than 1 and 4 are ignored.
    switch (value) {
      case 1: s.InvalidInputBeepSound = 0; break;
      case 2: s.InvalidInputBeepSound = 64; break;
      case 3: s.InvalidInputBeepSound = 48; break;
      default: break;
    }
  } else if (option == 4) {
    // Takes effect for numeric fields created from now on, because numeric_record copies it into
    // each record.
    s.AllowBlankNumeric = value != 0 ? 1 : 0;
  }
}

void TreeviewDuplicateCheckSet(int flag) { dialog_state().TreeviewDuplicateCheck = flag; }

void TrackbarNoSelectionValueSet(int value) { dialog_state().TrackbarNoSelectionValue = value; }

// ---- dialog units -------------------------------------------------------------------------

void dialog_base_units(int& baseX, int& baseY) {
  const std::vector<platform::ScreenInfo> screens = platform::screens();
  const double dx = screens.empty() ? 96.0 : screens.front().dpi_x;
  const double dy = screens.empty() ? 96.0 : screens.front().dpi_y;
  // The units are 6 by 13 at 96 dpi and scale with the first screen: 144 dpi gives 9 by 20, as
  // 19.5 rounds up. The lower bound of 1 keeps them usable as divisors in DialogPixelsToUnits.
  baseX = std::max(1, static_cast<int>(std::lround(6.0 * dx / 96.0)));
  baseY = std::max(1, static_cast<int>(std::lround(13.0 * dy / 96.0)));
}

platform::Rect dialog_units_rect(int x, int y, int width, int height, int baseX, int baseY) {
  // Edges are mapped, not sizes, so that neighbouring controls meet as designed.
  const int left = mul_div(x, baseX, 4);
  // With a base of 6, a control at x 1 of width 1 runs from 2 to 3, exactly where a neighbour at x
  // 2 starts. Converting the width alone would give 2 pixels and an overlap of one.
  const int top = mul_div(y, baseY, 8);
  const int right = mul_div(x + width, baseX, 4);
  const int bottom = mul_div(y + height, baseY, 8);
  return platform::Rect{left, top, right - left, bottom - top};
}

int dialog_font_pixel_height() {
  const std::vector<platform::ScreenInfo> screens = platform::screens();
  const double dy = screens.empty() ? 96.0 : screens.front().dpi_y;
  // Eight points at 72 to the inch: 96 dpi gives 10.67, rounded to 11, and 144 dpi gives 16.
  return std::max(1, static_cast<int>(std::lround(8.0 * dy / 72.0)));
}

namespace {
// The current dialog's base units; with no dialog current, the screen's.
void current_base_units(int& bx, int& by) {
  if (const DialogRecord* r = current_dialog_record()) {
    bx = r->baseX;
    by = r->baseY;
  } else {
    dialog_base_units(bx, by);
  }
}
}  // namespace

void DialogUnitsToPixels(int width, int height, int& pixelWidth, int& pixelHeight) {
  int bx = 6;
  int by = 13;
  current_base_units(bx, by);
  // Sizes are converted on their own here, so a result can differ by a pixel from a control placed
  // through dialog_units_rect.
  pixelWidth = mul_div(width, bx, 4);
  pixelHeight = mul_div(height, by, 8);
}

void DialogPixelsToUnits(int pixelWidth, int pixelHeight, int& width, int& height) {
  int bx = 6;
  int by = 13;
  current_base_units(bx, by);
  // The division drops the fraction, unlike the rounding in DialogUnitsToPixels: with a base of 6,
  // 5 pixels are 20 / 6 = 3 units.
  width = pixelWidth * 4 / bx;
  height = pixelHeight * 8 / by;
}

void WDialogBeep(int& type) { DialogBeep(type); }

// ---- the end ------------------------------------------------------------------------------

void dialogs_destroy_all() {
  DialogState& s = dialog_state();
  DialogTableState& t = s.table;
  // Records first: destroying an outer dialog makes the handles of the pages inside it stale.
  for (int slot = t.count; slot >= 1; --slot) {
    const Handle d = t.slots[static_cast<std::size_t>(slot)];
    // Fields are released while the dialog's record still exists. Clearing the user data after the
    // delete makes dialog_record return null if the dialog is looked up while the windows are
    // being destroyed.
    DialogFieldsRelease(d);
    delete dialog_record(d);
    platform::set_user_data(d, nullptr);
  }
  for (int slot = t.count; slot >= 1; --slot) platform::destroy_dialog(t.slots[static_cast<std::size_t>(slot)]);
  // The table is emptied only after both loops, since they read its handles. Defaults such as
  // AllowBlankNumeric are kept; dialog_state_reset is what clears those.
  t = DialogTableState{};
  s.CurrentDialogId = 0;
  s.ModalDepth = 0;
  s.ModalDialog = Handle::none;
  s.ActiveDialog = Handle::none;
}

}  // namespace dialogs
