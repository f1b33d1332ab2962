#pragma once
// Writes every byte to a descriptor, resuming after a partial write or a signal; gives up
// silently on any other failure (the callers are the debug log and last-resort messages,
// which have nowhere to report to).

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace services::detail {

inline void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace services::detail
