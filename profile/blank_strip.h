#pragma once
// Texts of the profile stripped of blanks on both sides, as its number and name texts are shown.

#include <string_view>

namespace profile {

[[nodiscard]] inline std::string_view stripped(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace profile
