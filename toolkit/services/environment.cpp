// Environment variables and the kept command line.

#include "services/environment.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "services/errors.h"
#include "services/hooks.h"
#include "state.h"
#include "services/os_directory.h"
#include "services/os_services.h"

namespace services {
namespace {

// Fetches environment variables, the program's own path and its command line from the system. The
// arguments exist in two forms, both read from /proc/self/cmdline: a list of words filled on first
// use, and one joined, quoted line in g_command_line that command_text_argument splits again.
// Functions that read the joined line call OsCommandLineKeep first, which fills it once. The
// program's path comes from /proc/self/exe unless executable_path_set has stored another in the
// shared registry state.
struct CommandLine {
  char text[kCommandLineLength];
  bool kept;
};
CommandLine g_command_line{};  // constant-initialised: nothing runs before main

// The words of /proc/self/cmdline, each ending in a zero byte.
std::string read_own_command_line() {
  std::string bytes;
  const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  // kept_arguments relies on this last zero: without it find would return npos, end + 1 would wrap
  // to 0 and the loop would start over.
  if (!bytes.empty() && bytes.back() != '\0') bytes.push_back('\0');
  return bytes;
}

// The arguments after the program's name; read once and kept for the run.
const std::vector<std::string>& kept_arguments() {
  static const std::vector<std::string> arguments = [] {
    std::vector<std::string> words;
    const std::string bytes = read_own_command_line();
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = bytes.find('\0', start);
      // An empty argument becomes an empty word, so the arguments after it keep their numbers.
      words.emplace_back(bytes, start, end - start);
      start = end + 1;
    }
    // The guard covers an unreadable /proc file, which leaves no words to erase.
    if (!words.empty()) words.erase(words.begin());
    return words;
  }();
  return arguments;
}

// Joins the NUL-separated words of /proc/self/cmdline as a command line reads.
void keep_from(const char* words, std::size_t size) {
  std::string line;
  std::size_t start = 0;
  while (start < size) {
    const std::size_t end = std::strlen(words + start) + start;
    const std::string_view word(words + start, end - start);
    if (!line.empty()) line += ' ';
    // Quotes hold a word with blanks together when the line is split again, and keep an empty word
    // visible as a bare pair.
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

// An unset variable leaves the value blank with status 0, just as an empty one does. A value too
// long for the text is not cut: the text stays blank and the status says so.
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
  std::string bytes = read_own_command_line();
  // A lone zero byte reads as one empty word, so an unreadable command line is kept as a bare pair
  // of quotes, which the scanner does not count.
  if (bytes.empty()) bytes.push_back('\0');
  keep_from(bytes.data(), bytes.size());
}

void OsCommandLineText(TextRef text) {
  OsCommandLineKeep();
  text.assign(services::trimmed(std::string_view(g_command_line.text, kCommandLineLength)));
}

const std::vector<std::string>& command_line_arguments() { return kept_arguments(); }

std::string executable_path() {
  const std::string& set = detail::registry_state().executable;
  if (!set.empty()) return set;
  char buffer[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
  // counts as a failure.
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return {};
  return std::string(buffer, static_cast<std::size_t>(n));
}

// Setting an empty path brings back the lookup through /proc/self/exe.
void executable_path_set(std::string_view path) { detail::registry_state().executable.assign(path); }

// A path longer than the text leaves it blank, with no error reported.
void OsModuleFileName(TextRef text) {
  const std::string path = executable_path();
  text.fill_blank();
  if (path.size() <= text.size()) text.assign(path);
}

// Number 0 is the program's path, 1 the first argument; a number outside the list gives blanks
// without a report. Empty arguments count here, but not in CommandLineArgument, which scans the
// joined line.
void IOsCommandLineArg(int n, TextRef text) {
  text.fill_blank();
  if (n < 0) return;
  std::string argument;
  if (n == 0) {
    argument = executable_path();
  } else {
    const auto& arguments = kept_arguments();
    if (static_cast<std::size_t>(n) > arguments.size()) return;
    argument = arguments[static_cast<std::size_t>(n) - 1];
  }
  // Never cut: a cut argument would name another file.
  if (argument.size() > text.size()) {
    ErrorReport(status::kVariableTooSmall, "IOsCommandLineArg");
    return;
  }
  text.assign(argument);
}

// Returns n when word n, counted from 0, is found; otherwise the number of the last word, or -1 if
// there is none. A negative n matches no word and so finds the last number: a "b c" d gives 2.
int command_text_argument(std::string_view line, int n, std::string* argument, std::size_t limit) {
  line = line.substr(0, std::min(line.size(), limit));
  const std::size_t end = line.size();
  int counter = -1;
  std::size_t pos = 0;
  const auto take = [&](std::string_view word) {
    ++counter;
    if (counter == n && argument != nullptr) argument->assign(word);
    return counter == n;
  };
  for (;;) {
    while (pos < end && line[pos] == ' ') ++pos;
    if (pos >= end) return counter;
    if (line[pos] != '"') {
      const std::size_t start = pos;
      while (pos < end && line[pos] != ' ') ++pos;
      if (take(line.substr(start, pos - start))) return n;
      continue;
    }
    // A quote with nothing but blanks after it ends the scan.
    if (line.find_first_not_of(' ', pos + 1) == std::string_view::npos) return counter;
    std::size_t close = line.find('"', pos + 1);
    // An unclosed quote takes the rest of the line as its word.
    if (close == std::string_view::npos) close = end;
    if (close == pos + 1) {
      pos = close + 1;  // an empty pair counts for nothing
      continue;
    }
    if (take(line.substr(pos + 1, close - pos - 1))) return n;
    // Steps over the closing quote and the character after it: in a "b c" d the quote closes at 6
    // and the scan resumes at 8, on the d.
    pos = close + 2;
  }
}

// The first scan, with n = -1, finds the last word's number; each word then takes a scan of its
// own. A line without words gives -1, so the loop never runs.
std::vector<std::string> command_text_split(std::string_view line, std::size_t limit) {
  std::vector<std::string> arguments;
  const int count = command_text_argument(line, -1, nullptr, limit);
  for (int k = 0; k <= count; ++k) {
    std::string argument;
    if (command_text_argument(line, k, &argument, limit) == k) arguments.push_back(std::move(argument));
  }
  return arguments;
}

// Number 0 is answered by executable_path, not by the first word of the kept line. When n is past
// the end, the text is blank and the result is the last word's number.
int CommandLineArgument(int n, TextRef* text) {
  if (n == 0) {
    if (text != nullptr) {
      const std::string path = executable_path();
      text->assign(path.size() < static_cast<std::size_t>(kPathBuffer) ? std::string_view(path) : std::string_view());
    }
    return 0;
  }
  OsCommandLineKeep();
  if (text != nullptr) text->fill_blank();
  std::string argument;
  const int reached =
      command_text_argument(std::string_view(g_command_line.text, kCommandLineLength), n, &argument);
  if (reached == n && n > 0 && text != nullptr) text->assign(argument);
  return reached;
}

int IOsInformation(int item) {
  int result = 0;
  switch (item) {
    case 2:
      return static_cast<int>(kept_arguments().size());
    case 6:
      return '/';
    case 7:
      return 1;  // names are case-sensitive
    // Answers 1 only when the current directory is the root; a failed or overflowing lookup gives
    // 0.
    case 9: {
      char buffer[3];
      bool overflow = false;
      return OsCurrentDirectory(buffer, 2, overflow) == 0 && !overflow && std::string_view(buffer) == "/" ? 1 : 0;
    }
    case 15:
      return OsTickCount();
    case 18:
      return 8;
    case 1:
    case 3:
    case 16:
    case 19:
    case 20:
    case 21:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
      // Without a hook the result keeps its starting 0.
      if (const auto hook = service_hooks().os_information) hook(item, result);
      return result;
    case 24:
      // The lookup answers 3 for a metric locale; programs read 2 for metric, 1 otherwise.
      if (const auto hook = service_hooks().os_information) hook(item, result);
      return result == 3 ? 2 : 1;
    default:
      // Drives and volumes (65-90, 165-190) do not exist here; 22 and 23 are 0 by rule.
      return 0;
  }
}

}  // namespace services
