// The dialog font's advance table. tests/platform/dialog_font_test.cpp checks it against the
// font itself and rewrites dialog_font_widths.inc with FUNDARA_REGENERATE_GOLDEN=1.

#include "services/dialog_font.h"

#include <array>
#include <cmath>

namespace services {
namespace {

// 1/64 pixel per character code, 0x00 to 0xFF.
constexpr std::array<int, 256> kAdvance64 = {
#include "dialog_font_widths.inc"
};

}  // namespace

int dialog_font_advance_64(unsigned char c) { return kAdvance64[c]; }

double dialog_text_pixels(std::string_view caption) {
  long long sum = 0;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    sum += kAdvance64[static_cast<unsigned char>(caption[i])];
  }
  return static_cast<double>(sum) / 64.0;
}

int dialog_text_units(std::string_view caption) {
  // 6 pixels make 4 units; a hair of slack keeps an exact fit from rounding up.
  return static_cast<int>(std::ceil(dialog_text_pixels(caption) * 4.0 / 6.0 - 1e-9));
}

double caption_bar_pixels(std::string_view title) {
  long long sum = 0;
  for (const char c : title) sum += kAdvance64[static_cast<unsigned char>(c)];
  return static_cast<double>(sum) / 64.0 * kCaptionFontScale + kCaptionIconPixels +
         3 * kCaptionButtonPixels + 2 * kCaptionEndPixels;
}

int caption_bar_units(std::string_view title) {
  return static_cast<int>(std::ceil(caption_bar_pixels(title) * 4.0 / 6.0 - 1e-9));
}

}  // namespace services
