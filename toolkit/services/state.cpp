#include "state.h"

#include <unistd.h>

#include "services/hooks.h"
#include "services/lifecycle.h"

namespace services {
namespace detail {
namespace {
constinit ServicesState g_state{};
}  // namespace

ServicesState& state() { return g_state; }

MailState& mail_state() {
  static MailState mail;
  return mail;
}
}  // namespace detail

ServiceHooks& service_hooks() { return detail::state().hooks; }

void reset_service_hooks() { detail::state().hooks = ServiceHooks{}; }

void reset_services_state(bool close_files) {
  auto& s = detail::state();
  s.error = detail::ErrorState{};
  s.error.message.fill_blank();
  s.error.system_text.fill_blank();
  if (close_files) {
    for (int fd : s.files.fds)
      if (fd >= 0) ::close(fd);
    if (s.debug_log.fd >= 0) ::close(s.debug_log.fd);
    s.debug_log = detail::DebugLogState{};
  }
  s.files = detail::FileState{};
  s.save_fault = detail::SaveFaultState{};
  detail::mail_state() = detail::MailState{};
  s.locale_decimal = false;
  s.decimal_separator = '.';
  s.jpeg_message_length = 0;
}

}  // namespace services
