#pragma once
// What the open and the save of a project file show when they cannot go on: a box under the
// program's name, its first line saying what failed, the file's name on the next.

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/project_file.h"
#include "services/fixed_text.h"

namespace model::detail {

inline constexpr std::string_view kProductName = "Fundara";
inline constexpr std::string_view kLineEnd = "\r\n";

// The program's notice line, as its 64-character identity texts hold it, and where users get
// support: the boxes that send the user to the maker share them.
inline constexpr std::string_view kNoticeLine = "Axial pile analysis";
inline constexpr std::string_view kSupportContact = "your Fundara supplier or the Tarnwick Pty Ltd support team";
inline constexpr std::string_view kSupportAddress = "www.fundara.com.au";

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

// The head of a box that sends the user to the maker: the product name, the notice line, a
// rule and a blank line.
inline std::string maker_box_head() {
  return joined_lines({kProductName, kNoticeLine, "_______________________________________________________", " "});
}

}  // namespace model::detail
