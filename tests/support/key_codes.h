#pragma once
// The keys the tests press on the program's windows, by the numbers the window layer reports
// them with.

namespace key_codes {

inline constexpr int kTabKey = 9;
inline constexpr int kEnterKey = 13;
inline constexpr int kEscapeKey = 27;
inline constexpr int kSpaceKey = 32;
inline constexpr int kHomeKey = 36;
inline constexpr int kUpArrow = 38;
inline constexpr int kRightArrow = 39;
inline constexpr int kDownArrow = 40;
inline constexpr int kDeleteKey = 46;
inline constexpr int kKeyA = 65;

}  // namespace key_codes
