#pragma once
// The one routine that writes numbers into fixed-width fields through a one-descriptor format
// text such as "(F10.3)". Internal to toolkit/services; the public routines are in
// services/number_text.h.

#include <string_view>

#include "services/fixed_text.h"

namespace services::detail {

enum class Descriptor : char { I, F, E, ES, G };

struct EditDescriptor {
  Descriptor kind = Descriptor::I;
  int w = 0;  // field width; 0 only for I0 (as wide as needed)
  int d = 0;  // digits after the point (F, E, ES, G) or minimum digits (I; -1 when not given)
  int e = 0;  // exponent digits of E, ES and G; 0 when not given
};

// Widths and digit counts above this make the format invalid: no sensible field is that wide,
// and it bounds the work buffers.
inline constexpr int kMaxFieldWidth = 1000;

// Reads "(" descriptor ")" with blanks anywhere inside and blanks or zero characters after it.
// desc holds nothing useful when the format is not valid.
[[nodiscard]] bool parse_number_format(std::string_view format, EditDescriptor& desc);

enum class FieldOutcome {
  Written,   // the field holds the number
  Overflow,  // the number did not fit: the field holds w asterisks
  Failed,    // invalid format, wrong descriptor type or field wider than the text: text untouched
};

// Writes the field at the start of the text and blanks the rest.
[[nodiscard]] FieldOutcome write_real_field(double value, TextRef text, const EditDescriptor& desc);
[[nodiscard]] FieldOutcome write_integer_field(int value, TextRef text, const EditDescriptor& desc);

[[nodiscard]] FieldOutcome write_real_field(double value, TextRef text, std::string_view format);
[[nodiscard]] FieldOutcome write_integer_field(int value, TextRef text, std::string_view format);

}  // namespace services::detail
