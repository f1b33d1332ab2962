// The directory test.

#include "services/os_directory.h"

#include <sys/stat.h>

#include <string>

#include "services/fixed_text.h"

namespace services {

bool OsIsDirectory(std::string_view name) {
  name = up_to_zero(name);
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  name = trimmed(name.substr(first));
  if (name == "/") return true;
  if (name.back() == '/') name.remove_suffix(1);
  const std::string path(name);
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace services
