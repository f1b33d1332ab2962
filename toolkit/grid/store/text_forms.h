#pragma once
// Numbers as the cells show them, through the toolkit's number formatting.

#include <string>
#include <string_view>

namespace grid {

// An integer in a 12-character field, trimmed.
[[nodiscard]] std::string integer_text(int value);
// A real or double in the format (empty: "(G15.5E2)") in a 51-character field, trimmed; a
// number too wide for the format gives asterisks.
[[nodiscard]] std::string real_text(float value, std::string_view format);
[[nodiscard]] std::string double_text(double value, std::string_view format);
[[nodiscard]] bool is_blank_text(std::string_view text);
[[nodiscard]] bool equal_no_case(std::string_view a, std::string_view b);

}  // namespace grid
