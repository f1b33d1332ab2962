#pragma once
// Texts of the chart layer: fixed-length, blank-padded fields drawn without their blanks.

#include <string_view>

namespace graphics {

[[nodiscard]] inline std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace graphics
