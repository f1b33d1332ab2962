// Text and number fields.

#include "dialogs/text_fields.h"

namespace dialogs {

void WDialogPutString(int, std::string_view) {}
void WDialogGetString(int, services::TextRef text) { text.fill_blank(); }
void WDialogGetStringLength(int, int& length) { length = 0; }
void WDialogPutInteger(int, int) {}
void WDialogGetInteger(int, int&) {}
void WDialogPutReal(int, float, std::string_view) {}
void WDialogGetReal(int, float&) {}
void WDialogPutDouble(int, double, std::string_view) {}
void WDialogGetDouble(int, double&) {}
void WDialogRangeInteger(int, std::optional<int>, std::optional<int>) {}
void WDialogRangeReal(int, std::optional<float>, std::optional<float>) {}
void WDialogRangeDouble(int, std::optional<double>, std::optional<double>) {}
void DialogPutUnitsLabel(int, int) {}
void DialogPutNumberFormatted(int, std::string_view, double, std::string_view, std::string_view) {}
void NumericFieldRangeCheck(int, double, int& status) { status = 0; }
void NumericFieldPut(int, double, int& status, std::string_view, std::string_view) { status = 0; }
void FieldNumberGet(int, double& value, int& status) { value = 0.0; status = 0; }
void FieldFormatGet(int, services::TextRef format) { format.assign(kDefaultDisplayFormat); }
void FieldRangeSet(int, double, double, int& status) { status = 0; }
void FieldTextGet(int, services::TextRef text, int& status) { text.fill_blank(); status = 0; }
void FieldTextLength(int, int& length, int& status) { length = 0; status = 0; }
void field_put(platform::Handle, double, int& status, std::string_view, std::string_view) { status = 0; }
std::string_view field_display_format(platform::Handle) { return kDefaultDisplayFormat; }

}  // namespace dialogs
