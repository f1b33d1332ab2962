#pragma once
// The desktop's own handlers: a web address goes to the web browser, a local file to the
// program the desktop associates with its type, both through the desktop's opener (xdg-open,
// found on PATH), which runs as this program's child. An open waits up to about 2 s for the
// opener's answer, the windows painted and the user's input dropped meanwhile: an opener that
// ended with a non-zero code opened nothing; one still running counts as opened, is never
// ended by the program and is reaped once it ends. Such an opener is watched for 30 s from its
// start: ending with a non-zero code within them, it failed after all; ending with 0, by a
// signal or later, it says nothing.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens an address as it stands (http or https). False when the opener cannot be run or
// refuses it.
[[nodiscard]] bool desktop_open_address(std::string_view address);
// Opens a local file, named by its absolute path (bytes as the file system holds them), as a
// file URL: no character of the name is read as URL syntax. The fragment, when given, is
// appended after "#". False when the opener cannot be run or refuses it.
[[nodiscard]] bool desktop_open_file(std::string_view absolute_path, std::string_view fragment = {});
// The number of the opener the last open left running (numbers count up from 1, never
// reused); 0 when its opener ended within the wait, or none ran.
[[nodiscard]] int desktop_opener_left_running();
// The watches of the openers left running that ended since the last call, in the order they
// ended: failed when the opener ended with a non-zero code within its 30 s.
struct OpenerEnd {
  int opener = 0;
  bool failed = false;
};
[[nodiscard]] std::vector<OpenerEnd> desktop_opener_ends();

// The file URL of an absolute path, percent-encoded ("file:///a%20b.html").
[[nodiscard]] std::string file_url(std::string_view absolute_path);

}  // namespace platform
