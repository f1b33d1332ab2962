// Numbers drawn as text: formatted, aligned by the number justification, drawn with
// TextOutput.

#include <algorithm>

#include "graphics/text.h"
#include "services/fixed_text.h"
#include "services/number_text.h"
#include "services/text_helpers.h"

namespace graphics {
namespace {

constexpr const char* kAlignments[] = {"L", "C", "R"};

void draw_number(std::optional<float> x, std::optional<float> y, services::FixedText<100>& text) {
  const std::size_t n = services::trimmed_length(text.view());
  const int justification = std::clamp(text_state().numberJustification, 0, 2);
  services::IStringAlign(services::TextRef(text.data(), n), kAlignments[justification]);
  TextOutput(x, y, text.view().substr(0, n));
}

}  // namespace

void IGrTextReal(std::optional<float> x, std::optional<float> y, float value,
                 std::optional<std::string_view> format) {
  services::FixedText<100> text = services::FixedText<100>::blank();
  const std::string_view f =
      format.has_value() && !services::is_blank(*format) ? services::trimmed(*format) : "(G15.5E2)";
  services::IRealToString(value, text.ref(), f);
  draw_number(x, y, text);
}

void IGrTextInteger(std::optional<float> x, std::optional<float> y, int value,
                    std::optional<int> width) {
  // "(I" and the field width as three digits; widths from 100 on make 100, and a width below
  // 1 (no field at all) takes the format used without one.
  services::FixedText<6> format = services::FixedText<6>::from("(I11)");
  if (width.has_value() && *width >= 1) {
    const int w = std::min(*width, 100);
    const char digits[] = {'(', 'I', static_cast<char>('0' + w / 100),
                           static_cast<char>('0' + w / 10 % 10), static_cast<char>('0' + w % 10), ')'};
    format.assign(std::string_view(digits, 6));
  }
  services::FixedText<100> text = services::FixedText<100>::blank();
  services::IntegerToString(value, text.ref(), format.trimmed());
  draw_number(x, y, text);
}

}  // namespace graphics
