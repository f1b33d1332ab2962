#pragma once
// Fields: lookup by control id in the current dialog, their kinds, the record each carries,
// the four states and the operations common to every kind.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_widgets.h"

namespace dialogs {

// FieldKind (DialogFieldQuery code 5).
namespace field_kind {
inline constexpr int none = 0;
inline constexpr int text_label = 1;
inline constexpr int other_static = 2;
inline constexpr int group_box = 3;
inline constexpr int string_edit = 4;
inline constexpr int integer = 5;
inline constexpr int real = 6;
inline constexpr int double_field = 7;
inline constexpr int push_button = 8;
inline constexpr int check_box = 9;
inline constexpr int radio_button = 10;
inline constexpr int combo_menu = 11;
inline constexpr int list_menu = 12;
inline constexpr int tab = 13;
inline constexpr int progress_bar = 14;
inline constexpr int grid = 15;
inline constexpr int trackbar = 16;
inline constexpr int tree_view = 17;
}  // namespace field_kind

// FieldState.
namespace field_state {
inline constexpr int disabled = 0;
inline constexpr int enabled = 1;
inline constexpr int read_only = 2;
inline constexpr int hidden = 3;
}  // namespace field_state

// [Flags] option bits of a field.
namespace field_flag {
inline constexpr int no_double_click_default = 1;
inline constexpr int single_expand = 2;
inline constexpr int any_item_default = 4;
inline constexpr int right_click_selects = 8;
}  // namespace field_flag

// Anchor bits of the layout data: which edges follow the dialog's size change.
namespace anchor {
inline constexpr int left = 1;
inline constexpr int right = 2;
inline constexpr int top = 4;
inline constexpr int bottom = 8;
}  // namespace anchor

// FieldRecord: one per field, kept in the field window's user-data slot.
struct FieldRecord {
  double value = 0.0;
  double minimum = 1000.0;
  double maximum = -1000.0;
  double smallStep = 0.0;
  double largeStep = 0.0;
  int stepBase = 0;
  int hasValue = 0;
  platform::Handle spinPartner = platform::Handle::none;
  int drawingTarget = 0;
  int textColour = -1;
  int backgroundColour = -1;
  int tabPressed = 0;
  int textLimit = 0;
  int savedState = 0;
  int tabStopCount = 0;
  std::vector<int> tabStops;
  // Numeric display format; empty means "(G15.5E2)".
  std::string displayFormat;
  // The text the program's last put left in the field and the number it put (hasPut once a put
  // was made). A number field whose text is that text reads back that number, bit for bit, even
  // when the user typed it again: a value shown rounded and left as shown is the stored value,
  // not the parse of its rounding, so a dialog ended without a change stores nothing new.
  std::string putText;
  double putValue = 0.0;
  bool hasPut = false;
  int reportEveryChange = 0;
  int allowBlank = 0;
  // Layout data: right margin, bottom margin, anchor bits.
  int rightMargin = 0;
  int bottomMargin = 0;
  int anchors = 0;
  int fieldFlags = 0;
  int fieldCursor = 0;  // 0: the toolkit's current cursor
  // Tooltip (the window is the field's own tooltip in the platform).
  bool hasTooltip = false;
  std::string tooltipText;
  // Our own: the field's window.
  platform::Handle window = platform::Handle::none;
  // A font set by [Fonts] (released with the dialog).
  bool ownFont = false;
  // The picture resource of a picture button or static (the control id unless the template
  // names another).
  int imageId = 0;
};

// The record of a field window (null when it has none).
[[nodiscard]] FieldRecord* field_record(platform::Handle field);
// Field id n of the current dialog (none when no dialog is current or there is no such field).
[[nodiscard]] platform::Handle field_window(int field);
// The same lookup in any dialog window.
[[nodiscard]] platform::Handle dialog_field(platform::Handle dialog, int field);
// Field id n of the current dialog when it is of the class, else none.
[[nodiscard]] platform::Handle field_of_class(int field, platform::ControlClass cls);

// The status reporting every field routine shares: true (1005 reported for the routine) when no
// dialog is current, so the routine returns at once.
[[nodiscard]] bool report_no_dialog(std::string_view routine);
// A nonzero status reported for the routine; 0 reports nothing.
void report_status(int status, std::string_view routine);

// ---- public routines ----
void WDialogFieldState(int field, int state);
[[nodiscard]] int DialogFieldQuery(int field, int code);
void WDialogClearField(int field);
void WDialogSetField(int field, std::optional<int> position = std::nullopt);
void WDialogColour(int field, std::optional<int> textColour = std::nullopt,
                   std::optional<int> backgroundColour = std::nullopt);
void WDialogFieldOptions(int field, int code, int value);

// ---- internal operations ----
void FieldStateApply(platform::Handle field, int state, int redraw);
void FieldStateQuery(platform::Handle field, int& state, int& status);
void FieldKindQuery(platform::Handle field, int& kind);
void FieldStyleQuery(platform::Handle field, int& style);
void TrackbarRangeQuery(platform::Handle field, int& minimum, int& maximum, int& status);
void DialogFieldRect(platform::Handle field, int& left, int& top, int& width, int& height, int mode,
                     int& status);
// 1 wholly inside, 2 overlapping (touching counts), 0 wholly outside.
[[nodiscard]] int FieldRectInside(platform::Handle field, const platform::Rect& rectangle);
void DialogFieldClear(int field, int& status);
void FieldFocusSet(int field, int caret, int& status);
void DialogFieldOptionsSet(int field, int code, int value, int& status);
// Makes field (0 the dialog) of the current dialog the drawing target; field := -1 when it
// cannot be drawn into.
void DialogFieldDrawableSelect(int& field, platform::Canvas& canvas, int& width, int& height);
// Type 2: the invalid-input sound (InvalidInputBeepSound); types 1 and 3: the plain beep;
// other types nothing.
void DialogBeep(int type);
void FieldMove(int field, int width, int height, int x, int y, int pixels, int& status);

// The field procedures: what a field's own window procedure does before the dialog procedure
// sees a message (string edits: Enter presses the default button; drawing targets: mouse,
// repaint and resize events). True when the message was handled and goes no further.
bool FieldProcedure(const platform::DialogMessage& message);

// The rectangle of a field in its parent's client pixels, widened to its spin partner's
// right edge.
[[nodiscard]] platform::Rect field_extent(platform::Handle field);
// The kind rule by class and style.
[[nodiscard]] int field_kind_of(platform::ControlClass control_class, std::uint32_t style);

}  // namespace dialogs
