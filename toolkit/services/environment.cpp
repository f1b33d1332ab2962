// Environment variables and the kept command line.

#include "services/environment.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "services/errors.h"

namespace services {
namespace {

struct CommandLine {
  char text[kCommandLineLength];
  bool kept;
};
CommandLine g_command_line{};  // constant-initialised: nothing runs before main

// Joins the NUL-separated words of /proc/self/cmdline as a command line reads.
void keep_from(const char* words, std::size_t size) {
  std::string line;
  std::size_t start = 0;
  while (start < size) {
    const std::size_t end = std::strlen(words + start) + start;
    const std::string_view word(words + start, end - start);
    if (!line.empty()) line += ' ';
    if (word.find(' ') != std::string_view::npos || word.empty()) {
      line += '"';
      line += word;
      line += '"';
    } else {
      line += word;
    }
    start = end + 1;
  }
  TextRef(g_command_line.text, kCommandLineLength).assign(line);
}

}  // namespace

void OsEnvironmentVariable(int& status, std::string_view name, TextRef value) {
  status = 0;
  value.fill_blank();
  const std::string key(trimmed(name));
  const char* found = std::getenv(key.c_str());
  if (found == nullptr) return;
  const std::size_t n = std::strlen(found);
  if (n > value.size()) {
    status = status::kVariableTooSmall;
    return;
  }
  value.assign(std::string_view(found, n));
}

void IOsVariable(std::string_view name, TextRef value) {
  int status = 0;
  OsEnvironmentVariable(status, name, value);
  if (status != 0) ErrorReport(status, "IOsVariable");
}

void OsCommandLineKeep() {
  if (g_command_line.kept) return;
  g_command_line.kept = true;
  TextRef(g_command_line.text, kCommandLineLength).fill_blank();
  const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > 4 * kCommandLineLength) break;  // the rest would be cut anyway
  }
  ::close(fd);
  if (bytes.empty() || bytes.back() != '\0') bytes.push_back('\0');  // every word ends in a zero
  keep_from(bytes.data(), bytes.size());
}

void OsCommandLineText(TextRef text) {
  OsCommandLineKeep();
  text.assign(services::trimmed(std::string_view(g_command_line.text, kCommandLineLength)));
}

}  // namespace services
