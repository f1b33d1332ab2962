// The user and the environment.

#include "services/os_account.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/statuses.h"

namespace services {
namespace {

// Looks up the account name, tests for root and changes the process environment. The name comes
// from the real user id but the root test uses the effective one, so they can differ in a
// set-user-id program.
constexpr std::size_t kUserNameLimit = 256;

}  // namespace

void OsUserName(TextRef text, int& overflow) {
  text.fill_blank();
  overflow = 0;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return;
  const std::string_view name(found->pw_name);
  if (name.size() > kUserNameLimit || name.size() > text.size()) {
    overflow = 1;
    return;
  }
  text.assign(name);
}

bool OsIsAdministrator() { return ::geteuid() == 0; }

void OsSetEnvironmentVariable(std::string_view name, std::string_view value, int& status,
                              int& os_code) {
  status = status::kOk;
  os_code = 0;
  // The copy supplies the terminating zero that setenv and unsetenv need.
  const std::string key(trimmed(up_to_zero(name)));
  const std::string text(trimmed(up_to_zero(value)));
  if (key.empty() || key.find('=') != std::string::npos) {
    status = status::kOsError;
    os_code = EINVAL;
    return;
  }
  // A blank value removes the variable, so none can be set to empty here.
  const int result = text.empty() ? ::unsetenv(key.c_str()) : ::setenv(key.c_str(), text.c_str(), 1);
  if (result != 0) {
    status = status::kOsError;
    os_code = errno;
  }
}

}  // namespace services
