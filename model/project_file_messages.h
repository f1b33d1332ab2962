#pragma once
// What the open and the save of a project file show when they cannot go on: a box under the
// program's name, its first line saying what failed, the file's name on the next.

#include <string>
#include <string_view>

#include "model/project_file.h"
#include "services/fixed_text.h"

namespace model::detail {

inline constexpr std::string_view kProductName = "Fundara";
inline constexpr std::string_view kLineEnd = "\r\n";

// OK alone and the stop icon; the name without its trailing blanks. Callers add further lines
// after a kLineEnd.
inline MessageBoxContent stop_box(std::string_view first_line, std::string_view file_name) {
  MessageBoxContent box;
  box.title = std::string(kProductName);
  box.icon = kIconStop;
  box.buttons = kButtonsOk;
  box.default_button = 1;
  box.text = std::string(first_line);
  box.text += kLineEnd;
  box.text += services::trimmed(file_name);
  return box;
}

}  // namespace model::detail
