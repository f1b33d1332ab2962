#pragma once
// Text and number fields: the window text of any field with a field record, the numeric value
// beside it, its range and its display format. Puts post nothing; the readers return the
// stored value while the text is unedited, else parse the text.

#include <optional>
#include <span>
#include <string_view>

#include "dialogs/fields.h"
#include "platform/dialog_widgets.h"
#include "services/fixed_text.h"
#include "services/numeric_fields.h"

namespace dialogs {

// The format of a field without one of its own.
inline constexpr std::string_view kDefaultDisplayFormat = "(G15.5E2)";

// ---- public routines ----
void WDialogPutString(int field, std::string_view text);
// text receives the field's text, cut to its length and blank-padded.
void WDialogGetString(int field, services::TextRef text);
void WDialogGetStringLength(int field, int& length);
void WDialogPutInteger(int field, int value);
// WDialogPutInteger without the range's status, as put_double_any_value below.
void put_integer_any_value(int field, int value);
void WDialogGetInteger(int field, int& value);
void WDialogPutReal(int field, float value, std::string_view format = {});
void WDialogGetReal(int field, float& value);
void WDialogPutDouble(int field, double value, std::string_view format = {});
// WDialogPutDouble without the range's status. Both put the value even outside the field's
// range (a stored value the program shows as it is; the range still refuses what the user
// types); WDialogPutDouble also reports such a put as out of range.
void put_double_any_value(int field, double value, std::string_view format = {});
void WDialogGetDouble(int field, double& value);
// Both bounds absent: the range is removed; one absent: open on that side.
void WDialogRangeInteger(int field, std::optional<int> minimum = std::nullopt,
                         std::optional<int> maximum = std::nullopt);
void WDialogRangeReal(int field, std::optional<float> minimum = std::nullopt,
                      std::optional<float> maximum = std::nullopt);
void WDialogRangeDouble(int field, std::optional<double> minimum = std::nullopt,
                        std::optional<double> maximum = std::nullopt);
// Replaces a "(unit)" suffix of the field's text: 0 points, 1 inches, 2 cm, 3 mm, else cm.
void DialogPutUnitsLabel(int field, int unitsCode);

// ---- internal operations (fields of the current dialog) ----
void DialogPutNumberFormatted(int field, std::string_view text, double value, std::string_view format,
                              std::string_view routine);
void NumericFieldRangeCheck(int field, double value, int& status);
// Sets the text, the value (parsed from the text when value is 0) and the format; posts
// nothing. Also the body of WDialogPutString.
void NumericFieldPut(int field, double value, int& status, std::string_view text, std::string_view format);
void FieldNumberGet(int field, double& value, int& status);
// The field's display format, 50 characters blank-padded.
void FieldFormatGet(int field, services::TextRef format);
void FieldRangeSet(int field, double minimum, double maximum, int& status);
void FieldTextGet(int field, services::TextRef text, int& status);
void FieldTextLength(int field, int& length, int& status);
// The selection of an edit-kind field: its first character and the one after its last,
// counted from 1 (start = end: no selection, the caret there). 1006 for other fields.
void FieldSelectionGet(int field, int& start, int& end, int& status);
// Selects characters start to end - 1 (counted from 1) of an edit-kind field; positions past
// the text stop at its end, reversed ones are taken in order. 1006 for other fields.
void FieldSelectionSet(int field, int start, int end, int& status);
// Tab stops of a multi-line edit or a list box, in dialog template units: none gives a stop
// every 32 units, one a stop every stops[0] units, more the stops themselves. count is cut to
// the stops given. The record keeps a copy. 1006 for other fields.
void FieldTabStopsSet(int field, std::span<const int> stops, int count, int& status);

// The same on a field window, for callers that hold the window (the grid's find and replace,
// the numeric procedures).
void field_put(platform::Handle field, double value, int& status, std::string_view text, std::string_view format);
// The number a field with text reads back: what it holds while unedited or while its text
// writes the number the program's last put left there (then the number put), else the parse of
// its text.
[[nodiscard]] double field_number(platform::Handle field, const FieldRecord& record);
// Whether the field's text is the same number as the text the program's last put left there
// (services::same_number_as_put): the put's text in any spelling, an integer field's by the
// integer grammar.
[[nodiscard]] bool typed_as_put(platform::Handle field, const FieldRecord& record);
// The kind of number a numeric field class holds.
[[nodiscard]] services::NumberKind number_kind(platform::ControlClass c);
// The stored display format of a field window, the default when it has none.
[[nodiscard]] std::string_view field_display_format(platform::Handle field);

}  // namespace dialogs
