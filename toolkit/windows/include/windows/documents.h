#pragma once
// Opening documents and web addresses with the desktop's programs, and asking which program
// that is.
//
// A name opening with "http://" or "https://" is a web address; every other name is a file,
// made absolute against the current folder and handed over as a file URL, so "#", "?" and "%"
// in it are part of the name, never URL syntax. A file that does not exist gives 13 with
// ENOENT; a desktop that refuses to open gives 13 with ENOEXEC.

#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"
#include "services/fixed_text.h"

namespace windows {

// Opens the document (trimmed); a blank name does nothing. A failure is reported under
// "IOsOpenDocument" with the system's code as second detail.
void IOsOpenDocument(std::string_view name);
// The same for a name up to its zero byte, returning the status and code.
void OsShellOpen(int& status, int& os_code, std::string_view name);

// Opens the folder (trimmed) in the desktop's file manager, as a file URL. Reports 1 when the
// name is no existing folder (nor the root "/"), 13 with the system's code as second detail
// when the desktop refuses it.
void IOsOpenDir(std::string_view directory);

// An open counts as done when the desktop's opener is still running after its wait; such an
// opener may still fail. The number of the one the last IOsOpenDocument, OsShellOpen or
// IOsOpenDir left running, 0 when there is none: a caller that would say an open's failure
// keeps it, and learns from opener_ends how that opener ended.
[[nodiscard]] int opener_left_running();
// The openers left running whose watch ended since the last call, in the order they ended:
// failed when the opener ended with a non-zero code within 30 s of its start. One that ends
// with 0, by a signal or later has opened what it was given (or a program the user closed).
using platform::OpenerEnd;
[[nodiscard]] std::vector<OpenerEnd> opener_ends();

// The program the desktop opens the document with: the program of the default desktop entry
// of its file type (as xdg-mime reports them), looked up on PATH when it is a bare name.
// Status 0 with its path in the text, 1 when the document does not exist, -1 when there is
// no such program (or no way to ask), 1023 when the path is not shorter than the text.
void OsFindExecutable(int& status, std::string_view document, services::TextRef program);

}  // namespace windows
