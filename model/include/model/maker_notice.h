#pragma once
// The program's name, its notice line and where users get support: the boxes that name the
// program or send the user to the maker share them.

#include <string>
#include <string_view>

namespace model {

inline constexpr std::string_view kProductName = "Fundara";
// The line under the product name, as the 64-character identity texts hold it.
inline constexpr std::string_view kNoticeLine = "Axial pile analysis";
inline constexpr std::string_view kSupportContact = "your Fundara supplier or the Tarnwick Pty Ltd support team";
inline constexpr std::string_view kSupportAddress = "www.fundara.com.au";

// The head of a box that sends the user to the maker: the product name, the notice line, a
// rule and a blank line, joined by CR LF.
inline std::string maker_box_head() {
  std::string head(kProductName);
  head += "\r\n";
  head += kNoticeLine;
  head += "\r\n_______________________________________________________\r\n ";
  return head;
}

}  // namespace model
