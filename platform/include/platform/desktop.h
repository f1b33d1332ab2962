#pragma once
// The desktop's own handlers: a web address goes to the web browser, a local file to the
// program the desktop associates with its type, both through the desktop's opener (xdg-open,
// found on PATH), which runs as this program's child. An open waits up to about 2 s for the
// opener's answer, the windows painted and the user's input dropped meanwhile: an opener that
// ended with a non-zero code opened nothing; one still running counts as opened, is never
// ended by the program and is reaped once it ends.

#include <string>
#include <string_view>

namespace platform {

// Opens an address as it stands (http or https). False when the opener cannot be run or
// refuses it.
[[nodiscard]] bool desktop_open_address(std::string_view address);
// Opens a local file, named by its absolute path (bytes as the file system holds them), as a
// file URL: no character of the name is read as URL syntax. The fragment, when given, is
// appended after "#". False when the opener cannot be run or refuses it.
[[nodiscard]] bool desktop_open_file(std::string_view absolute_path, std::string_view fragment = {});
// The file URL of an absolute path, percent-encoded ("file:///a%20b.html").
[[nodiscard]] std::string file_url(std::string_view absolute_path);

}  // namespace platform
