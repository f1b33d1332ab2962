// Number to text for blank-padded and zero-terminated texts, the quiet parsers of
// zero-terminated texts and the field normalisers.

#include "services/number_text.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "number_format.h"
#include "services/number_casts.h"
#include "services/errors.h"

namespace services {
namespace {

using detail::FieldOutcome;

constexpr std::string_view kFailedField = "**********";
constexpr double kLargestReal = 3.4028234663852886e38;

void report_failure(TextRef text, std::string_view routine) {
  text.assign(kFailedField);
  ErrorReport(status::kNumberToString, routine);
}

// The failure marker of a zero-terminated text: asterisks, then the zero, as far as they fit.
void zero_terminated_failure(TextRef text, std::size_t asterisks) {
  text.fill_blank();
  if (text.size() == 0) return;
  const std::size_t n = std::min(asterisks, text.size() - 1);
  std::memset(text.data(), '*', n);
  text[n] = '\0';
}

// Moves the written field to the start of the text, without its surrounding blanks, and ends
// it with a zero when there is room.
void trim_to_start(TextRef text) {
  const std::size_t n = text.size();
  std::size_t first = 0;
  while (first < n && (text[first] == ' ' || text[first] == '\0')) ++first;
  std::size_t end = n;
  while (end > first && text[end - 1] == ' ') --end;
  const std::size_t len = end - first;
  if (first > 0 && len > 0) std::memmove(text.data(), text.data() + first, len);
  std::fill(text.data() + len, text.data() + n, ' ');
  if (len < n) text[len] = '\0';
}

void write_zero_terminated(double value, TextRef text, std::string_view format,
                           std::string_view routine) {
  if (detail::write_real_field(value, text, format) == FieldOutcome::Failed) {
    zero_terminated_failure(text, kFailedField.size());
    ErrorReport(status::kNumberToString, routine);
    return;
  }
  trim_to_start(text);  // a value that did not fit keeps its asterisks
}

// The text of a zero-terminated area: up to the first zero, else without trailing blanks.
std::string_view zero_terminated(std::string_view text) {
  const std::size_t zero = text.find('\0');
  return zero == std::string_view::npos ? trimmed(text) : text.substr(0, zero);
}

// Parses without reporting; 0 on failure.
bool parse_quiet(std::string_view text, int max_exponent, double& value) {
  int status = 0;
  value = 0.0;
  NumberTextParse(zero_terminated(text), value, max_exponent, status);
  if (status != status::kOk) value = 0.0;
  return status == status::kOk;
}

bool parse_real_quiet(std::string_view text, double& value) {
  if (parse_quiet(text, kMaxExponentReal, value) && std::fabs(value) <= kLargestReal) return true;
  value = 0.0;
  return false;
}

}  // namespace

void IntegerToString(int value, TextRef text, std::string_view format) {
  if (detail::write_integer_field(value, text, format) != FieldOutcome::Written)
    report_failure(text, "IntegerToString");
}

void IDoubleToString(double value, TextRef text, std::string_view format) {
  if (detail::write_real_field(value, text, format) != FieldOutcome::Written)
    report_failure(text, "IDoubleToString");
}

void IRealToString(float value, TextRef text, std::string_view format) {
  if (detail::write_real_field(static_cast<double>(value), text, format) != FieldOutcome::Written)
    report_failure(text, "IRealToString");
}

void yydbl2st(double value, TextRef text, std::string_view format) {
  write_zero_terminated(value, text, format, "yydbl2st");
}

void yyrea2st(float value, TextRef text, std::string_view format) {
  write_zero_terminated(static_cast<double>(value), text, format, "yyrea2st");
}

void yyint2st(int value, TextRef text) {
  // Every 32-bit integer fits in 11 characters; keep one for the zero.
  const std::size_t n = text.size();
  const int w = n < 12 ? static_cast<int>(n) - 1 : 11;
  detail::EditDescriptor desc;
  desc.kind = detail::Descriptor::I;
  desc.w = w;
  desc.d = -1;
  if (w <= 0 || detail::write_integer_field(value, text, desc) == FieldOutcome::Failed) {
    zero_terminated_failure(text, 11);
    ErrorReport(status::kNumberToString, "yyint2st");
    return;
  }
  trim_to_start(text);
}

void CStringToDoubleQuiet(double& value, std::string_view text) {
  parse_quiet(text, kMaxExponentDouble, value);
}

void CStringToDoubleChecked(double& value, int& parsed, std::string_view text) {
  parsed = parse_quiet(text, kMaxExponentDouble, value) ? 1 : 0;
}

void CStringToRealQuiet(float& value, std::string_view text) {
  double v = 0.0;
  parse_real_quiet(text, v);
  value = saturated_float(v);
}

void CStringToIntegerQuiet(int& value, std::string_view text) {
  double v = 0.0;
  parse_quiet(text, kMaxExponentDouble, v);
  value = saturated_int(v);
}

void DoubleTextNormalise(double& value, TextRef text, std::string_view format) {
  parse_quiet(text, kMaxExponentDouble, value);
  yydbl2st(value, text, format);
}

void RealTextNormalise(double& value, TextRef text, std::string_view format) {
  parse_real_quiet(text, value);
  yyrea2st(saturated_float(value), text, format);
}

void IntegerTextNormalise(double& value, TextRef text) {
  parse_quiet(text, kMaxExponentDouble, value);
  yyint2st(saturated_int(value), text);
}

}  // namespace services
