#pragma once
// The directory test of the folder routines and the file dialogs.

#include <string_view>

namespace services {

// True when the name (leading and trailing blanks ignored, up to a zero byte) is the root
// "/" or an existing directory, written with or without one trailing "/". A blank name is
// false.
[[nodiscard]] bool OsIsDirectory(std::string_view name);

}  // namespace services
