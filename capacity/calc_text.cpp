#include "capacity/calc_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "services/number_text.h"

namespace capacity {
namespace {

constexpr double kMetresPerFoot = 0.3048;
constexpr double kKpaPerPsf = 0.04788025903135139;

constexpr std::string_view kCrCrLf = "\r\r\n";
constexpr std::string_view kCrLf = "\r\n";

// The word of a text, left-adjusted and without trailing blanks.
std::string_view adjusted(std::string_view word) {
  const std::size_t first = word.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return services::trimmed(word.substr(first));
}

// The length of a field without its trailing blanks. A number takes the field's first few
// characters, so the blanks after it are skipped eight at a time before the last few one by one.
std::size_t unpadded_length(const char* field, std::size_t size) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  std::size_t n = size;
  for (std::uint64_t word = 0; n >= sizeof word; n -= sizeof word) {
    std::memcpy(&word, field + n - sizeof word, sizeof word);
    if (word != kBlanks) break;
  }
  return services::trimmed_length(std::string_view(field, n));
}

}  // namespace

std::string_view section_name(std::int32_t section_type) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "Circular Section", "Rectangular Section", "Octagonal Section",
      "H Section",        "Pipe Section",        "User-defined Section"};
  if (section_type < 1 || section_type > 6) return {};
  return kNames[static_cast<std::size_t>(section_type - 1)];
}

std::size_t number_text(double value, char* out, std::size_t capacity, std::string_view format) {
  // The conversion writes into a 256-character field; only its start is ever used.
  std::array<char, 256> field;
  services::IDoubleToString(value, services::TextRef(field.data(), field.size()), format);
  const std::string_view text = adjusted(std::string_view(field.data(), unpadded_length(field.data(), field.size())));
  const std::size_t n = std::min(text.size(), capacity);
  std::memcpy(out, text.data(), n);
  return n;
}

double text_value(double value_si, TextUnit unit, std::int32_t text_unit_system) {
  if (text_unit_system == kTextSi) return value_si;
  switch (unit) {
    case TextUnit::length:
      return value_si / kMetresPerFoot;
    case TextUnit::stress:
      return value_si / kKpaPerPsf;
    case TextUnit::none:
      break;
  }
  return value_si;
}

CalcTextBuilder::CalcTextBuilder(CalcText* target, std::int32_t text_unit_system, std::string_view title,
                                 TextLayout layout)
    : target_(target), text_unit_system_(text_unit_system), layout_(layout) {
  if (!target_) return;
  put(title);
  if (layout_ == TextLayout::earlier) {
    put("\r\r");
    return;
  }
  put(kCrCrLf);
  put(" ");
  put(kCrCrLf);
}

void CalcTextBuilder::put(std::string_view piece) {
  if (length_ < kCalcTextLength) {
    const std::size_t n = std::min(piece.size(), kCalcTextLength - length_);
    std::memcpy(buffer_ + length_, piece.data(), n);
  }
  length_ += piece.size();
}

void CalcTextBuilder::end_quantity() {
  put(layout_ == TextLayout::earlier ? std::string_view("\r") : kCrLf);
  ++quantities_;
}

void CalcTextBuilder::number(const Label& label, double value_si, TextUnit unit, std::string_view format) {
  if (!target_) return;
  put(english() ? label.english : label.si);
  char digits[256];
  const std::size_t n = number_text(text_value(value_si, unit, text_unit_system_), digits, sizeof digits, format);
  put(std::string_view(digits, n));
  end_quantity();
}

void CalcTextBuilder::word(const Label& label, std::string_view word) {
  if (!target_) return;
  put(english() ? label.english : label.si);
  put(adjusted(word));
  end_quantity();
}


bool CalcTextBuilder::finish() {
  if (!target_) return false;
  if (layout_ == TextLayout::earlier && quantities_ > 0) --length_;  // no CR after the last
  // The last value is followed by CR and a blank instead of CR LF.
  if (layout_ == TextLayout::current && quantities_ > 0 && length_ - 1 < kCalcTextLength) buffer_[length_ - 1] = ' ';
  const std::size_t n = std::min(length_, kCalcTextLength);
  target_->assign(std::string_view(buffer_, n));
  target_ = nullptr;
  return true;
}

void set_no_results(CalcText& text) { text.assign("No Results"); }
void set_tbc(CalcText& text) { text.assign("TBC"); }

}  // namespace capacity
