/*
 * Owns the storage behind the services' shared state and puts it back to its starting values.
 * Plain fields sit in one global that is ready before main, while mail, file search, registry and
 * text units are built on the first call of their accessor. The accessors return references, so
 * callers change the one shared copy.
 */
#include "state.h"

#include <unistd.h>

#include "services/hooks.h"
#include "services/lifecycle.h"
#include "services/text_units.h"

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
FileSearchState& file_search_state() {
  static FileSearchState search;
  return search;
}
RegistryState& registry_state() {
  static RegistryState registry;
  return registry;
}
std::array<TextUnit, kTextUnits>& text_units() {
  static std::array<TextUnit, kTextUnits> units;
  return units;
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
    // Name and descriptor are dropped only together with the close; without close_files the debug
    // log stays in use across the reset.
    s.debug_log = detail::DebugLogState{};
  }
  s.files = detail::FileState{};
  s.save_fault = detail::SaveFaultState{};
  detail::mail_state() = detail::MailState{};
  detail::file_search_state() = detail::FileSearchState{};
  // Only the key table empties; the registry state's folder and executable stay set.
  detail::registry_state().keys.clear();
  text_units_reset(close_files);
  s.locale_decimal = false;
  s.decimal_separator = '.';
  s.pinned_decimal = 0;
  s.jpeg_message_length = 0;
}

}  // namespace services
