#pragma once
// The user the program runs as, and the program's own environment.

#include <string_view>

#include "services/fixed_text.h"

namespace services {

// The login name of the user running the program, at most 256 characters. A longer name, or
// one longer than the text, leaves the text blank with overflow 1 (a cut name would name
// another user); no name known gives a blank text with overflow 0.
void OsUserName(TextRef text, int& overflow);
// Whether the program runs with the system's administrator rights: effective user 0.
[[nodiscard]] bool OsIsAdministrator();
// Sets a variable of the program's environment (children started later inherit it); an empty
// value deletes it. Name and value are taken up to a zero byte, without trailing blanks.
// Status 0, or 13 with EINVAL for a blank name or one holding "=".
void OsSetEnvironmentVariable(std::string_view name, std::string_view value, int& status,
                              int& os_code);

}  // namespace services
