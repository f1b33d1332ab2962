// The toolkit's debug log: the file its name says (else one in the current folder), created on
// first use and written unbuffered, line by line, whatever the error mode.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "services/errors.h"
#include "services/number_text.h"
#include "services/text_helpers.h"
#include "state.h"
#include "write_all.h"

namespace services {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr const char* kFallbackNames[] = {"debug", "debug.txt", "debug.dat"};

int create_log(const char* name) {
  return ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}


// The line name=word, where word is the first blank-delimited word of the value's text.
void write_name_and_word(std::string_view name, std::string_view value_text) {
  int start = 0;
  int end = 0;
  StringFirstWord(value_text, start, end);
  std::string line(trimmed(name));
  line.push_back('=');
  if (start > 0) line.append(value_text.substr(start - 1, end - start + 1));
  DebugLogWriteLine(line.c_str());
}

}  // namespace

void DebugLogOpen() {
  auto& log = detail::state().debug_log;
  if (log.opened) return;
  if (log.name[0] != '\0') {
    // A named log stays where it was named: the current folder may be any project's folder.
    log.fd = create_log(log.name);
  } else {
    for (const char* name : kFallbackNames) {
      if (log.fd >= 0) break;
      log.fd = create_log(name);
    }
  }
  // One attempt only: a log that cannot be created loses its lines without notice.
  log.opened = true;
}

void DebugLogWriteCText(const char* text) {
  DebugLogOpen();
  const int fd = detail::state().debug_log.fd;
  if (fd < 0) return;
  detail::write_all(fd, text ? std::string_view(text) : std::string_view());
  detail::write_all(fd, kLineEnd);
}

void DebugLogWriteLine(const char* text) { DebugLogWriteCText(text); }

void DebugLogWriteText(std::string_view text) {
  std::string line(text);
  DebugLogWriteLine(line.c_str());
}

void DebugLogWriteNameValue(const char* name, int value) {
  DebugLogOpen();
  const int fd = detail::state().debug_log.fd;
  if (fd < 0) return;
  std::string line = name ? name : "";
  line.push_back('=');
  char digits[16];
  const auto r = std::to_chars(digits, digits + sizeof digits, value);
  line.append(digits, r.ptr);
  detail::write_all(fd, line);
  detail::write_all(fd, kLineEnd);
}

void DebugLogSetName(const char* name, int length) {
  auto& log = detail::state().debug_log;
  if (log.fd >= 0) ::close(log.fd);
  log.fd = -1;
  log.opened = false;
  // A name longer than a path can be is cut; the system would refuse it anyway.
  std::size_t n = 0;
  if (name && length > 0)
    n = std::min(::strnlen(name, static_cast<std::size_t>(length)), sizeof log.name - 1);
  std::copy_n(name, n, log.name);
  log.name[n] = '\0';
}

bool debug_log_named() { return detail::state().debug_log.name[0] != '\0'; }

void DebugLogInteger(std::string_view name, int value) {
  auto text = FixedText<11>::blank();
  IntegerToString(value, text, "(I11)");
  write_name_and_word(name, text.view());
}

void DebugLogReal(std::string_view name, float value, std::string_view format) {
  auto text = FixedText<100>::blank();
  IRealToString(value, text, is_blank(format) ? std::string_view("(G15.5E2)") : trimmed(format));
  write_name_and_word(name, text.view());
}

}  // namespace services
