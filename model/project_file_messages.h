#pragma once
// What the open and the save of a project file show when they cannot go on: a box under the
// program's name, its first line saying what failed, the file's name on the next.

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/maker_notice.h"
#include "model/project_file.h"
#include "services/fixed_text.h"

namespace model::detail {

inline constexpr std::string_view kLineEnd = "\r\n";

using model::kNoticeLine;
using model::kProductName;
using model::kSupportAddress;
using model::kSupportContact;
using model::maker_box_head;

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

// Lines joined by CR LF.
inline std::string joined_lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    if (!text.empty()) text += kLineEnd;
    text += line;
  }
  return text;
}

}  // namespace model::detail
