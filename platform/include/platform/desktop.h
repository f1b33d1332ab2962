#pragma once
// The desktop's own handlers: a web address goes to the web browser, a local file to the
// program the desktop associates with its type.

#include <string>
#include <string_view>

namespace platform {

// Opens an address as it stands (http or https). False when the desktop refuses it.
[[nodiscard]] bool desktop_open_address(std::string_view address);
// Opens a local file, named by its absolute path (bytes as the file system holds them), as a
// file URL: no character of the name is read as URL syntax. The fragment, when given, is
// appended after "#". False when the desktop refuses it.
[[nodiscard]] bool desktop_open_file(std::string_view absolute_path, std::string_view fragment = {});
// The file URL of an absolute path, percent-encoded ("file:///a%20b.html").
[[nodiscard]] std::string file_url(std::string_view absolute_path);

}  // namespace platform
