#pragma once
// Project file names as the open and the save use them, so that a save writes the file an open
// of the same name reads.

#include <string>
#include <string_view>

namespace model::detail {

// The name as the file routines use it: leading blanks and zero bytes skipped, trailing blanks
// and zero bytes dropped. Empty when nothing is left or a zero byte remains inside.
inline std::string usable_path(std::string_view name) {
  const std::size_t first = name.find_first_not_of(std::string_view(" \0", 2));
  if (first == std::string_view::npos) return {};
  const std::size_t last = name.find_last_not_of(std::string_view(" \0", 2));
  const std::string_view path = name.substr(first, last - first + 1);
  if (path.find('\0') != std::string_view::npos) return {};
  return std::string(path);
}

}  // namespace model::detail
