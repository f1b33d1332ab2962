#pragma once
// Numbers to fixed-width text through a one-descriptor format such as "(F10.3)", and text to
// numbers through one parser. Nothing here depends on the C or C++ locale.

#include <string_view>

#include "services/fixed_text.h"

namespace services {

// Largest decimal exponent the parser accepts: double and single precision.
inline constexpr int kMaxExponentDouble = 308;
inline constexpr int kMaxExponentReal = 38;

// Number to blank-padded text: the field fills the first w characters, blanks after it.
void IntegerToString(int value, TextRef text, std::string_view format);
void IDoubleToString(double value, TextRef text, std::string_view format);
void IRealToString(float value, TextRef text, std::string_view format);

// Number to zero-terminated text in a fixed area: the field trimmed, moved to the start and
// followed by a zero character; the rest blank.
void yydbl2st(double value, TextRef text, std::string_view format);
void yyrea2st(float value, TextRef text, std::string_view format);
void yyint2st(int value, TextRef text);

// Text to number; on failure the value is 0 and the status is reported.
void IStringToDouble(std::string_view text, double& value);
void IStringToReal(std::string_view text, float& value);
void IStringToInteger(std::string_view text, int& value);

// Read the first word of the text, then blank it out there.
void INextDouble(TextRef text, double& value);
void INextReal(TextRef text, float& value);
void INextInteger(TextRef text, int& value);

// The parser. Never reports. Status 10 leaves the value unchanged.
void NumberTextParse(std::string_view text, double& value, int max_exponent, int& status);

// Whether two texts write the same decimal number: the same sign, the same digits once leading
// and trailing zeros are dropped, and the same power of ten ("2.05E+08", "+2.050000e8" and
// "205000000" do; "0.35" and "0.351" do not). Not their characters, nor the doubles their parse
// gives. Each text must be one whole number by the parser's grammar, blanks around it aside,
// with a digit in its mantissa and in its exponent if it has one; a blank, a text the parse
// stops in or one that is no number never matches. Never reports.
[[nodiscard]] bool same_decimal_number(std::string_view typed, std::string_view put);
// The same for integers by the integer grammar (a sign and digits only, within an int): "07"
// and "7" match, "7.0" is no integer. Never reports.
[[nodiscard]] bool same_integer_number(std::string_view typed, std::string_view put);

// Zero-terminated variants: the text is everything before the first zero character, or the
// whole text without trailing blanks when it has none. They never report and leave the last
// error number as it was.
void CStringToDoubleQuiet(double& value, std::string_view text);
void CStringToDoubleChecked(double& value, int& parsed, std::string_view text);
void CStringToRealQuiet(float& value, std::string_view text);
void CStringToIntegerQuiet(int& value, std::string_view text);

// Parse a field's text and write the value back in canonical form.
void DoubleTextNormalise(double& value, TextRef text, std::string_view format);
void RealTextNormalise(double& value, TextRef text, std::string_view format);
void IntegerTextNormalise(double& value, TextRef text);

}  // namespace services
